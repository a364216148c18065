// The stand-in main window.
#include "shell/MinimalMainWindow.h"

#include "shell/HandOver.h"
#include "shell/Language.h"
#include "shell/MessageLoop.h"

namespace {

// One slot for the whole process: WM_CREATE fills it, WM_DESTROY clears it, and a second window of
// this class would overwrite it.
HWND AddressEditWindow = nullptr;

LRESULT CALLBACK MinimalMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        AddressEditWindow = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                                            0, 0, 0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Returning -1 makes CreateWindowExW fail, so CreateMinimalMainWindow returns null instead
        // of showing a window without its edit.
        return AddressEditWindow ? 0 : -1;
    case WM_SIZE:
        // The edit was created with no size; here it gets the client width and a fixed height of
        // 24 pixels.
        MoveWindow(AddressEditWindow, 0, 0, LOWORD(lParam), 24, TRUE);
        return 0;
    case WM_INSTANCE_QUERY:
        return InstanceReplyValue;
    case WM_ADDRESS_EDIT_QUERY:
        return reinterpret_cast<LRESULT>(AddressEditWindow);
    case WM_DESTROY:
        AddressEditWindow = nullptr;
        // Emptied before the quit is posted, so messages still in the queue find no main window
        // rather than a dead handle.
        MessageLoopHooks.MainWindow = nullptr;
        MessageLoopHooks.AddressEdit = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND CreateMinimalMainWindow() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = MinimalMainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush given as a system color must be the color index plus one, as index 0 would
    // read as no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ProductDisplayNameW().c_str();
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, windowClass.lpszClassName, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 800, 480, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    MessageLoopHooks.MainWindow = [window] { return window; };
    // Reads the variable at each call, so it follows the edit's lifetime.
    MessageLoopHooks.AddressEdit = [] { return AddressEditWindow; };
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    return window;
}
