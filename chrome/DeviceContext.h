// Scoped device contexts and selections for the chrome's painting, so that every path releases
// what it took.
#pragma once

#include <windows.h>

// A window's device context (GetDC), released on destruction.
class TWindowDc {
public:
    explicit TWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~TWindowDc() { ReleaseDC(window_, dc_); }
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory context with a bitmap compatible with `target` selected into it.
class TOffscreenDc {
public:
    TOffscreenDc(HDC target, int width, int height)
        : dc_(CreateCompatibleDC(target)), bitmap_(CreateCompatibleBitmap(target, width, height)),
          oldBitmap_(SelectObject(dc_, bitmap_)) {}
    ~TOffscreenDc() {
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TOffscreenDc(const TOffscreenDc&) = delete;
    TOffscreenDc& operator=(const TOffscreenDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ oldBitmap_;
};

// A 32-bit top-down DIB section selected into a memory context of its own, for drawing that reads
// or writes the pixels: row y starts at Bits() + y * width * 4. A size below 1 is taken as 1, so
// the context always holds a bitmap.
class TDibSection {
public:
    TDibSection(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width > 0 ? width : 1;
        info.bmiHeader.biHeight = -(height > 0 ? height : 1); // top-down, like GDI+'s scan lines
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<BYTE*>(bits);
        if (bitmap_) previous_ = SelectObject(dc_, bitmap_);
    }
    ~TDibSection() {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    TDibSection(const TDibSection&) = delete;
    TDibSection& operator=(const TDibSection&) = delete;

    HDC Dc() const { return dc_; }
    // Null when the system could not make the bitmap.
    BYTE* Bits() const { return bits_; }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    BYTE* bits_ = nullptr;
};

// An object selected into a context for the scope, the previous one restored afterwards.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelection() { SelectObject(dc_, old_); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The whole state of a context (selections, modes, colours) saved for the scope and restored
// afterwards, for drawing in a context someone else lends.
class TSavedDc {
public:
    explicit TSavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~TSavedDc() { RestoreDC(dc_, saved_); }
    TSavedDc(const TSavedDc&) = delete;
    TSavedDc& operator=(const TSavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A solid pen of width 1, deleted with the scope (declare it before its selection).
class TSolidPen {
public:
    explicit TSolidPen(COLORREF color) : pen_(CreatePen(PS_SOLID, 1, color)) {}
    ~TSolidPen() { DeleteObject(pen_); }
    TSolidPen(const TSolidPen&) = delete;
    TSolidPen& operator=(const TSolidPen&) = delete;
    operator HGDIOBJ() const { return pen_; }

private:
    HPEN pen_;
};

// A font made for the scope, deleted with it (declare it before its selection).
class TScopedFont {
public:
    explicit TScopedFont(HFONT font) : font_(font) {}
    ~TScopedFont() {
        if (font_) DeleteObject(font_);
    }
    TScopedFont(const TScopedFont&) = delete;
    TScopedFont& operator=(const TScopedFont&) = delete;
    operator HGDIOBJ() const { return font_; }

private:
    HFONT font_;
};
