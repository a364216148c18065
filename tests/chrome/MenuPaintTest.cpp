// Measuring and drawing owner-drawn items: the sizes the menu gets, and what lands in the item's
// rectangle for each state, read back from a bitmap.
#include "MenuTestSupport.h"

#include "chrome/MenuItem.h"
#include "chrome/MenuPaint.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "tests/chrome/SkinCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Checks the sizes and pixels of owner-drawn menu items by passing MeasureMenuItem and
// DrawMenuItem the structures that Windows sends to a menu's owner. A request carries its record
// as a pointer in itemData, and a null pointer stands for a separator. Draw fills the whole canvas
// with this colour before painting, so untouched pixels can be recognised. InkBox, CountIn and
// single pixel reads then tell what was painted and where. The skin and the menus must be started
// before anything is measured or drawn, which happens once for the suite.
constexpr COLORREF Poison = RGB(1, 2, 3);
const RECT Item = {10, 5, 210, 27}; // not at the origin, so every offset must be relative to it

MEASUREITEMSTRUCT MeasureRequest(const TMenuItem* record) {
    MEASUREITEMSTRUCT request;
    // The fill pattern lets a test see whether the width and height were written: untouched fields
    // read 0xCDCDCDCD.
    std::memset(&request, 0xCD, sizeof request);
    request.CtlType = ODT_MENU;
    request.itemID = 101;
    request.itemData = reinterpret_cast<ULONG_PTR>(record);
    return request;
}

// Everything inside `area` whose colour is not `background`; empty when nothing is.
RECT InkBox(const TSkinCanvas& canvas, const RECT& area, COLORREF background) {
    // The box starts inside out, so the first matching pixel sets all four edges. Right and bottom
    // are exclusive, hence the + 1 below.
    RECT box = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // If no pixel matched, the box is still inside out, and an empty rectangle is returned in its
    // place.
    return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

// Only exact matches count, so the blended pixels at the edges of smoothed letters are left out.
int CountIn(const TSkinCanvas& canvas, const RECT& area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, y) == color) ++count;
    return count;
}

class MenuPaintTest : public ::testing::Test {
protected:
    // The canvas is larger than the item on every side: 10 pixels on the left, 20 on the right and
    // 5 above and below. Drawing outside the item therefore shows.
    TSkinCanvas canvas{230, 32};
    // The text band: right of the check-mark column.
    const RECT textArea = {Item.left + 18, Item.top, Item.right, Item.bottom};

    static void SetUpTestSuite() {
        EnsureSkinLoaded();
        EnsureMenusStarted();
    }

    // The canvas is repainted in full, so a picture needed later has to be copied before the next
    // call. A null record draws a separator.
    void Draw(const TMenuItem* record, UINT state, TMenuIconDrawer drawIcon = nullptr) {
        canvas.Fill(Poison);
        DRAWITEMSTRUCT request = {};
        request.CtlType = ODT_MENU;
        request.itemID = 101;
        request.itemAction = ODA_DRAWENTIRE;
        request.itemState = state;
        request.hDC = canvas.Dc();
        request.rcItem = Item;
        request.itemData = reinterpret_cast<ULONG_PTR>(record);
        ASSERT_TRUE(DrawMenuItem(request, drawIcon));
    }
};

} // namespace

// Width is the text plus 26, but at most 300, so text beyond 274 pixels no longer widens the menu.
// Height is the text plus 6, but at least 19.
TEST_F(MenuPaintTest, MeasuresCaptionAndShortCutAsOneTextPlusTheMargins) {
    struct {
        const char* label;
        std::wstring caption;
        std::string shortCut;
        UINT width;
    } cases[] = {
        {"caption and shortcut with no gap", L"新建标签(&T)", "Ctrl+T",
         static_cast<UINT>(MenuTextWidth(L"新建标签(&T)Ctrl+T") + 26)},
        {"caption only", L"打开(&O)...", "", static_cast<UINT>(MenuTextWidth(L"打开(&O)...") + 26)},
        {"nothing to measure", L"", "", 26},
        {"wider than 274 pixels", std::wstring(80, L'W'), "Ctrl+Shift+W", 300},
    };
    for (const auto& row : cases) {
        TMenuItem record;
        record.Caption = row.caption;
        record.ShortCut = row.shortCut;
        MEASUREITEMSTRUCT request = MeasureRequest(&record);
        ASSERT_TRUE(MeasureMenuItem(request)) << row.label;
        EXPECT_EQ(row.width, request.itemWidth) << row.label;
        // The shortcut is widened character by character, which holds for the plain ASCII key
        // names used here.
        UINT textHeight = MenuTextSize(row.caption + std::wstring(row.shortCut.begin(), row.shortCut.end())).cy;
        EXPECT_EQ(std::max<UINT>(textHeight + 6, 19), request.itemHeight) << row.label;
    }
}

TEST_F(MenuPaintTest, MeasuresInTheMenuFontWhateverTheContextHeld) {
    HFONT large = CreateFontW(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    // MenuDC is shared, so whatever font was left in it could distort the width. A 40-pixel font
    // makes such an error obvious.
    HGDIOBJ previous = SelectObject(MenuDC, large);
    TMenuItem record;
    record.Caption = L"查看(&V)";
    MEASUREITEMSTRUCT request = MeasureRequest(&record);
    MeasureMenuItem(request);
    // The old font goes back before the large one is deleted, as a font must not be deleted while
    // a context uses it. The expected width is measured after that.
    SelectObject(MenuDC, previous);
    DeleteObject(large);
    EXPECT_EQ(static_cast<UINT>(MenuTextWidth(L"查看(&V)") + 26), request.itemWidth);
}

TEST_F(MenuPaintTest, SeparatorIsFivePixelsHighAndOtherControlsAreLeftAlone) {
    MEASUREITEMSTRUCT separator = MeasureRequest(nullptr);
    ASSERT_TRUE(MeasureMenuItem(separator));
    EXPECT_EQ(5u, separator.itemHeight);

    TMenuItem record;
    record.Caption = L"x";
    MEASUREITEMSTRUCT button = MeasureRequest(&record);
    button.CtlType = ODT_BUTTON;
    EXPECT_FALSE(MeasureMenuItem(button));
    // A request for another kind of control is refused with both sizes untouched, so the caller
    // can handle it elsewhere.
    EXPECT_EQ(0xCDCDCDCDu, button.itemWidth);
    EXPECT_EQ(0xCDCDCDCDu, button.itemHeight);

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.hDC = canvas.Dc();
    draw.rcItem = Item;
    canvas.Fill(Poison);
    EXPECT_FALSE(DrawMenuItem(draw));
    // Every pixel still has the fill colour, so a refused draw request paints nothing at all.
    EXPECT_EQ(canvas.Width() * canvas.Height(), canvas.Count(Poison));
}

TEST_F(MenuPaintTest, EachStateHasItsBackgroundTextColourAndCheckMark) {
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF highlight = GetSysColor(COLOR_MENUHILIGHT);
    struct {
        const char* label;
        UINT state;
        COLORREF background;
        COLORREF text;
    } cases[] = {
        {"normal", 0, menu, GetSysColor(COLOR_MENUTEXT)},
        {"selected", ODS_SELECTED, highlight, GetSysColor(COLOR_WINDOW)},
        {"grayed", ODS_GRAYED, menu, GrayedMenuTextColor},
        {"grayed and selected", ODS_GRAYED | ODS_SELECTED, highlight, GrayedMenuTextColor},
    };
    // On each of the three strokes, relative to the item's top-left corner.
    const POINT checkPixels[] = {{5, 10}, {7, 12}, {8, 13}, {11, 10}, {13, 8}, {6, 10}, {8, 11}, {13, 6}};
    TMenuItem record;
    record.Caption = L"状态栏(&B)";
    record.ShortCut = "Ctrl+B";
    // Four states, each with and without a check mark, make eight drawings. Selection decides the
    // background and graying the text colour, so an item with both has grey text on the highlight.
    for (const auto& row : cases) {
        for (bool checked : {false, true}) {
            std::string label = std::string(row.label) + (checked ? ", checked" : "");
            Draw(&record, row.state | (checked ? ODS_CHECKED : 0));
            // Two opposite corners show that the background fills the whole item; right and bottom
            // are exclusive, so the last pixel is one less on each axis.
            EXPECT_EQ(row.background, canvas.Pixel(Item.left + 2, Item.top + 2)) << label;
            EXPECT_EQ(row.background, canvas.Pixel(Item.right - 1, Item.bottom - 1)) << label;
            EXPECT_EQ(Poison, canvas.Pixel(Item.left - 1, Item.top)) << label << ": outside the item";
            EXPECT_GT(CountIn(canvas, textArea, row.text), 10) << label << ": text colour";
            // Grey is the expected text colour in the grayed rows, so its absence can only be
            // required in the others.
            if (row.text != GrayedMenuTextColor) {
                EXPECT_EQ(0, CountIn(canvas, textArea, GrayedMenuTextColor)) << label << ": no grey text";
            }
            for (POINT pixel : checkPixels)
                EXPECT_EQ(checked ? row.text : row.background, canvas.Pixel(Item.left + pixel.x, Item.top + pixel.y))
                    << label << ": check mark at " << pixel.x << "," << pixel.y;
            // The strokes reach column 13, so column 14 must keep the background with or without a
            // check mark.
            EXPECT_EQ(row.background, canvas.Pixel(Item.left + 14, Item.top + 7)) << label << ": strokes end before";
        }
    }
}

TEST_F(MenuPaintTest, CaptionStartsTwentyInAndShortCutEndsSixteenBeforeTheRightInTheSameRow) {
    TMenuItem record;
    record.Caption = L"新建标签(&T)";
    record.ShortCut = "Ctrl+T";
    Draw(&record, 0);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    // The item is split at x 110 and each half is measured alone. This works because the caption
    // ends before that point and the shortcut begins after it.
    int middle = (Item.left + Item.right) / 2;
    RECT caption = InkBox(canvas, RECT{Item.left, Item.top, middle, Item.bottom}, menu);
    RECT shortCut = InkBox(canvas, RECT{middle, Item.top, Item.right, Item.bottom}, menu);
    // The text starts at x 30; up to two more pixels are allowed for the blank edge that a glyph
    // can have.
    EXPECT_GE(caption.left, Item.left + 20);
    EXPECT_LE(caption.left, Item.left + 22);
    EXPECT_LE(shortCut.right, Item.right - 16);
    // The shortcut is aligned to end at x 194, and up to three blank pixels are tolerated there.
    EXPECT_GE(shortCut.right, Item.right - 19);
    EXPECT_LT(shortCut.top, caption.bottom) << "one row";
    EXPECT_LT(caption.top, shortCut.bottom) << "one row";
    // Centred vertically: as much room above as below, give or take the font's descent.
    EXPECT_LE(std::abs((caption.top - Item.top) - (Item.bottom - caption.bottom)), 4);
}

TEST_F(MenuPaintTest, MnemonicIsUnderlinedNotShown) {
    TMenuItem withMnemonic;
    withMnemonic.Caption = L"新建标签(&T)";
    TMenuItem without;
    without.Caption = L"新建标签(T)";
    TSkinCanvas plain(canvas.Width(), canvas.Height());
    Draw(&without, 0);
    // The next Draw wipes the canvas, so the picture without the mnemonic is kept in a second one
    // for the comparison.
    BitBlt(plain.Dc(), 0, 0, canvas.Width(), canvas.Height(), canvas.Dc(), 0, 0, SRCCOPY);
    Draw(&withMnemonic, 0);
    // The two captions differ only in the ampersand. If it were drawn as a character, the text
    // after it would shift and the difference would be much taller than two pixels.
    RECT underline = DifferingPixels(canvas, plain);
    EXPECT_GE(underline.right - underline.left, 3) << "a stroke under the T";
    EXPECT_LE(underline.bottom - underline.top, 2) << "only the underline differs";
}

TEST_F(MenuPaintTest, LongCaptionIsCutWithAnEllipsisBeforeTheRightMargin) {
    TMenuItem record;
    record.Caption = std::wstring(80, L'W');
    Draw(&record, 0);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    RECT text = InkBox(canvas, Item, menu);
    // The right margin of 16 puts the limit at x 194. The lower bound of 188 makes sure the
    // caption is cut near the margin and not far too early.
    EXPECT_LE(text.right, Item.right - 16);
    EXPECT_GE(text.right, Item.right - 22);
    // The last few columns hold the dots of the ellipsis, not a full-height letter.
    RECT tail = InkBox(canvas, RECT{text.right - 4, Item.top, text.right, Item.bottom}, menu);
    EXPECT_LE(tail.bottom - tail.top, 3);
    EXPECT_GT(text.bottom - text.top, 6) << "the letters before it are full height";
}

TEST_F(MenuPaintTest, SeparatorIsALineInTheSkinPenTwoPixelsDown) {
    // The grayed and disabled flags must not alter the separator, which still has the menu
    // background and the same line colour.
    Draw(nullptr, ODS_GRAYED | ODS_DISABLED);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF line = RGB(153, 153, 153);
    for (int x = Item.left; x < Item.right; ++x)
        ASSERT_EQ(line, canvas.Pixel(x, Item.top + 2)) << "x " << x;
    for (int y : {0, 1, 3, 4})
        EXPECT_EQ(menu, canvas.Pixel(Item.left + 50, Item.top + y)) << "y " << y;
    // The row is counted across the whole canvas: 230 pixels less the 30 outside the item leave
    // 200 for the line. More would mean that it runs over the edge.
    EXPECT_EQ(canvas.Width(), CountIn(canvas, RECT{0, Item.top + 2, canvas.Width(), Item.top + 3}, line) + 30)
        << "the line stays inside the item";
}

namespace {

struct TIconCall {
    int Calls = 0;
    std::wstring Caption;
    int ImageIndex = 0;
    RECT Rect = {};
    UINT State = 0;
};
// The drawer is a plain function and cannot carry state of its own, so it records its calls here.
// The test resets this before each drawing, which is why one call counts as 1.
TIconCall IconCall;

void FillIconSquare(const TMenuItem& item, HDC dc, const RECT& rect, UINT state) {
    ++IconCall.Calls;
    IconCall.Caption = item.Caption;
    IconCall.ImageIndex = item.ImageIndex;
    IconCall.Rect = rect;
    IconCall.State = state;
    // The 16-pixel square starts 2 pixels in from the item's corner and covers most of the check
    // mark, so the order of painting can be read from the pixels.
    RECT square = {rect.left + 2, rect.top + 2, rect.left + 18, rect.top + 18};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &square, brush);
    DeleteObject(brush);
}

} // namespace

TEST_F(MenuPaintTest, IconDrawerPaintsLastWithTheItemsRecordRectangleAndState) {
    TMenuItem record;
    record.Caption = L"新浪";
    record.ImageIndex = 2;
    IconCall = {};
    Draw(&record, ODS_CHECKED | ODS_SELECTED, FillIconSquare);
    EXPECT_EQ(1, IconCall.Calls);
    EXPECT_EQ(L"新浪", IconCall.Caption);
    EXPECT_EQ(2, IconCall.ImageIndex);
    EXPECT_TRUE(EqualRect(&Item, &IconCall.Rect));
    EXPECT_EQ(static_cast<UINT>(ODS_CHECKED | ODS_SELECTED), IconCall.State);
    // The point 8,13 lies on a stroke of the check mark. Finding the icon's colour there proves
    // that the drawer ran after the mark was painted.
    EXPECT_EQ(RGB(255, 0, 255), canvas.Pixel(Item.left + 8, Item.top + 13)) << "over the check mark";

    IconCall = {};
    // There is no record behind a separator, yet the drawer takes a reference, so it must be
    // handed a substitute item whose image index is -1.
    Draw(nullptr, 0, FillIconSquare);
    EXPECT_EQ(1, IconCall.Calls) << "separators too";
    EXPECT_EQ(-1, IconCall.ImageIndex) << "with no icon";
}

TEST_F(MenuPaintTest, LeavesTheContextAsItFoundIt) {
    HDC dc = canvas.Dc();
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    SetBkMode(dc, OPAQUE);
    // An unusual text colour is set so that a reset to the default black would be noticed as well
    // as a colour left behind by the drawing.
    SetTextColor(dc, RGB(9, 8, 7));
    TMenuItem record;
    record.Caption = L"退出(&X)";
    Draw(&record, ODS_CHECKED);
    // The separator takes a different path from the checked item, so both are drawn before font,
    // pen, background mode and text colour are compared.
    Draw(nullptr, 0);
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(pen, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
    EXPECT_EQ(RGB(9, 8, 7), GetTextColor(dc));
}
