// The menu bar's geometry, hit test and painting, read from a main menu of the test's own.
#include "MenuTestSupport.h"

#include "chrome/MenuBar.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "tests/chrome/SkinCanvas.h"

#include <gtest/gtest.h>

namespace {

const std::wstring LongTitle = L"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑(&L)";

HMENU TitlesMenu() {
    HMENU menu = BuildMenu({{L"文件(&F)", 0, {{L"新建标签(&T)\tCtrl+T", 101}}},
                            {L"编辑(&E)", 0, {{L"复制(&C)", 202}}},
                            {LongTitle, 0, {{L"x", 1}}},
                            {L"帮助(&H)", 0, {{L"关于(&A)", 801}}}},
                           true);
    ConvertMenu(menu);
    return menu;
}

class MenuBarTest : public ::testing::Test {
protected:
    TMainMenuOverride mainMenu{TitlesMenu()};
    std::vector<int> rights; // each title's right end, measured here

    void SetUp() override {
        EnsureSkinLoaded();
        int left = 2;
        for (std::wstring title : {std::wstring(L"文件(&F)"), std::wstring(L"编辑(&E)"), LongTitle.substr(0, 20),
                                   std::wstring(L"帮助(&H)")}) {
            left += MenuTextWidth(title) + 6;
            rights.push_back(left);
        }
    }
    int Left(int title) const { return title == 0 ? 2 : rights[title - 1]; }
};

} // namespace

TEST_F(MenuBarTest, TitlesFollowEachOtherFromTwoPixelsIn) {
    EXPECT_EQ(4, MenuBarTitleCount());
    for (int title = 0; title < 4; ++title)
        EXPECT_EQ(Left(title), MenuBarTitleLeft(title)) << "title " << title;
}

TEST_F(MenuBarTest, HitTestFindsTheFirstTitleHoldingXWithBothEndsIncluded) {
    struct {
        const char* label;
        int x;
        int title;
    } cases[] = {
        {"left of the first title", 1, -1},
        {"left end of the first", 2, 0},
        {"inside the second", Left(1) + 3, 1},
        {"shared edge belongs to the earlier title", rights[0], 0},
        {"just after the shared edge", rights[0] + 1, 1},
        {"a long title counts its first twenty characters", rights[2], 2},
        {"right end of the last", rights[3], 3},
        {"past the last", rights[3] + 1, -1},
    };
    for (const auto& row : cases) {
        PopupPoint.x = -99;
        EXPECT_EQ(row.title, HitTestMenuBar(row.x)) << row.label;
        if (row.title >= 0) {
            EXPECT_EQ(Left(row.title), PopupPoint.x) << row.label << ": the popup opens at its left";
        }
    }
}

TEST_F(MenuBarTest, PaintsTheTitlesThatFitWithTheHotOneHighlighted) {
    // Wide enough for the first three titles only: the fourth passes the width less 12.
    const int width = rights[2] + 12 + 5;
    ASSERT_GT(rights[3], width - 12);
    const int height = 21;
    const RECT client = {0, 0, width, height};
    const COLORREF highlight = GetSysColor(COLOR_MENUHILIGHT);

    TSkinCanvas strip(width, height), hotSecond(width, height), hotLast(width, height);
    TToolBar().Paint(strip.Dc(), client);
    PaintMenuBar(hotSecond.Dc(), client, 1);
    PaintMenuBar(hotLast.Dc(), client, 3);

    // The hot title's band is filled from y 1 to the bottom - 2, exactly over its range.
    EXPECT_EQ(highlight, hotSecond.Pixel(Left(1), 1));
    EXPECT_EQ(highlight, hotSecond.Pixel(rights[1] - 1, height - 3));
    EXPECT_NE(highlight, hotSecond.Pixel(Left(1), 0));
    EXPECT_NE(highlight, hotSecond.Pixel(Left(1), height - 2));
    EXPECT_NE(highlight, hotSecond.Pixel(Left(1) - 1, 10));
    EXPECT_NE(highlight, hotSecond.Pixel(rights[1], 10));
    RECT band = {Left(1), 1, rights[1], height - 2};
    int highlightText = 0;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x)
            if (hotSecond.Pixel(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT)) ++highlightText;
    EXPECT_GT(highlightText, 0) << "the hot title's text";

    // The others are text on the strip in the menu text colour.
    RECT first = DifferingPixels(hotSecond, strip);
    EXPECT_GE(first.left, Left(0)) << "the first title is drawn";
    EXPECT_LT(first.left, rights[0]) << "the first title is drawn";
    int menuText = 0;
    for (int y = 0; y < height; ++y)
        for (int x = Left(0); x < rights[0]; ++x)
            if (hotSecond.Pixel(x, y) == GetSysColor(COLOR_MENUTEXT)) ++menuText;
    EXPECT_GT(menuText, 0);

    // The title that does not fit is not drawn, hot or not.
    RECT beyond = DifferingPixels(hotLast, strip);
    EXPECT_LE(beyond.right, rights[2]);
    EXPECT_EQ(0, hotLast.Count(highlight));
}

TEST_F(MenuBarTest, TitlesAreCentredInTheirRange) {
    const RECT client = {0, 0, 600, 21};
    TSkinCanvas strip(600, 21), bar(600, 21);
    TToolBar().Paint(strip.Dc(), client);
    PaintMenuBar(bar.Dc(), client, -1);
    // Compare the ink of the second title with its range: three pixels of padding on each side,
    // give or take the glyphs' own side bearings.
    RECT all = DifferingPixels(bar, strip);
    ASSERT_GT(all.right, all.left);
    int inkLeft = -1, inkRight = -1;
    for (int x = Left(1); x < rights[1]; ++x)
        for (int y = 0; y < 21; ++y)
            if (bar.Pixel(x, y) != strip.Pixel(x, y)) {
                if (inkLeft < 0) inkLeft = x;
                inkRight = x + 1;
            }
    EXPECT_NEAR(inkLeft - Left(1), rights[1] - inkRight, 3);
}
