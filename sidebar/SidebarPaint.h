// The sidebar panel's frame: caption strip with the pane name and its two buttons, the resize band,
// the border lines and the pane area's background. Layout and hit testing live with the panel.
#pragma once

#include <windows.h>

struct TSidebarLook {
    int Pane = -1;         // -1: no caption is drawn
    bool AutoHide = false; // the pin's cell
    int HotButton = -1;    // 0 close, 1 pin
    int PressedButton = -1;
};

void PaintSidebarFrame(HDC dc, const RECT& client, const TSidebarLook& look);
