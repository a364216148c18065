// The bytes of a .ico file of one 16 x 16 picture in one colour, for tests that serve site icons,
// and the little-endian fields such files are made of, for tests that build or change one.
#pragma once

#include <windows.h>
#include <string>

// A 32-bit picture (1,150 bytes), or with smallest true a two-colour one (198 bytes); zero bytes
// appended after the picture bring the file up to size when size is larger.
std::string IconFileBytes(COLORREF colour, size_t size = 0, bool smallest = false);

// A 16- or 32-bit little-endian value written over the bytes at `at`; bytes that end before the
// value's end are lengthened to hold it.
void PutWord(std::string& bytes, size_t at, unsigned value);
void PutDword(std::string& bytes, size_t at, unsigned long value);
// The value appended to the bytes.
inline void PutWord(std::string& bytes, unsigned value) {
    PutWord(bytes, bytes.size(), value);
}
inline void PutDword(std::string& bytes, unsigned long value) {
    PutDword(bytes, bytes.size(), value);
}
