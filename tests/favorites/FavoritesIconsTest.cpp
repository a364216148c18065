// The favorites icon list draws the images it holds and nothing for any other index: menus and the
// bar hand it the kind numbers of entries, where -1 means "no image" and a number read back from a
// menu item may be anything.
#include "favorites/FavoritesIcons.h"

#include "chrome/DeviceContext.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Background = RGB(1, 2, 3);

// A 16 x 16 square of the background colour, and how many of its pixels drawing image `index` at
// its corner changed.
int ChangedByDrawing(int index) {
    constexpr int Side = 16;
    TDibSection square(Side, Side);
    HBRUSH brush = CreateSolidBrush(Background);
    RECT all = {0, 0, Side, Side};
    FillRect(square.Dc(), &all, brush);
    DeleteObject(brush);
    DrawFavoritesImage(index, square.Dc(), 0, 0);
    GdiFlush();
    const auto* pixels = reinterpret_cast<const DWORD*>(square.Bits());
    int changed = 0;
    for (int i = 0; i < Side * Side; ++i)
        if ((pixels[i] & 0xFFFFFF) != RGB(3, 2, 1)) ++changed; // DIB pixels are blue, green, red
    return changed;
}

TEST(FavoritesIcons, EveryImageOfTheListIsDrawnAndNoOtherIndexDrawsAnything) {
    CreateFavoritesIconList(GetModuleHandleW(nullptr));
    ASSERT_NE(nullptr, FavoritesIconList());
    const int count = ImageList_GetImageCount(FavoritesIconList());
    ASSERT_EQ(5, count) << "folder, open folder, page, feed, script";
    for (int index = 0; index < count; ++index) {
        const int changed = ChangedByDrawing(index);
        EXPECT_GT(changed, 0) << "image " << index;
        EXPECT_LT(changed, 16 * 16) << "image " << index << " keeps its magenta background transparent";
    }
    for (int index : {-1, -2, count, 65534, 65535, 0x7FFFFFFF})
        EXPECT_EQ(0, ChangedByDrawing(index)) << "index " << index;
    DestroyFavoritesIconList();
    EXPECT_EQ(0, ChangedByDrawing(0)) << "no list, nothing drawn";
}

} // namespace
