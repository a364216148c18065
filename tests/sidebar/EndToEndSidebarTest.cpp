// The sidebar as a user of quillfen.exe meets it: the pane switcher and the pane commands open it,
// the caption's close and pin buttons, the right edge dragged with the real pointer, auto-hide
// following the real pointer, and the [Side] settings read at start and written at exit, a broken
// Index and a huge Width included.
#include "tests/shell/RunningBrowser.h"

#include "base/CommandNumbers.h"
#include "sidebar/SidebarPanel.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

// The window sits at 0,0 and is 800 by 560, so the screen point (1000, 740) where the tests park
// the pointer lies outside it. There is no [Side] section here, so a test that uses this text
// alone starts from the program's own defaults.
const char ShowSettings[] = "[Show]\r\nMain.State=0\r\nMain.Left=0\r\nMain.Top=0\r\nMain.Width=800\r\nMain.Height=560\r\n"
                            "Bars=TTTTTT\r\n[General]\r\nStartup=0\r\nSingleInstance=0\r\n";
// Serves as the switcher's width, as the height of one pane button, and as the page's left edge
// while no panel takes room beside it.
constexpr int PaneStripWidth = 25;

// [Side] comes last, so the lines passed in land in that section whatever their number.
std::string WithSide(const std::string& side) {
    return std::string(ShowSettings) + "[Side]\r\n" + side;
}

// Looked up afresh at each call, so no handle is kept across a restart. FindWindowExW finds hidden
// windows too, which is why PanelShown asks for visibility separately.
HWND Panel(const TRunningBrowser& browser) {
    return FindWindowExW(browser.Window(), nullptr, L"panel_ostrivo", nullptr);
}

bool PanelShown(const TRunningBrowser& browser) {
    HWND panel = Panel(browser);
    return panel && IsWindowVisible(panel);
}

// The pane switcher: the main window's own bar child at its left edge, taller than wide.
HWND PaneStrip(const TRunningBrowser& browser) {
    // Several bars can share this window class, so the search goes on from the child found last
    // until the size test picks the switcher.
    for (HWND child = FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr); child;
         child = FindWindowExW(browser.Window(), child, L"toolbar_ostrivo", nullptr)) {
        RECT rect;
        GetClientRect(child, &rect);
        // A client rectangle starts at 0,0, so right and bottom are the width and the height.
        if (rect.right == PaneStripWidth && rect.bottom > rect.right) return child;
    }
    return nullptr;
}

// Which of the panel's trees are visible, by pane (a tree's control identifier is 100 + its pane).
std::vector<int> VisibleTrees(const TRunningBrowser& browser) {
    // The whole list is returned, not the first hit: comparing it with a list of one pane fails
    // both when a second tree still shows and when none does. A tree with identifier 102 gives
    // pane 2.
    std::vector<int> visible;
    for (HWND tree = FindWindowExW(Panel(browser), nullptr, L"SysTreeView32", nullptr); tree;
         tree = FindWindowExW(Panel(browser), tree, L"SysTreeView32", nullptr))
        if (IsWindowVisible(tree)) visible.push_back(GetDlgCtrlID(tree) - SidebarPaneTreeId);
    return visible;
}

// Takes the first window of the class without PaneStrip's size test; Command needs it just as the
// receiver of its message.
HWND BarContainer(const TRunningBrowser& browser) {
    return FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr);
}

// The message is sent, not posted, so it returns after the receiving window procedure has run. A
// zero high word and a zero lParam give it the form of a menu command.
void Command(const TRunningBrowser& browser, WORD command) {
    SendMessageW(BarContainer(browser), WM_COMMAND, command, 0);
    browser.Settle();
}

// The centre of pane `pane`'s button on the switcher.
void ClickPaneButton(const TRunningBrowser& browser, int pane) {
    // Pane 1 gives x = 12 and y = 2 + 25 + 12 = 39, pane 2 gives y = 64. The click is posted, so
    // callers have to wait for its effect.
    PostClick(PaneStrip(browser), PaneStripWidth / 2, 2 + pane * PaneStripWidth + PaneStripWidth / 2);
}

// Posted input is handled after the messages sent to the program: wait for what it does.
bool PageLeftBecomes(const TRunningBrowser& browser, int left) {
    // The page's edge shows whether the panel takes room: 25 when it is hidden or laid over the
    // page, 205 when a panel 180 wide stands beside it.
    return WaitUntil([&] { return browser.TabHostRect().left == left; }, 5000);
}

int PanelWidth(const TRunningBrowser& browser) {
    // Starts zeroed, so a missing panel reads as width 0 instead of garbage.
    RECT rect = {};
    GetClientRect(Panel(browser), &rect);
    return rect.right;
}

// x and y count from the window's client corner and may lie outside it: x = 400 on a panel 180
// wide is a point over the page.
void MoveCursorTo(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
}

void MouseButton(DWORD flag) {
    // The remaining fields are zero and no move flag is set, so the button acts wherever
    // SetCursorPos last put the pointer.
    INPUT input = {INPUT_MOUSE};
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof input);
}

// The pointer belongs to the whole desktop session, so a place left by one test would carry over
// into the next; SetUp parks it anew each time.
class EndToEndSidebar : public ::testing::Test {
protected:
    // The real pointer away from the window, so that it moves nothing the posted input does.
    void SetUp() override { SetCursorPos(1000, 740); }
};

TEST_F(EndToEndSidebar, ThePaneSwitcherAndThePaneCommandsOpenEachPaneBesideThePage) {
    // Declared before the browser, so the settings are in place when the program starts and are
    // destroyed after it.
    TProgramSettings settings{ShowSettings};
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    EXPECT_FALSE(PanelShown(browser)) << "no [Side] Index: no pane at start";
    EXPECT_EQ(PaneStripWidth, browser.TabHostRect().left);
    ASSERT_NE(nullptr, PaneStrip(browser));

    // Each row asks for a pane other than the one already open, so each has a change to show. The
    // last row leaves pane 2 open, which is the Index expected after the exit.
    const struct {
        const char* label;
        int pane;
        bool byCommand;
    } rows[] = {
        {"favorites button", 0, false}, {"history button", 1, false},   {"folders button", 2, false},
        {"favorites command", 0, true}, {"history command", 1, true}, {"folders command", 2, true},
    };
    for (const auto& row : rows) {
        if (row.byCommand)
            Command(browser, WORD(Command::FirstSidebarPane + row.pane));
        else
            ClickPaneButton(browser, row.pane);
        // 25 + 180 = 205. From the second row on the edge already stands there, so the wait for
        // the visible tree below is what proves the switch.
        EXPECT_TRUE(PageLeftBecomes(browser, PaneStripWidth + 180)) << row.label << ": the page gives way";
        ASSERT_TRUE(WaitUntil([&] { return PanelShown(browser); }, 5000)) << row.label;
        EXPECT_EQ(180, PanelWidth(browser)) << row.label;
        EXPECT_TRUE(WaitUntil([&] { return VisibleTrees(browser) == std::vector<int>{row.pane}; }, 5000))
            << row.label << ": only the pane's own tree shows";
    }
    EXPECT_EQ(0u, browser.Close());
    // Read after Close, because the program writes these values on its way out.
    EXPECT_EQ("2", TProgramSettings::Read("Side", "Index"));
    EXPECT_EQ("180", TProgramSettings::Read("Side", "Width"));
    EXPECT_EQ("0", TProgramSettings::Read("Side", "AutoHide"));
}

TEST_F(EndToEndSidebar, TheCloseButtonHidesThePanelAndNoPaneOpensAtTheNextStart) {
    // 240 differs from the 180 a start without a Width gives, so the checks below show that the
    // setting was really read.
    TProgramSettings settings{WithSide("Index=1\r\nWidth=240\r\n")};
    {
        // The block ends this first run before the second one starts on the file it wrote.
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started());
        ASSERT_TRUE(PanelShown(browser)) << "[Side] Index=1 opens the history pane at start";
        EXPECT_EQ(240, PanelWidth(browser)) << "[Side] Width restored";
        EXPECT_EQ(PaneStripWidth + 240, browser.TabHostRect().left);
        // x = 228, y = 10: the close button near the right end of the caption.
        PostClick(Panel(browser), 240 - 12, 10);
        EXPECT_TRUE(PageLeftBecomes(browser, PaneStripWidth)) << "the page takes the width back";
        EXPECT_FALSE(PanelShown(browser));
        EXPECT_EQ(0u, browser.Close());
    }
    EXPECT_EQ("-1", TProgramSettings::Read("Side", "Index"));
    // Starts from the Index of -1 just written, since the settings object is still the same one.
    TRunningBrowser again;
    ASSERT_TRUE(again.Started());
    EXPECT_FALSE(PanelShown(again));
}

TEST_F(EndToEndSidebar, DraggingTheRightEdgeWithThePointerResizesThePanelDownToItsMinimum) {
    TProgramSettings settings{WithSide("Index=2\r\n")};
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(PanelShown(browser));
    HWND panel = Panel(browser);
    // The rows build on each other: 180 + 70 = 250, then 250 - 200 = 50, which is held at 150.
    const struct {
        const char* label;
        int moveBy;
        int expectedWidth;
    } rows[] = {
        {"wider by 70", 70, 250},
        {"narrower than the minimum", -200, 150},
    };
    for (const auto& row : rows) {
        const int width = PanelWidth(browser);
        // Grabs the edge 3 pixels inside the panel. The moves below keep that offset, so the width
        // changes by exactly the distance the pointer travels.
        MoveCursorTo(panel, width - 3, 200);
        // Gives the program time to see the pointer over the edge before the button goes down.
        PumpMessagesFor(200);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        PumpMessagesFor(200);
        // Ten small moves instead of one jump, as a hand would make them: 7, 14 and so on up to 70
        // for the first row. At step 10 the division is exact, so the last position is the full
        // distance.
        for (int step = 1; step <= 10; ++step) {
            MoveCursorTo(panel, width - 3 + row.moveBy * step / 10, 200);
            PumpMessagesFor(30);
        }
        MouseButton(MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(WaitUntil([&] { return PanelWidth(browser) == row.expectedWidth; }, 5000))
            << row.label << ": width " << PanelWidth(browser);
        browser.Settle();
        EXPECT_EQ(PaneStripWidth + row.expectedWidth, browser.TabHostRect().left) << row.label;
    }
    SetCursorPos(1000, 740);
    EXPECT_EQ(0u, browser.Close());
    EXPECT_EQ("150", TProgramSettings::Read("Side", "Width"));
}

TEST_F(EndToEndSidebar, ThePinLaysThePanelOverThePageWhichHidesItUntilThePointerRestsOnItsButton) {
    TProgramSettings settings{WithSide("Index=2\r\n")};
    {
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started());
        HWND panel = Panel(browser);
        // The real pointer must be inside the panel before auto-hide is switched on; from its
        // parked place it would count as having left.
        MoveCursorTo(panel, 90, 200);
        // Pressed on the pin, released elsewhere: the press alone decides.
        PostMessageW(panel, WM_MOUSEMOVE, 0, MAKELPARAM(180 - 30, 10));
        // x = 150, y = 10: the pin, left of the close button. The release goes to (90, 200), well
        // below the caption.
        PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180 - 30, 10));
        PostMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(90, 200));
        EXPECT_TRUE(PageLeftBecomes(browser, PaneStripWidth)) << "auto-hide: the page keeps its full width";
        // A fixed wait, because something that must not happen cannot be polled for.
        PumpMessagesFor(1500);
        EXPECT_TRUE(PanelShown(browser)) << "the pointer inside the panel keeps it";

        // 220 pixels right of the panel's edge but still inside the browser window, as 25 + 400 =
        // 425 of 800.
        MoveCursorTo(panel, 400, 200);
        EXPECT_TRUE(WaitUntil([&] { return !PanelShown(browser); }, 5000)) << "the pointer right of the panel";
        EXPECT_EQ(PaneStripWidth, browser.TabHostRect().left);

        // y = 39 is the history button, while the hidden panel belongs to pane 2.
        MoveCursorTo(PaneStrip(browser), PaneStripWidth / 2, 2 + PaneStripWidth + PaneStripWidth / 2);
        PumpMessagesFor(1500);
        EXPECT_FALSE(PanelShown(browser)) << "resting on another pane's button";
        // y = 2 + 50 + 12 = 64, the button of the hidden panel's own pane.
        MoveCursorTo(PaneStrip(browser), PaneStripWidth / 2, 2 + 2 * PaneStripWidth + PaneStripWidth / 2);
        EXPECT_TRUE(WaitUntil([&] { return PanelShown(browser); }, 5000)) << "resting on the folders button";
        MoveCursorTo(panel, 60, 200);
        PumpMessagesFor(1500);
        EXPECT_TRUE(PanelShown(browser)) << "a reveal with the pointer inside stays";

        // Hidden again, then opened with a click on its button: it hides again the same way.
        MoveCursorTo(panel, 400, 200);
        ASSERT_TRUE(WaitUntil([&] { return !PanelShown(browser); }, 5000));
        // Parked first, so that the panel opens through the posted click and not through the
        // pointer resting on a button.
        SetCursorPos(1000, 740);
        PumpMessagesFor(300);
        ClickPaneButton(browser, 1);
        ASSERT_TRUE(WaitUntil([&] { return PanelShown(browser); }, 5000)) << "the history button opens it";
        // The pointer comes straight from its parked place and was not inside the panel after this
        // opening, yet the panel must still hide.
        MoveCursorTo(panel, 400, 200);
        EXPECT_TRUE(WaitUntil([&] { return !PanelShown(browser); }, 5000)) << "and it hides once more";
        SetCursorPos(1000, 740);
        EXPECT_EQ(0u, browser.Close());
    }
    EXPECT_EQ("1", TProgramSettings::Read("Side", "AutoHide"));
    TRunningBrowser again;
    ASSERT_TRUE(again.Started());
    // The panel was hidden when the first run ended, but auto-hide does not close the pane the way
    // the close button does: its Index survives.
    EXPECT_TRUE(PanelShown(again)) << "the pane opens again at start";
    EXPECT_EQ(PaneStripWidth, again.TabHostRect().left) << "auto-hide restored";
}

TEST_F(EndToEndSidebar, ABrokenIndexOpensNoPaneAndAHugeWidthIsHeldInsideTheWindow) {
    // 7 and -5 lie outside the panes 0 to 2 that the switcher offers.
    const struct {
        const char* label;
        const char* side;
        bool shown;
    } rows[] = {
        {"Index=7", "Index=7\r\nWidth=100000\r\n", false},
        {"Index=-5", "Index=-5\r\n", false},
        {"Index=2 with a huge width", "Index=2\r\nWidth=100000\r\n", true},
    };
    for (const auto& row : rows) {
        TProgramSettings settings{WithSide(row.side)};
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started()) << row.label;
        EXPECT_EQ(row.shown, PanelShown(browser)) << row.label;
        // Opens a pane by command where the start opened none, so the width checks below run for
        // each row.
        if (!row.shown) Command(browser, Command::FirstSidebarPane + 2);
        ASSERT_TRUE(WaitUntil([&] { return PanelShown(browser); }, 5000)) << row.label;
        const RECT client = browser.ClientRect();
        RECT panel;
        GetWindowRect(Panel(browser), &panel);
        // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points into
        // the browser's client area, so both sides of the comparison share one origin.
        MapWindowPoints(nullptr, browser.Window(), reinterpret_cast<POINT*>(&panel), 2);
        EXPECT_LE(panel.right, client.right) << row.label << ": close button and edge on screen";
        EXPECT_GE(panel.right - panel.left, 150) << row.label;
        EXPECT_EQ(0u, browser.Close());
        // client is a copy taken while the window still existed. The width written back must be
        // the one held inside the window, not the 100000 read at start.
        EXPECT_LE(std::stoi(TProgramSettings::Read("Side", "Width")), client.right) << row.label;
    }
}

} // namespace
