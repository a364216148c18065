// Site icons decoded from .ico bytes on the worker: the picture that suits the small-icon size is
// chosen, and a directory that points outside the bytes gives no icon.
#include "tabs/SiteIconFile.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "tests/IconFileBytes.h"

namespace {

// Sizes in bytes of the .ico header and of one directory entry. With one picture, the picture data
// therefore starts at 22.
constexpr size_t Directory = 6, Entry = 16;

struct Picture {
    int DeclaredSize; // what the directory says; the picture itself is always 16 x 16
    COLORREF Colour;
};

// An icon file of several pictures, each declared in the directory at its own size.
std::string IconFile(const std::vector<Picture>& pictures) {
    std::string bytes(Directory + Entry * pictures.size(), '\0');
    PutWord(bytes, 2, 1);
    PutWord(bytes, 4, static_cast<unsigned>(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A complete one-picture file serves as the source. Its entry is copied and then patched,
        // so fields such as the picture's length stay right.
        const std::string one = IconFileBytes(pictures[i].Colour);
        const std::string picture = one.substr(Directory + Entry);
        const size_t entry = Directory + Entry * i;
        bytes.replace(entry, Entry, one.substr(Directory, Entry));
        // Width and height take one byte each, and the format writes 256 as 0.
        bytes[entry] = bytes[entry + 1] = static_cast<char>(pictures[i].DeclaredSize & 0xFF);
        // The offset must be stored before the picture is appended, while the size of bytes is
        // still the place where it will start. With two pictures, the first starts at 6 + 2 * 16 =
        // 38.
        PutDword(bytes, entry + 12, static_cast<unsigned long>(bytes.size()));
        bytes += picture;
    }
    return bytes;
}

// The icon's size and the colour of its middle pixel, drawn on white.
struct Drawn {
    int Width = 0;
    COLORREF Middle = CLR_INVALID;
};
// If the icon cannot be read, the result keeps width 0 and CLR_INVALID, which match no expected
// value.
Drawn Draw(HICON icon) {
    Drawn drawn;
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return drawn;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    drawn.Width = bitmap.bmWidth;
    // GetIconInfo creates both bitmaps for the caller, who must delete them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context holds a monochrome bitmap and
    // would give a canvas without colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all = {0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    drawn.Middle = GetPixel(dc, 8, 8);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return drawn;
}

const COLORREF Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255);

} // namespace

TEST(SiteIconFile, ThePictureNearestTheSmallIconSizeIsMadeAtThatSize) {
    ASSERT_EQ(16, GetSystemMetrics(SM_CXSMICON));
    // The colour tells which entry was chosen. Among 48, 24 and 64, the distances from 16 are 32,
    // 8 and 48, so 24 wins. A stored 0 taken literally would tie with 32 at a distance of 16, but
    // as 256 it is 240 away.
    struct Case {
        const char* label;
        std::vector<Picture> pictures;
        COLORREF shown;
    } cases[] = {
        {"one picture", {{16, Green}}, Green},
        {"16 after 32", {{32, Red}, {16, Green}}, Green},
        {"16 before 32 and 48", {{16, Green}, {32, Red}, {48, Blue}}, Green},
        {"no 16: the nearest", {{48, Red}, {24, Green}, {64, Blue}}, Green},
        {"a stored 0 is 256", {{0, Red}, {32, Green}}, Green},
    };
    for (const Case& row : cases) {
        HICON icon = SiteIconFromFile(IconFile(row.pictures));
        ASSERT_TRUE(icon) << row.label;
        const Drawn drawn = Draw(icon);
        EXPECT_EQ(16, drawn.Width) << row.label;
        EXPECT_EQ(row.shown, drawn.Middle) << row.label;
        DestroyIcon(icon);
    }
}

TEST(SiteIconFile, BytesThatAreNoIconOrPointOutsideThemselvesGiveNone) {
    const std::string good = IconFile({{16, Green}});
    // Each call damages a fresh copy in one field, so a row fails for that field alone.
    auto changed = [&](size_t at, unsigned long value, bool dword) {
        std::string bytes = good;
        if (dword)
            PutDword(bytes, at, value);
        else
            PutWord(bytes, at, static_cast<unsigned>(value));
        return bytes;
    };
    // In the single entry, the length is at 14 and the offset at 18. 300 entries would need 4806
    // bytes. Length 0xFFFFFFFF plus offset 22 wraps to 21 in 32 bits, so a plain check of the sum
    // would accept it.
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the directory cut short", good.substr(0, 5)},
        {"a cursor file", changed(2, 2, false)},
        {"no pictures", changed(4, 0, false)},
        {"more entries than bytes", changed(4, 300, false)},
        {"the picture past the end", changed(Directory + 12, 0xFFFFFFF0, true)},
        {"a length that wraps past the end", changed(Directory + 8, 0xFFFFFFFF, true)},
        {"an empty picture", changed(Directory + 8, 0, true)},
        {"the picture cut short", good.substr(0, good.size() - 100)},
    };
    for (const Case& row : cases) {
        HICON icon = SiteIconFromFile(row.bytes);
        EXPECT_FALSE(icon) << row.label;
        if (icon) DestroyIcon(icon);
    }
}
