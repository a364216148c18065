/*
 * Computes the top-left corner of a dialog in screen coordinates from its owner's window
 * rectangle, then limits it to the work area of the owner's monitor.
 */
#include "base/DialogPlacement.h"

#include <algorithm>

POINT KeptInWorkArea(POINT position, SIZE size, const RECT& workArea) {
    // In a work area from 0 to 1000, a window 300 wide at 900 moves to 700; one 1200 wide gets
    // -200, then 0.
    position.x = std::max(std::min(position.x, workArea.right - size.cx), workArea.left);
    position.y = std::max(std::min(position.y, workArea.bottom - size.cy), workArea.top);
    return position;
}

POINT CentredDialogPosition(HWND owner, SIZE size) {
    RECT main = {};
    GetWindowRect(owner, &main);
    const POINT centred = {main.left + (main.right - main.left - size.cx) / 2,
                           main.top + (main.bottom - main.top - size.cy) / 2};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return centred;
    return KeptInWorkArea(centred, size, monitor.rcWork);
}
