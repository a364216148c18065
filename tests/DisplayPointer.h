// The pointer moved and clicked the way a physical mouse moves it: at the X server of the display
// Wine draws on (xdotool), not through Wine's SetCursorPos or SendInput.
//
// Wine moves the X pointer for SetCursorPos and for SendInput moves only while no other program
// holds a pointer grab, and an open popup menu holds one. Moved that way, the pointer is at the
// new place for Wine's server and at the old one for the X server, which brings the old place
// back at its next crossing event (the next menu's grab), or at the next GetCursorPos that asks
// the X server. A pointer moved at the X server reaches every program as a user's mouse does.
#pragma once

#include <windows.h>

// Moves the pointer to a point of the screen and waits until it is there; with `click`, the left
// button is then pressed and released there (wait for what the click does). False when the
// pointer did not get there.
bool MoveDisplayPointer(POINT screen, bool click = false);
