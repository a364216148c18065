// The single-instance hand-over.
#include "shell/HandOver.h"

#include "shell/CommandLine.h"
#include "base/Language.h"

namespace {

// A hung or foreign window must not keep a second start waiting for ever.
const UINT QueryTimeoutMilliseconds = 5000;
// Longer than a first instance takes to show its window on a loaded machine.
const DWORD GateTimeoutMilliseconds = 30000;
// "Local\": one gate per user session, as the window search is per session too.
const wchar_t GateName[] = L"Local\Quillfen.FirstInstance";

// Messages to the running instance, which runs its own message loop and may be busy or hung.
bool SendToInstance(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, QueryTimeoutMilliseconds, &result)) {
        return false;
    }
    answer = static_cast<LRESULT>(result);
    return true;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

} // namespace

void TInstanceGate::Enter() {
    if (mutex_) return;
    mutex_ = CreateMutexW(nullptr, FALSE, GateName);
    if (!mutex_) return;
    // WAIT_ABANDONED: the start before this one died holding the gate; its window, if it made one,
    // is found all the same.
    const DWORD result = WaitForSingleObject(mutex_, GateTimeoutMilliseconds);
    owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void TInstanceGate::Leave() {
    if (owned_) ReleaseMutex(mutex_);
    owned_ = false;
    if (mutex_) CloseHandle(mutex_);
    mutex_ = nullptr;
}

HWND FindRunningInstance() {
    HWND window = FindWindowW(ProductDisplayNameW().c_str(), nullptr);
    LRESULT answer = 0;
    if (!window || !SendToInstance(window, WM_INSTANCE_QUERY, 0, 0, answer) || answer != InstanceReplyValue)
        return nullptr;
    return window;
}

// The address box is whatever window the instance names; typing into it is only right when it is
// one of the instance's own windows, never some other program's.
void HandOverTo(HWND instance, const std::string& argument) {
    SetForegroundWindow(instance);
    if (!IsAddressArgument(argument)) return;
    LRESULT answer = 0;
    if (!SendToInstance(instance, WM_ADDRESS_EDIT_QUERY, 0, 0, answer)) return;
    HWND edit = reinterpret_cast<HWND>(answer);
    if (!edit || !IsWindow(edit) || ProcessOf(edit) != ProcessOf(instance)) return;
    if (!SendToInstance(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argument.c_str()), answer)) return;
    SendToInstance(edit, WM_KEYDOWN, VK_RETURN, 0, answer);
}
