// The tab bar's geometry and painting: tab widths, the layout, the hit test and the painter.
#include "chrome/TabBar.h"

#include "chrome/Bars.h"
#include "chrome/ImageSize.h"
#include "chrome/Skin.h"
#include "chrome/TabBarModel.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "base/TextConvert.h"

namespace {

// The tab-list button, the new-tab button and the 8 pixels kept free on the right.
constexpr int FixedWidth = TabBarFirstTabX + TabBarNewTabWidth + 8;

} // namespace

TTabBar::TTabBar(TChromeHost& host, TabBarModel& tabs) : host_(host), tabs_(tabs) {}

// The image holds three cells side by side, one for each CloseState, so a 48-pixel image gives
// 16-pixel cells. In a 26-pixel bar a 16-pixel cell gets CloseY 5. The canvas centres the picture
// the same way, which keeps the hit box over it.
void TTabBar::MeasureCloseButton() {
    CloseWidth = ImageWidth(TabCloseImage) / 3;
    CloseHeight = ImageHeight(TabCloseImage);
    CloseY = (Height - CloseHeight) / 2;
}

// A client rectangle starts at 0, so its right edge is the width; if the call fails, the zeroed
// rectangle gives 0.
int TTabBar::ClientWidth() const {
    RECT client = {};
    GetClientRect(Handle, &client);
    return client.right;
}

void TTabBar::ComputeTabWidths() {
    int count = tabs_.TabCount();
    // With no tabs the previous widths stay, and the division below never sees a zero count.
    if (count <= 0) return;
    int room = ClientWidth() - FixedWidth;
    // An 800-pixel bar leaves 746 after the fixed 54. If the maximum allows it, five tabs get 149
    // each and the active one the spare pixel, so the tabs end at 770 and the new-tab button at
    // 792.
    int width = room / count;
    int maximum = MaxTabWidth;
    if (width <= maximum) {
        TabWidth = width;
        ExtraWidth = room % count;
    } else {
        TabWidth = maximum;
        ExtraWidth = 0;
    }
}

// The reference points into the cached layout, whose contents change at the next recomputation.
// TabWidth and ExtraWidth are taken as stored, so ComputeTabWidths has to run first after the tab
// count changes.
const TTabBarLayout& TTabBar::Layout() {
    TTabBarLayoutInput input;
    input.BarWidth = ClientWidth();
    input.TabCount = tabs_.TabCount();
    input.ActiveTab = tabs_.ActiveTabIndex();
    input.TabWidth = TabWidth;
    input.ExtraWidth = ExtraWidth;
    input.DragOffset = DragOffset;
    input.CloseWidth = CloseWidth;
    input.CloseHeight = CloseHeight;
    input.CloseY = CloseY;
    // The max keeps a negative count from becoming a huge size_t.
    if (input != layoutInput_ || layout_.Tabs.size() != static_cast<size_t>(std::max(input.TabCount, 0))) {
        layoutInput_ = input;
        layout_ = LayOutTabBar(input);
    }
    return layout_;
}

int TTabBar::HitTestTabBar(int x, int y) {
    if (x <= TabBarLeftMargin || x >= ClientWidth() - TabBarRightMargin) {
        CloseState = 0;
        return TabItemNone;
    }
    if (x < TabBarFirstTabX) return TabItemList;
    const TTabBarLayout& layout = Layout();
    int active = tabs_.ActiveTabIndex();
    // This box moves with the drag offset, while the tab spans tested below stay in place.
    const RECT& close = layout.CloseBox;
    for (int position = 0; position < static_cast<int>(layout.Tabs.size()); ++position) {
        const TTabSpan& tab = layout.Tabs[position];
        // Neighbours share an edge: with tabs at 24 to 173 and 173 to 322, x 173 goes to the left
        // one, which is found first.
        if (x >= tab.Left && x <= tab.Right) {
            // A pressed close button stays pressed over every tab, so releasing anywhere over the
            // tabs still closes; only the margins cancel.
            if (CloseState != 2) {
                bool onClose = position == active && close.left < x && x < close.right && close.top < y &&
                               y < close.bottom;
                CloseState = onClose ? 1 : 0;
            }
            return position;
        }
    }
    if (layout.NewTab.Left < x && x < layout.NewTab.Right) return TabItemNewTab;
    CloseState = 0;
    return TabItemNone;
}

// HitTestTabBar has to run first because it updates CloseState. A pressed button (2) is still
// reported as its tab's position.
int TTabBar::HitTest(int x, int y) {
    int item = HitTestTabBar(x, y);
    if (item >= 0 && item == tabs_.ActiveTabIndex() && CloseState == 1) return TabItemClose;
    return item;
}

std::wstring TTabBar::TooltipText(int item) {
    switch (item) {
    case TabItemList:
        return AnsiToWide(TabBarTip(TipTabList));
    case TabItemClose:
        return AnsiToWide(TabBarTip(TipCloseTab));
    case TabItemNewTab:
        return AnsiToWide(TabBarTip(TipNewTab));
    }
    return item >= 0 ? tabs_.TabTitle(item) : std::wstring();
}

std::vector<TTabBarItem> TTabBar::Scene() {
    std::vector<TTabBarItem> scene;
    scene.push_back({TTabBarItemKind::ListButton, HotIndex == TabItemList ? TabLookHot : TabLookNormal,
                     TabBarLeftMargin, TabBarFirstTabX});
    const TTabBarLayout& layout = Layout();
    // Without a valid active tab the picture is the list button alone.
    if (!layout.HasActiveTab) return scene;
    int active = tabs_.ActiveTabIndex();
    // The three extra places are for the list, new-tab and close buttons.
    scene.reserve(layout.Tabs.size() + 3);
    for (int position = 0; position < static_cast<int>(layout.Tabs.size()); ++position) {
        if (position == active) continue;
        const TTabSpan& tab = layout.Tabs[position];
        TTabBarItem item{TTabBarItemKind::Tab, TabLookNormal, tab.Left, tab.Right, tabs_.TabTitle(position),
                         tabs_.TabIcon(position)};
        // While a swap runs, the hot tab is drawn shifted and keeps its normal look; it shows as
        // hot only at rest.
        if (position == HotIndex && SlideOffset != 0) {
            item.Left += SlideOffset;
            item.Right += SlideOffset;
        } else if (position == HotIndex) {
            item.Look = TabLookHot;
        }
        scene.push_back(std::move(item));
    }
    scene.push_back({TTabBarItemKind::NewTabButton, HotIndex == TabItemNewTab ? TabLookHot : TabLookNormal,
                     layout.NewTab.Left, layout.NewTab.Right});
    // The active tab last, so that it covers its neighbours, and its close button over it.
    scene.push_back({TTabBarItemKind::ActiveTab, TabLookActive, layout.ActiveDrawn.Left, layout.ActiveDrawn.Right,
                     tabs_.TabTitle(active), tabs_.TabIcon(active)});
    scene.push_back({TTabBarItemKind::CloseButton, CloseState, static_cast<int>(layout.CloseBox.left),
                     static_cast<int>(layout.CloseBox.right)});
    return scene;
}

void TTabBar::Paint(HDC dc, const RECT& client) {
    if (!Visible) return;
    canvas_.Paint(dc, client.right - client.left, client.bottom - client.top, Scene(), CloseWidth);
}

// Does nothing while TabBar is null, so callers need no check of their own.
void ComputeTabWidths() {
    if (TabBar) TabBar->ComputeTabWidths();
}

bool IsDraggingTab() {
    return TabBar && TabBar->Dragging();
}
