// Where the program's own modal windows open: centred on their owner's window rectangle (half the
// difference of the sizes, rounded toward zero, added to the owner's left and top), and moved
// into the work area of the owner's monitor wherever that would put them past its edges. A dialog
// taller than a small main window would otherwise open with its caption, the only handle a user
// can move it by, above the top of the screen.
#pragma once

#include <windows.h>

POINT CentredDialogPosition(HWND owner, SIZE size);

// The position moved into the work area: first so that the right and bottom edges fit, then so
// that the left and top ones do, which win for a window larger than the work area.
POINT KeptInWorkArea(POINT position, SIZE size, const RECT& workArea);
