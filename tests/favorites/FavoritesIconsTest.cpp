// The favorites icon list draws the images it holds and nothing for any other index: menus and the
// bar hand it the kind numbers of entries, where -1 means "no image" and a number read back from a
// menu item may be anything.
#include "favorites/FavoritesIcons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF Background = RGB(1, 2, 3);

// A 16 x 16 square of the background colour, and how many of its pixels drawing image `index` at
// its corner changed.
class TDrawnSquare {
public:
    explicit TDrawnSquare(int index) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), Side, -Side, 1, 32, BI_RGB};
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(Background);
        RECT all = {0, 0, Side, Side};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
        DrawFavoritesImage(index, dc_, 0, 0);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < Side * Side; ++i)
            if ((pixels[i] & 0xFFFFFF) != RGB(3, 2, 1)) ++changed_; // DIB pixels are blue, green, red
    }
    ~TDrawnSquare() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TDrawnSquare(const TDrawnSquare&) = delete;
    TDrawnSquare& operator=(const TDrawnSquare&) = delete;
    int Changed() const { return changed_; }

private:
    static constexpr int Side = 16;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int changed_ = 0;
};

TEST(FavoritesIcons, EveryImageOfTheListIsDrawnAndNoOtherIndexDrawsAnything) {
    CreateFavoritesIconList(GetModuleHandleW(nullptr));
    ASSERT_NE(nullptr, FavoritesIconList());
    const int count = ImageList_GetImageCount(FavoritesIconList());
    ASSERT_EQ(5, count) << "folder, open folder, page, feed, script";
    for (int index = 0; index < count; ++index) {
        TDrawnSquare square(index);
        EXPECT_GT(square.Changed(), 0) << "image " << index;
        EXPECT_LT(square.Changed(), 16 * 16) << "image " << index << " keeps its magenta background transparent";
    }
    for (int index : {-1, -2, count, 65534, 65535, 0x7FFFFFFF}) {
        TDrawnSquare square(index);
        EXPECT_EQ(0, square.Changed()) << "index " << index;
    }
    DestroyFavoritesIconList();
    TDrawnSquare afterwards(0);
    EXPECT_EQ(0, afterwards.Changed()) << "no list, nothing drawn";
}

} // namespace
