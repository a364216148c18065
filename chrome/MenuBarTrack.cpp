#include "chrome/MenuBarTrack.h"

#include "chrome/Bars.h"
#include "chrome/MenuBar.h"
#include "chrome/Menus.h"

#include <algorithm>
#include <vector>
#include <windowsx.h>

HMENU TrackedMenu = nullptr;
THookMenuState HookMenuState = TopPopupPlainItem;

namespace {

HHOOK FilterHook = nullptr;
HHOOK SelectionHook = nullptr;
POINT LastHookPoint = {0, 0};
bool SwitchPosted = false;
// The tracked popup and the nested popups open from it, down to the one holding the selection.
std::vector<HMENU> SelectionChain;

THookMenuState StateFor(bool nested, bool opensSubmenu) {
    return static_cast<THookMenuState>((nested ? NestedPopupPlainItem : TopPopupPlainItem) + (opensSubmenu ? 1 : 0));
}

void MenuSelected(UINT flags, HMENU menu) {
    // 0xFFFF with no menu: the whole menu is closing.
    if (flags == 0xFFFF && !menu) return;
    auto found = std::find(SelectionChain.begin(), SelectionChain.end(), menu);
    if (found != SelectionChain.end())
        SelectionChain.erase(found + 1, SelectionChain.end());
    else
        SelectionChain.push_back(menu);
    HookMenuState = StateFor(menu != TrackedMenu, flags & MF_POPUP);
}

// Left or Escape closed the innermost popup without the menu reporting a new selection: the
// selection is back on the item of the parent popup that had opened it.
void NestedPopupClosed() {
    if (SelectionChain.size() > 1) SelectionChain.pop_back();
    HookMenuState = StateFor(SelectionChain.empty() || SelectionChain.back() != TrackedMenu, true);
}

void PostSwitch(TToolBar& bar, POINT point) {
    SwitchPosted = true;
    PostMessageW(bar.Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void OnKeyDown(WPARAM key) {
    bool nested = HookMenuState == NestedPopupPlainItem || HookMenuState == NestedPopupSubmenuItem;
    bool onSubmenuItem = HookMenuState == TopPopupSubmenuItem || HookMenuState == NestedPopupSubmenuItem;
    if (key == VK_ESCAPE && nested) NestedPopupClosed();
    if ((key != VK_LEFT && key != VK_RIGHT) || !MenuBar || HotBar != MenuBar) return;
    if (key == VK_RIGHT && onSubmenuItem) return; // the menu opens the submenu
    if (key == VK_LEFT && nested) {               // the menu closes the nested popup
        NestedPopupClosed();
        return;
    }
    int count = MenuBarTitleCount();
    if (count <= 0) return;
    int next = MenuBar->HotIndex + (key == VK_RIGHT ? 1 : -1);
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    PostSwitch(*MenuBar, POINT{MenuBarTitleLeft(next) + 1, 3});
}

void OnMouseMove(POINT screen) {
    if (screen.x == LastHookPoint.x && screen.y == LastHookPoint.y) return;
    LastHookPoint = screen;
    auto* bar = dynamic_cast<TMenuBackedBar*>(HotBar);
    if (!bar) return;
    POINT point = screen;
    ScreenToClient(bar->Handle, &point);
    if (point.y <= 0 || point.y >= bar->Height) return;
    int item = bar->SwitchItemAt(point.x);
    if (item >= 0 && item != bar->HotIndex) PostSwitch(*bar, point);
}

LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(FilterHook, code, wParam, lParam);
    if (code != MSGF_MENU || result != 0) return result;
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    switch (message.message) {
    case WM_KEYDOWN:
        OnKeyDown(message.wParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(message.pt);
        break;
    }
    return result;
}

// The menu sends WM_MENUSELECT to its owner instead of passing it through the message filter, so
// the selection is watched on the way to the owner.
LRESULT CALLBACK MenuSelectProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_MENUSELECT && call.hwnd == BarContainer)
            MenuSelected(HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam));
    }
    return CallNextHookEx(SelectionHook, code, wParam, lParam);
}

} // namespace

bool TrackBarMenu(HMENU menu) {
    TrackedMenu = menu;
    POINT point = PopupPoint;
    if (HotBar) ClientToScreen(HotBar->Handle, &point);
    GetCursorPos(&LastHookPoint);
    HookMenuState = TopPopupPlainItem;
    SelectionChain.assign(1, menu);
    SwitchPosted = false;

    DWORD thread = GetCurrentThreadId();
    FilterHook = SetWindowsHookExW(WH_MSGFILTER, MenuFilterProc, nullptr, thread);
    SelectionHook = SetWindowsHookExW(WH_CALLWNDPROC, MenuSelectProc, nullptr, thread);
    KillTimer(BarContainer, HoverTimer);

    TrackMenu(BarContainer, menu, point, 0);

    UnhookWindowsHookEx(SelectionHook);
    UnhookWindowsHookEx(FilterHook);
    SelectionHook = FilterHook = nullptr;
    SelectionChain.clear();
    if (HotBar && HotBar->HotIndex != -1) SetTimer(BarContainer, HoverTimer, 100, nullptr);
    return SwitchPosted;
}
