/*
 * Drives a single popup through two timers, with the window caption as the store for its text.
 * ShowTooltip records the owner, sets the caption and either starts the show timer or sends
 * WM_TIMER directly; OnTimer then shows the window or hides it. Each showing starts the hide timer
 * again.
 */
#include "chrome/Tooltip.h"

#include "base/WindowBinding.h"
#include "chrome/DeviceContext.h"
#include "chrome/Skin.h"

namespace {

// The tooltip window's object: the window shows the text of its caption, so it keeps no state.
class TTooltipWindow {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

TTooltipWindow TooltipObject;
HWND Tooltip = nullptr;
HWND TooltipOwner = nullptr;

constexpr UINT ShowDelay = 750;
constexpr UINT VisibleTime = 1500;

// The text measured in SkinFont as it will be drawn, against the width of the virtual screen.
SIZE MeasureText(HWND window, const wchar_t* text) {
    TWindowDc dc(window);
    TSelection font(dc, SkinFont);
    RECT bounds = {0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), 0};
    // DT_CALCRECT draws nothing and only resizes the rectangle, so the starting height can be 0.
    DrawTextW(dc, text, -1, &bounds, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Below the pointer, or above it near the bottom of the screen; shifted left near the right edge.
void ShowAtCursor(HWND window, POINT cursor, const wchar_t* text) {
    SIZE measured = MeasureText(window, text);
    // Twice the 4 and 3 pixel offsets Paint gives the text: a 100 by 13 text gets a 108 by 19
    // window.
    int width = measured.cx + 8;
    int height = measured.cy + 6;
    int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    int x = cursor.x;
    if (x + width > screenWidth) x = screenWidth - width;
    int y = cursor.y + 24;
    // On a screen 1080 high, a 20 high tooltip for a pointer at 1050 would end at 1094, so it goes
    // to 1027 and ends 3 pixels above the pointer.
    if (cursor.y + height + 24 > screenHeight) y = cursor.y - (height + 3);
    SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A new text of the same size would not repaint by itself.
    InvalidateRect(window, nullptr, TRUE);
    SetTimer(window, TooltipHideTimer, VisibleTime, nullptr);
}

void OnTimer(HWND window, UINT_PTR timer) {
    // A Windows timer repeats until killed; this makes each one fire once.
    KillTimer(window, timer);
    POINT cursor;
    GetCursorPos(&cursor);
    if (timer == TooltipShowTimer && WindowFromPoint(cursor) == TooltipOwner) {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        // The caption is empty when ShowTooltip was told to hide during the delay; the pending
        // timer then shows nothing.
        if (text[0]) ShowAtCursor(window, cursor, text);
        return;
    }
    ShowWindow(window, SW_HIDE);
}

void Paint(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    {
        TSelection brush(dc, GetSysColorBrush(COLOR_INFOBK));
        TSelection pen(dc, GetStockObject(BLACK_PEN));
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
    }
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    TSavedDc saved(dc);
    SelectObject(dc, SkinFont);
    SetBkMode(dc, TRANSPARENT);
    OffsetRect(&client, 4, 3);
    DrawTextW(dc, text, -1, &client, DT_NOPREFIX | DT_WORDBREAK);
}

LRESULT TTooltipWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        OnTimer(window, wParam);
        return 0;
    // There is no WM_PAINT case: the default handling asks for the erase, and the whole picture is
    // drawn here.
    case WM_ERASEBKGND: {
        if (wParam) {
            Paint(window, reinterpret_cast<HDC>(wParam));
        } else {
            TWindowDc dc(window);
            Paint(window, dc);
        }
        return 1;
    }
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateTooltipWindow() {
    RegisterBoundWindowClass<TTooltipWindow>(GetModuleHandleW(nullptr), L"tooltip_ostrivo",
                                             CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_DROPSHADOW, ArrowCursor);
    return CreateWindowExW(WS_EX_TOOLWINDOW, L"tooltip_ostrivo", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), &TooltipObject);
}

} // namespace

HWND TooltipWindow() {
    return Tooltip;
}

void ShowTooltip(HWND owner, const std::wstring& text) {
    if (!Tooltip) Tooltip = CreateTooltipWindow();
    TooltipOwner = owner;
    SetWindowTextW(Tooltip, text.c_str());
    bool visible = IsWindowVisible(Tooltip);
    if (!text.empty()) {
        if (visible) {
            KillTimer(Tooltip, TooltipHideTimer);
            // Sent rather than posted, so OnTimer runs before this returns; it hides the tooltip
            // if the pointer is no longer over the owner.
            SendMessageW(Tooltip, WM_TIMER, TooltipShowTimer, 0);
        } else {
            // Setting the same timer again replaces it, so a new request restarts the delay.
            SetTimer(Tooltip, TooltipShowTimer, ShowDelay, nullptr);
        }
    } else if (visible) {
        SendMessageW(Tooltip, WM_TIMER, TooltipHideTimer, 0);
    }
}
