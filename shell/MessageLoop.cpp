// The message loop, its pre-translation and the keyboard accelerators.
#include "shell/MessageLoop.h"

#include <windowsx.h>
#include "shell/PageActiveElement.h"

TMessageLoopHooks MessageLoopHooks;
TPopupMessageHook PopupMessageHook = nullptr;
DWORD LastUserActionTick = 0;
bool MiddleClickPending = false;

namespace {

enum TAcceleratorAction { RunCommand, FocusSearchEdit, FocusAddressEdit };

struct TAccelerator {
    int Modifiers;
    WPARAM Key;
    TAcceleratorAction Action;
    WORD Command;
};

const TAccelerator Accelerators[] = {
    {0, VK_F5, RunCommand, 306},                             // refresh
    {0, VK_F11, RunCommand, 315},                            // full screen on and off
    {ModifierCtrl, VK_TAB, RunCommand, 402},                 // next tab
    {ModifierCtrl, VK_RIGHT, RunCommand, 402},               // next tab
    {ModifierCtrl, VK_LEFT, RunCommand, 401},                // previous tab
    {ModifierCtrl, 'D', RunCommand, 501},                    // add to favorites
    {ModifierCtrl, 'F', RunCommand, 208},                    // find
    {ModifierCtrl, 'N', RunCommand, 102},                    // new window
    {ModifierCtrl, 'O', RunCommand, 103},                    // open file
    {ModifierCtrl, 'P', RunCommand, 906},                    // print
    {ModifierCtrl, 'T', RunCommand, 101},                    // new tab
    {ModifierCtrl, 'W', RunCommand, 106},                    // close tab
    {ModifierCtrl, 'E', FocusSearchEdit, 0},                 // search box
    {ModifierCtrl | ModifierShift, VK_TAB, RunCommand, 401}, // previous tab
    {ModifierAlt, VK_HOME, RunCommand, 407},                 // home page
    {ModifierAlt, VK_LEFT, RunCommand, 405},                 // back
    {ModifierAlt, VK_RIGHT, RunCommand, 406},                // forward
    {ModifierAlt, 'D', FocusAddressEdit, 0},                 // address box
};

bool KeyDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

template <typename T> T HookValue(const std::function<T()>& hook) {
    return hook ? hook() : T();
}

// The first press puts the caret into the edit; a second one, with the edit focused, selects all.
void FocusOrSelectAll(HWND edit) {
    if (!edit) return;
    if (GetFocus() == edit) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        SetFocus(edit);
    }
}

bool RunAccelerator(const TAccelerator& accelerator) {
    switch (accelerator.Action) {
    case RunCommand:
        if (!MessageLoopHooks.ExecuteCommand) return false;
        MessageLoopHooks.ExecuteCommand(accelerator.Command);
        return true;
    case FocusSearchEdit:
        FocusOrSelectAll(HookValue(MessageLoopHooks.SearchEdit));
        return true;
    case FocusAddressEdit:
        FocusOrSelectAll(HookValue(MessageLoopHooks.AddressEdit));
        return true;
    }
    return false;
}

bool InActiveTab(HWND window) {
    HWND tab = HookValue(MessageLoopHooks.ActiveTabWindow);
    return tab && window && IsChild(tab, window);
}

bool TranslateInActiveTab(MSG& message) {
    ComPtr<IOleInPlaceActiveObject> control = HookValue(MessageLoopHooks.ActiveTabInPlaceObject);
    return control && control->TranslateAccelerator(&message) == S_OK;
}

bool OnKeyDown(MSG& message) {
    if (TranslateShellAccelerator(message.wParam)) return true;
    if (!InActiveTab(message.hwnd)) return false;
    bool handled = TranslateInActiveTab(message);
    if (message.wParam == VK_RETURN) LastUserActionTick = GetTickCount();
    return handled;
}

void OnSysKeyUp(const MSG& message) {
    // Bit 29 clear: the Alt key itself was let go, as Windows users do to reach the menu.
    const LPARAM altContext = 1 << 29;
    if (!MessageLoopHooks.MenuBarVisible || !MessageLoopHooks.ShowMenuBar) return;
    if (!MessageLoopHooks.MenuBarVisible() && (message.lParam & altContext) == 0) MessageLoopHooks.ShowMenuBar();
}

// While a tab is dragged the pointer leaves the tab bar, but the bar must keep following it.
bool RetargetToDraggingTabBar(MSG& message) {
    HWND tabBar = HookValue(MessageLoopHooks.TabBarDragWindow);
    if (!tabBar) return false;
    message.hwnd = tabBar;
    return true;
}

void OnLeftButtonUp(MSG& message) {
    if (RetargetToDraggingTabBar(message)) return;
    if (InActiveTab(message.hwnd)) LastUserActionTick = GetTickCount();
}

bool OnMiddleButtonDown(const MSG& message) {
    if (!InActiveTab(message.hwnd)) return false;
    // The press focuses what is under the pointer, so the page's active element is the clicked one.
    SendMessageW(message.hwnd, WM_LBUTTONDOWN, message.wParam, message.lParam);
    ComPtr<IDispatch> document = HookValue(MessageLoopHooks.ActiveTabDocument);
    if (!ActiveElementIsLink(document.Get())) return false;
    MiddleClickPending = true;
    return true;
}

// The page sees a Shift+click on the link and asks for a new window, which opens as a new tab.
void ReplayAsShiftClick(const MSG& message) {
    struct TKeyboardStateReset {
        ~TKeyboardStateReset() {
            BYTE keys[256] = {};
            SetKeyboardState(keys);
            MiddleClickPending = false;
        }
    } reset;
    LastUserActionTick = GetTickCount();
    BYTE keys[256] = {};
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(message.hwnd, WM_LBUTTONUP, message.wParam, message.lParam);
}

// The wheel scrolls what is under the pointer, not what has the focus.
void RetargetWheel(MSG& message) {
    HWND mainWindow = HookValue(MessageLoopHooks.MainWindow);
    if (!mainWindow) return;
    POINT point = {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    HWND underPointer = WindowFromPoint(point);
    if (underPointer && IsChild(mainWindow, underPointer)) message.hwnd = underPointer;
}

void DispatchDiscardingErrors(const MSG& message) {
    TranslateMessage(&message);
    try {
        DispatchMessageW(&message);
    } catch (...) {
        // Failures are not shown to the user; the next message gets a fresh start.
    }
}

} // namespace

int ModifierState() {
    int state = 0;
    if (KeyDown(VK_SHIFT)) state |= ModifierShift;
    if (KeyDown(VK_MENU)) state |= ModifierAlt;
    if (KeyDown(VK_CONTROL)) state |= ModifierCtrl;
    return state;
}

bool TranslateShellAccelerator(WPARAM virtualKey) {
    const int modifiers = ModifierState();
    for (const TAccelerator& accelerator : Accelerators) {
        if (accelerator.Modifiers == modifiers && accelerator.Key == virtualKey) return RunAccelerator(accelerator);
    }
    return false;
}

bool PreTranslateShellMessage(MSG& message) {
    if (PopupMessageHook) {
        bool handled = false;
        PopupMessageHook(message, handled);
        if (handled) return true;
    }
    switch (message.message) {
    case WM_KEYDOWN:
        return OnKeyDown(message);
    case WM_SYSKEYDOWN:
        return TranslateShellAccelerator(message.wParam);
    case WM_SYSKEYUP:
        OnSysKeyUp(message);
        return false;
    case WM_MOUSEMOVE:
        RetargetToDraggingTabBar(message);
        return false;
    case WM_LBUTTONUP:
        OnLeftButtonUp(message);
        return false;
    case WM_MBUTTONDOWN:
        return OnMiddleButtonDown(message);
    case WM_MBUTTONUP:
        if (!MiddleClickPending) return false;
        ReplayAsShiftClick(message);
        return true;
    case WM_MOUSEWHEEL:
        RetargetWheel(message);
        return false;
    }
    return false;
}

int RunMessageLoop() {
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PreTranslateShellMessage(message)) DispatchDiscardingErrors(message);
    }
    return static_cast<int>(message.wParam);
}

bool PumpOneMessage() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
    } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}
