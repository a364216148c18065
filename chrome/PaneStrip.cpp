/*
 * Paints the pane buttons and maps pointer positions, tooltips and clicks to pane numbers.
 * HotIndex and PressedIndex carry the pointer state into Paint, while the host says which pane is
 * selected or available. HitTest yields -1 for an unavailable pane, and LeftButtonUp hands the
 * pressed pane to the host.
 */
#include "chrome/PaneStrip.h"

#include "chrome/ChromeHost.h"
#include "chrome/Skin.h"
#include "base/Language.h"
#include "base/TextConvert.h"

namespace {

constexpr int PaneCount = 3;
constexpr int IconSize = 16;

} // namespace

void TPaneBar::Paint(HDC dc, const RECT& client) {
    Background.Draw(dc, BgSidebarImage, client);
    TGraphics graphics(dc);
    int selected = host_.SidebarPane();
    int offset = (Width - IconSize) / 2;
    for (int pane = 0; pane < PaneCount; ++pane) {
        // The painted cells are a pixel apart; the hit cells are not.
        int y = 2 + pane * (Width + 1);
        int shift = 0;
        if (pane == selected) {
            DrawItemBackground(graphics, 0, y, Width, Width, true, true);
            shift = 1;
        } else {
            DrawItemBackground(graphics, 0, y, Width, Width, pane == HotIndex, pane == PressedIndex);
            if (pane == PressedIndex) shift = 1;
        }
        int iconOffset = offset + shift;
        // Unavailable wins over hot, so such a pane stays grey under the pointer; nullptr draws
        // the icon unaltered.
        Gdiplus::GpImageAttributes* look = !host_.SidebarPaneAvailable(pane) ? GreyAttributes
                                           : pane == HotIndex                 ? nullptr
                                                                              : DimAttributes;
        DrawImagePart(graphics, IcoSideImage, iconOffset, y + iconOffset, IconSize, IconSize, pane * IconSize, 0,
                      IconSize, IconSize, look);
    }
}

int TPaneBar::HitTest(int x, int y) {
    // Both bounds are inclusive: with Width 22, y 24 fits panes 0 and 1, and the loop settles on
    // 0.
    for (int pane = 0; pane < PaneCount; ++pane)
        if (y >= 2 + pane * Width && y <= 2 + (pane + 1) * Width) return host_.SidebarPaneAvailable(pane) ? pane : -1;
    return -1;
}

std::wstring TPaneBar::TooltipText(int item) {
    return item >= 0 && item < PaneCount ? AnsiToWide(PaneName(static_cast<TPaneName>(item))) : std::wstring();
}

void TPaneBar::LeftButtonUp(int x, int y) {
    if (PressedIndex < 0) return;
    int pane = PressedIndex;
    // Cleared before the host call, so a repaint during it no longer sees a press.
    PressedIndex = -1;
    host_.ShowSidebarPane(pane);
}
