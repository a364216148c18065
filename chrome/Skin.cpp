// Loading the skin and the three drawing primitives every bar paints with.
#include "chrome/Skin.h"

#include <cstdint>
#include <cstring>

namespace gp = Gdiplus;
namespace flat = Gdiplus::DllExports;

HFONT SkinFont = nullptr;
HBRUSH SkinBrush = nullptr;
HPEN SkinPen = nullptr;
HPEN BlackPen = nullptr;
HCURSOR ArrowCursor = nullptr;

gp::GpImageAttributes* DimAttributes = nullptr;
gp::GpImageAttributes* GreyAttributes = nullptr;

gp::GpImage* BgItemImage = nullptr;
gp::GpImage* BgSidebarImage = nullptr;
gp::GpImage* BgStatusBarImage = nullptr;
gp::GpImage* BgTabBarImage = nullptr;
gp::GpImage* BgToolBarImage = nullptr;
gp::GpImage* BtnAddressBarImage = nullptr;
gp::GpImage* IcoSideImage = nullptr;
gp::GpImage* IcoStandardImage = nullptr;
gp::GpImage* IcoTabBarImage = nullptr;
gp::GpImage* IcoTitleBarImage = nullptr;
gp::GpImage* TabCloseImage = nullptr;
gp::GpImage* TabItemImage = nullptr;

namespace {

ULONG_PTR graphicsToken = 0;
int skinLoadCount = 0;

// Geometry of "BG_ITEM": two state columns of 15, each a three-slice of 5 + 5 + 5, 26 high.
constexpr int ItemColumnWidth = 15;
constexpr int ItemSliceWidth = 5;
constexpr int ItemSourceHeight = 26;

// Geometry of "TAB_ITEM": three state cells of 11, each a 5-pixel cap, a 1-pixel middle, a 5-pixel cap.
constexpr int TabCellWidth = 11;
constexpr int TabCapWidth = 5;

gp::GpImageAttributes* CreateAttributes(const gp::ColorMatrix& matrix) {
    gp::GpImageAttributes* attributes = nullptr;
    if (flat::GdipCreateImageAttributes(&attributes) != gp::Ok) return nullptr;
    if (flat::GdipSetImageAttributesColorMatrix(attributes, gp::ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                                gp::ColorMatrixFlagsDefault) != gp::Ok) {
        flat::GdipDisposeImageAttributes(attributes);
        return nullptr;
    }
    return attributes;
}

// Scaling samples past the edges of what is scaled; mirroring keeps those samples inside it.
gp::GpImageAttributes* edgeAttributes = nullptr;

gp::GpImageAttributes* EdgeAttributes() {
    if (!edgeAttributes && flat::GdipCreateImageAttributes(&edgeAttributes) == gp::Ok &&
        flat::GdipSetImageAttributesWrapMode(edgeAttributes, gp::WrapModeTileFlipXY, 0, FALSE) != gp::Ok) {
        flat::GdipDisposeImageAttributes(edgeAttributes);
        edgeAttributes = nullptr;
    }
    return edgeAttributes;
}

// A strip of one or two pixels stretched along one axis and kept at its size on the other: scaling
// only repeats its pixels, which nearest-neighbour sampling does at half the cost of smoothing.
bool OnlyRepeatsPixels(int width, int height, int sourceWidth, int sourceHeight) {
    return (height == sourceHeight && sourceWidth <= 2) || (width == sourceWidth && sourceHeight <= 2);
}

// The source rectangle cut out of its image and resampled to exactly width x height, as a new
// pre-multiplied bitmap; null when GDI+ cannot make it. The source is cut out first, so the
// smoothing at its edges sees only its own pixels (never the neighbouring cell of an atlas). Drawing
// the result unscaled stands in for a GDI+ thumbnail: Wine's thumbnails fade a one-pixel strip to
// transparent along its length, and its scaled draws onto a device context drop the first column.
gp::GpBitmap* ResampledPart(gp::GpImage* image, int width, int height, int sourceX, int sourceY, int sourceWidth,
                            int sourceHeight) {
    if (!image || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return nullptr;
    gp::GpBitmap* source = nullptr;
    if (flat::GdipCloneBitmapAreaI(sourceX, sourceY, sourceWidth, sourceHeight, PixelFormat32bppPARGB,
                                   static_cast<gp::GpBitmap*>(image), &source) != gp::Ok)
        return nullptr;
    if (width == sourceWidth && height == sourceHeight) return source;
    gp::GpBitmap* resampled = nullptr;
    gp::GpGraphics* scratch = nullptr;
    gp::GpStatus status = gp::GenericError;
    if (flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &resampled) == gp::Ok &&
        flat::GdipGetImageGraphicsContext(resampled, &scratch) == gp::Ok) {
        if (OnlyRepeatsPixels(width, height, sourceWidth, sourceHeight))
            flat::GdipSetInterpolationMode(scratch, gp::InterpolationModeNearestNeighbor);
        status = flat::GdipDrawImageRectRectI(scratch, source, 0, 0, width, height, 0, 0, sourceWidth, sourceHeight,
                                              gp::UnitPixel, EdgeAttributes(), nullptr, nullptr);
        flat::GdipDeleteGraphics(scratch);
    }
    flat::GdipDisposeImage(source);
    if (status != gp::Ok && resampled) {
        flat::GdipDisposeImage(resampled);
        resampled = nullptr;
    }
    return resampled;
}

// Draws a source rectangle scaled to a destination (see ResampledPart); unscaled parts are drawn
// straight from the image.
void DrawResampled(gp::GpGraphics* graphics, gp::GpImage* image, int x, int y, int width, int height, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight) {
    if (!graphics || !image || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    if (width == sourceWidth && height == sourceHeight) {
        flat::GdipDrawImageRectRectI(graphics, image, x, y, width, height, sourceX, sourceY, width, height,
                                     gp::UnitPixel, nullptr, nullptr, nullptr);
        return;
    }
    gp::GpBitmap* resampled = ResampledPart(image, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
    if (!resampled) return;
    flat::GdipDrawImageRectRectI(graphics, resampled, x, y, width, height, 0, 0, width, height, gp::UnitPixel, nullptr,
                                 nullptr, nullptr);
    flat::GdipDisposeImage(resampled);
}

// A sprite piece from a source rectangle resampled to width x height, `offset` right of the sprite.
void AddResampledPiece(TSkinSprite& sprite, gp::GpImage* image, int offset, int width, int height, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight) {
    gp::GpBitmap* piece = ResampledPart(image, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
    if (!piece) return;
    sprite.AddPiece(piece, offset);
    flat::GdipDisposeImage(piece);
}

// The three slices of "TAB_ITEM" cell `look` for a tab spanning left .. right, drawn one pixel
// wider on each side: calls slice(destination x, width, source x, source width) for each, in order.
template <typename Slice> void ForEachTabSlice(TTabLook look, int left, int right, Slice slice) {
    int cell = TabCellWidth * static_cast<int>(look);
    int outerLeft = left - 1;
    int outerRight = right + 1;
    slice(outerLeft, TabCapWidth, cell, TabCapWidth);
    int middle = outerRight - outerLeft - 2 * TabCapWidth;
    if (middle > 0) slice(left + 4, middle, cell + TabCapWidth, 1);
    slice(outerRight - TabCapWidth, TabCapWidth, cell + TabCapWidth + 1, TabCapWidth);
}

} // namespace

bool StartGraphics() {
    if (graphicsToken) return true; // every test suite that draws starts graphics; one start is enough
    gp::GdiplusStartupInput input;  // version 1, no debug callback
    if (gp::GdiplusStartup(&graphicsToken, &input, nullptr) != gp::Ok) graphicsToken = 0;
    if (!BlackPen) BlackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    return graphicsToken != 0;
}

void StopGraphics() {
    if (BlackPen) DeleteObject(BlackPen);
    if (SkinPen) DeleteObject(SkinPen);
    BlackPen = nullptr;
    SkinPen = nullptr;
    if (graphicsToken) gp::GdiplusShutdown(graphicsToken);
    graphicsToken = 0;
}

gp::GpImage* LoadSkinImage(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!resource) return nullptr;
    DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    // Width, height and bytes per pixel, then the rows top to bottom without padding.
    constexpr DWORD HeaderSize = 3 * sizeof(uint32_t);
    if (!bytes || size < HeaderSize) return nullptr;
    uint32_t header[3];
    std::memcpy(header, bytes, HeaderSize);
    const uint32_t width = header[0], height = header[1], pixelBytes = header[2];
    constexpr uint32_t LargestSide = 4096;
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide || (pixelBytes != 3 && pixelBytes != 4))
        return nullptr;
    const uint32_t rowBytes = width * pixelBytes;
    if (size - HeaderSize != uint64_t(rowBytes) * height) return nullptr;

    // The same pixel formats GDI+ gives the PNGs they come from, so every draw sees the same pixels.
    const gp::PixelFormat format = pixelBytes == 3 ? PixelFormat24bppRGB : PixelFormat32bppARGB;
    gp::GpBitmap* bitmap = nullptr;
    if (flat::GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap) != gp::Ok) return nullptr;
    gp::BitmapData data = {};
    const gp::GpRect all(0, 0, width, height);
    if (flat::GdipBitmapLockBits(bitmap, &all, gp::ImageLockModeWrite, format, &data) != gp::Ok) {
        flat::GdipDisposeImage(bitmap);
        return nullptr;
    }
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(static_cast<BYTE*>(data.Scan0) + y * data.Stride, bytes + HeaderSize + y * rowBytes, rowBytes);
    flat::GdipBitmapUnlockBits(bitmap, &data);
    return bitmap;
}

void LoadSkin() {
    if (skinLoadCount++ > 0) return;
    ArrowCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    SkinBrush = CreateSolidBrush(RGB(204, 204, 204));
    SkinPen = CreatePen(PS_SOLID, 1, RGB(153, 153, 153));

    struct ImageSlot {
        const char* name;
        gp::GpImage** handle;
    };
    const ImageSlot images[] = {
        {"BG_ITEM", &BgItemImage},           {"BG_SIDEBAR", &BgSidebarImage},
        {"BG_STATUSBAR", &BgStatusBarImage}, {"BG_TABBAR", &BgTabBarImage},
        {"BG_TOOLBAR", &BgToolBarImage},     {"BTN_ADDRESSBAR", &BtnAddressBarImage},
        {"ICO_SIDE", &IcoSideImage},         {"ICO_STANDARD", &IcoStandardImage},
        {"ICO_TABBAR", &IcoTabBarImage},     {"ICO_TITLEBAR", &IcoTitleBarImage},
        {"TAB_CLOSE", &TabCloseImage},       {"TAB_ITEM", &TabItemImage},
    };
    for (const ImageSlot& slot : images)
        *slot.handle = LoadSkinImage(slot.name);

    // The face name is GBK text: 宋体.
    SkinFont =
        CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "\xCB\xCE\xCC\xE5");

    const gp::ColorMatrix dim = {{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, 0.8f, 0},
        {0, 0, 0, 0, 1},
    }};
    // The weights add up to 1.17 on purpose: greyed icons come out slightly lighter than the bar.
    const gp::ColorMatrix grey = {{
        {0.35f, 0.35f, 0.35f, 0, 0},
        {0.7f, 0.7f, 0.7f, 0, 0},
        {0.12f, 0.12f, 0.12f, 0, 0},
        {0, 0, 0, 0.5f, 0},
        {0, 0, 0, 0, 1},
    }};
    DimAttributes = CreateAttributes(dim);
    GreyAttributes = CreateAttributes(grey);
}

void FreeSkin() {
    if (DimAttributes) flat::GdipDisposeImageAttributes(DimAttributes);
    if (GreyAttributes) flat::GdipDisposeImageAttributes(GreyAttributes);
    if (edgeAttributes) flat::GdipDisposeImageAttributes(edgeAttributes);
    DimAttributes = nullptr;
    GreyAttributes = nullptr;
    edgeAttributes = nullptr;
}

void DrawStretched(gp::GpGraphics* graphics, gp::GpImage* image, const RECT& rect) {
    UINT imageWidth = 0, imageHeight = 0;
    if (!image || flat::GdipGetImageWidth(image, &imageWidth) != gp::Ok ||
        flat::GdipGetImageHeight(image, &imageHeight) != gp::Ok)
        return;
    DrawResampled(graphics, image, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                  imageWidth, imageHeight);
}

void DrawImagePart(gp::GpGraphics* graphics, gp::GpImage* image, int x, int y, int width, int height, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight, gp::GpImageAttributes* attributes) {
    if (!graphics || !image) return;
    flat::GdipDrawImageRectRectI(graphics, image, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                                 gp::UnitPixel, attributes, nullptr, nullptr);
}

void DrawItemBackground(gp::GpGraphics* graphics, int x, int y, int width, int height, bool visible, bool pressed) {
    if (!visible) return;
    int column = pressed ? ItemColumnWidth : 0;
    DrawResampled(graphics, BgItemImage, x, y, ItemSliceWidth, height, column, 0, ItemSliceWidth, ItemSourceHeight);
    // Buttons narrower than both caps get no middle; GDI+ would mirror a negative width.
    int middle = width - 2 * ItemSliceWidth;
    if (middle > 0)
        DrawResampled(graphics, BgItemImage, x + ItemSliceWidth, y, middle, height, column + ItemSliceWidth, 0,
                      ItemSliceWidth, ItemSourceHeight);
    DrawResampled(graphics, BgItemImage, x + width - ItemSliceWidth, y, ItemSliceWidth, height,
                  column + 2 * ItemSliceWidth, 0, ItemSliceWidth, ItemSourceHeight);
}

void DrawTabBackground(gp::GpGraphics* graphics, TTabLook look, int left, int top, int right, int height) {
    ForEachTabSlice(look, left, right, [&](int x, int width, int sourceX, int sourceWidth) {
        DrawResampled(graphics, TabItemImage, x, top, width, height, sourceX, 0, sourceWidth, height);
    });
}

std::unique_ptr<TSkinSprite> TabBackgroundSprite(TTabLook look, int width, int height) {
    // Room for the three slices side by side: two caps and a middle of at most the drawn width.
    auto sprite = std::make_unique<TSkinSprite>(2 * TabCapWidth + width + 2, height);
    ForEachTabSlice(look, 0, width, [&](int x, int sliceWidth, int sourceX, int sourceWidth) {
        AddResampledPiece(*sprite, TabItemImage, x + 1, sliceWidth, height, sourceX, 0, sourceWidth, height);
    });
    return sprite;
}

std::unique_ptr<TSkinSprite> ImagePartSprite(gp::GpImage* image, int sourceX, int sourceY, int width, int height) {
    auto sprite = std::make_unique<TSkinSprite>(width, height);
    AddResampledPiece(*sprite, image, 0, width, height, sourceX, sourceY, width, height);
    return sprite;
}

std::unique_ptr<TSkinSprite> StretchedSprite(gp::GpImage* image, int width, int height) {
    auto sprite = std::make_unique<TSkinSprite>(width, height);
    UINT imageWidth = 0, imageHeight = 0;
    if (image && flat::GdipGetImageWidth(image, &imageWidth) == gp::Ok &&
        flat::GdipGetImageHeight(image, &imageHeight) == gp::Ok)
        AddResampledPiece(*sprite, image, 0, width, height, 0, 0, imageWidth, imageHeight);
    return sprite;
}

void TStretchedStrip::Draw(HDC dc, gp::GpImage* image, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!image || width <= 0 || height <= 0) return;
    if (!sprite_ || image != image_ || width != sprite_->Width() || height != sprite_->Height()) {
        sprite_ = StretchedSprite(image, width, height);
        image_ = image;
    }
    sprite_->Draw(dc, rect.left, rect.top);
}

TGraphics::TGraphics(HDC dc) {
    if (flat::GdipCreateFromHDC(dc, &graphics_) != gp::Ok) graphics_ = nullptr;
}

TGraphics::~TGraphics() {
    if (graphics_) flat::GdipDeleteGraphics(graphics_);
}
