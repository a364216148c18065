// The command dispatcher. Every menu item, standard button, accelerator and favorites entry ends
// here as a 16-bit command number (base/CommandNumbers.h); a command acts on the active tab of
// the process's tab list (tabs/TabList.h) or on the shell. Numbers that name nothing are ignored,
// and so is a command whose tab has no document when it needs one.
//
// Modules that come later or live above the shell (the favorites menu and its node table, the
// scripts and external tools, the favorites dialogs, the sidebar, the preferences dialog) are
// reached through CommandHooks, which their owners fill in; an empty hook makes its commands do
// nothing. User-interface thread only.
#pragma once

#include <windows.h>
#include <functional>
#include "base/XmlDocument.h"

struct TCommandHooks {
    // The shared node table of favorites and scripts entries: its count bounds the node commands
    // 20000 ... 20000 + count - 1, and the element at an index below the count.
    std::function<int()> NodeCount;
    std::function<ComPtr<IXMLDOMElement>(int index)> NodeAt;
    // Fills a favorites or scripts folder's submenu from its element (also the Favorites menu from
    // the favorites root, after its fixed items).
    std::function<void(HMENU menu, IXMLDOMElement* folder)> FillFavoritesMenu;
    // Reads "script.xml" into the Scripts menu, once.
    std::function<void(HMENU scriptsMenu)> LoadScripts;
    // Lists the installed browser extensions in the external tools submenu, once; runs one of them.
    std::function<void(HMENU toolsMenu)> FillExternalTools;
    std::function<void(WORD command)> RunExternalTool;
    // The add-to-favorites window: mode 0 this page, 1 this page's feed, 2 all tabs; anchored at a
    // screen point; `extra` is the value the favorites dialog takes as its third argument.
    std::function<void(int mode, POINT anchor, int extra)> ShowAddFavorite;
    std::function<void()> OrganizeFavorites;
    // The sidebar: the selected pane (0 favorites, 1 history, 2 folders, -1 closed) and opening one.
    std::function<int()> SidebarPane;
    std::function<void(int pane)> OpenSidebarPane;
    // Whether the pane can be shown: the command of one that cannot is greyed.
    std::function<bool(int pane)> SidebarPaneAvailable;
    std::function<void()> ShowPreferences;
};
extern TCommandHooks CommandHooks;

// The command number of the last "java" entry that ran; 0 until one has.
extern WORD LastScriptCommand;

void ExecuteCommand(WORD command);

// Whether a command number names an entry of the node table now (the table may have been rebuilt
// since a menu handed the number out).
bool IsNodeCommand(WORD command);
