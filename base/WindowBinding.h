// The two ways a window meets the object that handles its messages.
//
// A window of one of the program's own classes is created with its object as the creation
// parameter; BoundWindowProc<T> stores the object in GWLP_USERDATA at WM_NCCREATE, calls
// T::HandleMessage for every message after that, and clears the binding at WM_NCDESTROY, so the
// window's last messages never reach an object that is going away. Register the class with
// BoundWindowProc<T> as its procedure and pass `this` as CreateWindowExW's last argument.
//
// A window of a foreign class (an edit, the browser control's own window) is subclassed with
// comctl32's SetWindowSubclass, with the object as the reference data; SubclassWindowProc<T> calls
// T::HandleSubclassMessage, which passes what it does not answer on with DefSubclassProc, and the
// subclass is removed at WM_NCDESTROY.
//
// The one rule for errors: no exception leaves a window procedure, because it would unwind
// through the system's callers of the procedure. Both bindings catch and discard what a handler
// throws; the message then gets DefWindowProc's (or DefSubclassProc's) answer. Failures are not
// shown to the user, and the message loop expects nothing to come back through DispatchMessageW.
#pragma once

#include <windows.h>
#include <commctrl.h>

template <typename T> LRESULT CALLBACK BoundWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!object) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return object->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Registers a window class of the program's own whose windows are bound to T objects, once per
// process: true when the class exists afterwards.
template <typename T>
bool RegisterBoundWindowClass(HINSTANCE instance, const wchar_t* className, UINT style, HCURSOR cursor,
                              HBRUSH background = nullptr) {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    if (GetClassInfoExW(instance, className, &windowClass)) return true;
    windowClass = {sizeof windowClass};
    windowClass.style = style;
    windowClass.lpfnWndProc = BoundWindowProc<T>;
    windowClass.hInstance = instance;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

// Detaches a window of the program's own classes from its object before the object goes, so the
// messages of the window's destruction find nothing.
inline void UnbindWindow(HWND window) {
    if (window && IsWindow(window)) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

template <typename T>
LRESULT CALLBACK SubclassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId,
                                    DWORD_PTR reference) {
    auto* object = reinterpret_cast<T*>(reference);
    // Removed before the handler passes the message on, so DefSubclassProc hands the window's last
    // message to the procedures below and the subclass never outlives the window.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, SubclassWindowProc<T>, subclassId);
    try {
        return object->HandleSubclassMessage(window, message, wParam, lParam);
    } catch (...) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

// Subclasses a foreign window for `object`; one subclass per object and window.
template <typename T> bool SubclassWindow(HWND window, T* object, UINT_PTR subclassId = 1) {
    return SetWindowSubclass(window, SubclassWindowProc<T>, subclassId, reinterpret_cast<DWORD_PTR>(object)) != FALSE;
}

template <typename T> void RemoveSubclass(HWND window, T* object, UINT_PTR subclassId = 1) {
    if (window && IsWindow(window)) RemoveWindowSubclass(window, SubclassWindowProc<T>, subclassId);
}
