// The skin: the images compiled into the executable, the shared objects and the drawing primitives,
// read back pixel by pixel from off-screen bitmaps through GDI+ as the bars draw them.
#include "chrome/Skin.h"
#include "tests/chrome/SkinCanvas.h"
#include "base/ComPtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace gp = Gdiplus;
namespace flat = Gdiplus::DllExports;

namespace {

void EnsureSkin() {
    // A failed assertion leaves only this helper, so LoadSkin is skipped while the calling test
    // goes on. Repeated calls are expected, one per test; SecondLoadReplacesNothing checks that
    // they keep the same objects.
    ASSERT_TRUE(StartGraphics());
    LoadSkin();
}

UINT ImageWidth(gp::GpImage* image) {
    // The odd starting value cannot pass for a real width if the call fails. EXPECT is used
    // because an ASSERT cannot return from a function that gives back a value.
    UINT width = 0xdeadbeef;
    EXPECT_EQ(gp::Ok, flat::GdipGetImageWidth(image, &width));
    return width;
}

UINT ImageHeight(gp::GpImage* image) {
    UINT height = 0xdeadbeef;
    EXPECT_EQ(gp::Ok, flat::GdipGetImageHeight(image, &height));
    return height;
}

gp::ARGB ImagePixel(gp::GpImage* image, int x, int y) {
    gp::ARGB color = 0xdeadbeef;
    // The cast holds only for images that really are bitmaps; x and y must lie inside the image,
    // or the call fails and the marker value is returned.
    EXPECT_EQ(gp::Ok, flat::GdipBitmapGetPixel(static_cast<gp::GpBitmap*>(image), x, y, &color));
    return color;
}

int Alpha(gp::ARGB color) {
    return (color >> 24) & 0xff;
}

// The colour a source pixel gives when drawn unscaled over an opaque background.
COLORREF OverBackground(gp::ARGB color, COLORREF background) {
    int a = Alpha(color);
    // Adding 127 before dividing rounds to the nearest value: source 100 at alpha 2 over 0 gives
    // (200 + 127) / 255 = 1, where plain division would give 0.
    auto channel = [a](int source, int under) { return (source * a + under * (255 - a) + 127) / 255; };
    return RGB(channel((color >> 16) & 0xff, GetRValue(background)),
               channel((color >> 8) & 0xff, GetGValue(background)), channel(color & 0xff, GetBValue(background)));
}

// An owned GDI+ image, disposed at the end of the test.
struct TImage {
    gp::GpImage* image = nullptr;
    explicit TImage(gp::GpImage* loaded) : image(loaded) {}
    ~TImage() {
        // A null image is accepted, because DecodedSourcePng returns null on failure and the test
        // asserts on it only after wrapping it.
        if (image) flat::GdipDisposeImage(image);
    }
    // A copy would dispose the same image twice.
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;
};

// A synthetic opaque image made of vertical bands of flat colour, so that each slice a primitive
// copies can be told apart on the canvas. Bands are {first column, colour} up to the next band.
gp::GpImage* BandedImage(int width, int height, const std::vector<std::pair<int, COLORREF>>& bands) {
    gp::GpBitmap* bitmap = nullptr;
    // With no pixel memory passed in, GDI+ allocates its own, so a stride of 0 will do. The caller
    // owns the bitmap; the tests hand it to TSwappedImage, which disposes it.
    EXPECT_EQ(gp::Ok, flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap));
    for (size_t i = 0; i < bands.size(); ++i) {
        // The last band has no successor and runs to the right edge. Bands must come in ascending
        // order, since a start beyond the next one would leave the band empty.
        int end = i + 1 < bands.size() ? bands[i + 1].first : width;
        COLORREF c = bands[i].second;
        // Alpha is forced to 255, and red moves from the low byte of the COLORREF to bits 16 to 23
        // of the ARGB value.
        gp::ARGB argb = 0xff000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int x = bands[i].first; x < end; ++x)
            for (int y = 0; y < height; ++y)
                flat::GdipBitmapSetPixel(bitmap, x, y, argb);
    }
    return bitmap;
}

// Puts a test image in place of one of the skin's handles for the length of a test.
class TSwappedImage {
public:
    // Takes ownership of the replacement. The old handle is copied into saved_ before the body
    // overwrites it, so the skin must be loaded first; otherwise a null would be saved and put
    // back.
    TSwappedImage(gp::GpImage*& handle, gp::GpImage* replacement) : handle_(handle), saved_(handle) {
        handle_ = replacement;
    }
    ~TSwappedImage() {
        // Only the test's image is disposed here. The skin's own image is still alive in saved_
        // and goes back into the handle, so later tests find it unchanged.
        flat::GdipDisposeImage(handle_);
        handle_ = saved_;
    }
    TSwappedImage(const TSwappedImage&) = delete;
    TSwappedImage& operator=(const TSwappedImage&) = delete;

private:
    gp::GpImage*& handle_;
    gp::GpImage* saved_;
};

const COLORREF White = RGB(255, 255, 255);
const COLORREF Poison = RGB(1, 2, 3);

// What a destination column should show inside the drawn rows: a colour, or the background when
// nothing may be drawn there.
struct TColumnExpectation {
    bool drawn;
    COLORREF color;
};

// Checks every pixel of the canvas: inside rows top .. bottom - 1 against its column's expectation,
// outside them the background.
void ExpectColumns(const TSkinCanvas& canvas, const std::vector<TColumnExpectation>& columns, int top, int bottom,
                   COLORREF background) {
    // Needs one expectation for each canvas column. The first mismatch returns from this helper
    // only, which keeps a wrong drawing from reporting hundreds of pixels.
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            COLORREF actual = canvas.Pixel(x, y);
            const TColumnExpectation& column = columns[x];
            // Background pixels must match exactly, since nothing may touch them; drawn ones get a
            // tolerance of 4 per channel for the rounding of scaling and blending.
            if (y < top || y >= bottom || !column.drawn) {
                ASSERT_EQ(background, actual) << "drawn outside at " << x << ", " << y;
                continue;
            }
            ASSERT_TRUE(NearColor(column.color, actual, 4))
                << "at " << x << ", " << y << ": expected " << std::hex << column.color << " got " << actual;
        }
    }
}

// Column expectations from spans {first, last, colour}, later spans over earlier ones; every other
// column of the canvas is background.
std::vector<TColumnExpectation> Spans(int width, const std::vector<std::tuple<int, int, COLORREF>>& spans) {
    // Both ends of a span are inclusive, so {7, 11} covers five columns. Nothing is clipped: the
    // ends must lie within 0 .. width - 1.
    std::vector<TColumnExpectation> columns(width, {false, 0});
    for (const auto& [first, last, color] : spans)
        for (int x = first; x <= last; ++x)
            columns[x] = {true, color};
    return columns;
}

// The raw bytes of a skin image's source PNG, linked into the tests as a resource of type "PNG".
std::string ResourceBytes(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, "PNG");
    // A missing resource gives an empty string, which DecodedSourcePng turns into a null image.
    if (!resource) return {};
    // Resource memory belongs to the loaded module and needs no release; the bytes are copied into
    // the string, with an explicit length because a PNG contains zero bytes.
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return bytes ? std::string(bytes, SizeofResource(module, resource)) : std::string();
}

// The source PNG of a skin image as GDI+ decodes it (through the system's image codec).
gp::GpImage* DecodedSourcePng(const char* name) {
    std::string png = ResourceBytes(name);
    if (png.empty()) return nullptr;
    // CreateStreamOnHGlobal needs a movable block, which in turn has to be locked to get an
    // address to copy to.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, png.size());
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), png.data(), png.size());
    GlobalUnlock(block);
    ComPtr<IStream> stream;
    // TRUE makes the stream free the block on its last release. Only when no stream was created
    // does the block still belong to this function, hence the GlobalFree on that path alone.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.Put()))) {
        GlobalFree(block);
        return nullptr;
    }
    gp::GpImage* image = nullptr;
    if (flat::GdipLoadImageFromStream(stream.Get(), &image) != gp::Ok) return nullptr;
    return image;
}

// Walks the chunks of a PNG file (after the 8-byte signature) looking for one of the given type.
bool PngHasChunk(const std::string& png, const char* type) {
    size_t at = 8;
    // The length and type fields take eight bytes, so the loop stops when fewer are left and never
    // reads past the end of the string.
    while (at + 8 <= png.size()) {
        // PNG lengths are big-endian. The uint8_t casts keep bytes above 0x7f from being
        // sign-extended and spoiling the other bits.
        uint32_t length = (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
                          uint8_t(png[at + 3]);
        if (png.compare(at + 4, 4, type) == 0) return true;
        // A chunk is its data plus 12 bytes: length, type and checksum, four each. IHDR has 13
        // bytes of data, so the walk goes from 8 to 8 + 25 = 33.
        at += 12 + length;
    }
    return false;
}

// The row points at the skin's handle variable rather than holding the image, because the table is
// set up before LoadSkin fills the handles. Read *handle only after EnsureSkin.
struct TSkinImageRow {
    const char* name;
    gp::GpImage* const* handle;
    UINT width, height;
    bool strip; // opaque RGB, stretched; otherwise a palette atlas with transparency
    int cellWidth, cellHeight;
};

// An atlas size must be a whole multiple of its cell size, because the cell test steps through it
// by cells: BTN_ADDRESSBAR is 88 / 22 = 4 across and 66 / 22 = 3 down, 12 cells. A strip counts as
// a single cell.
const TSkinImageRow SkinImages[] = {
    {"BG_ITEM", &BgItemImage, 30, 26, false, 15, 26},
    {"BG_SIDEBAR", &BgSidebarImage, 25, 1, true, 25, 1},
    {"BG_STATUSBAR", &BgStatusBarImage, 1, 22, true, 1, 22},
    {"BG_TABBAR", &BgTabBarImage, 2, 30, true, 2, 30},
    {"BG_TOOLBAR", &BgToolBarImage, 2, 31, true, 2, 31},
    {"BTN_ADDRESSBAR", &BtnAddressBarImage, 88, 66, false, 22, 22},
    {"ICO_SIDE", &IcoSideImage, 48, 16, false, 16, 16},
    {"ICO_STANDARD", &IcoStandardImage, 120, 24, false, 24, 24},
    {"ICO_TABBAR", &IcoTabBarImage, 48, 16, false, 16, 16},
    {"ICO_TITLEBAR", &IcoTitleBarImage, 36, 11, false, 12, 11},
    {"TAB_CLOSE", &TabCloseImage, 51, 16, false, 17, 16},
    {"TAB_ITEM", &TabItemImage, 33, 30, false, 11, 30},
};

} // namespace

TEST(SkinImages, EverySourcePngHasItsSizeAndPixelFormat) {
    EnsureSkin();
    for (const TSkinImageRow& row : SkinImages) {
        SCOPED_TRACE(row.name);
        TImage loaded(DecodedSourcePng(row.name));
        ASSERT_NE(nullptr, loaded.image);
        EXPECT_EQ(row.width, ImageWidth(loaded.image));
        EXPECT_EQ(row.height, ImageHeight(loaded.image));

        // Has to stop the test here, as the lines below pass the handle to GDI+.
        ASSERT_NE(nullptr, *row.handle) << "LoadSkin left the handle empty";
        EXPECT_EQ(row.width, ImageWidth(*row.handle));
        EXPECT_EQ(row.height, ImageHeight(*row.handle));

        // The stored form: 8 bits per sample; strips true colour (type 2), atlases palette (type 3)
        // with a transparency table. GDI+ decodes strips as 24-bit RGB; Windows keeps atlases
        // indexed while Wine expands them to ARGB, and either way they must carry alpha.
        std::string png = ResourceBytes(row.name);
        // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so a longer file makes the
        // fixed offsets below valid.
        ASSERT_GT(png.size(), 33u);
        ASSERT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
        ASSERT_EQ("IHDR", png.substr(12, 4));
        // The IHDR data starts at byte 16 with four bytes each of width and height, which puts the
        // bit depth at 24 and the colour type at 25.
        EXPECT_EQ(8, png[24]) << "bit depth";
        EXPECT_EQ(row.strip ? 2 : 3, png[25]) << "colour type";
        bool transparency = PngHasChunk(png, "tRNS");
        EXPECT_EQ(!row.strip, transparency);
        EXPECT_FALSE(PngHasChunk(png, "tIME")) << "a timestamp makes the images differ on every run";

        gp::PixelFormat format = 0xdeadbeef;
        ASSERT_EQ(gp::Ok, flat::GdipGetImagePixelFormat(loaded.image, &format));
        if (row.strip)
            EXPECT_EQ(PixelFormat24bppRGB, format);
        else
            EXPECT_TRUE(format == PixelFormat8bppIndexed || (format & PixelFormatAlpha)) << std::hex << format;
    }
}

// The executable carries the skin decoded at build time; it must be exactly what the system's codec
// makes of the PNGs, pixel by pixel and in the same pixel format, or the bars would look different.
TEST(SkinImages, TheCarriedPixelsAreTheSourcePngsAsGdiplusDecodesThem) {
    EnsureSkin();
    for (const TSkinImageRow& row : SkinImages) {
        SCOPED_TRACE(row.name);
        TImage source(DecodedSourcePng(row.name));
        ASSERT_NE(nullptr, source.image);
        gp::GpImage* carried = *row.handle;
        ASSERT_NE(nullptr, carried);
        // Both start from the same marker, so two failed queries would compare equal; the
        // assertions on the calls stop the test before that can count as a match.
        gp::PixelFormat sourceFormat = 0xdeadbeef, carriedFormat = 0xdeadbeef;
        ASSERT_EQ(gp::Ok, flat::GdipGetImagePixelFormat(source.image, &sourceFormat));
        ASSERT_EQ(gp::Ok, flat::GdipGetImagePixelFormat(carried, &carriedFormat));
        EXPECT_EQ(sourceFormat, carriedFormat) << std::hex << sourceFormat << " " << carriedFormat;
        ASSERT_EQ(ImageWidth(source.image), ImageWidth(carried));
        ASSERT_EQ(ImageHeight(source.image), ImageHeight(carried));
        // Differences are counted rather than asserted one by one, so a wrong image gives one
        // failure with its extent instead of one for each pixel.
        int differing = 0;
        for (UINT y = 0; y < row.height; ++y)
            for (UINT x = 0; x < row.width; ++x)
                differing += ImagePixel(source.image, x, y) != ImagePixel(carried, x, y);
        EXPECT_EQ(0, differing) << "pixels differ";
    }
}

TEST(SkinImages, AtlasCellsAreFilledDistinctAndTransparentAround) {
    EnsureSkin();
    for (const TSkinImageRow& row : SkinImages) {
        if (row.strip) continue;
        SCOPED_TRACE(row.name);
        gp::GpImage* image = *row.handle;
        ASSERT_NE(nullptr, image);
        int clearPixels = 0;
        // Equal cells collapse into one entry, so the set reaches the full cell count only if no
        // two cells have the same pixels.
        std::set<std::vector<gp::ARGB>> cells;
        for (UINT top = 0; top < row.height; top += row.cellHeight) {
            for (UINT left = 0; left < row.width; left += row.cellWidth) {
                std::vector<gp::ARGB> cell;
                int solidPixels = 0;
                for (int y = 0; y < row.cellHeight; ++y)
                    for (int x = 0; x < row.cellWidth; ++x) {
                        gp::ARGB color = ImagePixel(image, left + x, top + y);
                        cell.push_back(color);
                        // Solid means an alpha above 128 and clear means exactly 0; the soft edge
                        // pixels in between count mostly for neither. Solid pixels are counted per
                        // cell, clear ones over the whole image.
                        solidPixels += Alpha(color) > 128;
                        clearPixels += Alpha(color) == 0;
                    }
                // At least a twelfth of the cell must be solid: for a 17 x 16 cell, 272 / 12 = 22
                // pixels. An empty or nearly empty cell fails.
                EXPECT_GE(solidPixels, row.cellWidth * row.cellHeight / 12) << "cell at " << left << ", " << top;
                cells.insert(cell);
            }
        }
        EXPECT_EQ((row.width / row.cellWidth) * (row.height / row.cellHeight), cells.size()) << "two cells alike";
        EXPECT_GT(clearPixels, 0);
    }
}

TEST(SkinImages, StripsAreOpaqueAndButtonMiddlesStretchWithoutSeams) {
    EnsureSkin();
    for (const TSkinImageRow& row : SkinImages) {
        if (!row.strip) continue;
        SCOPED_TRACE(row.name);
        for (UINT y = 0; y < row.height; ++y)
            for (UINT x = 0; x < row.width; ++x)
                ASSERT_EQ(255, Alpha(ImagePixel(*row.handle, x, y)));
        // A two-pixel strip is stretched by repeating its pixels, so its two columns must agree.
        if (row.width == 2) {
            for (UINT y = 0; y < row.height; ++y)
                ASSERT_EQ(ImagePixel(*row.handle, 0, y), ImagePixel(*row.handle, 1, y)) << "row " << y;
        }
    }
    // The middle slice (x 5..9 of each state column) is stretched to any width, so all its columns
    // must agree row by row.
    for (int column : {0, 15})
        for (int y = 0; y < 26; ++y)
            for (int x = 6; x < 10; ++x)
                ASSERT_EQ(ImagePixel(BgItemImage, column + 5, y), ImagePixel(BgItemImage, column + x, y))
                    << "column " << column << " x " << x << " y " << y;
}

TEST(SkinImages, FavoritesIconStripIsKeyedOnMagenta) {
    // LR_CREATEDIBSECTION keeps the bitmap's own colours instead of converting them to the
    // display's format, so the comparison with the key can be exact.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), "ICON_FAVORITE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, bitmap);
    BITMAP info = {};
    ASSERT_EQ(int(sizeof(info)), GetObjectA(bitmap, sizeof(info), &info));
    // Five icons of 16 pixels side by side.
    EXPECT_EQ(80, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF key = RGB(255, 0, 255);
    for (int icon = 0; icon < 5; ++icon) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(key, GetPixel(dc, icon * 16, 0)) << "corner is not the key colour";
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += GetPixel(dc, icon * 16 + x, y) != key;
        // A quarter of the icon's 256 pixels must differ from the key, so a blank cell is noticed.
        EXPECT_GE(drawn, 64);
    }
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(SkinImages, ProgramIconHoldsThreeSizes) {
    HMODULE module = GetModuleHandleA(nullptr);
    // RT_GROUP_ICON is a small number carried in a pointer, not text, so the cast changes its type
    // and nothing else.
    HRSRC group = FindResourceA(module, "MAINICON", reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    ASSERT_NE(nullptr, group);
    const BYTE* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(nullptr, directory);
    // GRPICONDIR: reserved, type, count, then 14-byte entries starting with width and height.
    int count = directory[4] | (directory[5] << 8);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        // The header takes 6 bytes, so the third entry starts at 6 + 14 * 2 = 34.
        const BYTE* entry = directory + 6 + 14 * i;
        EXPECT_EQ(entry[0], entry[1]);
        sizes.insert(entry[0]);
    }
    // Comparing sets ignores the order of the entries and would also accept a size stored twice,
    // for instance at two colour depths.
    EXPECT_EQ((std::set<int>{16, 32, 48}), sizes);
    for (int size : {16, 32, 48}) {
        // LoadImageA can scale another icon to the size asked for, so this shows that the icon
        // loads; the directory check above is what proves that the size is stored.
        HICON icon = static_cast<HICON>(LoadImageA(module, "MAINICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(nullptr, icon) << size;
        ICONINFO info = {};
        // GetIconInfo creates two new bitmaps that the caller must delete, apart from the icon
        // itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour = {};
        GetObjectA(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(size, colour.bmWidth);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(SkinImages, MissingOrMalformedResourceYieldsNoImage) {
    EnsureSkin();
    struct Row {
        const char* label;
        const char* name;
    } rows[] = {
        {"unknown name", "NO_SUCH_IMAGE"},
        {"a bitmap is not skin pixels", "ICON_FAVORITE"},
        {"fewer rows than the header says", "SKIN_SHORT"},
        {"a side of zero", "SKIN_EMPTY"},
        {"two bytes per pixel", "SKIN_TWO_BYTES"},
    };
    // A null result also means there is nothing to dispose.
    for (const Row& row : rows)
        EXPECT_EQ(nullptr, LoadSkinImage(row.name)) << row.label;
}

TEST(SkinObjects, SecondLoadReplacesNothing) {
    EnsureSkin();
    // Handles are compared, not contents: a second load that built equal copies would leak the
    // first set and leave dangling any pointer taken before it.
    HFONT font = SkinFont;
    gp::GpImage* item = BgItemImage;
    gp::GpImageAttributes* dim = DimAttributes;
    LoadSkin();
    EXPECT_EQ(font, SkinFont);
    EXPECT_EQ(item, BgItemImage);
    EXPECT_EQ(dim, DimAttributes);
}

TEST(SkinAttributes, ColourMatricesOnAKnownPixel) {
    EnsureSkin();
    // The expected values follow from the source 0xff6496c8, which is R 100, G 150, B 200. Grey is
    // 35 + 105 + 24 = 164 = 0xa4 in all three channels, and 80% of 255 is 204 = 0xcc. For white
    // the weights add up to 1.17, so the result is cut off at 255.
    struct Row {
        const char* label;
        gp::GpImageAttributes* const* attributes;
        gp::ARGB source;
        gp::ARGB expected;
    } rows[] = {
        {"dim keeps the colour at 80% alpha", &DimAttributes, 0xff6496c8, 0xcc6496c8},
        {"grey is 0.35 R + 0.7 G + 0.12 B at half alpha", &GreyAttributes, 0xff6496c8, 0x80a4a4a4},
        {"grey brightens: white saturates", &GreyAttributes, 0xffffffff, 0x80ffffff},
        {"grey of pure green is 0.7", &GreyAttributes, 0xff00ff00, 0x80b2b2b2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_NE(nullptr, *row.attributes);
        gp::GpBitmap* source = nullptr;
        gp::GpBitmap* target = nullptr;
        ASSERT_EQ(gp::Ok, flat::GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &source));
        ASSERT_EQ(gp::Ok, flat::GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &target));
        ASSERT_EQ(gp::Ok, flat::GdipBitmapSetPixel(source, 0, 0, row.source));
        gp::GpGraphics* graphics = nullptr;
        ASSERT_EQ(gp::Ok, flat::GdipGetImageGraphicsContext(target, &graphics));
        // A fully transparent target lets the drawn pixel keep its own alpha, which blending over
        // an opaque background would hide.
        ASSERT_EQ(gp::Ok, flat::GdipGraphicsClear(graphics, 0x00000000));
        DrawImagePart(graphics, source, 0, 0, 1, 1, 0, 0, 1, 1, *row.attributes);
        flat::GdipDeleteGraphics(graphics);
        gp::ARGB actual = ImagePixel(target, 0, 0);
        // Walks blue, green, red and alpha in turn; the tolerance of 2 absorbs rounding, as with
        // 0.7 * 255 = 178.5 against the expected 0xb2 = 178.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((row.expected >> shift) & 0xff), int((actual >> shift) & 0xff), 2)
                << "channel at bit " << shift << ", got " << std::hex << actual;
        flat::GdipDisposeImage(source);
        flat::GdipDisposeImage(target);
    }
}

TEST(SkinPrimitives, DrawStretchedCoversExactlyTheRectangle) {
    EnsureSkin();
    // Each strip keeps its own size on one axis and is stretched along the other, so every pixel
    // must show the source pixel of its row (or column), edge to edge.
    struct Row {
        const char* label;
        gp::GpImage* const* image;
        RECT rect;
    } rows[] = {
        {"status strip, 1 x 22 to 40 wide", &BgStatusBarImage, {5, 4, 45, 26}},
        {"pane strip, 25 x 1 to 50 high", &BgSidebarImage, {3, 2, 28, 52}},
        {"toolbar, 2 x 31 to 57 wide", &BgToolBarImage, {0, 0, 57, 31}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        gp::GpImage* image = *row.image;
        ASSERT_NE(nullptr, image);
        // Tells which axis is drawn at its own size. On that axis the source coordinate follows
        // the destination; on the stretched one the first source pixel stands for all. In the
        // status strip's row the point (20, 10) is compared with source pixel (0, 6).
        bool sameWidth = ImageWidth(image) == UINT(row.rect.right - row.rect.left);
        bool sameHeight = ImageHeight(image) == UINT(row.rect.bottom - row.rect.top);
        TSkinCanvas canvas(60, 60);
        canvas.Fill(Poison);
        {
            // The inner scope destroys the graphics object before the canvas is read, so that
            // drawing is finished by then.
            TGraphics graphics(canvas.Dc());
            DrawStretched(graphics, image, row.rect);
        }
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                POINT point = {x, y};
                COLORREF actual = canvas.Pixel(x, y);
                // PtInRect leaves out the right and bottom edges, so for {5, 4, 45, 26} column 45
                // and row 26 must still be background.
                if (!PtInRect(&row.rect, point)) {
                    ASSERT_EQ(Poison, actual) << "drawn outside at " << x << ", " << y;
                    continue;
                }
                gp::ARGB source =
                    ImagePixel(image, sameWidth ? x - row.rect.left : 0, sameHeight ? y - row.rect.top : 0);
                COLORREF expected = OverBackground(source, Poison);
                ASSERT_TRUE(NearColor(expected, actual, 4))
                    << "at " << x << ", " << y << ": expected " << std::hex << expected << " got " << actual;
            }
    }
}

TEST(SkinPrimitives, DrawStretchedOverAnEmptyRectangleDrawsNothing) {
    EnsureSkin();
    struct Row {
        const char* label;
        RECT rect;
        gp::GpImage* const* image;
    } rows[] = {
        {"zero width", {10, 0, 10, 20}, &BgToolBarImage},
        {"zero height", {0, 5, 30, 5}, &BgToolBarImage},
        {"inverted", {20, 15, 5, 2}, &BgToolBarImage},
        {"no image", {0, 0, 30, 20}, nullptr},
    };
    for (const Row& row : rows) {
        TSkinCanvas canvas(30, 20);
        canvas.Fill(Poison);
        {
            TGraphics graphics(canvas.Dc());
            // The "no image" row has no handle to dereference and passes null. Its rectangle
            // covers the whole canvas, so anything drawn would lower the count.
            DrawStretched(graphics, row.image ? *row.image : nullptr, row.rect);
        }
        EXPECT_EQ(30 * 20, canvas.Count(Poison)) << row.label;
    }
}

TEST(SkinPrimitives, DrawImagePartCopiesTheChosenCell) {
    EnsureSkin();
    // Source positions are multiples of the cell size: 44, 44 in the address-bar atlas is the
    // third column and third row of 22-pixel cells.
    struct Row {
        const char* label;
        gp::GpImage* const* image;
        int sourceX, sourceY, width, height;
    } rows[] = {
        {"tab close, normal", &TabCloseImage, 0, 0, 17, 16},
        {"tab close, hot", &TabCloseImage, 17, 0, 17, 16},
        {"tab close, pressed", &TabCloseImage, 34, 0, 17, 16},
        {"go button, pressed row", &BtnAddressBarImage, 44, 44, 22, 22},
        {"search button, hot row", &BtnAddressBarImage, 66, 22, 22, 22},
        {"home icon", &IcoStandardImage, 96, 0, 24, 24},
        {"notice close cross", &IcoTitleBarImage, 24, 0, 12, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_NE(nullptr, *row.image);
        // Leaves a margin of three pixels on all sides to catch drawing outside the cell: a 17 x
        // 16 cell gets a 23 x 22 canvas and fills columns 3 to 19.
        TSkinCanvas canvas(row.width + 6, row.height + 6);
        canvas.Fill(White);
        {
            TGraphics graphics(canvas.Dc());
            DrawImagePart(graphics, *row.image, 3, 3, row.width, row.height, row.sourceX, row.sourceY, row.width,
                          row.height);
        }
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                bool inside = x >= 3 && x < 3 + row.width && y >= 3 && y < 3 + row.height;
                COLORREF expected =
                    inside ? OverBackground(ImagePixel(*row.image, row.sourceX + x - 3, row.sourceY + y - 3), White)
                           : White;
                ASSERT_TRUE(NearColor(expected, canvas.Pixel(x, y), 3)) << "at " << x << ", " << y;
            }
    }
}

TEST(SkinPrimitives, ItemBackgroundSlicesLandOnTheirColumns) {
    EnsureSkin();
    const COLORREF hotLeft = RGB(200, 0, 0), hotMiddle = RGB(0, 200, 0), hotRight = RGB(0, 0, 200);
    const COLORREF pressedLeft = RGB(200, 200, 0), pressedMiddle = RGB(0, 200, 200), pressedRight = RGB(200, 0, 200);
    // Six bands of five columns: 0 to 14 are the left, middle and right slices of the hot state,
    // 15 to 29 those of the pressed one. The swap must follow EnsureSkin and lasts until the test
    // ends.
    TSwappedImage swap(BgItemImage, BandedImage(30, 26,
                                                {{0, hotLeft},
                                                 {5, hotMiddle},
                                                 {10, hotRight},
                                                 {15, pressedLeft},
                                                 {20, pressedMiddle},
                                                 {25, pressedRight}}));
    const int width = 60;
    // The caps stay five columns wide and the middle takes the rest: 32 wide at x 7 ends before
    // 39, so the right cap is 34 to 38 and the middle 12 to 33. At 8 wide from x 10 the right cap
    // starts at 10 + 8 - 5 = 13 and covers the last two columns of the left one.
    struct Row {
        const char* label;
        int x, y, w, h;
        bool visible, pressed;
        std::vector<TColumnExpectation> columns;
    } rows[] = {
        {"hot, 32 x 31 (vertical stretch)", 7, 5, 32, 31, true, false,
         Spans(width, {{7, 11, hotLeft}, {12, 33, hotMiddle}, {34, 38, hotRight}})},
        {"pressed, 40 x 26", 3, 2, 40, 26, true, true,
         Spans(width, {{3, 7, pressedLeft}, {8, 37, pressedMiddle}, {38, 42, pressedRight}})},
        {"pressed, 18 x 18 (the notice close button)", 20, 1, 18, 18, true, true,
         Spans(width, {{20, 24, pressedLeft}, {25, 32, pressedMiddle}, {33, 37, pressedRight}})},
        {"narrow, 8 wide: no middle, the caps overlap", 10, 3, 8, 20, true, false,
         Spans(width, {{10, 12, hotLeft}, {13, 17, hotRight}})},
        {"not visible draws nothing even when pressed", 7, 5, 32, 31, false, true,
         std::vector<TColumnExpectation>(width, {false, 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TSkinCanvas canvas(width, 40);
        canvas.Fill(White);
        {
            TGraphics graphics(canvas.Dc());
            DrawItemBackground(graphics, row.x, row.y, row.w, row.h, row.visible, row.pressed);
        }
        ExpectColumns(canvas, row.columns, row.y, row.y + row.h, White);
        // Two caps of five columns need 10 pixels; below that there is no room for a middle.
        if (row.w < 10) {
            int greenish = 0; // only the middle slice of the hot column has green in it
            for (int y = 0; y < canvas.Height(); ++y)
                for (int x = 0; x < canvas.Width(); ++x)
                    greenish += GetGValue(canvas.Pixel(x, y)) > 40 && canvas.Pixel(x, y) != White;
            EXPECT_EQ(0, greenish) << "a middle slice was drawn for a button narrower than its caps";
        }
    }
}

TEST(SkinPrimitives, TabBackgroundTakesItsCellWiderByOnePixel) {
    EnsureSkin();
    std::vector<std::pair<int, COLORREF>> bands;
    // Indexed by cell, then by slice. The primary colour tells the slice and its strength of 60,
    // 120 or 180 the cell, so both a wrong cell and a shifted slice show up.
    COLORREF colors[3][3];
    for (int cell = 0; cell < 3; ++cell) {
        colors[cell][0] = RGB(60 + 60 * cell, 0, 0);
        colors[cell][1] = RGB(0, 60 + 60 * cell, 0);
        colors[cell][2] = RGB(0, 0, 60 + 60 * cell);
        // A cell is 11 columns wide: five for the left cap, a single middle column at offset 5,
        // and five for the right cap from offset 6.
        bands.push_back({11 * cell, colors[cell][0]});
        bands.push_back({11 * cell + 5, colors[cell][1]});
        bands.push_back({11 * cell + 6, colors[cell][2]});
    }
    TSwappedImage swap(TabItemImage, BandedImage(33, 30, bands));
    const int width = 70;
    struct Row {
        const char* label;
        TTabLook look;
        int left, right;
    } rows[] = {
        {"normal", TabLookNormal, 10, 50},
        {"active", TabLookActive, 24, 60},
        {"hot, the 16-pixel tab-list button", TabLookHot, 8, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TSkinCanvas canvas(width, 30);
        canvas.Fill(White);
        {
            TGraphics graphics(canvas.Dc());
            DrawTabBackground(graphics, row.look, row.left, 0, row.right, 30);
        }
        // Relies on a look's numeric value being the index of its cell in the atlas.
        const COLORREF* cell = colors[row.look];
        // Left cap from left - 1, the middle from left + 4, the right cap up to right + 1 (exclusive).
        auto columns = Spans(width, {{row.left - 1, row.left + 3, cell[0]},
                                     {row.left + 4, row.right - 5, cell[1]},
                                     {row.right - 4, row.right, cell[2]}});
        // For the active row, left 24 and right 60, the caps are 23 to 27 and 56 to 60 with the
        // middle at 28 to 55: 38 columns for a tab of 36, one extra on either side.
        ExpectColumns(canvas, columns, 0, 30, White);
    }
}
