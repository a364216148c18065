// Behaviour that follows the real pointer: tab dragging reads the cursor, the hover timer notices
// the pointer leaving a bar, and the tooltip shows only while its owner is under the pointer.
// These suites move the one cursor of the display, so they run with nothing beside them.
#include "tests/chrome/PointerTestSupport.h"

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
    // A move right after a step, within its 30 milliseconds, is not followed yet. A loaded machine
    // can take longer than that between two moves; such a pair proves nothing and is tried again.
    bool withinTheThrottle = false;
    int x = 120;
    for (int attempt = 0; attempt < 10 && !withinTheThrottle; ++attempt, x += 2) {
        Sleep(40);
        const DWORD start = GetTickCount();
        MoveTo(x);
        EXPECT_EQ(x - 100, TabBar->DragOffset) << "a move after the throttle is followed";
        MoveTo(x + 10);
        withinTheThrottle = GetTickCount() - start < 30;
        if (withinTheThrottle) EXPECT_EQ(x - 100, TabBar->DragOffset);
    }
    ASSERT_TRUE(withinTheThrottle) << "no two moves within 30 milliseconds";
    x -= 2;
    Sleep(40);
    MoveTo(x + 20);
    EXPECT_EQ(x + 20 - 100, TabBar->DragOffset);
    SendMouse(TabBar->Handle, WM_LBUTTONUP, x + 20, Middle);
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
