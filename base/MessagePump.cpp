// The message-loop state shared with the windows below the shell.
#include "base/MessagePump.h"

TPopupMessageHook PopupMessageHook = nullptr;
DWORD LastUserActionTick = 0;
bool MiddleClickPending = false;

namespace {

bool KeyDown(int virtualKey) {
    // The high bit means the key is down; the low bit is the toggle state and is masked out.
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

} // namespace

// Shift and Ctrl held together give 1 + 4 = 5.
int ModifierState() {
    int state = 0;
    if (KeyDown(VK_SHIFT)) state |= ModifierShift;
    if (KeyDown(VK_MENU)) state |= ModifierAlt;
    if (KeyDown(VK_CONTROL)) state |= ModifierCtrl;
    return state;
}

bool PumpOneMessage() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        // The exit code travels in wParam, so the main loop ends with the code first asked for.
        PostQuitMessage(static_cast<int>(message.wParam));
    } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}
