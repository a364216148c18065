// The sidebar wired into the main window: the pane commands, the View menu's browser-bars marks and
// the remembered pane opened at start; its settings written when the window ends.
#pragma once

#include <windows.h>

void ConnectSidebar(HWND mainWindow);
// Start-up action: the pane of [Side] Index, when there is one.
void OpenRememberedSidebarPane();
// Writes the [Side] settings and lets the panel go.
void DisconnectSidebar();
