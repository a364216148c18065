// The tab bar's geometry and painting: tab widths, the hit test and the painter.
//
// A bar of width W: an 8-pixel left margin, the tab-list button from x 8 to 24, the tabs from x 24
// one after another (the active one wider by ExtraWidth), the 22-pixel new-tab button right after
// the last tab, and nothing at or beyond W - 9.
#include "chrome/TabBar.h"

#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/ImageSize.h"
#include "chrome/Skin.h"
#include "chrome/TabBarModel.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "base/TextConvert.h"

namespace {

constexpr int LeftMargin = 8;
constexpr int FirstTabX = 24;
constexpr int NewTabWidth = 22;
constexpr int RightMargin = 9;
// FirstTabX + NewTabWidth + the 8 pixels kept free on the right.
constexpr int FixedWidth = 54;
constexpr int IconSize = 16;
constexpr int CloseFromRight = 20;

// A bold copy of SkinFont for the active tab, deleted with the object.
class TBoldFont {
public:
    TBoldFont() {
        LOGFONTW font = {};
        GetObjectW(SkinFont, sizeof font, &font);
        font.lfWeight = FW_BOLD;
        font_ = CreateFontIndirectW(&font);
    }
    ~TBoldFont() { DeleteObject(font_); }
    TBoldFont(const TBoldFont&) = delete;
    TBoldFont& operator=(const TBoldFont&) = delete;
    operator HFONT() const { return font_; }

private:
    HFONT font_;
};

} // namespace

TTabBar::TTabBar(TChromeHost& host, TabBarModel& tabs) : host_(host), tabs_(tabs) {}

void TTabBar::MeasureCloseButton() {
    CloseWidth = ImageWidth(TabCloseImage) / 3;
    CloseHeight = ImageHeight(TabCloseImage);
    CloseY = (Height - CloseHeight) / 2;
}

int TTabBar::ClientWidth() const {
    RECT client = {};
    GetClientRect(Handle, &client);
    return client.right;
}

void TTabBar::ComputeTabWidths() {
    int count = tabs_.TabCount();
    if (count <= 0) return;
    int room = ClientWidth() - FixedWidth;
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

int TTabBar::HitTestTabBar(int x, int y) {
    if (x <= LeftMargin || x >= ClientWidth() - RightMargin) {
        CloseState = 0;
        return TabItemNone;
    }
    if (x < FirstTabX) return TabItemList;
    int count = tabs_.TabCount();
    int active = tabs_.ActiveTabIndex();
    int left = FirstTabX;
    for (int position = 0; position < count; ++position) {
        int right = left + TabWidth + (position == active ? ExtraWidth : 0);
        if (x >= left && x <= right) {
            // A pressed close button stays pressed over every tab, so releasing anywhere over the
            // tabs still closes; only the margins cancel.
            if (CloseState != 2) {
                bool onClose = position == active && CloseX < x && x < CloseX + CloseWidth && CloseY < y &&
                               y < CloseY + CloseHeight;
                CloseState = onClose ? 1 : 0;
            }
            return position;
        }
        left = right;
    }
    if (left < x && x < left + NewTabWidth) return TabItemNewTab;
    CloseState = 0;
    return TabItemNone;
}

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

// One tab, or a tab-shaped button, spanning left .. right in the given look.
void TTabBar::DrawTab(Gdiplus::GpGraphics* graphics, HDC dc, int look, const std::wstring& title, HICON icon, int left,
                      int right) {
    DrawTabBackground(graphics, static_cast<TTabLook>(look), left, 0, right, Height);
    RECT text = {left - 1 + 8, 0, right + 1 - 8, Height};
    if (look == TabLookActive)
        text.right -= CloseWidth; // room for the close button
    else
        text.top += 2; // inactive tabs sit two pixels lower
    if (icon) {
        DrawIconEx(dc, text.left - 2, text.top + (Height - IconSize) / 2, icon, IconSize, IconSize, 0, nullptr,
                   DI_NORMAL);
        text.left += 17;
    }
    if (!title.empty())
        DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
                  DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TTabBar::Paint(HDC dc, const RECT& client) {
    if (!Visible) return;
    TSelection font(dc, SkinFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TGraphics graphics(dc);
    if (BgTabBarImage)
        DrawStretched(graphics, BgTabBarImage, client);
    else
        FillRect(dc, &client, SkinBrush);

    int iconTop = (Height - IconSize) / 2;
    DrawTab(graphics, dc, HotIndex == TabItemList ? TabLookHot : TabLookNormal, L"", nullptr, LeftMargin, FirstTabX);
    DrawImagePart(graphics, IcoTabBarImage, LeftMargin, iconTop, IconSize, IconSize, 0, 0, IconSize, IconSize);

    int count = tabs_.TabCount();
    int active = tabs_.ActiveTabIndex();
    if (active < 0 || active >= count) return;

    int left = FirstTabX;
    int activeLeft = left;
    for (int position = 0; position < count; ++position) {
        int width = TabWidth + (position == active ? ExtraWidth : 0);
        if (position == active) {
            activeLeft = left;
        } else if (position == HotIndex && SlideOffset != 0) {
            DrawTab(graphics, dc, TabLookNormal, tabs_.TabTitle(position), tabs_.TabIcon(position), left + SlideOffset,
                    left + SlideOffset + width);
        } else {
            DrawTab(graphics, dc, position == HotIndex ? TabLookHot : TabLookNormal, tabs_.TabTitle(position),
                    tabs_.TabIcon(position), left, left + width);
        }
        left += width;
    }

    // The new-tab button is an empty small tab until the pointer is on it.
    if (HotIndex == TabItemNewTab) {
        DrawTab(graphics, dc, TabLookHot, L"", nullptr, left, left + NewTabWidth);
        DrawImagePart(graphics, IcoTabBarImage, left + 4, iconTop, IconSize, IconSize, IconSize, 0, IconSize, IconSize);
    } else {
        DrawTab(graphics, dc, TabLookNormal, L"", nullptr, left, left + NewTabWidth);
    }

    // The active tab last, so that it covers its neighbours.
    int activeRight = activeLeft + DragOffset + TabWidth + ExtraWidth;
    {
        TBoldFont bold;
        TSelection boldFont(dc, bold);
        DrawTab(graphics, dc, TabLookActive, tabs_.TabTitle(active), tabs_.TabIcon(active), activeLeft + DragOffset,
                activeRight);
    }
    CloseX = activeRight - CloseFromRight;
    DrawImagePart(graphics, TabCloseImage, CloseX, CloseY, CloseWidth, CloseHeight, CloseState * CloseWidth, 0,
                  CloseWidth, CloseHeight);
}

void ComputeTabWidths() {
    if (TabBar) TabBar->ComputeTabWidths();
}

bool IsDraggingTab() {
    return TabBar && TabBar->Dragging();
}
