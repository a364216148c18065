// The pop-up notice band: its text, painting, close button and menu.
#include "chrome/PopupNotice.h"

#include "chrome/DeviceContext.h"
#include "chrome/MenuItem.h"
#include "chrome/Skin.h"
#include "resources/resource.h"

#include <windowsx.h>

namespace {

// The close button: 18 x 18 at (PageRect right - 20, 1); its cross is "ICO_TITLEBAR" cell 2.
constexpr int CloseOffsetFromRight = 20;
constexpr int CloseTop = 1;
constexpr int CloseSize = 18;
constexpr int CrossInset = 3;
constexpr int CrossSourceX = 24;
constexpr int CrossSize = 12;
constexpr UINT CloseHoverInterval = 200;
constexpr UINT NoticeListSeparatorPosition = 2;

enum TCloseState { CloseNormal = 0, CloseHot = 1, ClosePressed = 2 };

TNoticeSite defaultSite;
TNoticeSite* site = &defaultSite;
std::string noticeText;
int closeState = CloseNormal;

RECT PageRect() {
    return site->PageRect();
}

// The close button's edges, inclusive on every side.
bool OverCloseButton(int x, int y) {
    int left = NoticeCloseX();
    return x >= left && x <= left + CloseSize && y >= CloseTop && y <= CloseTop + CloseSize;
}

// Repaints the band on the tab host; a hidden notice leaves the page area alone.
void Repaint() {
    if (!noticeText.empty()) PaintNotice(nullptr);
}

void SetCloseState(HWND tabHost, int state) {
    closeState = state;
    Repaint();
    if (state == CloseHot)
        SetTimer(tabHost, NoticeCloseTimer, CloseHoverInterval, nullptr);
    else
        KillTimer(tabHost, NoticeCloseTimer);
}

void PaintBand(HDC dc) {
    RECT page = PageRect();
    int closeX = NoticeCloseX();
    RECT band = {page.left, page.top, page.right, NoticeHeight};
    FillRect(dc, &band, GetSysColorBrush(COLOR_INFOBK));
    SetBkMode(dc, TRANSPARENT);

    {
        TSolidPen linePen(RGB(204, 204, 204));
        TSelection selection(dc, linePen);
        MoveToEx(dc, page.left, NoticeHeight - 1, nullptr);
        LineTo(dc, page.right, NoticeHeight - 1);
    }

    {
        RECT textRect = {page.left + 3, page.top, closeX - 8, NoticeHeight - 1};
        TSelection font(dc, SkinFont);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        DrawTextA(dc, noticeText.c_str(), static_cast<int>(noticeText.size()), &textRect, DT_SINGLELINE | DT_VCENTER);
    }

    TGraphics graphics(dc);
    DrawItemBackground(graphics, closeX, CloseTop, CloseSize, CloseSize, closeState != CloseNormal,
                       closeState == ClosePressed);
    DrawImagePart(graphics, IcoTitleBarImage, closeX + CrossInset, CloseTop + CrossInset, CrossSize, CrossSize,
                  CrossSourceX, 0, CrossSize, CrossSize);
}

// The band was clicked away from the close button: offer the menu and carry out the choice.
void TrackNoticeMenu(HWND tabHost) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_NOTICE_MENU));
    if (!menu) return;
    // The resource ends in a separator that nothing follows here.
    HMENU choices = GetSubMenu(menu, 0);
    SeparatorBeforeList(choices, NoticeListSeparatorPosition);
    POINT cursor;
    GetCursorPos(&cursor);
    UINT choice =
        TrackPopupMenu(choices, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, tabHost, nullptr);
    DestroyMenu(menu);
    switch (choice) {
    case IDM_ALLOW_POPUPS_NOW:
        SetNotice(site->AllowPopupsForNow());
        break;
    case IDM_ALLOW_POPUPS_ALWAYS:
        SetNotice({});
        site->AllowPopupsAlways();
        break;
    default:
        break;
    }
}

} // namespace

void AttachNoticeSite(TNoticeSite* newSite) {
    site = newSite ? newSite : &defaultSite;
}

void SetNotice(const std::string& text) {
    noticeText = text;
    if (text.empty()) {
        // The button went with the band; the next notice starts with a plain one.
        closeState = CloseNormal;
        if (HWND tabHost = site->TabHostWindow()) KillTimer(tabHost, NoticeCloseTimer);
    }
    RECT bounds = PageRect();
    if (!text.empty()) bounds.top += NoticeHeight;
    site->PlaceActiveBrowser(bounds);
    Repaint();
}

void ShowNoticeText(const std::string& text) {
    noticeText = text;
    Repaint();
}

const std::string& NoticeText() {
    return noticeText;
}

int NoticeCloseX() {
    // Follows the page area, so the button stays at the right end after the window is resized.
    return PageRect().right - CloseOffsetFromRight;
}

int NoticeCloseState() {
    return closeState;
}

void PaintNotice(HDC dc) {
    if (dc) {
        PaintBand(dc);
        return;
    }
    HWND tabHost = site->TabHostWindow();
    if (!IsWindow(tabHost)) return;
    TWindowDc own(tabHost);
    PaintBand(own);
}

void NoticeTimer(HWND tabHost, WPARAM timerId) {
    if (timerId != NoticeCloseTimer) return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(tabHost, &cursor);
    if (OverCloseButton(cursor.x, cursor.y)) return;
    closeState = CloseNormal;
    KillTimer(tabHost, NoticeCloseTimer);
    Repaint();
}

void NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a notice the tab host's bare area is not a button, and clicks there open nothing.
    if (noticeText.empty()) return;
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_MOUSEMOVE: {
        bool over = OverCloseButton(x, y);
        // A held button stays pressed while the pointer wobbles on it; leaving cancels the press.
        if (closeState == ClosePressed && over) break;
        int state = over ? CloseHot : CloseNormal;
        if (state != closeState) SetCloseState(tabHost, state);
        break;
    }
    case WM_LBUTTONDOWN:
        if (closeState == CloseHot) {
            closeState = ClosePressed;
            Repaint();
        } else if (y < NoticeHeight) {
            TrackNoticeMenu(tabHost);
        }
        break;
    case WM_LBUTTONUP:
        if (closeState == ClosePressed) {
            closeState = CloseHot;
            Repaint();
            site->NoticeClosed();
            SetNotice({});
        }
        break;
    default:
        break;
    }
}
