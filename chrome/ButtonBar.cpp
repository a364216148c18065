// The button bar: where its buttons sit, how they look in their enabled, hot and pressed states,
// which one lies under the pointer and what a click on each does.
#include "chrome/ButtonBar.h"

#include "chrome/AddressBox.h"
#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/DeviceContext.h"
#include "chrome/MenuItem.h"
#include "chrome/SearchBox.h"
#include "chrome/Skin.h"
#include "chrome/Tooltip.h"
#include "base/Language.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"

bool ButtonEnabled[NavigationButtonCount] = {true, true, true, true, true};
// Rows follow TButtonBarItem from ItemAddToFavorites on, because AddressButton finds a row by
// subtracting that item. The zero positions hold only until LayoutButtonBar runs.
TBarButton AddressButtons[AddressButtonCount] = {
    {0, 0, 22, 22, 0, true},
    {0, 0, 22, 22, 1, true},
    {0, 0, 22, 22, 2, true},
    {0, 0, 22, 22, 3, true},
};

namespace {

// Set by the constructor and cleared by the destructor; the free functions reach the bar through
// it.
TButtonBar* TheButtonBar = nullptr;

// The navigation buttons are as wide as the bar is high; their icons are 24 x 24.
constexpr int NavigationButtonWidth = 32;
constexpr int NavigationIconSize = 24;
constexpr int NavigationLeft = 2;
constexpr int EditHeight = 15;
constexpr int SearchEditWidth = 150;
constexpr UINT EditPlacement = SWP_NOACTIVATE | SWP_NOZORDER;

// The search frame reaches this far left of the search button; its engine icon sits in the 20
// pixels at its left end.
constexpr int SearchFrameReach = 172;
// With the search button at x = 500 the frame starts at 328, the icon covers 331 to 346 and the
// edit starts at 348.
constexpr int EngineIconInset = 169;

// Both edges count as inside, so neighbouring buttons share a column; HitTest gives it to the one
// earlier in the array.
bool Inside(const TBarButton& button, int x, int y) {
    return x >= button.x && x <= button.x + button.width && y >= button.y && y <= button.y + button.height;
}

// Rectangle outlines with the selected pen and fills with the brush, leaving out the right and
// bottom coordinates themselves. The system owns the brush, so it is not deleted.
void FrameInWindowColour(HDC dc, int left, int top, int right, int bottom) {
    TSelection pen(dc, SkinPen);
    TSelection brush(dc, GetSysColorBrush(COLOR_WINDOW));
    Rectangle(dc, left, top, right, bottom);
}

} // namespace

TButtonBar* CurrentButtonBar() {
    return TheButtonBar;
}

TButtonBar::TButtonBar(TChromeHost& host, TButtonBarActions& actions) : host_(host), actions_(actions) {
    // The flags are global and outlive a bar, so a new one must not inherit disabled buttons.
    for (bool& enabled : ButtonEnabled)
        enabled = true;
    TheButtonBar = this;
}

TButtonBar::~TButtonBar() {
    DestroyEngineMenu();
    // A bar created later may have registered itself already; its pointer must survive this one's
    // end.
    if (TheButtonBar == this) TheButtonBar = nullptr;
}

// Works inwards from both ends, and the address edit takes what is left. For an 800 x 32 client
// with everything shown: search at 772, its edit at 620, go at 568, star at 166, send link at 188,
// address edit from 230 with width 335.
void LayoutButtonBar() {
    TButtonBar* bar = CurrentButtonBar();
    if (!bar || !bar->Handle) return;
    RECT client;
    GetClientRect(bar->Handle, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int editTop = (height - 14) / 2 + 1;

    TBarButton& search = AddressButton(ItemSearch);
    TBarButton& go = AddressButton(ItemGo);
    search.visible = SearchBoxShown;
    if (SearchBoxShown) {
        search.x = width - 6 - search.width;
        if (SearchEdit)
            SetWindowPos(SearchEdit, nullptr, search.x - 152, editTop, SearchEditWidth, EditHeight,
                         EditPlacement | SWP_SHOWWINDOW);
        // The 30 pixels hold the engine icon's 20 and a gap of 10 between the go button and the
        // search frame.
        go.x = search.x - 152 - 30 - go.width;
    } else {
        go.x = width - 6 - go.width;
        if (SearchEdit) ShowWindow(SearchEdit, SW_HIDE);
    }

    TBarButton& star = AddressButton(ItemAddToFavorites);
    TBarButton& sendLink = AddressButton(ItemSendLink);
    // Five navigation buttons of 32 pixels take 160; the other 4 are the gap, kept when they are
    // hidden.
    star.x = NavigationLeft + (StandardButtonsShown ? 164 : 4);
    sendLink.x = star.x + star.width;

    // The address edit keeps its visibility: it shows only while it has the focus.
    const int addressLeft = sendLink.x + sendLink.width + 20;
    if (AddressEdit)
        SetWindowPos(AddressEdit, nullptr, addressLeft, editTop, go.x - addressLeft - 3, EditHeight, EditPlacement);

    for (TBarButton& button : AddressButtons)
        button.y = (height - button.height) / 2;
}

// The flag flips first because LayoutButtonBar and Paint both read it.
void ToggleStandardButtons() {
    StandardButtonsShown = !StandardButtonsShown;
    LayoutButtonBar();
    if (ButtonBar) ButtonBar->Repaint();
}

void ToggleSearchBox() {
    SearchBoxShown = !SearchBoxShown;
    LayoutButtonBar();
    if (ButtonBar) ButtonBar->Repaint();
}

// The order matters: the frames are filled rectangles, so the address box must be drawn after
// them, and the buttons come last to cover the frame ends that reach into them.
void TButtonBar::Paint(HDC dc, const RECT& client) {
    Background.Draw(dc, BgToolBarImage, client);
    if (StandardButtonsShown) PaintNavigationButtons(dc, client.bottom);
    PaintFrames(dc);
    DrawAddressBox(dc);
    PaintAddressButtons(dc);
}

void TButtonBar::PaintNavigationButtons(HDC dc, int height) {
    TGraphics graphics(dc);
    for (int i = 0; i < NavigationButtonCount; ++i) {
        const int x = NavigationLeft + NavigationButtonWidth * i;
        // One offset centres the icon both ways, as the button is square: 4 in a bar 32 high.
        // Pressing makes it 5, which moves the icon one pixel right and down.
        int offset = (height - NavigationIconSize) / 2;
        Gdiplus::GpImageAttributes* attributes = GreyAttributes;
        if (ButtonEnabled[i]) {
            DrawItemBackground(graphics, x, 1, NavigationButtonWidth, 31, i == HotIndex, i == PressedIndex);
            attributes = i == HotIndex ? nullptr : DimAttributes;
            if (i == PressedIndex) ++offset;
        }
        DrawImagePart(graphics, IcoStandardImage, x + offset, offset, NavigationIconSize, NavigationIconSize,
                      NavigationIconSize * i, 0, NavigationIconSize, NavigationIconSize, attributes);
    }
}

void TButtonBar::PaintFrames(HDC dc) {
    const TBarButton& sendLink = AddressButton(ItemSendLink);
    const TBarButton& go = AddressButton(ItemGo);
    // Reaches one pixel column into the button on each side, so the button images painted later
    // hide the frame's vertical edges.
    FrameInWindowColour(dc, sendLink.x + sendLink.width - 1, go.y, go.x + 1, go.y + go.height);
    if (!SearchBoxShown) return;

    const TBarButton& search = AddressButton(ItemSearch);
    FrameInWindowColour(dc, search.x - SearchFrameReach, search.y, search.x + 1, search.y + search.height);
    const int iconX = search.x - EngineIconInset;
    if (HICON icon = SelectedEngine().Icon) {
        DrawIconEx(dc, iconX, search.y + 3, icon, 16, 16, 0, nullptr, DI_NORMAL);
    } else {
        // No site icon learned for the engine yet: the magnifier of the tab bar's icons.
        TGraphics graphics(dc);
        DrawImagePart(graphics, IcoTabBarImage, iconX, search.y + 2, 16, 16, 2 * 16, 0, 16, 16);
    }
}

void TButtonBar::PaintAddressButtons(HDC dc) {
    TGraphics graphics(dc);
    for (int k = 0; k < AddressButtonCount; ++k) {
        const TBarButton& button = AddressButtons[k];
        if (!button.visible) continue;
        const int item = ItemAddToFavorites + k;
        // Image rows are 0 normal, 1 hot, 2 hot and pressed. A button pressed but no longer hot
        // falls back to row 0.
        int row = 0;
        if (item == HotIndex) row = item == PressedIndex ? 2 : 1;
        DrawImagePart(graphics, BtnAddressBarImage, button.x, button.y, button.width, button.height,
                      button.cell * button.width, row * button.height, button.width, button.height);
    }
}

// Besides finding the item, leaves in PopupPoint where its menu would open, in bar coordinates;
// TrackItemMenu relies on that.
int TButtonBar::HitTest(int x, int y) {
    for (int k = 0; k < AddressButtonCount; ++k) {
        const TBarButton& button = AddressButtons[k];
        if (!button.visible || !Inside(button, x, y)) continue;
        PopupPoint = {button.x, button.y + button.height - 1};
        return ItemAddToFavorites + k;
    }
    // A navigation button's menu opens at its left edge just below the bar.
    PopupPoint = {NavigationLeft, Height};
    if (!StandardButtonsShown) return -1;
    for (int i = 0; i < NavigationButtonCount; ++i) {
        // Steps by the bar's height, which equals the button width. At height 32, x = 70 passes 2
        // to 34 and 34 to 66, then hits item 2 with PopupPoint.x at 66. A disabled button answers
        // -1.
        if (x >= PopupPoint.x && x <= PopupPoint.x + Height) return ButtonEnabled[i] ? i : -1;
        PopupPoint.x += Height;
    }
    return -1;
}

std::wstring TButtonBar::TooltipText(int item) {
    // The range check comes before the cast, so -1 for no item yields an empty text.
    if (item < 0 || item >= ButtonBarItemCount) return {};
    return AnsiToWide(StandardButtonTip(static_cast<TStandardButtonTip>(item)));
}

void TButtonBar::Resized() {
    LayoutButtonBar();
}

void TButtonBar::Created() {
    SubclassAddressAreaEdits();
}

void TButtonBar::PressOutsideItems(int x, int y) {
    // The address box gets the press only when EngineMenu returns false.
    if (!EngineMenu(x, y)) FocusAddressBox(x, y);
}

// Acts on the item recorded in PressedIndex; the release coordinates are not looked at.
void TButtonBar::LeftButtonUp(int x, int y) {
    if (PressedIndex < 0) return;
    const int item = PressedIndex;
    // Cleared before the command runs, so the repaint shows the button released and code reached
    // from the command sees no pressed item.
    PressedIndex = -1;
    if (item == ItemAddToFavorites) {
        // The star stays pressed while its pop-up is open; the pop-up clears it when it closes.
        PressedIndex = item;
        const TBarButton& star = AddressButton(ItemAddToFavorites);
        PopupPoint = {star.x, star.y + star.height - 1};
        // Turns PopupPoint into screen coordinates, as ShowAddToFavorites expects; the next
        // HitTest sets it in bar coordinates again.
        ClientToScreen(Handle, &PopupPoint);
        KillTimer(BarContainer, HoverTimer);
        actions_.ShowAddToFavorites(PopupPoint);
        return;
    }
    Repaint();
    switch (item) {
    case ItemBack:
        // Command:: still finds the command numbers although the class has a method of that name:
        // lookup before :: ignores functions.
        host_.ExecuteCommand(Command::Back);
        break;
    case ItemForward:
        host_.ExecuteCommand(Command::Forward);
        break;
    case ItemStop:
        host_.ExecuteCommand(Command::Stop);
        break;
    case ItemRefresh:
        host_.ExecuteCommand(Command::Refresh);
        break;
    case ItemHome:
        host_.ExecuteCommand(Command::Home);
        break;
    case ItemSendLink:
        host_.ExecuteCommand(Command::SendLink);
        break;
    case ItemGo:
        // Go and search act as Enter pressed in their edit, so clicking and typing share one path.
        // The key is posted, not sent, and is handled after this method returns.
        SetFocus(AddressEdit);
        PostMessageW(AddressEdit, WM_KEYDOWN, VK_RETURN, 0);
        break;
    case ItemSearch:
        SetFocus(SearchEdit);
        PostMessageW(SearchEdit, WM_KEYDOWN, VK_RETURN, 0);
        break;
    default:
        break;
    }
}

void TButtonBar::TrackItemMenu(HMENU menu) {
    KillTimer(BarContainer, HoverTimer);
    // A copy is converted, so PopupPoint itself stays in bar coordinates.
    POINT point = PopupPoint;
    ClientToScreen(Handle, &point);
    // Returns only when the menu has closed; the chosen command goes to BarContainer as
    // WM_COMMAND.
    TrackPopupMenu(menu, 0, point.x, point.y, 0, BarContainer, nullptr);
    // Hover tracking resumes only if a bar still has a hot item to watch.
    if (HotBar && HotBar->HotIndex >= 0) SetTimer(BarContainer, HoverTimer, 100, nullptr);
}

void TButtonBar::RightButtonDown(int x, int y) {
    if (HotIndex >= 0) {
        // Set and repainted before a menu opens, so the button looks pressed behind it. Without a
        // menu it stays set, and RightButtonUp compares it with the hot item.
        PressedIndex = HotIndex;
        Repaint();
        bool tracked = false;
        if (HotIndex == ItemBack || HotIndex == ItemForward) {
            // Its entries may be owner-drawn; their records go with the menu.
            TOwnedMenu menu(actions_.TravelMenu(HotIndex == ItemBack));
            tracked = menu.Get() != nullptr;
            if (tracked) TrackItemMenu(menu.Get());
        } else if (HotIndex == ItemAddToFavorites) {
            HMENU menu = actions_.FavoritesMenu();
            tracked = menu != nullptr;
            if (tracked) TrackItemMenu(menu);
        }
        // The menu took the button's release: the button must not stay pressed behind it.
        if (tracked) {
            PressedIndex = -1;
            Repaint();
        }
    }
    HideTooltip(Handle);
}

void TButtonBar::RightButtonUp(int x, int y) {
    if (HotIndex < 0) return;
    // The second lines of the tips promise these: stop or refresh every tab, search the address text.
    if (PressedIndex == HotIndex) {
        if (HotIndex == ItemStop) host_.ExecuteCommand(Command::StopAll);
        if (HotIndex == ItemRefresh) host_.ExecuteCommand(Command::RefreshAll);
        if (HotIndex == ItemGo) {
            // The address text is copied to the search edit and Enter posted there; an empty
            // address starts no search.
            const std::wstring words = EditText(AddressEdit);
            if (!words.empty()) {
                SetFocus(SearchEdit);
                SetWindowTextW(SearchEdit, words.c_str());
                PostMessageW(SearchEdit, WM_KEYDOWN, VK_RETURN, 0);
            }
        }
    }
    PressedIndex = -1;
    Repaint();
}

bool TButtonBar::Command(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Takes only text changes from control 1; for other notifications result stays untouched.
    if (HIWORD(wParam) != EN_CHANGE || LOWORD(wParam) != 1) return false;
    DrawAddressBox(nullptr);
    result = 0;
    return true;
}

bool TButtonBar::EditColor(HDC dc, HWND edit, LRESULT& result) {
    // A PlaceholderColour of 0 means no override, so the edit keeps its default colours.
    if (edit != SearchEdit || !PlaceholderColour) return false;
    SetTextColor(dc, PlaceholderColour);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // A real brush: the class-background form COLOR_WINDOW + 1 is no brush handle here.
    result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    return true;
}
