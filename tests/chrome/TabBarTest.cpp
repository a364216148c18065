// The tab bar driven as the user drives it, with mouse messages at client coordinates: tab widths,
// the hit test with its boundaries, the close and new-tab buttons, the tab-list menu, double and
// middle clicks, the start of a drag, and the painter's positions read back from pixels.
#include "BarsTestSupport.h"

#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// At this y the pointer is also within the close button's rows, so on the active tab x alone
// decides between the button and the tab.
constexpr int Middle = 15; // a y inside the tabs but off the close button (rows 8 to 22)

// Helpers that send one mouse message each to the bar's own window, so a test can check HotIndex,
// CloseState or the log between the steps of a click.
class TabBarTest : public TTabBarFixture {
protected:
    HWND Bar() const { return TabBar->Handle; }
    void Move(int x, int y = Middle) { SendMouse(Bar(), WM_MOUSEMOVE, x, y); }
    void Press(int x, int y = Middle) { SendMouse(Bar(), WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
    void Release(int x, int y = Middle) { SendMouse(Bar(), WM_LBUTTONUP, x, y); }
    // The move goes first because a release leaves HotIndex at -1. The pointer has to enter an
    // item again before the next press, as it would with a real mouse.
    void Click(int x, int y = Middle) {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
};

} // namespace

// The tabs share 800 pixels of the bar. Seven tabs get 800 / 7 = 114 each, and the 2 pixels left
// over become ExtraWidth. When the maximum cuts the width, as with 3 tabs at 266 cut to 200, there
// is no remainder to hand out and ExtraWidth is 0.
TEST_F(TabBarTest, WidthsShareTheBarUpToTheMaximum) {
    struct Row {
        const char* label;
        int count;
        int maximum;
        int tabWidth;
        int extraWidth;
    } rows[] = {
        {"5 tabs divide evenly", 5, 200, 160, 0},
        {"3 tabs would be 266: the maximum", 3, 200, 200, 0},
        {"7 tabs leave 2 pixels for the active one", 7, 200, 114, 2},
        {"a larger maximum", 3, 300, 266, 2},
        {"no minimum width", 100, 200, 8, 0},
        {"one tab", 1, 200, 200, 0},
    };
    for (const Row& row : rows) {
        Open(row.count, 0, row.maximum);
        EXPECT_EQ(row.tabWidth, TabBar->TabWidth) << row.label;
        EXPECT_EQ(row.extraWidth, TabBar->ExtraWidth) << row.label;
    }
}

// With a count of zero there is nothing to divide the bar by, so TabWidth has to stay at the last
// good value, 160, and ExtraWidth at 0.
TEST_F(TabBarTest, NoTabsKeepsThePreviousWidths) {
    Open(5, 0);
    ASSERT_EQ(160, TabBar->TabWidth);
    tabs.Reset(0, -1);
    EXPECT_EQ(160, TabBar->TabWidth);
    EXPECT_EQ(0, TabBar->ExtraWidth);
}

// The margins and buttons take 54 pixels whatever the bar's width: 554 - 54 = 500, and five tabs
// get 100 each. That is below the maximum of 200, so the division decides the result and not the
// cap.
TEST_F(TabBarTest, WidthsFollowTheBarWidth) {
    Open(5, 0);
    SetWindowPos(Bar(), nullptr, 0, 0, 554, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(100, TabBar->TabWidth);
}

// A tab owns its right edge but not its left one, so x 184 is still tab 0 and 185 is tab 1. The
// first tab is the exception and owns 24 as well. Negative items are not tabs: -1 is nothing, -2
// the new-tab button, -3 the close button and -4 the tab-list button.
TEST_F(TabBarTest, HitTestBoundariesBelongToTheLeftTab) {
    struct Row {
        int x;
        int item;
    };
    // 5 tabs of 160 from x 24; the last ends at 824; the new-tab button lies strictly between 824
    // and 846, and everything from 845 (the width - 9) on is outside.
    Row evenRows[] = {{0, -1},  {8, -1},  {9, -4},  {23, -4},  {24, 0},   {184, 0},  {185, 1},
                      {344, 1}, {345, 2}, {824, 4}, {825, -2}, {844, -2}, {845, -1}, {853, -1}};
    Open(5, 2);
    for (const Row& row : evenRows) {
        Move(row.x);
        EXPECT_EQ(row.item, TabBar->HotIndex) << "5 tabs, x " << row.x;
    }
    // 7 tabs of 114, the active one (3) 116 wide: from 366 to 482.
    Row unevenRows[] = {{366, 2}, {367, 3}, {482, 3}, {483, 4}, {596, 4}, {597, 5}, {824, 6}, {825, -2}};
    // The extra 2 pixels shift every tab after the active one: 24 + 3 * 114 = 366, then 366 + 116
    // = 482, and tab 4 ends at 482 + 114 = 596. A hit test that ignored ExtraWidth would fail from
    // x 482 on.
    Open(7, 3);
    for (const Row& row : unevenRows) {
        Move(row.x);
        EXPECT_EQ(row.item, TabBar->HotIndex) << "7 tabs, x " << row.x;
    }
    // Few tabs: the new-tab button follows the last tab, and the rest of the bar is empty.
    Row fewRows[] = {{424, 1}, {425, -2}, {445, -2}, {446, -1}, {600, -1}};
    // Two tabs end at 24 + 2 * 200 = 424, so the button takes 425 to 445. Here its own right edge
    // at 446 ends it, while on a full bar the right margin cuts it off one pixel earlier.
    Open(2, 0);
    for (const Row& row : fewRows) {
        Move(row.x);
        EXPECT_EQ(row.item, TabBar->HotIndex) << "2 tabs, x " << row.x;
    }
}

// Three tabs of 200 end at 224, 424 and 624. So x 500 is tab 2, 640 is the new-tab button, and
// (410, 12) is inside the close button of active tab 1, whose cell starts at 424 - 20 = 404. The
// title is set after Open, so the tooltip has to read it when the pointer arrives.
TEST_F(TabBarTest, TooltipsNameTheButtonsAndShowTitles) {
    Open(3, 1);
    tabs.Titles[2] = L"新闻首页";
    struct Row {
        int x, y;
        const wchar_t* text;
    } rows[] = {
        {15, Middle, L"标签列表"}, {500, Middle, L"新闻首页"}, {640, Middle, L"新建标签"}, {410, 12, L"关闭标签"}};
    for (const Row& row : rows) {
        Move(row.x, row.y);
        wchar_t text[256] = {};
        GetWindowTextW(TooltipWindow(), text, 256);
        EXPECT_STREQ(row.text, text) << "x " << row.x;
    }
}

// The cell's border pixels belong to the tab, not to the button: x 484 and 501 and y 7 and 23 all
// give tab 2. That leaves 485 to 500 by 8 to 22 as the hot area.
TEST_F(TabBarTest, CloseButtonIsHotOnlyStrictlyInsideItsCell) {
    // Active tab 2 of 5 ends at 504; the close button's cell is 17 x 16 at (484, 7).
    Open(5, 2);
    ASSERT_EQ(484, TabBar->CloseX());
    struct Row {
        int x, y;
        int item;
    } rows[] = {{485, 8, -3}, {500, 22, -3}, {484, 15, 2}, {501, 15, 2}, {490, 7, 2},
                {490, 23, 2}, {490, 15, -3}, {330, 15, 1}, {170, 15, 0}};
    for (const Row& row : rows) {
        Move(row.x, row.y);
        EXPECT_EQ(row.item, TabBar->HotIndex) << "x " << row.x << ", y " << row.y;
    }
    // Only the active tab has one: the same spot on an inactive tab is the tab.
    Open(5, 1);
    // Tab 2 still spans 344 to 504, but the active tab is now 1, so the point that was the close
    // button a moment ago has to give the plain tab index.
    Move(490, 15);
    EXPECT_EQ(2, TabBar->HotIndex);
}

TEST_F(TabBarTest, CloseButtonIsFoundWhereTheActiveTabIsNowBeforeAnyPaint) {
    // Exchanging tabs while dragging repaints nothing by itself: the hit test must not wait for it.
    Open(5, 2);
    // Active tab 2 trades places with tab 3, so the active index becomes 3 and the close button
    // belongs at 664 - 20 = 644. No paint runs before the moves below, so a position remembered
    // from painting would still say 484.
    tabs.ExchangeWithActiveTab(3);
    // Tab 3 spans 504 .. 664; its close button lies at 644 .. 661, tab 2's old one at 484 .. 501.
    Move(650, 12);
    EXPECT_EQ(TabItemClose, TabBar->HotIndex) << "the active tab's close button";
    Move(490, 12);
    EXPECT_EQ(2, TabBar->HotIndex) << "where the previous active tab's close button was painted";
    EXPECT_EQ(0, TabBar->CloseState);
}

// Once pressed, the close button keeps its claim on the click: a release over another tab or the
// new-tab button still closes tab 2, and does not select or open anything. Releasing over either
// outer margin is the way to cancel.
TEST_F(TabBarTest, CloseButtonActsOnReleaseWhileItStaysPressed) {
    struct Row {
        const char* label;
        int releaseX; // the pointer moves there with the button held, then releases
        Log expected;
    } rows[] = {
        {"release on the button", 490, {"close 2"}},
        {"release over another tab", 100, {"close 2"}},
        {"release over the new-tab button", 830, {"close 2"}},
        {"release over the left margin", 3, {}},
        {"release over the right margin", 850, {}},
    };
    for (const Row& row : rows) {
        Open(5, 2);
        Move(490);
        ASSERT_EQ(TabItemClose, TabBar->HotIndex) << row.label;
        Press(490);
        // CloseState 2 is the pressed look; 1 is hot and 0 is normal.
        EXPECT_EQ(2, TabBar->CloseState) << row.label;
        EXPECT_TRUE(tabs.Log.empty()) << row.label << ": nothing on the press";
        Move(row.releaseX);
        Release(row.releaseX);
        EXPECT_EQ(row.expected, tabs.Log) << row.label;
        // The state has to fall back to 0 in the cancelled rows too, or the button would stay
        // drawn as pressed.
        EXPECT_EQ(0, TabBar->CloseState) << row.label;
    }
}

// Selection happens on the press. The log must hold exactly one entry after the whole click, so
// the release may neither select again nor close the tab.
TEST_F(TabBarTest, PressOnATabSelectsItAndItsReleaseClosesNothing) {
    Open(5, 2);
    Click(100);
    EXPECT_EQ((Log{"select 0"}), tabs.Log);
    EXPECT_EQ(0, tabs.Active);
    EXPECT_EQ(0, TabBar->DragStartX) << "the release ends any drag";
    EXPECT_EQ(-1, TabBar->HotIndex);
    EXPECT_EQ(-1, TabBar->PressedIndex);
}

// The new tab goes in at index 5, the old count, and becomes active. Unlike the close button, this
// one does nothing if the pointer has moved to a tab by the time of the release.
TEST_F(TabBarTest, NewTabButtonOpensABlankTabAtTheEnd) {
    Open(5, 2);
    Click(830);
    EXPECT_EQ((Log{"open 5 about:blank"}), tabs.Log);
    EXPECT_EQ(6, tabs.TabCount());
    EXPECT_EQ(5, tabs.Active);

    // Moving off the button before the release cancels it.
    tabs.Reset(5, 2);
    Move(830);
    Press(830);
    Move(100);
    Release(100);
    EXPECT_TRUE(tabs.Log.empty());
}

TEST_F(TabBarTest, DoubleClicksOpenOnEmptySpaceAndCloseTabs) {
    struct Row {
        const char* label;
        int x;
        Log expected;
    } rows[] = {
        {"empty area after the new-tab button", 600, {"open 2 about:blank"}},
        {"left margin", 4, {"open 2 about:blank"}},
        {"right margin", 850, {"open 2 about:blank"}},
        {"a tab", 300, {"close 1"}},
        {"the new-tab button", 430, {}},
        {"the tab-list button", 15, {}},
    };
    for (const Row& row : rows) {
        Open(2, 0);
        // No move is sent first, so the item has to be found from the coordinates of the double
        // click itself. With two tabs of 200, x 300 is tab 1, 430 the new-tab button and 600 empty
        // bar.
        SendMouse(Bar(), WM_LBUTTONDBLCLK, row.x, Middle, MK_LBUTTON);
        EXPECT_EQ(row.expected, tabs.Log) << row.label;
    }
}

// Five tabs of 160 put x 700 in tab 4, which spans 664 to 824. Tab 0 is active throughout, so the
// test shows that an inactive tab is closed with no selection on the way.
TEST_F(TabBarTest, MiddleClickClosesATabWithoutSelectingIt) {
    Open(5, 0);
    Move(700);
    SendMouse(Bar(), WM_MBUTTONDOWN, 700, Middle, MK_MBUTTON);
    SendMouse(Bar(), WM_MBUTTONUP, 700, Middle);
    EXPECT_EQ((Log{"close 4"}), tabs.Log);
    EXPECT_EQ(0, tabs.Active);

    // Over the buttons and margins it does nothing.
    for (int x : {15, 3, 850}) {
        // The earlier close left an entry in the log, and each point needs an empty one to prove
        // that it added nothing.
        tabs.Log.clear();
        Move(x);
        SendMouse(Bar(), WM_MBUTTONUP, x, Middle);
        EXPECT_TRUE(tabs.Log.empty()) << "x " << x;
    }
}

// Both records are checked, because a right click could act on the tabs directly or send a command
// to the host.
TEST_F(TabBarTest, RightButtonDoesNothing) {
    Open(3, 0);
    Move(300);
    SendMouse(Bar(), WM_RBUTTONDOWN, 300, Middle, MK_RBUTTON);
    SendMouse(Bar(), WM_RBUTTONUP, 300, Middle);
    EXPECT_TRUE(tabs.Log.empty());
    EXPECT_TRUE(host.Commands.empty());
}

// The pointer stays within 5 pixels of the press at 100, in both directions. That much jitter in
// an ordinary click must not shift the tab, so DragOffset stays 0 and the log holds just the
// selection made by the press.
TEST_F(TabBarTest, SmallMovesAfterAPressNeverStartADrag) {
    Open(5, 0);
    Move(100);
    Press(100);
    for (int x : {101, 103, 105, 100, 95})
        Move(x);
    EXPECT_FALSE(TabBar->Dragging());
    EXPECT_EQ(0, TabBar->DragOffset);
    EXPECT_EQ((Log{"select 0"}), tabs.Log) << "no exchange";
    Release(95);
}

TEST_F(TabBarTest, MovesWithoutAPressNeverDrag) {
    Open(5, 0);
    for (int x : {100, 200, 300, 400})
        Move(x);
    EXPECT_FALSE(TabBar->Dragging());
    EXPECT_TRUE(tabs.Log.empty());
}

namespace {

// Chooses the second item of the tab-list menu from inside its modal loop, as the keyboard would.
VOID CALLBACK ChooseSecondItem(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and a second round would post stray keys after the menu
    // has closed.
    KillTimer(nullptr, timer);
    HWND target = BarContainer;
    PostMessageW(target, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(target, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
}

// Records the tab-list menu's items when it opens.
class TMenuReadingHost : public TRecordingHost {
public:
    // Text and command ID of each item, in menu order.
    std::vector<std::pair<std::wstring, UINT>> Items;
    void PrepareSubmenu(HMENU menu) override {
        // The base class runs first, so its own handling of the menu is kept and the loop below
        // sees the menu as it leaves it.
        TRecordingHost::PrepareSubmenu(menu);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
            Items.emplace_back(text, GetMenuItemID(menu, i));
        }
    }
};

} // namespace

TEST(TabBarMenuTest, TabListButtonListsTheTabsAndTheChoiceReachesTheDispatcher) {
    TFakeTabs tabs;
    TMenuReadingHost host;
    tabs.Reset(3, 0);
    tabs.Titles = {L"首页", L"新闻", L"空白页"};
    TBarsWindow window(TTabBarFixture::BarWidth, 600, nullptr, tabs, host);
    SendMouse(TabBar->Handle, WM_MOUSEMOVE, 15, Middle);
    ASSERT_EQ(TabItemList, TabBar->HotIndex);
    // The timer has to be set before the press, because the press does not return until the menu
    // is dismissed. The menu's loop dispatches the timer message, which is how the callback gets
    // to run inside it.
    SetTimer(nullptr, 0, 200, ChooseSecondItem);
    SendMouse(TabBar->Handle, WM_LBUTTONDOWN, 15, Middle, MK_LBUTTON);
    // The menu was tracked and is gone; the command arrives through the container.
    PumpMessagesFor(50);
    ASSERT_EQ(3u, host.Items.size());
    EXPECT_EQ(L"首页", host.Items[0].first);
    EXPECT_EQ(10000u, host.Items[0].second);
    EXPECT_EQ(L"新闻", host.Items[1].first);
    EXPECT_EQ(10001u, host.Items[1].second);
    EXPECT_EQ(10002u, host.Items[2].second);
    // Command IDs are 10000 plus the tab index, so the second item, tab 1, arrives as 10001.
    EXPECT_EQ(std::vector<WORD>{10001}, host.Commands);
    EXPECT_TRUE(tabs.Log.empty()) << "the dispatcher selects, not the tab bar";
    SendMouse(TabBar->Handle, WM_LBUTTONUP, 15, Middle);
}

// Painting, read back from pixels of the bar drawn into a bitmap of its own.
class TabBarPaintTest : public TabBarTest {
protected:
    // The bitmap is first filled with magenta, so pixels the bar leaves unpainted can be
    // recognised afterwards.
    void PaintInto(TSkinCanvas& canvas) {
        canvas.Fill(RGB(255, 0, 255));
        RECT client = {0, 0, BarWidth, 30};
        TabBar->Paint(canvas.Dc(), client);
    }
    // Paints, applies the change, paints again and returns the box around the pixels that differ,
    // which is empty if the change had no visible effect. The change is not undone: callers build
    // on it or reset it themselves.
    RECT Difference(const std::function<void()>& change) {
        TSkinCanvas before(BarWidth, 30), after(BarWidth, 30);
        PaintInto(before);
        change();
        PaintInto(after);
        return DifferingPixels(after, before);
    }
};

namespace {

// A solid black 16 x 16 icon.
HICON BlackIcon() {
    BYTE andMask[16 * 16 / 8] = {};
    BYTE xorMask[16 * 16 / 8] = {};
    return CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 1, andMask, xorMask);
}

} // namespace

TEST_F(TabBarPaintTest, TitleStartsSevenPixelsInAndSeventeenMoreAfterAnIcon) {
    // Two tabs of 200: the inactive second one spans 224 .. 424.
    Open(2, 0);
    // The title starts out empty so that the difference contains the new text alone. The same is
    // done again before the icon is measured.
    tabs.Titles[1] = L"";
    RECT title = Difference([&] { tabs.Titles[1] = L"WWWW"; });
    ASSERT_FALSE(IsRectEmpty(&title));
    EXPECT_GE(title.left, 224 + 7);
    // The 2 pixels of slack allow for the blank space a font may leave before the first letter's
    // ink.
    EXPECT_LE(title.left, 224 + 7 + 2);
    EXPECT_LT(title.right, 424);

    HICON icon = BlackIcon();
    tabs.Titles[1] = L"";
    RECT iconBox = Difference([&] { tabs.Icons[1] = icon; });
    // At the title's place less 2, and (30 - 16) / 2 below the inactive tab's text top of 2.
    EXPECT_EQ(224 + 7 - 2, iconBox.left);
    EXPECT_EQ(224 + 7 - 2 + 16, iconBox.right);
    EXPECT_EQ(2 + 7, iconBox.top);
    EXPECT_EQ(2 + 7 + 16, iconBox.bottom);

    RECT titleAfterIcon = Difference([&] { tabs.Titles[1] = L"WWWW"; });
    EXPECT_GE(titleAfterIcon.left, 224 + 7 + 17);
    EXPECT_LE(titleAfterIcon.left, 224 + 7 + 17 + 2);
    // The tab lets go of the icon before it is destroyed, so no later paint can use a dead handle.
    tabs.Icons[1] = nullptr;
    DestroyIcon(icon);
}

TEST_F(TabBarPaintTest, CloseButtonCellFollowsItsState) {
    Open(5, 2);
    TSkinCanvas canvas(BarWidth, 30);
    PaintInto(canvas);
    EXPECT_EQ(484, TabBar->CloseX()) << "20 pixels left of the active tab's right edge";
    for (int state : {1, 2}) {
        // Each state is compared with the normal look. Without the reset, state 2 would be
        // measured against state 1, left over from the round before.
        TabBar->CloseState = 0;
        RECT changed = Difference([&] { TabBar->CloseState = state; });
        ASSERT_FALSE(IsRectEmpty(&changed)) << "state " << state;
        EXPECT_GE(changed.left, 484) << "state " << state;
        EXPECT_LE(changed.right, 484 + 17) << "state " << state;
        EXPECT_GE(changed.top, 7) << "state " << state;
        EXPECT_LE(changed.bottom, 7 + 16) << "state " << state;
    }
}

// HotIndex is set directly, with no mouse message, so the pictures differ by the highlight alone.
// Starting every row from -1 keeps the previous row's highlight out of the measured box.
TEST_F(TabBarPaintTest, HotTabAndButtonsChangeOnlyTheirOwnPlace) {
    Open(5, 2);
    struct Row {
        const char* label;
        int hot;
        int left, right; // the drawn span, one pixel wider on each side
    } rows[] = {
        {"a tab", 1, 184 - 1, 344 + 1},
        {"the tab-list button", TabItemList, 8 - 1, 24 + 1},
        {"the new-tab button", TabItemNewTab, 824 - 1, 846 + 1},
    };
    for (const Row& row : rows) {
        TabBar->HotIndex = -1;
        RECT changed = Difference([&] { TabBar->HotIndex = row.hot; });
        ASSERT_FALSE(IsRectEmpty(&changed)) << row.label;
        EXPECT_GE(changed.left, row.left) << row.label;
        EXPECT_LE(changed.right, row.right) << row.label;
    }
}

TEST_F(TabBarPaintTest, ActiveTabIsDrawnOverItsNeighboursAtTheDragOffset) {
    Open(5, 2);
    RECT changed = Difference([&] { TabBar->DragOffset = 40; });
    ASSERT_FALSE(IsRectEmpty(&changed));
    // The active tab moves from 344 .. 504 to 384 .. 544 and covers part of tab 3.
    EXPECT_GE(changed.left, 344 - 1);
    EXPECT_LE(changed.right, 544 + 1);
    // Reaching past 505 proves that the dragged tab is drawn on top of tab 3; drawn beneath it,
    // the change would end at the old edge.
    EXPECT_GT(changed.right, 504 + 1);
    EXPECT_EQ(504 + 40 - 20, TabBar->CloseX());
    TabBar->DragOffset = 0;
}

// The rows build on each other: the bar is opened once, and each change starts from the picture
// the row before left behind. Reordering or removing a row changes what the later ones test.
TEST_F(TabBarPaintTest, RepaintingWhatChangedGivesTheSamePictureAsPaintingAfresh) {
    HICON icon = BlackIcon();
    struct Row {
        const char* label;
        std::function<void()> change;
    } rows[] = {
        {"a tab becomes hot", [&] { TabBar->HotIndex = 1; }},
        {"the pointer moves to another tab", [&] { TabBar->HotIndex = 4; }},
        {"the new-tab button becomes hot", [&] { TabBar->HotIndex = TabItemNewTab; }},
        {"the close button becomes hot", [&] { TabBar->CloseState = 1; }},
        {"the close button is pressed", [&] { TabBar->CloseState = 2; }},
        {"an inactive tab gets a long title", [&] { tabs.Titles[3] = L"一个很长很长的网页标题 WWWWWWWWWWWWWWWW"; }},
        {"the active tab gets a title", [&] { tabs.Titles[2] = L"新闻首页"; }},
        {"a tab gets a site icon", [&] { tabs.Icons[4] = icon; }},
        {"the active tab is dragged", [&] { TabBar->DragOffset = 37; }},
        {"the drag goes the other way", [&] { TabBar->DragOffset = -61; }},
        {"the tab under the pointer slides aside", [&] {
             TabBar->HotIndex = 3;
             TabBar->SlideOffset = -48;
         }},
        {"the slide ends", [&] {
             TabBar->SlideOffset = 0;
             TabBar->DragOffset = 0;
         }},
        {"a tab is opened", [&] { tabs.OpenTabAt(2, L"about:blank"); }},
        {"tabs become narrow", [&] {
             // Sixty more tabs make 66, and 800 / 66 leaves 12 pixels for each. That is narrower
             // than a 16-pixel icon, which a later row relies on.
             for (int i = 0; i < 60; ++i)
                 tabs.OpenTabAt(tabs.TabCount(), L"第" + std::to_wstring(i) + L"页");
         }},
        {"a narrow tab gets a site icon wider than itself", [&] { tabs.Icons[30] = icon; }},
        {"the hot tab moves among narrow tabs", [&] { TabBar->HotIndex = 31; }},
        {"the active tab is closed", [&] { tabs.CloseTabAt(tabs.Active); }},
        {"back to three tabs", [&] {
             while (tabs.TabCount() > 3)
                 tabs.CloseTabAt(tabs.TabCount() - 1);
         }},
        {"no active tab", [&] { tabs.Active = -1; }},
    };
    Open(5, 2);
    for (const Row& row : rows) {
        row.change();
        TSkinCanvas kept(BarWidth, 30), fresh(BarWidth, 30);
        PaintInto(kept);
        // A new canvas for every row has no earlier picture to reuse, so it has to draw the whole
        // scene. It gets the same scene and close-button width as the bar, so a difference means
        // that the bar kept something outdated.
        TTabBarCanvas freshCanvas;
        freshCanvas.Paint(fresh.Dc(), BarWidth, 30, TabBar->Scene(), TabBar->CloseWidth);
        RECT differing = DifferingPixels(kept, fresh);
        EXPECT_TRUE(IsRectEmpty(&differing)) << row.label << ": differs from " << differing.left << " to "
                                             << differing.right;
    }
    DestroyIcon(icon);
}

// Three tabs with none active must look exactly like a bar whose tabs have been removed.
TEST_F(TabBarPaintTest, WithoutAnActiveTabOnlyTheListButtonIsDrawn) {
    Open(3, -1);
    TSkinCanvas withTabs(BarWidth, 30), empty(BarWidth, 30);
    PaintInto(withTabs);
    tabs.Titles.clear();
    tabs.Icons.clear();
    PaintInto(empty);
    RECT changed = DifferingPixels(withTabs, empty);
    EXPECT_TRUE(IsRectEmpty(&changed));
    // The background covers the bar: nothing of the clear colour is left.
    EXPECT_NE(RGB(255, 0, 255), withTabs.Pixel(400, 15));
    // The last pixel of the 854 x 30 bar, to show that the background reaches the far corner.
    EXPECT_NE(RGB(255, 0, 255), withTabs.Pixel(853, 29));
}

TEST_F(TabBarPaintTest, HiddenBarDrawsNothing) {
    Open(3, 0);
    TabBar->Visible = false;
    TSkinCanvas canvas(BarWidth, 30);
    PaintInto(canvas);
    // This point lies inside tab 1, which spans 224 to 424, so a visible bar would have painted
    // over the magenta.
    EXPECT_EQ(RGB(255, 0, 255), canvas.Pixel(400, 15));
    TabBar->Visible = true;
}
