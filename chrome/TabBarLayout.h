// Where everything on the tab bar lies, computed from the bar's state alone: the span of every tab,
// the new-tab button and the active tab's close button. The painter draws from it and the hit test
// reads it, so a click is judged by the bar as it is now, never by whatever was painted last.
//
// A bar of width W: an 8-pixel left margin, the tab-list button from x 8 to 24, the tabs from x 24
// one after another (the active one wider by ExtraWidth), the 22-pixel new-tab button right after
// the last tab, and nothing at or beyond W - 9.
#pragma once

#include <windows.h>
#include <vector>

constexpr int TabBarLeftMargin = 8;
constexpr int TabBarFirstTabX = 24;
constexpr int TabBarNewTabWidth = 22;
constexpr int TabBarRightMargin = 9;
// The close button's left edge lies this far left of the active tab's right edge.
constexpr int TabBarCloseFromRight = 20;

// What the layout depends on; two equal inputs give the same layout.
struct TTabBarLayoutInput {
    int BarWidth = 0;
    int TabCount = 0;
    int ActiveTab = -1; // -1: no active tab
    int TabWidth = 0;
    int ExtraWidth = 0;
    int DragOffset = 0; // the active tab and its close button are drawn this far aside
    int CloseWidth = 0;
    int CloseHeight = 0;
    int CloseY = 0;

    bool operator==(const TTabBarLayoutInput& other) const;
    bool operator!=(const TTabBarLayoutInput& other) const { return !(*this == other); }
};

struct TTabSpan {
    int Left = 0;
    int Right = 0; // a tab covers Left .. Right inclusive for the hit test
};

struct TTabBarLayout {
    // Every tab in position order, where the hit test finds it (dragging does not move these).
    std::vector<TTabSpan> Tabs;
    TTabSpan NewTab;
    // The active tab where it is drawn (moved by the drag offset), and its close button; both
    // empty when there is no active tab.
    TTabSpan ActiveDrawn;
    RECT CloseBox = {};
    bool HasActiveTab = false;
};

TTabBarLayout LayOutTabBar(const TTabBarLayoutInput& input);
