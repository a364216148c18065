// The message loop, its pre-translation and the keyboard accelerators.
#include "shell/MessageLoop.h"

#include <windowsx.h>
#include "base/CommandNumbers.h"
#include "shell/PageActiveElement.h"

TMessageLoopHooks MessageLoopHooks;

namespace {

enum TAcceleratorAction { RunCommand, FocusSearchEdit, FocusAddressEdit };

struct TAccelerator {
    int Modifiers;
    WPARAM Key;
    TAcceleratorAction Action;
    WORD CommandNumber;
};

const TAccelerator Accelerators[] = {
    {0, VK_F5, RunCommand, Command::Refresh},
    {0, VK_F11, RunCommand, Command::FullScreen},
    {ModifierCtrl, VK_TAB, RunCommand, Command::NextTab},
    {ModifierCtrl, VK_RIGHT, RunCommand, Command::NextTab},
    {ModifierCtrl, VK_LEFT, RunCommand, Command::PreviousTab},
    {ModifierCtrl, 'D', RunCommand, Command::AddFavorite},
    {ModifierCtrl, 'F', RunCommand, Command::Find},
    {ModifierCtrl, 'N', RunCommand, Command::NewWindow},
    {ModifierCtrl, 'O', RunCommand, Command::Open},
    {ModifierCtrl, 'P', RunCommand, Command::Print},
    {ModifierCtrl, 'T', RunCommand, Command::NewTab},
    {ModifierCtrl, 'W', RunCommand, Command::Close},
    {ModifierCtrl, 'E', FocusSearchEdit, 0},
    {ModifierCtrl | ModifierShift, VK_TAB, RunCommand, Command::PreviousTab},
    {ModifierAlt, VK_HOME, RunCommand, Command::Home},
    {ModifierAlt, VK_LEFT, RunCommand, Command::Back},
    {ModifierAlt, VK_RIGHT, RunCommand, Command::Forward},
    {ModifierAlt, 'D', FocusAddressEdit, 0},
};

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
        MessageLoopHooks.ExecuteCommand(accelerator.CommandNumber);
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

} // namespace

bool TranslateShellAccelerator(WPARAM virtualKey) {
    // A window that is modal to the main window disables it; the keys are then the dialog's, and a
    // command run under it (Ctrl+D, Ctrl+W) would change what the dialog shows behind its back.
    HWND mainWindow = HookValue(MessageLoopHooks.MainWindow);
    if (mainWindow && !IsWindowEnabled(mainWindow)) return false;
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
        if (PreTranslateShellMessage(message)) continue;
        // No exception comes back through DispatchMessageW: every window procedure of the program
        // keeps its own (base/WindowBinding.h), as none may unwind through the system's frames.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
