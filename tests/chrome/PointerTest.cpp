// Behaviour that follows the real pointer: tab dragging reads the cursor, the hover timer notices
// the pointer leaving a bar, and the tooltip shows only while its owner is under the pointer.
// These suites move the one cursor of the display, so they run alone (EndToEnd*).
#include "BarsTestSupport.h"

#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;
constexpr int Middle = 15;

// One visible window with the bars for a whole suite: without a window manager, Wine waits about
// two seconds for every visible top-level window that is hidden or destroyed.
struct TSharedBars {
    TFakeTabs tabs;
    TRecordingHost host;
    std::unique_ptr<TBarsWindow> window;
    explicit TSharedBars(const char* bars) {
        tabs.Reset(1, 0);
        window = std::make_unique<TBarsWindow>(854, 600, bars, tabs, host, TBarContents{}, true);
    }
};

// Five tabs of 160 on a bar 854 wide at the left of a visible window; the first one active.
class EndToEndTabDragTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<TSharedBars> shared;
    static inline int savedMaxTabWidth = 0;
    TFakeTabs& tabs = shared->tabs;
    TRecordingHost& host = shared->host;
    std::vector<int> slideSteps;

    static void SetUpTestSuite() {
        savedMaxTabWidth = MaxTabWidth;
        MaxTabWidth = 200;
        shared = std::make_unique<TSharedBars>("TTFTTF");
    }
    static void TearDownTestSuite() {
        shared.reset();
        MaxTabWidth = savedMaxTabWidth;
    }
    void SetUp() override {
        tabs.Reset(5, 0);
        tabs.Log.clear();
        host.OnPump = [this] {
            if (TabBar->Sliding() && (slideSteps.empty() || slideSteps.back() != TabBar->SlideOffset))
                slideSteps.push_back(TabBar->SlideOffset);
        };
        // Clear of the previous test's last drag step.
        Sleep(40);
    }
    void TearDown() override {
        SendMouse(TabBar->Handle, WM_LBUTTONUP, 0, Middle);
        host.OnPump = nullptr;
    }
    // The pointer moves to x on the tab bar, and the bar gets the move as it would.
    void MoveTo(int x, WPARAM keys = MK_LBUTTON) {
        POINT screen = {x, Middle};
        ClientToScreen(TabBar->Handle, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMouse(TabBar->Handle, WM_MOUSEMOVE, x, Middle, keys);
    }
    void PressAt(int x) {
        MoveTo(x, 0);
        SendMouse(TabBar->Handle, WM_LBUTTONDOWN, x, Middle, MK_LBUTTON);
    }
    // Starts a drag of the tab under x by a few pixels to the right, then waits out the step throttle.
    void StartDrag(int x) {
        PressAt(x);
        MoveTo(x + 10);
        ASSERT_TRUE(TabBar->Dragging());
        Sleep(40);
    }
    static std::vector<int> Steps(int delta) {
        std::vector<int> steps;
        for (int i = 1; i <= 10; ++i)
            steps.push_back(i * (delta / 10));
        return steps;
    }
};

} // namespace

TEST_F(EndToEndTabDragTest, DraggingOverTheRightNeighbourSwapsThemWithATenStepSlide) {
    StartDrag(100);
    EXPECT_EQ(10, TabBar->DragOffset);
    MoveTo(250);

    EXPECT_EQ(Steps(-160), slideSteps);
    EXPECT_EQ((Log{"select 0", "exchange 1"}), tabs.Log);
    EXPECT_EQ((std::vector<std::wstring>{L"Tab 1", L"Tab 0", L"Tab 2", L"Tab 3", L"Tab 4"}), tabs.Titles);
    EXPECT_EQ(1, tabs.Active) << "the dragged tab stays active";
    EXPECT_FALSE(TabBar->Sliding());
    EXPECT_EQ(0, TabBar->SlideOffset);
    // The drag goes on from the tab's new place: the pointer is 10 pixels left of it.
    EXPECT_EQ(260, TabBar->DragStartX);
    EXPECT_EQ(-10, TabBar->DragOffset);

    SendMouse(TabBar->Handle, WM_LBUTTONUP, 250, Middle);
    EXPECT_FALSE(TabBar->Dragging());
    EXPECT_EQ(0, TabBar->DragStartX);
}

TEST_F(EndToEndTabDragTest, SkippingTabsExchangesOnlyTheTwo) {
    StartDrag(100);
    MoveTo(600);
    EXPECT_EQ(Steps(-480), slideSteps);
    EXPECT_EQ((std::vector<std::wstring>{L"Tab 3", L"Tab 1", L"Tab 2", L"Tab 0", L"Tab 4"}), tabs.Titles);
    EXPECT_EQ(3, tabs.Active);
    EXPECT_EQ(580, TabBar->DragStartX);

    // And back to the left over tab 2: the slide runs the other way.
    slideSteps.clear();
    Sleep(40);
    MoveTo(400);
    EXPECT_EQ(Steps(160), slideSteps);
    EXPECT_EQ((std::vector<std::wstring>{L"Tab 3", L"Tab 1", L"Tab 0", L"Tab 2", L"Tab 4"}), tabs.Titles);
    EXPECT_EQ(2, tabs.Active);
    SendMouse(TabBar->Handle, WM_LBUTTONUP, 400, Middle);
}

TEST_F(EndToEndTabDragTest, StepsComeAtMostEvery30Milliseconds) {
    StartDrag(100);
    MoveTo(120);
    EXPECT_EQ(20, TabBar->DragOffset);
    // At once again: within the throttle of the step just made, the tab does not follow yet.
    MoveTo(130);
    EXPECT_EQ(20, TabBar->DragOffset);
    Sleep(40);
    MoveTo(140);
    EXPECT_EQ(40, TabBar->DragOffset);
    SendMouse(TabBar->Handle, WM_LBUTTONUP, 140, Middle);
}

TEST_F(EndToEndTabDragTest, ReleasingDuringTheSlideEndsTheDrag) {
    StartDrag(100);
    // The release waits in the queue and arrives while the slide pumps messages.
    PostMessageW(TabBar->Handle, WM_LBUTTONUP, 0, MAKELPARAM(250, Middle));
    MoveTo(250);
    EXPECT_EQ(10u, slideSteps.size());
    EXPECT_EQ((Log{"select 0", "exchange 1"}), tabs.Log) << "the slide that began still completes the swap";
    EXPECT_FALSE(TabBar->Dragging()) << "no drag follows a released button";
    EXPECT_EQ(0, TabBar->DragStartX);

    // Later moves with the button up move nothing.
    Sleep(40);
    MoveTo(500, 0);
    EXPECT_FALSE(TabBar->Dragging());
    EXPECT_EQ(2u, tabs.Log.size());
}

TEST_F(EndToEndTabDragTest, ATabClosedDuringTheSlideCancelsTheExchange) {
    StartDrag(100);
    // A page closes the last tab while the animation lets messages through.
    host.OnPump = [this] {
        if (TabBar->Sliding() && tabs.TabCount() == 5) tabs.CloseTabAt(4);
    };
    MoveTo(250);
    EXPECT_EQ((Log{"select 0", "close 4"}), tabs.Log) << "no exchange of positions that moved";
    EXPECT_EQ((std::vector<std::wstring>{L"Tab 0", L"Tab 1", L"Tab 2", L"Tab 3"}), tabs.Titles);
    EXPECT_TRUE(TabBar->Dragging()) << "the drag itself goes on";
    EXPECT_EQ(100, TabBar->DragStartX);
}

TEST_F(EndToEndTabDragTest, MovesHandedOverFromOtherWindowsFollowTheCursor) {
    StartDrag(100);
    // The message loop hands the tab bar a move meant for the page below: its coordinates are the
    // page's, so the drag reads the cursor, which is over tab 1.
    POINT screen = {250, Middle};
    ClientToScreen(TabBar->Handle, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMouse(TabBar->Handle, WM_MOUSEMOVE, 700, 5, MK_LBUTTON);
    EXPECT_EQ((Log{"select 0", "exchange 1"}), tabs.Log);
    EXPECT_EQ(-10, TabBar->DragOffset);
    SendMouse(TabBar->Handle, WM_LBUTTONUP, 250, Middle);
}

namespace {

// A small top-level window for the tooltip to belong to, away from the bars' window, which stays
// on top.
HWND CreateOwnerWindow() {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"tooltip_test_owner";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, L"tooltip_test_owner", L"", WS_POPUP | WS_VISIBLE, 880, 650, 100, 40, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class EndToEndHoverTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<TSharedBars> shared;
    static inline HWND owner = nullptr;
    static void SetUpTestSuite() {
        shared = std::make_unique<TSharedBars>(nullptr);
        owner = CreateOwnerWindow();
    }
    static void TearDownTestSuite() {
        DestroyWindow(owner);
        shared.reset();
    }
    // The owner window centred on a screen point.
    static void MoveOwnerTo(POINT centre) {
        SetWindowPos(owner, nullptr, centre.x - 50, centre.y - 20, 100, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The pointer rests on a bar point and the bar gets the move.
    static void PointAt(TToolBar& bar, int x, int y) {
        POINT screen = {x, y};
        ClientToScreen(bar.Handle, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMouse(bar.Handle, WM_MOUSEMOVE, x, y);
    }
    static RECT TooltipRect() {
        RECT rect;
        GetWindowRect(TooltipWindow(), &rect);
        return rect;
    }
};

bool TooltipVisible() {
    return TooltipWindow() && IsWindowVisible(TooltipWindow());
}

} // namespace

TEST_F(EndToEndHoverTest, LeavingABarClearsItsHighlightThroughTheTimer) {
    PointAt(*PaneBar, 12, 10);
    ASSERT_EQ(0, PaneBar->HotIndex);
    // Off every bar, with no message to the bar: only the timer can notice.
    SetCursorPos(600, 400);
    EXPECT_TRUE(WaitUntil([] { return PaneBar->HotIndex == -1; }, 1000));
}

TEST_F(EndToEndHoverTest, TooltipShowsAfterTheDelayBelowThePointerAndHidesLater) {
    HideTooltip(nullptr);
    PointAt(*PaneBar, 100, 200);
    PointAt(*PaneBar, 12, 10);
    PumpMessagesFor(300);
    EXPECT_FALSE(TooltipVisible()) << "not before the show delay";
    ASSERT_TRUE(WaitUntil(TooltipVisible, 2000));

    POINT cursor;
    GetCursorPos(&cursor);
    RECT rect = TooltipRect();
    EXPECT_EQ(cursor.x, rect.left);
    EXPECT_EQ(cursor.y + 24, rect.top);
    EXPECT_GT(rect.right - rect.left, 8);
    EXPECT_GT(rect.bottom - rect.top, 6);

    // A visible tooltip moves to the next item's text at once.
    PointAt(*PaneBar, 12, 40);
    EXPECT_TRUE(TooltipVisible());
    wchar_t text[64] = {};
    GetWindowTextW(TooltipWindow(), text, 64);
    EXPECT_STREQ(L"历史记录", text);
    EXPECT_EQ(cursor.y + 30 + 24, TooltipRect().top);

    EXPECT_TRUE(WaitUntil([] { return !TooltipVisible(); }, 3000)) << "it hides by itself";
}

TEST_F(EndToEndHoverTest, TooltipNeedsItsOwnerUnderThePointer) {
    MoveOwnerTo(POINT{930, 670});
    HideTooltip(nullptr);
    SetCursorPos(600, 700);
    ShowTooltip(owner, L"提示");
    PumpMessagesFor(1200);
    EXPECT_FALSE(TooltipVisible()) << "the pointer is elsewhere when the delay ends";

    SetCursorPos(900, 660);
    ShowTooltip(owner, L"提示");
    EXPECT_TRUE(WaitUntil(TooltipVisible, 2000)) << "the same request with the owner under the pointer";
    HideTooltip(owner);
}

TEST_F(EndToEndHoverTest, TooltipStaysOnTheScreenNearItsEdges) {
    int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    struct Row {
        const char* label;
        POINT cursor;
    } rows[] = {
        {"right edge", {screenWidth - 4, 100}},
        {"bottom edge", {100, screenHeight - 4}},
    };
    for (const Row& row : rows) {
        MoveOwnerTo(row.cursor);
        SetCursorPos(row.cursor.x, row.cursor.y);
        HideTooltip(nullptr);
        ShowTooltip(owner, L"一段相当长的提示文字");
        ASSERT_TRUE(WaitUntil(TooltipVisible, 2000)) << row.label;
        RECT rect = TooltipRect();
        int height = rect.bottom - rect.top;
        if (row.cursor.x > screenWidth / 2) {
            EXPECT_EQ(screenWidth, rect.right) << row.label << ": shifted left to fit";
            EXPECT_EQ(row.cursor.y + 24, rect.top) << row.label;
        } else {
            EXPECT_EQ(row.cursor.x, rect.left) << row.label;
            EXPECT_EQ(row.cursor.y - (height + 3), rect.top) << row.label << ": above the pointer";
        }
        HideTooltip(owner);
        EXPECT_FALSE(TooltipVisible()) << row.label;
    }
}
