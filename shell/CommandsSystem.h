// Commands that reach outside the program: another instance (command 102) and the system's
// delete-browsing-history dialog of the Internet control panel (command 702).
#pragma once

#include <windows.h>

// Starts this executable again, normally shown, with no argument.
void StartNewWindow();
// Whether the system's "inetcpl.cpl" exports ShowDeleteBrowsingHistoryDialog. Only the system
// folder's copy is ever loaded: a file of that name beside the program or in the current folder
// is never run.
bool DeleteHistoryAvailable();
// Shows that dialog owned by the window; nothing when the module or its export is missing.
void ShowDeleteHistory(HWND owner);
