/*
 * Draws the sidebar's frame from the values in TSidebarLook and keeps no panel state of its own.
 * PaintSidebarFrame cuts the client area into rectangles that do not overlap and leaves the top
 * strip to PaintCaption, which runs only when a pane is selected. PaintCaption composes its
 * background, buttons and text in memory before copying them to the window.
 */
#include "sidebar/SidebarPaint.h"

#include "base/Language.h"
#include "base/TextConvert.h"
#include "chrome/DeviceContext.h"
#include "chrome/Skin.h"
#include "sidebar/SidebarPanel.h"

namespace {

constexpr int ButtonSize = 18;
constexpr int IconWidth = 12;
constexpr int IconHeight = 11;
constexpr int ResizeBand = 6;
enum TTitleBarCell { CellPin = 0, CellLeaf = 1, CellClose = 2 };

void DrawCaptionButton(Gdiplus::GpGraphics* graphics, int x, int cell, int button, const TSidebarLook& look) {
    // The 12-pixel icon sits 3 pixels inside the 18-pixel button on either side.
    DrawItemBackground(graphics, x, 1, ButtonSize, ButtonSize, look.HotButton == button, look.PressedButton == button);
    DrawImagePart(graphics, IcoTitleBarImage, x + 3, 5, IconWidth, IconHeight, cell * IconWidth, 0, IconWidth, IconHeight);
}

// Drawn off-screen and copied in one piece, so the strip never flickers while the pointer moves.
void PaintCaption(HDC dc, int width, const TSidebarLook& look) {
    const int stripWidth = width - 1;
    if (stripWidth <= 0) return;
    TOffscreenDc offscreen(dc, stripWidth, SidebarCaptionHeight);
    static TStretchedStrip background;
    background.Draw(offscreen, BgToolBarImage, {0, 0, stripWidth, SidebarCaptionHeight});
    {
        // The GDI+ object goes before GDI draws the text on the same device context, so the two do
        // not interleave.
        TGraphics graphics(offscreen);
        DrawCaptionButton(graphics, width - 22, CellClose, 0, look);
        DrawCaptionButton(graphics, width - 40, look.AutoHide ? CellPin : CellLeaf, 1, look);
    }
    const std::wstring name = AnsiToWide(PaneName(static_cast<TPaneName>(look.Pane)));
    TSelection font(offscreen, SkinFont);
    SetBkMode(offscreen, TRANSPARENT);
    RECT text = {2, 0, width - 42, SidebarCaptionHeight};
    DrawTextW(offscreen, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    BitBlt(dc, 0, 0, stripWidth, SidebarCaptionHeight, offscreen, 0, 0, SRCCOPY);
}

} // namespace

void PaintSidebarFrame(HDC dc, const RECT& client, const TSidebarLook& look) {
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) return;
    RECT border = {width - 1, 0, width, height};
    FillRect(dc, &border, SkinBrush);
    if (look.Pane >= 0 && look.Pane < SidebarPaneCount) PaintCaption(dc, width, look);
    static TStretchedStrip resizeBand;
    resizeBand.Draw(dc, BgSidebarImage, {width - ResizeBand, SidebarCaptionHeight, width - 1, height});
    RECT inner = {width - ResizeBand - 1, SidebarCaptionHeight, width - ResizeBand, height};
    FillRect(dc, &inner, SkinBrush);
    RECT paneArea = {0, SidebarCaptionHeight, width - ResizeBand - 1, height};
    FillRect(dc, &paneArea, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}
