// The fixtures of the tests that follow the real pointer: a visible window with the bars shared by
// a whole suite, the tab bar driven through a drag with the cursor moved along, and a bar and a
// tooltip owner for the hover timer and the tooltip.
#pragma once

#include "tests/chrome/BarsTestSupport.h"

#include "chrome/TabBar.h"
#include "chrome/Tooltip.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;
// The height on the tab bar at which the pointer presses and moves.
constexpr int Middle = 15;

// One visible window with the bars for a whole suite: without a window manager, Wine waits about
// two seconds for every visible top-level window that is hidden or destroyed.
struct TSharedBars {
    TFakeTabs tabs;
    TRecordingHost host;
    std::unique_ptr<TBarsWindow> window;
    explicit TSharedBars(const char* bars);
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

// A small top-level window for the tooltip to belong to, away from the bars' window, which stays
// on top.
HWND CreateOwnerWindow();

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

bool TooltipVisible();
