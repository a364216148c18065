// The start-up actions: what the main window does once, 100 ms after it is first shown (timer
// StartupTimer), so that the window is on screen before the slower work begins. In order: load the
// favorites, make the main menu owner-drawn, build the favorites menu when the favorites bar shows
// it, register the file-type filter, open the start page or reopen the last tabs, and, when CheckDefault
// is on, check the default-browser registration (shell/DefaultBrowser.h). Then it signals
// StartupDoneEventName, for a benchmark or test that waits for this moment.
#pragma once

#include <windows.h>
#include <string>

// What the first tab opens: the command-line argument when it is an address; otherwise Startup
// 0 gives "about:blank", 1 the home page, 2 reopens the tabs of the last run (and opens no
// address), anything else opens nothing.
struct TStartPage {
    bool ReopenLastTabs = false;
    std::string Address; // ANSI; empty: none
};
TStartPage ChooseStartPage(const std::string& argument, int startup, const std::string& homepage);

void RunStartupActions(const std::string& argument);

// "Quillfen.StartupDone.<process id>": an event that a watcher of the process creates before the
// process runs (start it suspended); the process sets it when its start-up actions end. Nobody
// creates it in normal use, and then the program only fails to open it.
std::wstring StartupDoneEventName(DWORD processId);
