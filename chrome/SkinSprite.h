// Skin artwork resampled once and kept, ready to draw with GDI alone.
//
// GDI+ draws a resampled skin piece onto a device context as a pre-multiplied 32-bit block blended
// over what is there; resampling it again on every paint is what makes a bar with many tabs slow.
// A sprite keeps those blocks (the pieces of one three-slice side by side in one DIB section) and
// blends each of them with AlphaBlend exactly where GDI+ would, in the same order, so that drawing
// a sprite gives the same pixels as drawing the pieces through GDI+.
#pragma once

#include <windows.h>
#include <gdiplus.h>
#include <vector>
#include "chrome/DeviceContext.h"

class TSkinSprite {
public:
    TSkinSprite(int width, int height);
    TSkinSprite(const TSkinSprite&) = delete;
    TSkinSprite& operator=(const TSkinSprite&) = delete;

    // Adds a piece: the pixels of a bitmap (read as pre-multiplied ARGB), drawn `offset` pixels
    // right of where the sprite is drawn. Pieces are drawn in the order they were added. A null
    // bitmap adds nothing.
    void AddPiece(Gdiplus::GpBitmap* bitmap, int offset);
    // Blends every piece with its top-left corner at (x + offset, y).
    void Draw(HDC dc, int x, int y) const;
    // Blends the columns left .. left + width of a sprite of a single piece at x (an opaque strip
    // drawn only where it is needed).
    void DrawColumns(HDC dc, int x, int y, int left, int width) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct TPiece {
        int SourceX;
        int Width;
        int Offset;
    };
    int width_;
    int height_;
    int used_ = 0; // columns of the DIB filled by pieces so far
    TDibSection surface_;
    std::vector<TPiece> pieces_;
};
