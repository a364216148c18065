// The tab bar: the strip of tabs above the page area. It draws the tab list it is given (a
// tab-list button on the left, the tabs, a new-tab button after the last one and a close button on
// the active tab), computes the tab widths, and turns clicks, double clicks, middle clicks and
// horizontal drags into requests to the tab list: select, close, open and reorder.
//
// Item codes (HotIndex, PressedIndex): a tab position, or one of the codes below.
#pragma once

#include "base/CommandNumbers.h"
#include "chrome/TabBarLayout.h"
#include "chrome/TabBarScene.h"
#include "chrome/ToolBar.h"
#include <windows.h>
#include <string>

class TChromeHost;
class TabBarModel;

constexpr int TabItemNone = -1;
constexpr int TabItemNewTab = -2;
constexpr int TabItemClose = -3; // hover only: the close button of the active tab
constexpr int TabItemList = -4;

// Command identifiers of the tab-list menu: the first plus the tab's position.
constexpr WORD TabListFirstCommand = Command::FirstTabItem;

class TTabBar : public TToolBar {
public:
    TTabBar(TChromeHost& host, TabBarModel& tabs);

    // Close-button geometry from the skin; called once the skin is loaded and Height is known.
    void MeasureCloseButton();
    // The widths of the tabs from the bar's width, the tab count and the MaxTabWidth setting.
    void ComputeTabWidths();
    // The item at a point and the close-button state; the hover result differs (HitTest below)
    // only in reporting the active tab's hot close button as TabItemClose.
    int HitTestTabBar(int x, int y);
    // One step of dragging the active tab, with x in client coordinates.
    void DragTab(int x);

    // A tab is being dragged: the message loop then hands every mouse move and left-button
    // release of the thread to this bar, so the drag follows the pointer off the bar.
    bool Dragging() const { return DragOffset != 0; }
    // The swap animation is running; hover tracking stands still meanwhile.
    bool Sliding() const { return sliding_; }

    int TabWidth = 168; // every tab
    int ExtraWidth = 0; // added to the active tab only: the remainder of the division
    int CloseY = 0;     // top of the close button
    int CloseWidth = 0; // one cell of "TAB_CLOSE"
    int CloseHeight = 0;
    int CloseState = 0; // 0 normal, 1 hot, 2 pressed
    int DragStartX = 0; // where the left button went down on a tab; 0: no drag can start
    int DragStartY = 0;
    int DragOffset = 0;  // horizontal offset of the dragged active tab; 0 when not dragging
    int SlideOffset = 0; // offset of the tab sliding aside during a swap
    DWORD LastDragTick = 0;

    // Where everything lies now; recomputed when the bar's width, the tabs, their widths or the drag
    // offset changed since the last call.
    const TTabBarLayout& Layout();
    // Left edge of the active tab's close button.
    int CloseX() { return Layout().CloseBox.left; }
    // What the bar shows now, item by item in drawing order.
    std::vector<TTabBarItem> Scene();

    // TToolBar
    void Paint(HDC dc, const RECT& client) override;
    int HitTest(int x, int y) override;
    std::wstring TooltipText(int item) override;
    void HoverLost() override { CloseState = 0; }
    void Resized() override { ComputeTabWidths(); }
    void LeftButtonDown(int x, int y) override;
    void LeftButtonUp(int x, int y) override;
    void LeftDoubleClick(int x, int y) override;
    void MiddleButtonUp(int x, int y) override;
    void MouseMoved(int x, int y) override;
    bool OffersToolbarsMenu() const override { return false; }

private:
    void ShowTabListMenu();
    void SlideIntoPlace(int delta);
    int CursorX() const;
    int ClientWidth() const;

    TChromeHost& host_;
    TabBarModel& tabs_;
    bool sliding_ = false;
    TTabBarLayoutInput layoutInput_;
    TTabBarLayout layout_;
    TTabBarCanvas canvas_;
};

// The tab list's calls after it added or removed tabs.
void ComputeTabWidths();
// The message loop's question whether a tab drag is running.
bool IsDraggingTab();
