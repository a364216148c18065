// The "脚本(&C)" menu: the entries of "script.xml" in the program folder, read once when the menu
// first opens, built like the favorites (folders, links, feeds and "java" scripts, sharing the node
// table) after the menu's fixed "重复上一脚本(&S)" and separator. The file is only read, never
// written. Its root is the document's second top-level node (the XML declaration comes first).
#pragma once

#include <windows.h>
#include <string>

// Reads `programDir` + "script.xml" into the menu. With no usable file the separator under the
// repeat item goes, so the menu does not end in a separator.
void LoadScripts(HMENU scriptsMenu, const std::string& programDir);
// Drops the scripts document (the main window's end).
void ReleaseScripts();
