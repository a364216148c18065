// The standard-buttons bar, the main toolbar: five navigation buttons (back, forward, stop,
// refresh, home) on the left, then the address area: add to favorites, send link, the address box,
// go, and at the right end the search box with its search button.
//
// Items (HotIndex and PressedIndex): 0 back, 1 forward, 2 stop, 3 refresh, 4 home, 5 add to
// favorites, 6 send link, 7 go, 8 search. The buttons run their commands through the chrome host;
// what acts on tabs goes through TButtonBarActions. The two edits of the address area behave as
// chrome/AddressBox.h and chrome/SearchBox.h say. User-interface thread only.
#pragma once

#include "base/CommandNumbers.h"
#include "chrome/ButtonBarActions.h"
#include "chrome/ToolBar.h"

#include <windows.h>

class TChromeHost;


// Items of the bar.
enum TButtonBarItem {
    ItemBack,
    ItemForward,
    ItemStop,
    ItemRefresh,
    ItemHome,
    ItemAddToFavorites,
    ItemSendLink,
    ItemGo,
    ItemSearch,
    ButtonBarItemCount
};

// One button of the address area (items 5 to 8), in bar coordinates.
struct TBarButton {
    int x, y;
    int width, height; // 22 x 22
    int cell;          // column in "BTN_ADDRESSBAR"
    bool visible;
};

// The five navigation buttons' enabled states; the tab list sets back (0) and forward (1) from the
// active tab and repaints the bar. A disabled button has no hit area.
constexpr int NavigationButtonCount = 5;
extern bool ButtonEnabled[NavigationButtonCount];
// Add to favorites, send link, go and search, in that order.
constexpr int AddressButtonCount = 4;
extern TBarButton AddressButtons[AddressButtonCount];
inline TBarButton& AddressButton(TButtonBarItem item) {
    return AddressButtons[item - ItemAddToFavorites];
}

class TButtonBar : public TToolBar {
public:
    // Both objects must outlive the bar.
    TButtonBar(TChromeHost& host, TButtonBarActions& actions);
    ~TButtonBar() override;

    TButtonBarActions& Actions() const { return actions_; }
    TChromeHost& Host() const { return host_; }

    void Paint(HDC dc, const RECT& client) override;
    int HitTest(int x, int y) override;
    std::wstring TooltipText(int item) override;
    void Resized() override;
    void Created() override;
    void PressOutsideItems(int x, int y) override;
    void LeftButtonUp(int x, int y) override;
    void RightButtonDown(int x, int y) override;
    void RightButtonUp(int x, int y) override;
    bool KeepsRightClickOnItems() const override { return true; }
    bool Command(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool EditColor(HDC dc, HWND edit, LRESULT& result) override;

private:
    void PaintNavigationButtons(HDC dc, int height);
    void PaintFrames(HDC dc);
    void PaintAddressButtons(HDC dc);
    // Runs `menu` at PopupPoint, owned by the bar container, with the hover timer held meanwhile.
    void TrackItemMenu(HMENU menu);

    TChromeHost& host_;
    TButtonBarActions& actions_;
};

// The button bar object while it exists, else nullptr.
TButtonBar* CurrentButtonBar();

// Places the address-area buttons and the two edits for the bar's client size: on every size
// change and after either visibility flag changes.
void LayoutButtonBar();
// The View menu's switches (commands 3011 and 3014): flip the flag, lay the bar out and repaint it.
void ToggleStandardButtons();
void ToggleSearchBox();
