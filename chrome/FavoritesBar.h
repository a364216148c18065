// The favorites bar: the top-level favorites (the Favorites menu's entries from position 4 on) as
// flat buttons with their icons. A folder opens its submenu as a popup on the press; a link opens
// on the release over the same button. Items that do not fit fold behind a chevron at the right
// end, whose popup lists exactly the hidden items.
//
// Geometry, shared by the painter and the hit test and computed apart from painting: items run
// from x = 2, each as wide as its caption in MenuFont (at most 100 pixels) plus 26; when an item's
// right end passes the bar width - 16, it and all after it go behind the chevron, which takes the
// last 16 pixels. User-interface thread only.
#pragma once

#include "chrome/MenuBarTrack.h"

#include <windows.h>
#include <functional>
#include <vector>

struct TFavoritesBarItem {
    int Position; // in the Favorites menu
    int Left;
    int Right;
};

struct TFavoritesBarLayout {
    std::vector<TFavoritesBarItem> Visible;
    int OverflowPosition = -1; // the first item behind the chevron; -1 when everything fits
};

// Lays out the entries of `favoritesMenu` for a bar `width` pixels wide. Positions without a
// record and the "<空>" entry take no room.
TFavoritesBarLayout LayoutFavoritesBar(HMENU favoritesMenu, int width);

class TFavoritesBar : public TMenuBackedBar {
public:
    // `favoritesMenu` hands out the Favorites menu, built from the store when it never was.
    explicit TFavoritesBar(std::function<HMENU()> favoritesMenu) : favoritesMenu_(std::move(favoritesMenu)) {}
    ~TFavoritesBar() override;

    void Paint(HDC dc, const RECT& client) override;
    int HitTest(int x, int y) override;
    int SwitchItemAt(int x) override;
    void ItemPressed(int item) override;
    void LeftButtonUp(int x, int y) override;

    // The popup the chevron opened last; nullptr before the first click on it.
    HMENU OverflowMenu() const { return overflowMenu_; }

private:
    std::function<HMENU()> favoritesMenu_;
    HMENU overflowMenu_ = nullptr;

    HMENU Menu() const { return favoritesMenu_ ? favoritesMenu_() : nullptr; }
    void FillOverflowMenu(HMENU menu, int firstPosition);
    void EmptyOverflowMenu();
};
