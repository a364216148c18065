// The single-instance hand-over.
#include "shell/HandOver.h"

#include "shell/CommandLine.h"
#include "shell/Language.h"

namespace {

// A hung or foreign window must not keep a second start waiting for ever.
const UINT QueryTimeoutMilliseconds = 5000;

bool Query(HWND window, UINT message, LRESULT& answer) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, QueryTimeoutMilliseconds, &result)) return false;
    answer = static_cast<LRESULT>(result);
    return true;
}

} // namespace

HWND FindRunningInstance() {
    HWND window = FindWindowW(ProductDisplayNameW().c_str(), nullptr);
    LRESULT answer = 0;
    if (!window || !Query(window, WM_INSTANCE_QUERY, answer) || answer != InstanceReplyValue) return nullptr;
    return window;
}

void HandOverTo(HWND instance, const std::string& argument) {
    SetForegroundWindow(instance);
    if (!IsAddressArgument(argument)) return;
    LRESULT answer = 0;
    if (!Query(instance, WM_ADDRESS_EDIT_QUERY, answer)) return;
    HWND edit = reinterpret_cast<HWND>(answer);
    // The answer is another process's claim; only a real window is sent the text.
    if (!edit || !IsWindow(edit)) return;
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argument.c_str()));
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
}
