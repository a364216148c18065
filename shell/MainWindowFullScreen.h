// Two other ways the main window shows itself: full-screen mode (command 315, F11), which covers
// the primary screen without a caption, menu bar or status strip, and the tray icon that stands
// for the window while it is hidden after minimising with [Advanced] MinimizeToTray on. Neither is
// remembered between runs.
#pragma once

#include <windows.h>
#include "chrome/Bars.h"

// The tray icon's callback message; lParam is the mouse message. A double click brings the window
// back and removes the icon.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 202;

// Full-screen mode is on.
extern bool FullScreen;

// Entering hides the menu bar, the status strip and the caption and stretches the window over the
// primary screen; leaving brings back the caption and the menu bar and status strip as they were,
// and leaves the window maximised. Asking for the mode that is already on does nothing.
void SetFullScreen(bool on);

// The six visibility flags of [Show] Bars as they are outside full-screen mode: while it is on, the
// menu bar and status strip count as they were when it began.
TBarFlags BarFlagsOutsideFullScreen();

// Adds the main window's tray icon (tip: the product display name) or removes it. Adding fails
// when the shell has no tray; TrayIconShown then stays false.
void SetTrayIcon(bool add);
// Whether the icon is in the tray now.
bool TrayIconShown();
