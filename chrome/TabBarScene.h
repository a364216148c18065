// The tab bar's picture: what it shows, item by item in drawing order, and a canvas that keeps the
// last picture and redraws only the columns whose items changed. Hovering a tab, a new title or a
// pressed close button then costs the same with two tabs as with two hundred; a change that moves
// every tab (a tab opened or closed once the bar is full) redraws them all from sprites made once.
#pragma once

#include "chrome/DeviceContext.h"
#include "chrome/SkinSprite.h"
#include <windows.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class TTabBarItemKind { ListButton, Tab, ActiveTab, NewTabButton, CloseButton };

struct TTabBarItem {
    TTabBarItemKind Kind = TTabBarItemKind::Tab;
    int Look = 0;  // the "TAB_ITEM" cell (TTabLook); for the close button its "TAB_CLOSE" cell
    int Left = 0;  // a tab or tab-shaped button spans Left .. Right and is drawn one pixel wider on
    int Right = 0; // each side; the close button covers Left .. Right - 1
    std::wstring Title;
    HICON Icon = nullptr;

    // The columns the item may paint: ExtentLeft() up to, not including, ExtentRight().
    int ExtentLeft() const;
    int ExtentRight() const;

    bool operator==(const TTabBarItem& other) const;
    bool operator<(const TTabBarItem& other) const;
};

class TTabBarCanvas {
public:
    TTabBarCanvas();
    ~TTabBarCanvas();
    TTabBarCanvas(const TTabBarCanvas&) = delete;
    TTabBarCanvas& operator=(const TTabBarCanvas&) = delete;

    // Brings the kept picture up to `scene` and copies all of it into dc. `closeWidth` is the room the
    // active tab's title leaves for the close button.
    void Paint(HDC dc, int width, int height, std::vector<TTabBarItem> scene, int closeWidth);

private:
    bool Resize(int width, int height);
    void PaintColumns(int left, int right);
    // One tab, or a tab-shaped button, with its title and icon.
    void DrawTab(const TTabBarItem& item);
    void DrawItem(const TTabBarItem& item);
    const TSkinSprite& TabSprite(int look, int width);
    const TSkinSprite& IconCell(int cell);
    const TSkinSprite& CloseCell(int cell);

    int width_ = 0;
    int height_ = 0;
    int closeWidth_ = 0;
    std::unique_ptr<TDibSection> surface_;
    HFONT boldFont_ = nullptr;
    std::vector<TTabBarItem> shown_;
    std::unique_ptr<TSkinSprite> background_;
    std::map<std::pair<int, int>, std::unique_ptr<TSkinSprite>> tabSprites_;
    std::map<int, std::unique_ptr<TSkinSprite>> iconCells_;
    std::map<int, std::unique_ptr<TSkinSprite>> closeCells_;
};
