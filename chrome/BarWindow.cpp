// The window procedures of the bar container and the five bars. Every window of the class is bound
// to its object: the container to TBarContainer, a bar to its TToolBar, which hands painting, hit
// tests and clicks to the bar's overrides. What both answer alike (the owner-drawn chrome menus,
// the toolbars context menu, the tooltip on a press) is shared here.
#include "chrome/BarWindow.h"

#include "base/WindowBinding.h"
#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/Skin.h"
#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"

#include <windowsx.h>

namespace {

const wchar_t BarClassName[] = L"toolbar_ostrivo";

HMENU ToolbarsMenu = nullptr;

void RegisterBarClass() {
    RegisterBoundWindowClass<TBarWindow>(GetModuleHandleW(nullptr), BarClassName, CS_DBLCLKS, ArrowCursor, SkinBrush);
}

// "工具栏(&T)": the first submenu of the main menu's third popup, looked up once.
HMENU FindToolbarsMenu() {
    if (ToolbarsMenu) return ToolbarsMenu;
    HMENU viewMenu = GetSubMenu(BarHost->MainMenu(), 2);
    int count = viewMenu ? GetMenuItemCount(viewMenu) : 0;
    for (int position = 0; position < count && !ToolbarsMenu; ++position)
        ToolbarsMenu = GetSubMenu(viewMenu, position);
    return ToolbarsMenu;
}

LRESULT OnContextMenu(HWND window, WPARAM wParam, LPARAM lParam) {
    if (!HotBar) return DefWindowProcW(window, WM_CONTEXTMENU, wParam, lParam);
    if (!HotBar->OffersToolbarsMenu()) return 1;
    if (HotBar->HotIndex >= 0) {
        if (HotBar->KeepsRightClickOnItems()) return -1;
        HotBar->HotIndex = -1;
        HotBar->Repaint();
    }
    if (HMENU menu = FindToolbarsMenu())
        TrackPopupMenu(menu, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, BarContainer, nullptr);
    return 1;
}

void OnHoverTimer(HWND window) {
    if (!HotBar) {
        KillTimer(window, HoverTimer);
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(HotBar->Handle, &cursor);
    TrackHover(HotBar, cursor);
}

// The messages the container and every bar answer alike; true with a result when answered.
bool AnswerCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_MEASUREITEM:
        if (wParam != 0 || !BarHost->MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return false;
        result = TRUE;
        return true;
    case WM_DRAWITEM:
        if (wParam != 0 || !BarHost->DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
        result = TRUE;
        return true;
    case WM_CONTEXTMENU:
        result = OnContextMenu(window, wParam, lParam);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        HideTooltip(window);
        return false;
    default:
        return false;
    }
}

} // namespace

HWND CreateBarWindow(HWND parent, DWORD style, TBarWindow& object) {
    RegisterBarClass();
    return CreateWindowExW(0, BarClassName, L"", style, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr),
                           &object);
}

void ForgetToolbarsMenu() {
    ToolbarsMenu = nullptr;
}

LRESULT TBarContainer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!ChromeReady) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (AnswerCommonMessage(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
        BarHost->ExecuteCommand(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam != HoverTimer) break;
        OnHoverTimer(window);
        return 0;
    case WM_INITMENUPOPUP:
        BarHost->PrepareSubmenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        TrackHover(nullptr, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TToolBar::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Handle = window;
    if (!ChromeReady) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (AnswerCommonMessage(window, message, wParam, lParam, result)) return result;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE:
        result = DefWindowProcW(window, message, wParam, lParam);
        Resized();
        PaintBar(*this);
        return result;
    case WM_ERASEBKGND:
        PaintBar(*this);
        return 1;
    case WM_COMMAND:
        if (Command(wParam, lParam, result)) return result;
        break;
    case WM_CTLCOLOREDIT:
        if (EditColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result)) return result;
        break;
    case WM_MOUSEMOVE: {
        // While a tab is dragged the message loop hands the tab bar mouse moves of other windows,
        // whose coordinates are not the tab bar's: read the cursor then.
        POINT point = {x, y};
        if (this == TabBar && TabBar->Dragging()) {
            GetCursorPos(&point);
            ScreenToClient(window, &point);
        }
        TrackHover(this, point);
        MouseMoved(point.x, point.y);
        return 0;
    }
    case WM_LBUTTONDOWN:
        LeftButtonDown(x, y);
        return 0;
    case WM_LBUTTONUP:
        LeftButtonUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        LeftDoubleClick(x, y);
        return 0;
    case WM_RBUTTONDOWN:
        RightButtonDown(x, y);
        return 0;
    case WM_RBUTTONUP:
        RightButtonUp(x, y);
        // Default processing turns the release into WM_CONTEXTMENU.
        break;
    case WM_MBUTTONDOWN:
        return 0;
    case WM_MBUTTONUP:
        MiddleButtonUp(x, y);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
