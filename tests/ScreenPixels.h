// What the screen shows, for end-to-end tests that look at a program's windows.
#pragma once

#include <windows.h>
#include <vector>

// The pixels of a screen rectangle, row by row, one 0x00RRGGBB value each.
std::vector<DWORD> ScreenPixels(const RECT& rect);
