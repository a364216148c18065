/*
 * Reads and writes WinInet's connected state through a null handle, which addresses the process
 * and not one session.
 */
#include "shell/CommandsOffline.h"

#include <windows.h>
#include <wininet.h>

bool IsOffline() {
    INTERNET_CONNECTED_INFO state = {};
    DWORD size = sizeof(state);
    // A failed query counts as online.
    if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &state, &size)) return false;
    return (state.dwConnectedState & INTERNET_STATE_DISCONNECTED_BY_USER) != 0;
}

bool SetOffline(bool offline) {
    INTERNET_CONNECTED_INFO state = {};
    state.dwConnectedState = offline ? INTERNET_STATE_DISCONNECTED_BY_USER : INTERNET_STATE_CONNECTED;
    // Forcing aborts requests still under way; going back online needs no flag.
    state.dwFlags = offline ? ISO_FORCE_DISCONNECTED : 0;
    return InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &state, sizeof(state)) != FALSE;
}
