// The control's window is bound to its container through comctl32's window subclassing, with the
// container as the subclass's reference data. Unlike replacing the window procedure, a second
// in-place activation of the same window cannot chain the container to itself, and the binding is
// undone when the window or the container goes.
#include "host/WebBrowser.h"

#include <commctrl.h>

namespace {

// One subclass per container and window; the procedure and this id identify it.
constexpr UINT_PTR ContainerSubclassId = 1;

} // namespace

void TWebBrowser::SubclassControlWindow(HWND window) {
    if (window != ControlWindow) RemoveControlWindowSubclass();
    ControlWindow = window;
    SetWindowSubclass(window, ControlWindowProc, ContainerSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TWebBrowser::RemoveControlWindowSubclass() {
    if (ControlWindow && IsWindow(ControlWindow)) {
        RemoveWindowSubclass(ControlWindow, ControlWindowProc, ContainerSubclassId);
    }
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

LRESULT CALLBACK TWebBrowser::ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR subclassId, DWORD_PTR container) {
    auto* owner = reinterpret_cast<TWebBrowser*>(container);
    if (message == WM_NCDESTROY) {
        // The window is going; the container must not keep a handle that may be reused.
        RemoveWindowSubclass(window, ControlWindowProc, subclassId);
        if (owner->ControlWindow == window) owner->ControlWindow = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    TMessage record = {message, wParam, lParam, 0};
    // An error must not unwind through the system's window procedure callers; the message loop
    // would have discarded it anyway.
    try {
        owner->WndProc(record);
    } catch (...) {
    }
    return record.Result;
}
