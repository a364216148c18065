// Measuring and drawing the owner-drawn items of the chrome's menus, in the system menu colours
// with a check mark of their own: the WM_MEASUREITEM and WM_DRAWITEM handling of the window that
// owns the popups (the bar container).
//
// An item with a record (chrome/MenuItem.h) shows its Caption left and its ShortCut right-aligned
// in one row, 20 pixels in from the left (room for the check mark or an icon) and 16 from the
// right; an item without one is a 5-pixel separator line. User-interface thread only.
#pragma once

#include <windows.h>

struct TMenuItem;

// Draws the icon of an item after its text: gets a copy of the record, the item's context,
// rectangle and ODS_ state. The favorites menus pass the drawer of the favorites icon list.
using TMenuIconDrawer = void (*)(const TMenuItem& item, HDC dc, const RECT& rect, UINT state);

// Fills in the size of a menu item in MenuFont; false (nothing written) for other controls.
bool MeasureMenuItem(MEASUREITEMSTRUCT& item);
// Draws a menu item; false (nothing drawn) for other controls. `drawIcon` may be nullptr.
bool DrawMenuItem(const DRAWITEMSTRUCT& item, TMenuIconDrawer drawIcon = nullptr);

// The grey of the text of grayed items.
constexpr COLORREF GrayedMenuTextColor = RGB(160, 160, 164);
