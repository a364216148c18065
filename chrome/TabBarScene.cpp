#include "chrome/TabBarScene.h"

#include "chrome/DeviceContext.h"
#include "chrome/ImageSize.h"
#include "chrome/Skin.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

constexpr int IconSize = 16;
// The text of a tab starts this far right of its drawn left edge (left - 1), and its site icon two
// pixels before the text.
constexpr int TextInset = 8;
constexpr int IconBeforeText = 2;
constexpr int IconWidthWithGap = 17;
// Sprites of more tab widths than this are dropped: widths change only when tabs are added or removed.
constexpr size_t KeptTabSprites = 12;
// More separate changed stretches than this are redrawn as one.
constexpr size_t SeparateStretches = 8;

auto Key(const TTabBarItem& item) {
    return std::tie(item.Left, item.Right, item.Kind, item.Look, item.Icon, item.Title);
}

bool IsTabShaped(const TTabBarItem& item) {
    return item.Kind != TTabBarItemKind::CloseButton;
}

// Column stretches [first, second), sorted and merged where they touch.
std::vector<std::pair<int, int>> Merge(std::vector<std::pair<int, int>> stretches) {
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& stretch : stretches) {
        if (!merged.empty() && stretch.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, stretch.second);
        else
            merged.push_back(stretch);
    }
    return merged;
}

} // namespace

int TTabBarItem::ExtentLeft() const {
    return IsTabShaped(*this) ? Left - 1 : Left;
}

int TTabBarItem::ExtentRight() const {
    if (!IsTabShaped(*this)) return Right;
    // A site icon is drawn at its place even when the tab is narrower than the icon.
    int iconRight = Icon ? Left - 1 + TextInset - IconBeforeText + IconSize : Right + 1;
    return std::max(Right + 1, iconRight);
}

bool TTabBarItem::operator==(const TTabBarItem& other) const {
    return Key(*this) == Key(other);
}

bool TTabBarItem::operator<(const TTabBarItem& other) const {
    return Key(*this) < Key(other);
}

TTabBarCanvas::TTabBarCanvas() = default;

TTabBarCanvas::~TTabBarCanvas() {
    if (boldFont_) DeleteObject(boldFont_);
}

bool TTabBarCanvas::Resize(int width, int height) {
    if (surface_ && width == width_ && height == height_) return false;
    if (height != height_) tabSprites_.clear();
    surface_ = std::make_unique<TDibSection>(width, height);
    width_ = width;
    height_ = height;
    SetBkMode(surface_->Dc(), TRANSPARENT);
    SetTextColor(surface_->Dc(), RGB(0, 0, 0));
    background_ = BgTabBarImage ? StretchedSprite(BgTabBarImage, width, height) : nullptr;
    return true;
}

void TTabBarCanvas::Paint(HDC dc, int width, int height, std::vector<TTabBarItem> scene, int closeWidth) {
    if (width <= 0 || height <= 0) return;
    bool everything = Resize(width, height) || closeWidth != closeWidth_;
    closeWidth_ = closeWidth;
    std::vector<std::pair<int, int>> changed;
    if (everything) {
        changed.emplace_back(0, width);
    } else {
        // Every item that is new or gone marks its columns; whatever else touches them is redrawn too.
        std::vector<TTabBarItem> before = shown_, after = scene;
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        std::vector<TTabBarItem> differing;
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::back_inserter(differing));
        for (const TTabBarItem& item : differing)
            changed.emplace_back(std::max(0, item.ExtentLeft()), std::min(width, item.ExtentRight()));
        changed = Merge(std::move(changed));
        if (changed.size() > SeparateStretches) changed = {{changed.front().first, changed.back().second}};
    }
    shown_ = std::move(scene);
    for (const auto& stretch : changed)
        if (stretch.first < stretch.second) PaintColumns(stretch.first, stretch.second);
    GdiFlush();
    BitBlt(dc, 0, 0, width, height, surface_->Dc(), 0, 0, SRCCOPY);
}

// Redraws the columns left .. right - 1 as a full paint would: the background, then every item that
// touches them, in drawing order, clipped to them.
void TTabBarCanvas::PaintColumns(int left, int right) {
    SaveDC(surface_->Dc());
    IntersectClipRect(surface_->Dc(), left, 0, right, height_);
    if (background_) {
        background_->DrawColumns(surface_->Dc(), 0, 0, left, right - left);
    } else {
        RECT stretch = {left, 0, right, height_};
        FillRect(surface_->Dc(), &stretch, SkinBrush);
    }
    for (const TTabBarItem& item : shown_)
        if (item.ExtentRight() > left && item.ExtentLeft() < right) DrawItem(item);
    RestoreDC(surface_->Dc(), -1);
}

void TTabBarCanvas::DrawItem(const TTabBarItem& item) {
    int iconTop = (height_ - IconSize) / 2;
    switch (item.Kind) {
    case TTabBarItemKind::CloseButton:
        CloseCell(item.Look).Draw(surface_->Dc(), item.Left, (height_ - CloseCell(item.Look).Height()) / 2);
        break;
    case TTabBarItemKind::ListButton:
        DrawTab(item);
        IconCell(0).Draw(surface_->Dc(), item.Left, iconTop);
        break;
    case TTabBarItemKind::NewTabButton:
        DrawTab(item);
        // The new-tab button is an empty small tab until the pointer is on it.
        if (item.Look == TabLookHot) IconCell(1).Draw(surface_->Dc(), item.Left + 4, iconTop);
        break;
    case TTabBarItemKind::Tab:
        DrawTab(item);
        break;
    case TTabBarItemKind::ActiveTab: {
        if (!boldFont_) {
            LOGFONTW font = {};
            GetObjectW(SkinFont, sizeof font, &font);
            font.lfWeight = FW_BOLD;
            boldFont_ = CreateFontIndirectW(&font);
        }
        TSelection bold(surface_->Dc(), boldFont_);
        DrawTab(item);
        break;
    }
    }
}

void TTabBarCanvas::DrawTab(const TTabBarItem& item) {
    TabSprite(item.Look, item.Right - item.Left).Draw(surface_->Dc(), item.Left - 1, 0);
    RECT text = {item.Left - 1 + TextInset, 0, item.Right + 1 - TextInset, height_};
    if (item.Look == TabLookActive)
        text.right -= closeWidth_; // room for the close button
    else
        text.top += 2; // inactive tabs sit two pixels lower
    if (item.Icon) {
        DrawIconEx(surface_->Dc(), text.left - IconBeforeText, text.top + (height_ - IconSize) / 2, item.Icon, IconSize,
                   IconSize, 0, nullptr, DI_NORMAL);
        text.left += IconWidthWithGap;
    }
    if (item.Title.empty()) return;
    bool active = item.Kind == TTabBarItemKind::ActiveTab;
    TSelection font(surface_->Dc(), active ? boldFont_ : SkinFont);
    DrawTextW(surface_->Dc(), item.Title.c_str(), static_cast<int>(item.Title.size()), &text,
              DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

const TSkinSprite& TTabBarCanvas::TabSprite(int look, int width) {
    auto& sprite = tabSprites_[{look, width}];
    if (!sprite) {
        if (tabSprites_.size() > KeptTabSprites) {
            tabSprites_.clear();
            return TabSprite(look, width);
        }
        sprite = TabBackgroundSprite(static_cast<TTabLook>(look), width, height_);
    }
    return *sprite;
}

const TSkinSprite& TTabBarCanvas::IconCell(int cell) {
    auto& sprite = iconCells_[cell];
    if (!sprite) sprite = ImagePartSprite(IcoTabBarImage, cell * IconSize, 0, IconSize, IconSize);
    return *sprite;
}

const TSkinSprite& TTabBarCanvas::CloseCell(int cell) {
    auto& sprite = closeCells_[cell];
    if (!sprite) {
        int cellWidth = ImageWidth(TabCloseImage) / 3;
        sprite = ImagePartSprite(TabCloseImage, cell * cellWidth, 0, cellWidth, ImageHeight(TabCloseImage));
    }
    return *sprite;
}
