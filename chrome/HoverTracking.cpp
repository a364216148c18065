// The hover model shared by all bars: the hot item follows the pointer, another bar becoming hot
// clears the previous one at once, and a 100 ms timer of the container notices the pointer
// leaving a bar, since bars do not track mouse leave.
#include "chrome/Bars.h"

#include "chrome/BarWindow.h"
#include "chrome/ChromeHost.h"
#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"

namespace {

POINT LastHoverPoint = {0, 0};

int ItemAt(TToolBar& bar, POINT point) {
    RECT client;
    GetClientRect(bar.Handle, &client);
    if (PtInRect(&client, point)) return bar.HitTest(point.x, point.y);
    bar.HoverLost();
    return -1;
}

} // namespace

void ForgetHoverPoint() {
    LastHoverPoint.x = -1;
}

void TrackHover(TToolBar* bar, POINT point) {
    if (TabBar && TabBar->Sliding()) return;
    if (point.x == LastHoverPoint.x && point.y == LastHoverPoint.y) return;
    LastHoverPoint = point;

    int item = bar ? ItemAt(*bar, point) : -1;
    std::wstring text = bar && item != -1 ? bar->TooltipText(item) : std::wstring();

    if (bar != HotBar) {
        if (HotBar && HotBar->HotIndex != -1) {
            HotBar->HotIndex = -1;
            HotBar->HoverLost();
            HotBar->Repaint();
        }
        HotBar = bar;
    }
    if (!bar || item == bar->HotIndex) return;

    bar->HotIndex = item;
    bar->PressedIndex = -1;
    bar->Repaint();

    if (item == -1)
        KillTimer(BarContainer, HoverTimer);
    else
        SetTimer(BarContainer, HoverTimer, 100, nullptr);

    // Resting on the selected pane's button brings an auto-hidden sidebar back instead of a tip.
    if (bar == PaneBar && item >= 0 && item == BarHost->SidebarPane())
        BarHost->RevealSidebar();
    else
        ShowTooltip(bar->Handle, text);
}
