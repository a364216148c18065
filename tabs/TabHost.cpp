// The tab host window.
#include "tabs/TabHost.h"

#include "base/WindowBinding.h"
#include "tabs/TabList.h"

namespace {

const wchar_t TabHostClass[] = L"browser_ostrivo";

void RegisterTabHostClass() {
    RegisterBoundWindowClass<TTabHost>(GetModuleHandleW(nullptr), TabHostClass, CS_DBLCLKS,
                                       LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

} // namespace

TTabHost::TTabHost(TTabList& tabs, HWND parent) : tabs_(tabs) {
    RegisterTabHostClass();
    // The return value is not needed: HandleMessage stores the handle in window_ when WM_NCCREATE
    // arrives, while this call is still running. The window starts at 0 by 0, so it shows nothing
    // until it is given a size.
    CreateWindowExW(0, TabHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

TTabHost::~TTabHost() {
    // Null when the window was never created or WM_NCDESTROY has already cleared it, so a dead
    // handle is not destroyed again.
    if (!window_) return;
    // Messages of the window's last moments find no host.
    UnbindWindow(window_);
    DestroyWindow(window_);
}

LRESULT TTabHost::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs for WM_NCCREATE too, inside the constructor, so the tab list must be able to answer
    // Chrome() before it creates its host.
    TTabChrome& chrome = tabs_.Chrome();
    switch (message) {
    case WM_NCCREATE:
        window_ = window;
        break;
    case WM_ERASEBKGND:
        // The controls cover everything but the notice strip.
        if (!chrome.NoticeText().empty()) chrome.PaintNotice(reinterpret_cast<HDC>(wParam));
        // Nonzero tells Windows the background is done; DefWindowProcW would fill it with the
        // class brush, over the notice just painted.
        return 1;
    case WM_TIMER:
        chrome.NoticeTimer(window, wParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        chrome.NoticeMouse(window, message, wParam, lParam);
        break;
    case WM_NCDESTROY:
        // The main window took the host with it.
        window_ = nullptr;
        break;
    case MessageDestroyTabs:
        tabs_.DestroyPendingTabs();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
