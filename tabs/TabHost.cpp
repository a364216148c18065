// The tab host window.
#include "tabs/TabHost.h"

#include "tabs/TabList.h"

namespace {

const wchar_t TabHostClass[] = L"browser_ostrivo";

void RegisterTabHostClass(WNDPROC windowProc) {
    WNDCLASSEXW windowClass = {sizeof(windowClass)};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), TabHostClass, &windowClass)) return;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = TabHostClass;
    RegisterClassExW(&windowClass);
}

} // namespace

TTabHost::TTabHost(TTabList& tabs, HWND parent) : tabs_(tabs) {
    RegisterTabHostClass(&TTabHost::WindowProc);
    CreateWindowExW(0, TabHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

TTabHost::~TTabHost() {
    if (!window_) return;
    // Messages of the window's last moments find no host.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

LRESULT CALLBACK TTabHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* host = static_cast<TTabHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        host->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    }
    auto* host = reinterpret_cast<TTabHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!host) return DefWindowProcW(window, message, wParam, lParam);
    return host->HandleMessage(message, wParam, lParam);
}

LRESULT TTabHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TTabChrome& chrome = tabs_.Chrome();
    HWND window = window_;
    switch (message) {
    case WM_ERASEBKGND:
        // The controls cover everything but the notice strip.
        if (!chrome.NoticeText().empty()) chrome.PaintNotice(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_TIMER:
        chrome.NoticeTimer(window_, wParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        chrome.NoticeMouse(window_, message, wParam, lParam);
        break;
    case WM_NCDESTROY:
        // The main window took the host with it.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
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
