/*
 * Packs bitmaps side by side into one DIB section and later blends them onto a device context with
 * GDI. AddPiece copies pixels in after the previous piece and records where they lie and how far
 * right they are drawn; both draw methods work from those records. Because storage and drawing
 * positions are separate, pieces can overlap on screen without overwriting each other in the
 * section.
 */
#include "chrome/SkinSprite.h"

#include <cstring>

namespace gp = Gdiplus;
namespace flat = Gdiplus::DllExports;

namespace {

// The constant alpha of 255 leaves the per-pixel alpha in charge; AC_SRC_ALPHA needs
// pre-multiplied colours, which is why AddPiece locks the bitmap as PARGB.
constexpr BLENDFUNCTION PremultipliedOver = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

} // namespace

// `width` is the room for all pieces side by side, which may exceed the drawn width when pieces
// overlap (the caps of a very narrow tab).
TSkinSprite::TSkinSprite(int width, int height) : width_(width), height_(height), surface_(width, height) {}

void TSkinSprite::AddPiece(gp::GpBitmap* bitmap, int offset) {
    if (!bitmap || !surface_.Bits()) return;
    UINT width = 0, height = 0;
    flat::GdipGetImageWidth(bitmap, &width);
    flat::GdipGetImageHeight(bitmap, &height);
    int columns = static_cast<int>(width);
    int rows = static_cast<int>(height) < height_ ? static_cast<int>(height) : height_;
    // A piece that does not fit is dropped whole: with width_ 12 and used_ 10, a 5-column piece
    // would end at 15.
    if (columns <= 0 || used_ + columns > width_) return;
    gp::Rect area(0, 0, columns, rows);
    gp::BitmapData data = {};
    if (flat::GdipBitmapLockBits(bitmap, &area, gp::ImageLockModeRead, PixelFormat32bppPARGB, &data) != gp::Ok) return;
    GdiFlush(); // GDI may still be writing into the section
    for (int row = 0; row < rows; ++row)
        std::memcpy(surface_.Bits() + (static_cast<size_t>(row) * width_ + used_) * 4,
                    static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(row) * data.Stride,
                    static_cast<size_t>(columns) * 4);
    flat::GdipBitmapUnlockBits(bitmap, &data);
    pieces_.push_back({used_, columns, offset});
    used_ += columns;
}

void TSkinSprite::Draw(HDC dc, int x, int y) const {
    for (const TPiece& piece : pieces_)
        GdiAlphaBlend(dc, x + piece.Offset, y, piece.Width, height_, surface_.Dc(), piece.SourceX, 0, piece.Width, height_,
                      PremultipliedOver);
}

void TSkinSprite::DrawColumns(HDC dc, int x, int y, int left, int width) const {
    if (pieces_.size() != 1) return;
    const TPiece& piece = pieces_.front();
    // Clipping keeps columns in place: left -3 and width 10 become 0 and 7.
    if (left < 0) {
        width += left;
        left = 0;
    }
    if (left + width > piece.Width) width = piece.Width - left;
    if (width <= 0) return;
    GdiAlphaBlend(dc, x + piece.Offset + left, y, width, height_, surface_.Dc(), piece.SourceX + left, 0, width, height_,
                  PremultipliedOver);
}
