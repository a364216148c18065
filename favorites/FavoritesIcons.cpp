/*
 * Keeps one shared image list, built from a bitmap resource and drawn from by index. Creation must
 * come before drawing, which otherwise does nothing; destruction resets the handle, so the list
 * can be created again.
 */
#include "favorites/FavoritesIcons.h"

namespace {

constexpr int ImageSize = 16;
constexpr int InitialImages = 4;
constexpr int ImageGrowth = 4;
constexpr COLORREF TransparentColor = RGB(255, 0, 255);

HIMAGELIST IconList = nullptr;

} // namespace

void CreateFavoritesIconList(HINSTANCE module) {
    if (IconList) return;
    HBITMAP strip = static_cast<HBITMAP>(LoadImageW(module, L"ICON_FAVORITE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip) return;
    IconList = ImageList_Create(ImageSize, ImageSize, ILC_COLORDDB | ILC_MASK, InitialImages, ImageGrowth);
    // The list builds the one-bit mask from the magenta pixels itself.
    if (IconList) ImageList_AddMasked(IconList, strip, TransparentColor);
    // ImageList_AddMasked copies the pixels, so the strip is released here whether or not the list
    // was made.
    DeleteObject(strip);
}

HIMAGELIST FavoritesIconList() {
    return IconList;
}

void DestroyFavoritesIconList() {
    if (IconList) ImageList_Destroy(IconList);
    IconList = nullptr;
}

void DrawFavoritesImage(int index, HDC dc, int x, int y) {
    if (!IconList || index < 0 || index >= ImageList_GetImageCount(IconList)) return;
    ImageList_Draw(IconList, index, dc, x, y, ILD_TRANSPARENT);
}
