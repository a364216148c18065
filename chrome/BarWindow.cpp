// The one window procedure of the bar container and the five bars. The container receives the
// commands of every chrome popup (they are all tracked with it as the owner) and runs the hover
// timer; the bars hand painting, hit tests and clicks to their TToolBar objects.
#include "chrome/BarWindow.h"

#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"

#include <windowsx.h>

namespace {

HMENU ToolbarsMenu = nullptr;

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
    TrackHover(HotBar->Handle, cursor);
}

// Hover tracking follows the pointer. While a tab is dragged the message loop hands the tab bar
// mouse moves of other windows, whose coordinates are not the tab bar's: read the cursor then.
POINT MovePoint(HWND window, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (TabBar && window == TabBar->Handle && TabBar->Dragging()) {
        GetCursorPos(&point);
        ScreenToClient(window, &point);
    }
    return point;
}

} // namespace

void ForgetToolbarsMenu() {
    ToolbarsMenu = nullptr;
}

TToolBar* BarOfWindow(HWND window) {
    if (!window) return nullptr;
    for (TToolBar* bar : {MenuBar, ButtonBar, FavoritesBar, PaneBar, static_cast<TToolBar*>(TabBar)})
        if (bar && bar->Handle == window) return bar;
    return nullptr;
}

LRESULT CALLBACK BarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!ChromeReady) return DefWindowProcW(window, message, wParam, lParam);
    TToolBar* bar = BarOfWindow(window);
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE: {
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (bar) {
            bar->Resized();
            PaintBar(*bar);
        }
        return result;
    }
    case WM_ERASEBKGND:
        if (bar) PaintBar(*bar);
        return 1;
    case WM_MEASUREITEM:
        if (wParam == 0 && BarHost->MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_DRAWITEM:
        if (wParam == 0 && BarHost->DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_CONTEXTMENU:
        return OnContextMenu(window, wParam, lParam);
    case WM_COMMAND:
        if (window == BarContainer) {
            BarHost->ExecuteCommand(LOWORD(wParam));
            return 0;
        }
        if (bar) {
            LRESULT result = 0;
            if (bar->Command(wParam, lParam, result)) return result;
        }
        break;
    case WM_TIMER:
        if (window == BarContainer && wParam == HoverTimer) {
            OnHoverTimer(window);
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
        if (window == BarContainer) {
            BarHost->PrepareSubmenu(reinterpret_cast<HMENU>(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
        if (bar) {
            LRESULT result = 0;
            if (bar->EditColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result)) return result;
        }
        break;
    case WM_MOUSEMOVE: {
        POINT point = MovePoint(window, lParam);
        TrackHover(window, point);
        if (bar) bar->MouseMoved(point.x, point.y);
        return 0;
    }
    case WM_LBUTTONDOWN:
        HideTooltip(window);
        if (bar) bar->LeftButtonDown(x, y);
        return 0;
    case WM_LBUTTONUP:
        if (bar) bar->LeftButtonUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (bar) bar->LeftDoubleClick(x, y);
        return 0;
    case WM_RBUTTONDOWN:
        HideTooltip(window);
        if (bar) bar->RightButtonDown(x, y);
        return 0;
    case WM_RBUTTONUP:
        if (bar) bar->RightButtonUp(x, y);
        // Default processing turns the release into WM_CONTEXTMENU.
        break;
    case WM_MBUTTONDOWN:
        HideTooltip(window);
        return 0;
    case WM_MBUTTONUP:
        if (bar) bar->MiddleButtonUp(x, y);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
