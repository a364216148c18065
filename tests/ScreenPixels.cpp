/*
 * Copies a screen rectangle into a 32-bit bitmap whose memory can be read directly, then returns
 * that memory as a vector, empty when the bitmap cannot be created.
 */
#include "tests/ScreenPixels.h"

std::vector<DWORD> ScreenPixels(const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (section) {
        HGDIOBJ old = SelectObject(copy, section);
        BitBlt(copy, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // GDI may batch the copy, so it is flushed before the bits are read directly.
        GdiFlush();
        const DWORD* from = static_cast<const DWORD*>(bits);
        pixels.assign(from, from + size_t(width) * height);
        SelectObject(copy, old);
        DeleteObject(section);
    }
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return pixels;
}
