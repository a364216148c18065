// The main window: the one top-level window of an instance. Its class name and first title are the
// product display name, which is how a second instance (shell/HandOver.h) and DDE clients find it.
// It has no menu of its own: the bars (chrome/Bars.h), the tab host and the status strip are its
// children or are painted on it, and LayoutMainWindow places them.
//
// Its procedure answers, for other parts of the program and for other programs:
// - WM_USER+200 and WM_USER+201, the single-instance queries (shell/HandOver.h);
// - WM_USER+202, the tray icon's notifications (shell/MainWindowFullScreen.h);
// - the DDE conversation of the "iexplore" application (shell/MainWindowDde.h);
// - WM_ERASEBKGND with wParam 0, which repaints the status strip at once.
//
// When it is destroyed it writes the bars' visibility and its placement to [Show], the recent files
// and the last tabs, releases the favorites and the tabs, and ends the message loop.
// User-interface thread only.
#pragma once

#include <windows.h>
#include <string>

// The main window; 0 before CreateMainWindow and after it is destroyed.
extern HWND MainWindow;

// Fired once, 100 ms after the window is shown; runs the start-up actions (MainWindowStartup.h).
constexpr UINT_PTR StartupTimer = 1001;

// Registers the class, creates the window with the bars, the tab host and a first blank tab,
// shows it as [Show] Main.State says and arms the start-up timer. `argument` is the command-line
// argument (shell/CommandLine.h): the start-up actions open it when it is an address. 0 when the
// window cannot be created.
HWND CreateMainWindow(const std::string& argument);

// Lays the bars, the tab area and the status strip out in the client area again: after a size
// change, and after anything that shows or hides a bar or the status strip.
void LayoutMainWindow();
