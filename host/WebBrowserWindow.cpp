// The control's window is bound to its container by subclassing it (base/WindowBinding.h), with
// the container as the subclass's reference data. Unlike replacing the window procedure, a second
// in-place activation of the same window cannot chain the container to itself, and the binding is
// undone when the window or the container goes.
#include "host/WebBrowser.h"

#include "base/WindowBinding.h"

void TWebBrowser::SubclassControlWindow(HWND window) {
    if (window != ControlWindow) RemoveControlWindowSubclass();
    ControlWindow = window;
    SubclassWindow(window, this);
}

void TWebBrowser::RemoveControlWindowSubclass() {
    RemoveSubclass(ControlWindow, this);
    ControlWindow = nullptr;
}

void TWebBrowser::WndProc(TMessage& message) {
    if (message.Msg == WM_WINDOWPOSCHANGING) {
        // The control must stay where the container put it, whatever it asks for; the flags stay as
        // they are, so a request without a move or a size still changes nothing of those.
        auto* position = reinterpret_cast<WINDOWPOS*>(message.LParam);
        position->x = Bounds.left;
        position->y = Bounds.top;
        position->cx = Bounds.right - Bounds.left;
        position->cy = Bounds.bottom - Bounds.top;
    }
    message.Result = DefSubclassProc(ControlWindow, message.Msg, message.WParam, message.LParam);
}

// What a handler throws is caught by the binding, like for every window procedure of the program.
LRESULT TWebBrowser::HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        // The window is going; the container must not keep a handle that may be reused.
        if (ControlWindow == window) ControlWindow = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    TMessage record = {message, wParam, lParam, 0};
    WndProc(record);
    return record.Result;
}
