/*
 * Holds a bar's default painting and left-press behaviour, plus the repaint request, which is sent
 * rather than posted.
 */
#include "chrome/ToolBar.h"

#include "chrome/Bars.h"
#include "chrome/Skin.h"

void TToolBar::Repaint() const {
    // Before the window exists there is nothing to repaint.
    if (Handle) SendMessageW(Handle, WM_ERASEBKGND, 0, 0);
}

void TToolBar::Paint(HDC dc, const RECT& client) {
    Background.Draw(dc, BgToolBarImage, client);
}

void TToolBar::LeftButtonDown(int x, int y) {
    TrackHover(this, POINT{x, y});
    if (HotIndex != PressedIndex) {
        PressedIndex = HotIndex;
        if (PressedIndex >= 0) ItemPressed(PressedIndex);
    } else {
        PressOutsideItems(x, y);
    }
}
