// The export of the whole store as a Netscape bookmark file, the format every browser imports.
#pragma once

#include <string>

// Writes the store to the file, replacing it: the fixed header, then each folder as a heading and a
// list in which its subfolders come first, in store order, and then its links, in store order.
// Feeds, scripts and other items are not exported; all dates are empty. The text is UTF-8, as the
// META line after the header comment declares, so that no caption loses characters, and "&", "<",
// ">" and the double quote in captions and addresses are written as entities. Lines end with
// CR LF.
//
// False when no store is loaded, the store cannot be read, or the file cannot be created or
// written whole; the user is not told.
bool ExportBookmarkHtml(const std::wstring& path);
