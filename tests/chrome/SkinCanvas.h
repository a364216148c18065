// A 32-bit off-screen canvas for the chrome's drawing tests: a DIB section selected into a memory
// device context, so tests paint through the same GDI and GDI+ calls the bars use and read every
// pixel back.
#pragma once

#include <windows.h>
#include <cstdint>
#include "chrome/DeviceContext.h"

class TSkinCanvas {
public:
    TSkinCanvas(int width, int height);
    TSkinCanvas(const TSkinCanvas&) = delete;
    TSkinCanvas& operator=(const TSkinCanvas&) = delete;

    HDC Dc() const { return surface_.Dc(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fills every pixel with one colour (GDI flushed first).
    void Fill(COLORREF color);
    // The colour at (x, y) as RGB.
    COLORREF Pixel(int x, int y) const;
    // How many pixels have exactly this colour.
    int Count(COLORREF color) const;

private:
    int width_;
    int height_;
    TDibSection surface_;
    uint32_t* bits_; // row y at bits_ + y * width_

};

// True when two colours differ by at most `tolerance` in each channel.
bool NearColor(COLORREF a, COLORREF b, int tolerance);

// A borderless top-level window for the chrome's on-screen tests, shown without activation at a
// spot of the screen that other tests leave alone, with a window procedure of the test's choice
// (nullptr: erase nothing, default processing for the rest).
class TSkinTestWindow {
public:
    TSkinTestWindow(int x, int y, int width, int height, WNDPROC windowProc = nullptr);
    ~TSkinTestWindow();
    TSkinTestWindow(const TSkinTestWindow&) = delete;
    TSkinTestWindow& operator=(const TSkinTestWindow&) = delete;

    HWND Handle() const { return window_; }
    // Copies what the window shows into a canvas of the client area's size.
    void CopyTo(TSkinCanvas& canvas) const;
    // Fills a rectangle of the client area with a colour through the window's own context.
    void FillClient(const RECT& rect, COLORREF color) const;

private:
    HWND window_ = nullptr;
};
