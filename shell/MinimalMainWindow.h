// A plain main window that stands in until the browser's full main window is wired in: it has the
// product class name and an edit box of its own, and answers the single-instance messages, so a
// second start can hand its address over. Replace this file whole with the real main window.
#pragma once

#include <windows.h>

// Registers the class, creates and shows the window; 0 when that fails. Destroying the window
// ends the message loop.
HWND CreateMinimalMainWindow();
