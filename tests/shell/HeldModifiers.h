// Makes this thread's keyboard state say that exactly the given modifiers (ModifierShift,
// ModifierAlt, ModifierCtrl) are held, for the message loop tests that feed it key messages.
#pragma once

#include "shell/MessageLoop.h"

#include <windows.h>

inline void HoldModifiers(int modifiers) {
    BYTE keys[256] = {};
    if (modifiers & ModifierShift) keys[VK_SHIFT] = 0x80;
    if (modifiers & ModifierAlt) keys[VK_MENU] = 0x80;
    if (modifiers & ModifierCtrl) keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
}
