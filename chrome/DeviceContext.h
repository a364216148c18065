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
