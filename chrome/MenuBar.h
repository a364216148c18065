// The menu bar: the window has no system menu bar, so this bar draws the top-level titles of
// MainMenu (chrome/Menus.h) itself and opens their popups through TrackBarMenu, which switches
// between neighbouring titles by pointer and by Left and Right as a real menu bar does.
//
// Title geometry, shared by the painter, the hit test and the switching: titles run from x = 2,
// each as wide as its raw text (with the "&"; at most the first 20 characters count) in MenuFont
// plus 6, the next starting where the previous ends. User-interface thread only.
#pragma once

#include "chrome/MenuBarTrack.h"

#include <windows.h>
#include <functional>

// Draws the bar into an off-screen context: the toolbar strip, then the titles that fit, the one
// at `hotIndex` highlighted.
void PaintMenuBar(HDC dc, const RECT& client, int hotIndex);
// The title whose range (both ends included) holds x, or -1; sets PopupPoint.x to its left edge.
// Titles past the bar's width count here too.
int HitTestMenuBar(int x);

// The number of titles, and the left edge of a title in the bar's client coordinates.
int MenuBarTitleCount();
int MenuBarTitleLeft(int index);

class TMenuBar : public TMenuBackedBar {
public:
    // Readies a top-level popup (its item states and dynamic lists) just before it opens; gets the
    // popup and its position in MainMenu.
    using TPrepareMenu = std::function<void(HMENU popup, int index)>;

    explicit TMenuBar(TPrepareMenu prepareMenu = nullptr) : prepareMenu_(std::move(prepareMenu)) {}

    void Paint(HDC dc, const RECT& client) override { PaintMenuBar(dc, client, HotIndex); }
    int HitTest(int x, int y) override { return HitTestMenuBar(x); }
    int SwitchItemAt(int x) override { return HitTestMenuBar(x); }
    // Opens the title's popup under it.
    void ItemPressed(int item) override;
    // Quick clicks on titles open and close popups as single clicks do.
    void LeftDoubleClick(int x, int y) override { LeftButtonDown(x, y); }

private:
    TPrepareMenu prepareMenu_;

    void DropPressThatClosed(int item);
};
