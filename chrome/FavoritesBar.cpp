#include "chrome/FavoritesBar.h"

#include "chrome/BarWindow.h"
#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/DeviceContext.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "favorites/FavoritesIcons.h"

#include <algorithm>
#include <string>

namespace {

constexpr int FirstFavoritePosition = 4;
constexpr int FirstItemLeft = 2;
constexpr int ItemPadding = 26;
constexpr int WidestCaption = 100;
constexpr int ChevronWidth = 16;
constexpr int IconLeft = 4;
constexpr int IconTop = 4;
constexpr int CaptionLeft = 22;

const TMenuItem* FavoriteRecord(HMENU menu, int position) {
    if (GetMenuItemID(menu, position) == EmptyFolderPlaceholder) return nullptr;
    return MenuItemAt(menu, UINT(position));
}

int ItemWidth(const TMenuItem& item) {
    TSelection font(MenuDC, MenuFont);
    RECT measured = {0, 0, 0, 0};
    DrawTextW(MenuDC, item.Caption.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    return std::min<int>(measured.right, WidestCaption) + ItemPadding;
}

void DrawChevron(HDC dc, int barWidth) {
    const int c = barWidth - 12;
    const POINT strokes[4][3] = {{{c, 5}, {c + 2, 7}, {c - 1, 10}},
                                 {{c + 1, 5}, {c + 3, 7}, {c, 10}},
                                 {{c + 4, 5}, {c + 6, 7}, {c + 3, 10}},
                                 {{c + 5, 5}, {c + 7, 7}, {c + 4, 10}}};
    TSelection pen(dc, BlackPen);
    for (const auto& stroke : strokes)
        Polyline(dc, stroke, 3);
}

} // namespace

TFavoritesBarLayout LayoutFavoritesBar(HMENU favoritesMenu, int width) {
    TFavoritesBarLayout layout;
    if (!favoritesMenu) return layout;
    const int count = GetMenuItemCount(favoritesMenu);
    int left = FirstItemLeft;
    for (int position = FirstFavoritePosition; position < count; ++position) {
        const TMenuItem* item = FavoriteRecord(favoritesMenu, position);
        if (!item) continue;
        const int right = left + ItemWidth(*item);
        if (right > width - ChevronWidth) {
            layout.OverflowPosition = position;
            break;
        }
        layout.Visible.push_back({position, left, right});
        left = right;
    }
    return layout;
}

TFavoritesBar::~TFavoritesBar() {
    EmptyOverflowMenu();
    if (overflowMenu_) DestroyMenu(overflowMenu_);
}

void TFavoritesBar::Paint(HDC dc, const RECT& client) {
    const TFavoritesBarLayout layout = LayoutFavoritesBar(Menu(), client.right);
    HMENU menu = Menu();
    Background.Draw(dc, BgToolBarImage, client);
    {
        TGraphics graphics(dc);
        for (const TFavoritesBarItem& item : layout.Visible)
            DrawItemBackground(graphics, item.Left, 1, item.Right - item.Left, client.bottom - 1,
                               item.Position == HotIndex, item.Position == PressedIndex && item.Position == HotIndex);
        if (layout.OverflowPosition >= 0)
            DrawItemBackground(graphics, client.right - ChevronWidth, 1, ChevronWidth - 1, client.bottom - 1,
                               layout.OverflowPosition == HotIndex, layout.OverflowPosition == PressedIndex);
    }
    TSelection font(dc, MenuFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    for (const TFavoritesBarItem& item : layout.Visible) {
        const TMenuItem* record = FavoriteRecord(menu, item.Position);
        if (!record) continue;
        DrawFavoritesImage(record->ImageIndex, dc, item.Left + IconLeft, IconTop);
        RECT text = {item.Left + CaptionLeft, 2, item.Right, client.bottom - 1};
        DrawTextW(dc, record->Caption.c_str(), -1, &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    }
    if (layout.OverflowPosition >= 0) DrawChevron(dc, client.right);
}

int TFavoritesBar::HitTest(int x, int y) {
    RECT client = {};
    GetClientRect(Handle, &client);
    // Recomputed at every hit test: after the bar widened, the old overflow position may be a
    // visible button again.
    const TFavoritesBarLayout layout = LayoutFavoritesBar(Menu(), client.right);
    OverflowIndex = layout.OverflowPosition;
    for (const TFavoritesBarItem& item : layout.Visible) {
        if (x >= item.Left && x <= item.Right) {
            PopupPoint.x = item.Left;
            return item.Position;
        }
    }
    if (OverflowIndex >= 0 && x >= client.right - ChevronWidth) {
        PopupPoint.x = client.right - 1;
        return OverflowIndex;
    }
    return -1;
}

// While a folder's popup is open, only folders and the chevron take the popup over: moving across a
// link keeps the open folder.
int TFavoritesBar::SwitchItemAt(int x) {
    const int item = HitTest(x, 0);
    if (item < 0) return -1;
    if (item == OverflowIndex) return item;
    return GetSubMenu(Menu(), item) ? item : -1;
}

void TFavoritesBar::ItemPressed(int item) {
    Repaint();
    PopupPoint.y = Height - 1;
    HMENU menu = Menu();
    if (!menu) return;
    HMENU popup = nullptr;
    if (item == OverflowIndex) {
        if (!overflowMenu_) overflowMenu_ = CreatePopupMenu();
        FillOverflowMenu(menu, item);
        popup = overflowMenu_;
    } else {
        popup = GetSubMenu(menu, item);
    }
    // A link opens on the release.
    if (!popup) return;
    TrackBarMenu(popup);
    // The press is over once its popup closed: the release that may follow opens nothing, and the
    // next press on the same button opens the popup again.
    PressedIndex = -1;
    Repaint();
}

void TFavoritesBar::LeftButtonUp(int x, int y) {
    if (PressedIndex < 0) return;
    const int pressed = PressedIndex;
    PressedIndex = -1;
    Repaint();
    // Only a release over the visible button that took the press opens it; the chevron and the
    // folders open on the press.
    HMENU menu = Menu();
    if (!menu || HitTest(x, y) != pressed || pressed == OverflowIndex || GetSubMenu(menu, pressed)) return;
    const UINT command = GetMenuItemID(menu, pressed);
    if (command != UINT(-1) && command != EmptyFolderPlaceholder && BarHost) BarHost->ExecuteCommand(WORD(command));
}

// Copies of the hidden entries: the same identifiers, records and submenus (shared with the
// Favorites menu, so they are removed, never destroyed, before the next fill), without the column
// breaks the Favorites menu may carry.
void TFavoritesBar::FillOverflowMenu(HMENU menu, int firstPosition) {
    EmptyOverflowMenu();
    const int count = GetMenuItemCount(menu);
    for (int position = firstPosition; position < count; ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info)) continue;
        info.fType &= ~UINT(MFT_MENUBREAK);
        info.dwTypeData = text;
        InsertMenuItemW(overflowMenu_, UINT(GetMenuItemCount(overflowMenu_)), TRUE, &info);
    }
}

void TFavoritesBar::EmptyOverflowMenu() {
    if (!overflowMenu_) return;
    while (GetMenuItemCount(overflowMenu_) > 0)
        RemoveMenu(overflowMenu_, 0, MF_BYPOSITION);
}
