/*
 * Turns the bar's state into positions in one pass from left to right, each tab starting where the
 * previous one ends; the equality test tells TTabBar::Layout when that pass can be skipped.
 */
#include "chrome/TabBarLayout.h"

// A field added to the input has to be compared here too, or a change in it would leave a stale
// layout in the cache.
bool TTabBarLayoutInput::operator==(const TTabBarLayoutInput& other) const {
    return BarWidth == other.BarWidth && TabCount == other.TabCount && ActiveTab == other.ActiveTab &&
           TabWidth == other.TabWidth && ExtraWidth == other.ExtraWidth && DragOffset == other.DragOffset &&
           CloseWidth == other.CloseWidth && CloseHeight == other.CloseHeight && CloseY == other.CloseY;
}

TTabBarLayout LayOutTabBar(const TTabBarLayoutInput& input) {
    TTabBarLayout layout;
    layout.Tabs.reserve(input.TabCount > 0 ? input.TabCount : 0);
    int left = TabBarFirstTabX;
    for (int position = 0; position < input.TabCount; ++position) {
        int right = left + input.TabWidth + (position == input.ActiveTab ? input.ExtraWidth : 0);
        layout.Tabs.push_back({left, right});
        left = right;
    }
    layout.NewTab = {left, left + TabBarNewTabWidth};
    // An index outside the tabs leaves HasActiveTab false and the close box empty.
    if (input.ActiveTab >= 0 && input.ActiveTab < input.TabCount) {
        const TTabSpan& active = layout.Tabs[input.ActiveTab];
        layout.HasActiveTab = true;
        layout.ActiveDrawn = {active.Left + input.DragOffset, active.Right + input.DragOffset};
        int closeX = layout.ActiveDrawn.Right - TabBarCloseFromRight;
        layout.CloseBox = {closeX, input.CloseY, closeX + input.CloseWidth, input.CloseY + input.CloseHeight};
    }
    return layout;
}
