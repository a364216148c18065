// The bar framework: the [Show] Bars reading rule, creation from the settings file, the layout with
// bars shown and hidden, ShowBar, the pane switcher, hover hand-over between bars, the container's
// commands and the context menu.
#include "BarsTestSupport.h"

#include "chrome/PaneStrip.h"
#include "chrome/Skin.h"
#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace {

std::string FlagsText(const TBarFlags& flags) {
    return EncodeBarFlags(flags);
}

// True when all bits of style are set. For WS_VISIBLE this reads the window's own bit, which
// matters because TBarsWindow creates its main window hidden by default, and IsWindowVisible would
// then be false for the bars inside it.
bool HasStyle(HWND window, DWORD style) {
    return (GetWindowLongW(window, GWL_STYLE) & style) == style;
}

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

} // namespace

// The expected values follow from copying the stored characters and their terminator over a buffer
// whose third position is preset to F. An empty value or a single character leaves that F in
// place. With TT the terminator itself lands on the third position, and as only a capital F hides,
// the favorites bar shows.
TEST(BarFlagsTest, DecodesTheStoredValueOverAPresetBuffer) {
    struct Row {
        const char* label;
        std::string value;
        const char* expected; // menu, buttons, favorites, search, status, panes
    } rows[] = {
        {"empty value hides only the favorites bar", "", "TTFTTT"},
        {"one character still hides the favorites bar", "T", "TTFTTT"},
        {"one F hides the menu bar and the favorites bar", "F", "FTFTTT"},
        {"two characters end on the third position", "TT", "TTTTTT"},
        {"three characters decide by the third", "TTF", "TTFTTT"},
        {"only F hides, any other character shows", "xy?abc", "TTTTTT"},
        {"every flag in its position", "FTFTFT", "FTFTFT"},
        {"lower-case f is not F", "ffffff", "TTTTTT"},
        {"characters after the sixth are ignored", "TTTTTTFFFF", "TTTTTT"},
        {"a value longer than the buffer", std::string(40, 'F'), "FFFFFF"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, FlagsText(DecodeBarFlags(row.value))) << row.label;
}

TEST(BarFlagsTest, WritesSixFlagsThatReadBackTheSame) {
    for (const char* value : {"TTTTTT", "FFFFFF", "FTTFTF", "TFFTFT"})
        EXPECT_EQ(value, EncodeBarFlags(DecodeBarFlags(value))) << value;
}

// The tab list and the host are passed to CreateBars by reference. As fixture members they outlive
// the window a test makes as a local. One active tab exists before the bars are created.
class BarsTest : public ::testing::Test {
protected:
    TFakeTabs tabs;
    TRecordingHost host;
    void SetUp() override { tabs.Reset(1, 0); }
};

TEST_F(BarsTest, CreationShowsTheBarsTheHostStored) {
    struct Row {
        const char* label;
        const char* stored; // nullptr: nothing stored
        const char* expected;
    } rows[] = {
        {"no key", nullptr, "TTFTTT"},          {"empty value", "", "TTFTTT"}, {"two characters", "TT", "TTTTTT"},
        {"everything off", "FFFFFF", "FFFFFF"}, {"mixed", "TFTFTF", "TFTFTF"},
    };
    for (const Row& row : rows) {
        // The window is local to the loop body: its destructor removes one row's bars before the
        // next row creates its own in the same globals. A null stored value reaches the host as an
        // empty string, so the first two rows must agree.
        TBarsWindow window(854, 600, row.stored, tabs, host);
        EXPECT_EQ(row.expected, FlagsText(CurrentBarFlags())) << row.label;
        // The button bar and the tab bar are part of the layout whatever the key says.
        EXPECT_TRUE(ButtonBar->Visible) << row.label;
        EXPECT_TRUE(TabBar->Visible) << row.label;
    }
}

// Creation runs twice on one main window, first with the default host, then with engine 2 stored
// and a button bar that waits for completion. The first set has to be destroyed before the second
// is created; the window's destructor removes the second.
TEST_F(BarsTest, CreationReadsTheSearchEngineAndTellsTheBarsOnceEverythingExists) {
    // A bar content that looks for the address edit when it hears that the bars are complete.
    struct TCompletionBar : TToolBar {
        HWND addressEdit = nullptr;
        // AddressEdit is read during the call, so a notification sent before the edit exists would
        // leave null here.
        void Created() override { addressEdit = AddressEdit; }
    };
    TBarsWindow window(854, 600, nullptr, tabs, host);
    EXPECT_EQ(0, SearchEngineIndex) << "nothing stored";
    host.StoredEngine = 2;
    DestroyBars();
    TBarContents contents;
    contents.ButtonBar = std::make_unique<TCompletionBar>();
    CreateBars(window.Handle(), host, tabs, std::move(contents));
    EXPECT_EQ(2, SearchEngineIndex);
    EXPECT_NE(nullptr, static_cast<TCompletionBar*>(ButtonBar)->addressEdit);
    EXPECT_EQ(AddressEdit, static_cast<TCompletionBar*>(ButtonBar)->addressEdit);
}

// Where each bar sits and how tall it is shows in the layout test below.
TEST_F(BarsTest, CreatesTheWindowsUnderTheirParents) {
    TBarsWindow window(854, 600, "TTTTTT", tabs, host);
    EXPECT_EQ(BarContainer, GetParent(MenuBar->Handle));
    EXPECT_EQ(BarContainer, GetParent(ButtonBar->Handle));
    EXPECT_EQ(BarContainer, GetParent(FavoritesBar->Handle));
    EXPECT_EQ(window.Handle(), GetParent(PaneBar->Handle));
    EXPECT_EQ(window.Handle(), GetParent(TabBar->Handle));
    EXPECT_EQ(ButtonBar->Handle, GetParent(AddressEdit));
    EXPECT_EQ(ButtonBar->Handle, GetParent(SearchEdit));
    EXPECT_EQ(1, GetDlgCtrlID(AddressEdit));
    EXPECT_EQ(0, GetDlgCtrlID(SearchEdit));
    EXPECT_EQ(reinterpret_cast<LRESULT>(SkinFont), SendMessageW(AddressEdit, WM_GETFONT, 0, 0));

    wchar_t className[64] = {};
    GetClassNameW(TabBar->Handle, className, 64);
    EXPECT_STREQ(L"toolbar_ostrivo", className);
    EXPECT_EQ(-1, TabBar->HotIndex);
    EXPECT_EQ(-1, TabBar->PressedIndex);
}

// The heights add up from the top: 21 for the menu bar, 32 for the buttons, 23 for favorites, 30
// for the tab bar. In the first row the tab bar therefore starts at 21 + 32 = 53 and the page at
// 83. The pane switcher takes 25 from the left, and in the second row the sidebar takes 100 more,
// so the page starts at x 125. With the status bar shown the switcher ends at 579 and the page at
// 578.
TEST_F(BarsTest, LayoutStacksTheShownBarsAndLeavesThePageArea) {
    struct Row {
        const char* label;
        const char* stored;
        int sidebar;
        RECT menu, buttons, favorites, panes, tabBar, page; // {0,0,0,0}: hidden
    } rows[] = {
        {"defaults",
         nullptr,
         0,
         {0, 0, 854, 21},
         {0, 21, 854, 53},
         {0, 0, 0, 0},
         {0, 53, 25, 579},
         {25, 53, 854, 83},
         {25, 83, 854, 578}},
        {"everything shown, a sidebar of 100",
         "TTTTTT",
         100,
         {0, 0, 854, 21},
         {0, 21, 854, 53},
         {0, 53, 854, 76},
         {0, 76, 25, 579},
         {125, 76, 854, 106},
         {125, 106, 854, 578}},
        {"no menu bar, status bar or pane switcher",
         "FTTTFF",
         0,
         {0, 0, 0, 0},
         {0, 0, 854, 32},
         {0, 32, 854, 55},
         {0, 0, 0, 0},
         {0, 55, 854, 85},
         {0, 85, 854, 600}},
    };
    for (const Row& row : rows) {
        // Set before the window is created, because the constructor already runs the layout that
        // asks PlaceSidebar.
        host.SidebarWidth = row.sidebar;
        TBarsWindow window(854, 600, row.stored, tabs, host);
        struct Expected {
            const char* bar;
            TToolBar* object;
            RECT rect;
        } bars[] = {{"menu", MenuBar, row.menu},
                    {"buttons", ButtonBar, row.buttons},
                    {"favorites", FavoritesBar, row.favorites},
                    {"panes", PaneBar, row.panes},
                    {"tabs", TabBar, row.tabBar}};
        for (const Expected& bar : bars) {
            // A shown bar has a right edge above 0, so that edge doubles as the expected
            // visibility.
            bool shown = bar.rect.right != 0;
            EXPECT_EQ(shown, HasStyle(bar.object->Handle, WS_VISIBLE)) << row.label << ", " << bar.bar;
            if (!shown) continue;
            RECT actual = BarRectInParent(bar.object->Handle);
            // The table uses main window coordinates, while the container's bars report theirs
            // relative to the container.
            if (GetParent(bar.object->Handle) == BarContainer)
                MapWindowPoints(BarContainer, window.Handle(), reinterpret_cast<POINT*>(&actual), 2);
            EXPECT_TRUE(EqualRect(&bar.rect, &actual)) << row.label << ", " << bar.bar << ": " << actual.left << ","
                                                       << actual.top << "," << actual.right << "," << actual.bottom;
        }
        // The layout cuts the bars and the sidebar out of the rectangle it is given, so what
        // remains there must equal the rectangle handed to the host.
        RECT page = window.ContentArea();
        EXPECT_TRUE(EqualRect(&row.page, &page)) << row.label;
        EXPECT_TRUE(EqualRect(&row.page, &host.TabHostBounds)) << row.label;
        RECT container = BarRectInParent(BarContainer);
        EXPECT_EQ(row.tabBar.top, container.bottom) << row.label;
    }
}

// Nothing here calls Layout on the window, so the moved rectangles come from ShowBar itself.
// ContentArea keeps its old value meanwhile, and the checks use the bounds last handed to the host
// instead.
TEST_F(BarsTest, ShowBarRelaysOutOnlyWhenTheVisibilityChanges) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    int placements = host.TabHostPlacements;

    ShowBar(*MenuBar, true);
    EXPECT_EQ(placements, host.TabHostPlacements) << "already shown";

    ShowBar(*MenuBar, false);
    EXPECT_FALSE(HasStyle(MenuBar->Handle, WS_VISIBLE));
    EXPECT_EQ(0, BarRectInParent(ButtonBar->Handle).top);
    EXPECT_EQ(32 + 30, host.TabHostBounds.top);

    ShowBar(*FavoritesBar, true);
    EXPECT_TRUE(HasStyle(FavoritesBar->Handle, WS_VISIBLE));
    EXPECT_EQ(32, BarRectInParent(FavoritesBar->Handle).top);
    EXPECT_EQ(32 + 23 + 30, host.TabHostBounds.top);

    ShowBar(*TabBar, false);
    EXPECT_FALSE(HasStyle(TabBar->Handle, WS_VISIBLE));
    EXPECT_EQ(32 + 23, host.TabHostBounds.top);

    ShowBar(*PaneBar, false);
    EXPECT_EQ(0, host.TabHostBounds.left);
    // The first F is the menu bar and the last the pane switcher. The hidden tab bar leaves no
    // trace, as the six flags have no place for it.
    EXPECT_EQ("FTTTTF", FlagsText(CurrentBarFlags()));
}

// The same move is sent twice with only ChromeReady changed, so it is the flag that makes the bar
// ignore the first one.
TEST_F(BarsTest, MessagesBeforeTheChromeIsReadyGetDefaultProcessing) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    ChromeReady = false;
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(-1, PaneBar->HotIndex);
    EXPECT_EQ(nullptr, HotBar);
    ChromeReady = true;
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(0, PaneBar->HotIndex);
}

// Each button answers over 25 pixels with both edges: 2 to 27, 27 to 52 and 52 to 77. A shared
// edge goes to the upper button, so y 27 gives item 0 and y 52 gives item 1.
TEST_F(BarsTest, PaneSwitcherHitsByYWithBothEndsIncluded) {
    struct Row {
        int y;
        int item;
    } rows[] = {{1, -1}, {2, 0}, {27, 0}, {28, 1}, {52, 1}, {53, 2}, {77, 2}, {78, -1}, {300, -1}};
    TBarsWindow window(854, 600, nullptr, tabs, host);
    for (const Row& row : rows) {
        // The x does not matter: the strip tests y only.
        SendMouse(PaneBar->Handle, WM_MOUSEMOVE, row.y % 20, row.y);
        EXPECT_EQ(row.item, PaneBar->HotIndex) << "y " << row.y;
    }
}

// The press only records PressedIndex; the release opens the pane if the pointer is still over
// that button. At y 40 that is item 1, while y 200 lies below the three buttons. ShownPanes is not
// cleared in between, so its single 1 at the end is the first click's.
TEST_F(BarsTest, PaneSwitcherClickOpensThePaneOnRelease) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 40);
    SendMouse(PaneBar->Handle, WM_LBUTTONDOWN, 12, 40, MK_LBUTTON);
    EXPECT_EQ(1, PaneBar->PressedIndex);
    EXPECT_TRUE(host.ShownPanes.empty()) << "nothing happens on the press";
    SendMouse(PaneBar->Handle, WM_LBUTTONUP, 12, 40);
    EXPECT_EQ(std::vector<int>{1}, host.ShownPanes);
    EXPECT_EQ(-1, PaneBar->PressedIndex);

    // A press that moved off the button before the release opens nothing.
    SendMouse(PaneBar->Handle, WM_LBUTTONDOWN, 12, 40, MK_LBUTTON);
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 200);
    SendMouse(PaneBar->Handle, WM_LBUTTONUP, 12, 200);
    EXPECT_EQ(std::vector<int>{1}, host.ShownPanes);
}

TEST_F(BarsTest, APaneThatCannotBeShownHasADeadButton) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    // Set after the bars exist, so the host has to be asked during the hover and not once at
    // creation.
    host.UnavailablePane = 0;
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
    EXPECT_EQ(-1, PaneBar->HotIndex) << "no highlight, no tip";
    SendMouse(PaneBar->Handle, WM_LBUTTONDOWN, 12, 10, MK_LBUTTON);
    SendMouse(PaneBar->Handle, WM_LBUTTONUP, 12, 10);
    EXPECT_TRUE(host.ShownPanes.empty());
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 40);
    EXPECT_EQ(1, PaneBar->HotIndex) << "the other panes' buttons work";
}

// The tooltip's text is read instead of its visibility, because a timer shows the window later. A
// request that was not made leaves the previous text, which is how the second step is recognised.
// The y values 10, 60 and 40 are items 0, 2 and 1.
TEST_F(BarsTest, HoverOnTheSelectedPaneRevealsTheSidebarInsteadOfATooltip) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    host.Pane = 2;
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
    EXPECT_EQ(L"收藏夹", WindowText(TooltipWindow()));
    EXPECT_EQ(0, host.Reveals);

    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 60);
    EXPECT_EQ(1, host.Reveals);
    EXPECT_EQ(L"收藏夹", WindowText(TooltipWindow())) << "no tooltip asked for";

    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 40);
    EXPECT_EQ(L"历史记录", WindowText(TooltipWindow()));
    EXPECT_EQ(1, host.Reveals);
}

// A closed sidebar and a miss are both -1. A plain comparison of the two would take leaving the
// buttons for hovering the selected pane and reveal the sidebar, so a miss has to be ruled out
// first.
TEST_F(BarsTest, LeavingThePaneSwitcherWithTheSidebarClosedOnlyDropsTheTooltip) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    host.Pane = -1;
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 200);
    EXPECT_EQ(-1, PaneBar->HotIndex);
    EXPECT_EQ(0, host.Reveals) << "no pane under the pointer is not the closed sidebar's pane";
    EXPECT_EQ(L"", WindowText(TooltipWindow()));
}

TEST_F(BarsTest, PaneSwitcherPaintsTheSelectedPaneAsPressed) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    RECT client;
    GetClientRect(PaneBar->Handle, &client);
    // Sets the state directly and calls Paint without a message, so the hover rules cannot change
    // the wanted combination. Item 1 is hot in all three pictures, which leaves selection and
    // press as the differences.
    auto paint = [&](int selected, int hot, int pressed, TSkinCanvas& canvas) {
        host.Pane = selected;
        PaneBar->HotIndex = hot;
        PaneBar->PressedIndex = pressed;
        PaneBar->Paint(canvas.Dc(), client);
    };
    TSkinCanvas plain(client.right, client.bottom), selected(client.right, client.bottom),
        pressed(client.right, client.bottom);
    paint(-1, 1, -1, plain);
    paint(1, 1, -1, selected);
    paint(-1, 1, 1, pressed);

    RECT same = DifferingPixels(selected, pressed);
    EXPECT_TRUE(IsRectEmpty(&same)) << "selected and hot looks like pressed and hot";
    RECT changed = DifferingPixels(selected, plain);
    // The two pictures would also be equal if neither state were drawn; a difference from the
    // plain one rules that out.
    ASSERT_FALSE(IsRectEmpty(&changed));
    // Only the second cell, which is painted from y 2 + 26.
    EXPECT_GE(changed.top, 28);
    // The bottom edge is exclusive, so 53 allows rows 28 to 52, the 25 rows of the cell.
    EXPECT_LE(changed.bottom, 28 + 25);
}

// HotBar names the bar that has the highlight. The move over the second bar has to clear the first
// bar's HotIndex itself, since no leave message is sent here and no timer gets to run.
TEST_F(BarsTest, MovingToAnotherBarClearsTheFirstHighlightAtOnce) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
    ASSERT_EQ(PaneBar, HotBar);
    ASSERT_EQ(0, PaneBar->HotIndex);

    SendMouse(TabBar->Handle, WM_MOUSEMOVE, 15, 15);
    EXPECT_EQ(-1, PaneBar->HotIndex);
    EXPECT_EQ(static_cast<TToolBar*>(TabBar), HotBar);
    EXPECT_EQ(TabItemList, TabBar->HotIndex);
    EXPECT_EQ(L"标签列表", WindowText(TooltipWindow()));
}

// The strip's own hit test looks at y alone, so y 10 would give item 0 at any x. A check against
// the client rectangle has to come before it to make x 30, past the strip's width of 25, and x -1
// count as no item.
TEST_F(BarsTest, PointOutsideTheClientAreaIsNoItem) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
    ASSERT_EQ(0, PaneBar->HotIndex);
    // Mouse messages outside the client area reach a bar that has the capture, or from the hover timer.
    TrackHover(PaneBar, POINT{30, 10});
    EXPECT_EQ(-1, PaneBar->HotIndex);
    TrackHover(PaneBar, POINT{-1, 10});
    EXPECT_EQ(-1, PaneBar->HotIndex);
}

TEST_F(BarsTest, PressingAButtonOnABarKeepsNoTooltipVisible) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        // After the first round the pointer still stands on item 1. Going to item 0 first makes
        // the next move a change of item, so a tip is requested again.
        SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 10);
        SendMouse(PaneBar->Handle, WM_MOUSEMOVE, 12, 40);
        // Make the tooltip visible as its show timer would.
        ShowWindow(TooltipWindow(), SW_SHOWNA);
        SendMouse(PaneBar->Handle, press, 12, 40);
        EXPECT_FALSE(IsWindowVisible(TooltipWindow())) << "message " << press;
        // For these three buttons the release message is the press message plus one, for example
        // WM_RBUTTONDOWN 0x0204 and WM_RBUTTONUP 0x0205.
        SendMouse(PaneBar->Handle, press + 1, 12, 40);
    }
}

TEST_F(BarsTest, ContainerHandsCommandsAndOpeningMenusToTheProgram) {
    TBarsWindow window(854, 600, nullptr, tabs, host);
    SendMessageW(BarContainer, WM_COMMAND, MAKEWPARAM(10003, 0), 0);
    // The high word is 0 for a menu choice and 1 for an accelerator; both count as commands, and
    // the low word alone is passed on.
    SendMessageW(BarContainer, WM_COMMAND, MAKEWPARAM(405, 1), 0);
    EXPECT_EQ((std::vector<WORD>{10003, 405}), host.Commands);

    HMENU menu = CreatePopupMenu();
    SendMessageW(BarContainer, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(std::vector<HMENU>{menu}, host.PreparedMenus);
    DestroyMenu(menu);

    // A bar's own WM_COMMAND (an edit's notification) is not a command.
    SendMessageW(ButtonBar->Handle, WM_COMMAND, MAKEWPARAM(1, EN_CHANGE), reinterpret_cast<LPARAM>(AddressEdit));
    EXPECT_EQ(2u, host.Commands.size());
}

namespace {

// A bar whose items keep the right button for menus of their own, as the button bar's do.
class TItemMenuBar : public TToolBar {
public:
    int HitTest(int x, int y) override { return x < 50 ? 0 : -1; }
    // While an item is hot, this makes the bar answer the context menu message with -1 and keep
    // the highlight.
    bool KeepsRightClickOnItems() const override { return true; }
};

// A bar with one item that leaves the right button to the toolbars menu.
class TOneItemBar : public TToolBar {
public:
    int HitTest(int x, int y) override { return x < 50 ? 0 : -1; }
};

} // namespace

namespace {

// A bar content that records what the framework hands it: one item at x below 50.
class TRecordingBar : public TToolBar {
public:
    std::vector<std::string> Calls;
    int HitTest(int x, int y) override { return x < 50 ? 0 : -1; }
    void ItemPressed(int item) override { Calls.push_back("pressed " + std::to_string(item)); }
    void PressOutsideItems(int x, int y) override { Calls.push_back("outside " + std::to_string(x)); }
    void Resized() override { Calls.push_back("resized"); }
    // Returning true marks the message as handled. The 7 serves only as a recognisable value that
    // SendMessageW has to give back.
    bool Command(WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        Calls.push_back("command " + std::to_string(HIWORD(wParam)));
        result = 7;
        return true;
    }
};

} // namespace

TEST_F(BarsTest, GenericPressMakesTheHotItemPressedOrReportsAPressBesideTheItems) {
    TBarContents contents;
    contents.MenuBar = std::make_unique<TRecordingBar>();
    TBarsWindow window(854, 600, nullptr, tabs, host, std::move(contents));
    auto* bar = static_cast<TRecordingBar*>(MenuBar);
    bar->Calls.clear();

    SendMouse(bar->Handle, WM_MOUSEMOVE, 10, 10);
    // No release is sent in this test, so PressedIndex is still 0 at the second press. A press on
    // an item that is already pressed goes to PressOutsideItems, hence "outside 10" and not a
    // second "pressed 0".
    SendMouse(bar->Handle, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    EXPECT_EQ(0, bar->PressedIndex);
    // The same item again while it is still pressed (a menu bar title whose popup just closed).
    SendMouse(bar->Handle, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    // A press where there is no item, without a move first: the press itself tracks the hover.
    SendMouse(bar->Handle, WM_LBUTTONDOWN, 100, 10, MK_LBUTTON);
    EXPECT_EQ(-1, bar->HotIndex);
    EXPECT_EQ((std::vector<std::string>{"pressed 0", "outside 10", "outside 100"}), bar->Calls);

    bar->Calls.clear();
    // Only the width changes, from 854 to 600, which is enough for a size message and one Resized
    // call.
    SetWindowPos(bar->Handle, nullptr, 0, 0, 600, 21, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(1, SendMessageW(bar->Handle, WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(7, SendMessageW(bar->Handle, WM_COMMAND, MAKEWPARAM(1, EN_CHANGE), 0));
    EXPECT_EQ((std::vector<std::string>{"resized", "command " + std::to_string(EN_CHANGE)}), bar->Calls);
}

// The answer depends on the hot bar and its hot item, not on the point, which is the same in each
// message. The results tell the paths apart: 0 for default processing, -1 when the item keeps the
// right click, 1 when the bar has dealt with the message.
TEST_F(BarsTest, ContextMenuDependsOnTheHotBar) {
    TBarContents contents;
    contents.ButtonBar = std::make_unique<TItemMenuBar>();
    contents.MenuBar = std::make_unique<TOneItemBar>();
    TBarsWindow window(854, 600, nullptr, tabs, host, std::move(contents));
    LPARAM screenPoint = MAKELPARAM(10, 10);

    HotBar = nullptr;
    EXPECT_EQ(0, SendMessageW(MenuBar->Handle, WM_CONTEXTMENU, 0, screenPoint)) << "no hot bar: default processing";

    SendMouse(ButtonBar->Handle, WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(-1, SendMessageW(ButtonBar->Handle, WM_CONTEXTMENU, 0, screenPoint)) << "over an item of its own";
    EXPECT_EQ(0, ButtonBar->HotIndex);

    SendMouse(MenuBar->Handle, WM_MOUSEMOVE, 12, 10);
    ASSERT_EQ(0, MenuBar->HotIndex);
    // Without a main menu there is no toolbars menu to track, so this does not block.
    EXPECT_EQ(1, SendMessageW(MenuBar->Handle, WM_CONTEXTMENU, 0, screenPoint));
    EXPECT_EQ(-1, MenuBar->HotIndex) << "the menu replaces the highlight";

    SendMouse(TabBar->Handle, WM_MOUSEMOVE, 15, 15);
    EXPECT_EQ(1, SendMessageW(TabBar->Handle, WM_CONTEXTMENU, 0, screenPoint));
    EXPECT_EQ(TabItemList, TabBar->HotIndex) << "the tab bar has no context menu";
}

// SendMessageW and SetWindowPos return after the bar has handled the message. A count that is
// higher right away means the bar painted inside the handler and did not wait for WM_PAINT, which
// a bar in a hidden main window would not get.
TEST_F(BarsTest, RepaintRequestsDrawTheBarAtOnce) {
    // A bar with a painter that counts, standing in for the favorites bar's content.
    struct TCountingBar : TToolBar {
        int paints = 0;
        void Paint(HDC dc, const RECT& client) override {
            ++paints;
            TToolBar::Paint(dc, client);
        }
    };
    TBarContents contents;
    contents.FavoritesBar = std::make_unique<TCountingBar>();
    TBarsWindow window(854, 600, "TTT", tabs, host, std::move(contents));
    auto* bar = static_cast<TCountingBar*>(FavoritesBar);
    // Creation and the first layout may have painted already, so the later counts are relative to
    // this one.
    int before = bar->paints;
    SendMessageW(bar->Handle, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(before + 1, bar->paints);
    SetWindowPos(bar->Handle, nullptr, 0, 0, 500, 23, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(before + 2, bar->paints) << "a new size repaints";
    SendMessageW(BarContainer, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(before + 2, bar->paints) << "the container draws nothing";
}
