// What windows below the shell need of the user-interface thread's message loop: pumping one
// message during a long operation, the modifier keys held now, the pop-up message hook slot, and
// the user's last action inside a page that pop-up blocking reads. The loop itself, with its
// accelerators and retargeting, is the shell's (shell/MessageLoop.h). User-interface thread only.
#pragma once

#include <windows.h>

// A transient pop-up (the add-to-favorites window) installs itself here while it is shown and
// clears the slot when it closes. It sees every message first, and the main window's
// WM_NCACTIVATE; setting `handled` drops the message, and it may change the record.
using TPopupMessageHook = void (*)(MSG& message, bool& handled);
extern TPopupMessageHook PopupMessageHook;

// GetTickCount of the user's last left-button release or Enter key inside the active tab, or of a
// middle click turned into a Shift+click. Pop-up blocking reads it and resets it to 0.
extern DWORD LastUserActionTick;

// Set from a middle-button press on a link until the matching release has been replayed as a
// Shift+click.
extern bool MiddleClickPending;

// The modifier keys held now (GetKeyState), as the bits below.
const int ModifierShift = 1;
const int ModifierAlt = 2;
const int ModifierCtrl = 4;
int ModifierState();

// For long operations on the user-interface thread: removes and dispatches one pending message
// (no pre-translation); a WM_QUIT is posted again so the main loop still ends. False when no
// message was pending.
bool PumpOneMessage();
