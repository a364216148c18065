#include "chrome/MenuBar.h"

#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"

#include <algorithm>
#include <string>
#include <windowsx.h>

namespace {

constexpr int FirstTitleLeft = 2;
constexpr int TitlePadding = 6;
constexpr int TitleTextLength = 40;
constexpr int MeasuredTitleLength = 20;
// Titles whose right end passes the bar's width less this margin are not drawn.
constexpr int RightMargin = 12;

std::wstring TitleText(int index) {
    wchar_t text[TitleTextLength + 1] = {};
    GetMenuStringW(MainMenu, index, text, TitleTextLength + 1, MF_BYPOSITION);
    return text;
}

int TitleWidth(const std::wstring& text) {
    TSelection font(MenuDC, MenuFont);
    SIZE size = {};
    GetTextExtentPoint32W(MenuDC, text.c_str(), std::min(static_cast<int>(text.size()), MeasuredTitleLength), &size);
    return size.cx + TitlePadding;
}

void DrawTitle(HDC dc, const std::wstring& text, RECT band, bool hot) {
    if (hot) FillRect(dc, &band, GetSysColorBrush(COLOR_MENUHILIGHT));
    SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawTextW(dc, text.c_str(), -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

int MenuBarTitleCount() {
    return MainMenu ? GetMenuItemCount(MainMenu) : 0;
}

int MenuBarTitleLeft(int index) {
    int left = FirstTitleLeft;
    for (int title = 0; title < index; ++title)
        left += TitleWidth(TitleText(title));
    return left;
}

void PaintMenuBar(HDC dc, const RECT& client, int hotIndex) {
    static TStretchedStrip background;
    background.Draw(dc, BgToolBarImage, client);
    TSelection font(dc, MenuFont);
    SetBkMode(dc, TRANSPARENT);
    int count = MenuBarTitleCount();
    int left = FirstTitleLeft;
    for (int title = 0; title < count; ++title) {
        std::wstring text = TitleText(title);
        int right = left + TitleWidth(text);
        if (right > client.right - RightMargin) break;
        DrawTitle(dc, text, RECT{left, 1, right, client.bottom - 2}, title == hotIndex);
        left = right;
    }
}

int HitTestMenuBar(int x) {
    int count = MenuBarTitleCount();
    int left = FirstTitleLeft;
    for (int title = 0; title < count; ++title) {
        int right = left + TitleWidth(TitleText(title));
        if (x >= left && x <= right) {
            PopupPoint.x = left;
            return title;
        }
        left = right;
    }
    return -1;
}

void TMenuBar::ItemPressed(int item) {
    HMENU popup = GetSubMenu(MainMenu, item);
    if (!popup) return;
    PopupPoint.y = Height - 2;
    if (prepareMenu_) prepareMenu_(popup, item);
    bool switched = TrackBarMenu(popup);
    // Closed: a later click on the same title opens it again.
    PressedIndex = -1;
    if (!switched) DropPressThatClosed(item);
}

// A click on the open popup's own title closes the popup, as on a real menu bar; the menu leaves
// that press queued, and it must not open the popup again at once.
void TMenuBar::DropPressThatClosed(int item) {
    MSG press;
    // The press may have been the second of a double click.
    if (!PeekMessageW(&press, Handle, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE) || press.message == WM_LBUTTONUP ||
        HitTestMenuBar(GET_X_LPARAM(press.lParam)) != item)
        return;
    PeekMessageW(&press, Handle, press.message, press.message, PM_REMOVE);
}
