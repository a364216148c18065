// The tab bar's mouse handling: the tab-list menu, the close and new-tab buttons, double and middle
// clicks, and reordering by dragging with a short sliding animation.
#include "chrome/TabBar.h"
#include "chrome/MenuItem.h"

#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/TabBarModel.h"

namespace {

constexpr int DragThreshold = 5;
constexpr DWORD DragStepInterval = 30;
constexpr int SlideSteps = 10;
constexpr DWORD SlideStepTime = 15;
const wchar_t BlankAddress[] = L"about:blank";

// Sliding stays set for the animation only, however it ends.
class TSlideGuard {
public:
    TSlideGuard(bool& sliding, int& slideOffset) : sliding_(sliding), slideOffset_(slideOffset) { sliding_ = true; }
    ~TSlideGuard() {
        sliding_ = false;
        slideOffset_ = 0;
    }
    TSlideGuard(const TSlideGuard&) = delete;
    TSlideGuard& operator=(const TSlideGuard&) = delete;

private:
    bool& sliding_;
    int& slideOffset_;
};

// Keeps the windows alive for a while without returning to the main loop.
void PumpMessagesFor(TChromeHost& host, DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
        if (!host.PumpOneMessage()) MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

} // namespace

int TTabBar::CursorX() const {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(Handle, &cursor);
    return cursor.x;
}

void TTabBar::ShowTabListMenu() {
    // The host may make the entries owner-drawn; their records go with the menu.
    TOwnedMenu menu(CreatePopupMenu());
    int count = tabs_.TabCount();
    for (int position = 0; position < count; ++position)
        host_.AppendMenuItem(menu.Get(), tabs_.TabTitle(position), static_cast<WORD>(TabListFirstCommand + position));
    const int active = tabs_.ActiveTabIndex();
    if (active >= 0) CheckMenuItem(menu.Get(), TabListFirstCommand + active, MF_BYCOMMAND | MF_CHECKED);
    POINT point = {7, Height - 3};
    ClientToScreen(Handle, &point);
    // The chosen command reaches the dispatcher through the container, which selects the tab.
    TrackPopupMenu(menu.Get(), 0, point.x, point.y, 0, BarContainer, nullptr);
}

void TTabBar::LeftButtonDown(int x, int y) {
    PressedIndex = HotIndex;
    if (HotIndex == TabItemList) {
        ShowTabListMenu();
    } else if (CloseState == 1) {
        CloseState = 2;
        Repaint();
    } else if (HotIndex >= 0) {
        tabs_.SelectTabAt(HotIndex);
        DragStartX = x;
        DragStartY = y;
    }
}

void TTabBar::LeftButtonUp(int x, int y) {
    HotIndex = TabItemNone;
    if (CloseState == 2) {
        CloseState = 0;
        tabs_.CloseTabAt(tabs_.ActiveTabIndex());
    } else if (PressedIndex == TabItemNewTab) {
        tabs_.OpenTabAt(tabs_.TabCount(), BlankAddress);
    }
    PressedIndex = TabItemNone;
    if (DragOffset != 0) {
        DragOffset = 0;
        Repaint();
    }
    DragStartX = 0;
    ForgetHoverPoint();
}

void TTabBar::LeftDoubleClick(int x, int y) {
    HotIndex = HitTestTabBar(x, y);
    if (HotIndex == TabItemNone)
        tabs_.OpenTabAt(tabs_.TabCount(), BlankAddress);
    else if (HotIndex >= 0)
        tabs_.CloseTabAt(HotIndex);
}

void TTabBar::MiddleButtonUp(int x, int y) {
    if (HotIndex >= 0) tabs_.CloseTabAt(HotIndex);
}

void TTabBar::MouseMoved(int x, int y) {
    if (HotBar == this) DragTab(x);
}

void TTabBar::DragTab(int x) {
    if (sliding_) return;
    if (DragOffset == 0) {
        bool farEnough = x < DragStartX - DragThreshold || x > DragStartX + DragThreshold;
        if (DragStartX <= 0 || !farEnough) return;
    }
    DWORD now = GetTickCount();
    if (now - LastDragTick <= DragStepInterval) return;

    int active = tabs_.ActiveTabIndex();
    int count = tabs_.TabCount();
    int target = HotIndex;
    if (target >= 0 && target < count && target != active) {
        int delta = (active - target) * TabWidth;
        SlideIntoPlace(delta);
        // The animation pumps messages: a page may have closed a tab meanwhile, and then the two
        // positions no longer name the tabs the slide showed.
        bool sameTabs = tabs_.ActiveTabIndex() == active && tabs_.TabCount() == count;
        if (sameTabs) tabs_.ExchangeWithActiveTab(target);
        // The button went up during the animation: no drag goes on, or the dragged tab would keep
        // following a released pointer.
        if (DragStartX == 0) {
            DragOffset = 0;
            LastDragTick = now;
            Repaint();
            return;
        }
        if (sameTabs) DragStartX -= delta;
    }
    int offset = CursorX() - DragStartX;
    if (offset != DragOffset) {
        DragOffset = offset;
        Repaint();
    }
    LastDragTick = now;
}

// The tab under the pointer slides over `delta` pixels into the dragged tab's place in ten steps
// while the dragged tab keeps following the pointer.
void TTabBar::SlideIntoPlace(int delta) {
    TSlideGuard guard(sliding_, SlideOffset);
    int step = delta / SlideSteps;
    int dragOrigin = DragStartX;
    for (int i = 0; i < SlideSteps; ++i) {
        SlideOffset += step;
        if (DragStartX != 0) DragOffset = CursorX() - dragOrigin;
        PaintBar(*this);
        PumpMessagesFor(host_, SlideStepTime);
    }
}
