// Single-instance mode: a second start gives its argument to the instance already running and
// ends. The running instance is found by its main window's class name, the product display name,
// and proves it is one of ours by answering the instance query with InstanceReplyValue; the main
// window procedure answers both messages below.
#pragma once

#include <windows.h>
#include <string>

// wParam 0, lParam 0: answered with InstanceReplyValue.
const UINT WM_INSTANCE_QUERY = WM_USER + 200;
// wParam 0, lParam 0: answered with the address bar's edit box, or 0.
const UINT WM_ADDRESS_EDIT_QUERY = WM_USER + 201;

// "QFN1": a value no window procedure gives back for a message it does not know.
const LRESULT InstanceReplyValue = 0x51464E31;

// Decides which of several starts at the same moment becomes the first instance: each start of
// single-instance mode enters the gate (a named mutex of the user's session) before it looks for
// a running instance, and the first instance leaves it only once its main window exists, so the
// starts after it find that window and hand over to it.
class TInstanceGate {
public:
    TInstanceGate() = default;
    ~TInstanceGate() { Leave(); }
    TInstanceGate(const TInstanceGate&) = delete;
    TInstanceGate& operator=(const TInstanceGate&) = delete;

    // Waits for the gate; a holder that never lets go (hung while it starts) is given up on after
    // a while, and this start goes on as if it held the gate.
    void Enter();
    void Leave();

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

// The running instance's main window, or 0 when there is none or the window with our class name
// does not answer as ours.
HWND FindRunningInstance();

// Brings `instance` to the front and, when the argument is an address, puts it into the
// instance's address box and presses Enter there, as a user would.
void HandOverTo(HWND instance, const std::string& argument);
