// The bytes of a .ico file of one 16 x 16 picture in one colour, for tests that serve site icons.
#pragma once

#include <windows.h>
#include <string>

// A 32-bit picture (1,150 bytes), or with smallest true a two-colour one (198 bytes); zero bytes
// appended after the picture bring the file up to size when size is larger.
std::string IconFileBytes(COLORREF colour, size_t size = 0, bool smallest = false);
