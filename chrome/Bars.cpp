/*
 * Builds the window chrome from the stored visibility flags, divides the main window among its
 * pieces and takes everything down again. CreateBars has to run first, since it fills the global
 * bar pointers that the layout functions dereference without a null check. LayoutBars passes one
 * rectangle from piece to piece; each shown bar cuts its strip off, and what remains goes to the
 * tab host. ShowBar changes one flag and runs that layout again. OwnedBars holds the bar objects
 * and the global pointers only borrow them, so DestroyBars clears both.
 */
#include "chrome/Bars.h"

#include "chrome/BarWindow.h"
#include "chrome/ChromeHost.h"
#include "chrome/DeviceContext.h"
#include "chrome/ImageSize.h"
#include "chrome/PaneStrip.h"
#include "chrome/Skin.h"
#include "chrome/TabBar.h"

#include <cstring>

TToolBar* MenuBar = nullptr;
TToolBar* ButtonBar = nullptr;
TToolBar* FavoritesBar = nullptr;
TToolBar* PaneBar = nullptr;
TTabBar* TabBar = nullptr;
HWND BarContainer = nullptr;
TToolBar* HotBar = nullptr;
POINT PopupPoint = {0, 0};
bool ChromeReady = false;
bool StandardButtonsShown = true;
bool SearchBoxShown = true;
bool StatusBarShown = true;
int StatusBarHeight = 0;
int SearchEngineIndex = 0;
HWND AddressEdit = nullptr;
HWND SearchEdit = nullptr;

TChromeHost* BarHost = nullptr;
HWND BarMainWindow = nullptr;

namespace {

// The objects behind the five bar pointers, in layout order.
std::unique_ptr<TToolBar> OwnedBars[5];
// Static rather than in OwnedBars, so the object bound to the container's window outlives that
// window.
TBarContainer Container;

constexpr int MenuBarHeight = 21;
constexpr int ButtonBarHeight = 32;
constexpr int FavoritesBarHeight = 23;

// The window is bound to the object's address; moving the unique_ptr into its slot afterwards
// leaves the object where it is, so the binding stays valid. A null bar becomes a plain TToolBar,
// so no slot stays empty.
TToolBar* AdoptBar(int slot, std::unique_ptr<TToolBar> bar, HWND parent, int height) {
    if (!bar) bar = std::make_unique<TToolBar>();
    bar->Handle = CreateBarWindow(parent, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, *bar);
    bar->HotIndex = -1;
    bar->PressedIndex = -1;
    bar->Height = height;
    OwnedBars[slot] = std::move(bar);
    return OwnedBars[slot].get();
}

// Needs ButtonBar's window as parent, so the bars come first. The edit starts with zero size.
HWND CreateEdit(int id) {
    HWND edit = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_AUTOHSCROLL, 0, 0, 0, 0,
        ButtonBar->Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(SkinFont), 0);
    return edit;
}

// The button bar and the tab bar have no stored flag and always start visible. Standard buttons,
// search box and status bar are not bars here, so their flags go to globals.
void ApplyBarFlags(const TBarFlags& flags) {
    ButtonBar->Visible = true;
    TabBar->Visible = true;
    MenuBar->Visible = flags.MenuBar;
    StandardButtonsShown = flags.StandardButtons;
    FavoritesBar->Visible = flags.FavoritesBar;
    SearchBoxShown = flags.SearchBox;
    StatusBarShown = flags.StatusBar;
    PaneBar->Visible = flags.PaneBar;
}

// Bars are created without WS_VISIBLE; SWP_SHOWWINDOW makes them appear at their first layout.
void PlaceBar(TToolBar& bar, int left, int top, int width, int height) {
    SetWindowPos(bar.Handle, nullptr, left, top, width, height, SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

} // namespace

TBarFlags DecodeBarFlags(const std::string& value) {
    // The stored value is copied with its terminating zero over a cleared buffer whose third
    // character is preset to "F": so a missing, empty or one-character value hides the favorites
    // bar, a two-character one ends on the third position and shows it.
    char buffer[32] = {};
    buffer[2] = 'F';
    // Clipped to 31 characters so the terminating zero still fits.
    size_t length = value.size() < sizeof buffer - 1 ? value.size() : sizeof buffer - 1;
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    TBarFlags flags;
    // Only a capital "F" hides; positions past the end hold zero and count as shown. "FT" hides
    // the menu bar alone.
    flags.MenuBar = buffer[0] != 'F';
    flags.StandardButtons = buffer[1] != 'F';
    flags.FavoritesBar = buffer[2] != 'F';
    flags.SearchBox = buffer[3] != 'F';
    flags.StatusBar = buffer[4] != 'F';
    flags.PaneBar = buffer[5] != 'F';
    return flags;
}

// Must keep the positions DecodeBarFlags reads: with just the favorites bar hidden the value is
// "TTFTTT".
std::string EncodeBarFlags(const TBarFlags& flags) {
    std::string value;
    for (bool shown :
         {flags.MenuBar, flags.StandardButtons, flags.FavoritesBar, flags.SearchBox, flags.StatusBar, flags.PaneBar})
        value += shown ? 'T' : 'F';
    return value;
}

// Without bars the three bar flags read as hidden, so take the value to be stored before
// DestroyBars clears the pointers.
TBarFlags CurrentBarFlags() {
    TBarFlags flags;
    flags.MenuBar = MenuBar && MenuBar->Visible;
    flags.StandardButtons = StandardButtonsShown;
    flags.FavoritesBar = FavoritesBar && FavoritesBar->Visible;
    flags.SearchBox = SearchBoxShown;
    flags.StatusBar = StatusBarShown;
    flags.PaneBar = PaneBar && PaneBar->Visible;
    return flags;
}

void CreateBars(HWND mainWindow, TChromeHost& host, TabBarModel& tabs, TBarContents contents) {
    BarHost = &host;
    BarMainWindow = mainWindow;
    TBarFlags flags = DecodeBarFlags(host.StoredBarFlags());
    SearchEngineIndex = host.StoredSearchEngine();

    BarContainer = CreateBarWindow(mainWindow, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, Container);

    MenuBar = AdoptBar(0, std::move(contents.MenuBar), BarContainer, MenuBarHeight);
    ButtonBar = AdoptBar(1, std::move(contents.ButtonBar), BarContainer, ButtonBarHeight);
    FavoritesBar = AdoptBar(2, std::move(contents.FavoritesBar), BarContainer, FavoritesBarHeight);
    PaneBar = AdoptBar(3, std::make_unique<TPaneBar>(host), mainWindow, 0);
    PaneBar->Width = ImageWidth(BgSidebarImage);
    TabBar = static_cast<TTabBar*>(
        AdoptBar(4, std::make_unique<TTabBar>(host, tabs), mainWindow, ImageHeight(BgTabBarImage)));
    TabBar->MeasureCloseButton();

    SearchEdit = CreateEdit(0);
    AddressEdit = CreateEdit(1);

    ApplyBarFlags(flags);
    StatusBarHeight = ImageHeight(BgStatusBarImage);

    // Runs last, so that every bar pointer, both edits and the flags are set when a bar's Created
    // is called.
    for (auto& bar : OwnedBars)
        bar->Created();
}

void DestroyBars() {
    // Each window goes before the object bound to it, and the three stacked bars before their
    // parent container.
    for (auto& bar : OwnedBars) {
        if (bar && bar->Handle) DestroyWindow(bar->Handle);
        bar.reset();
    }
    if (BarContainer) DestroyWindow(BarContainer);
    MenuBar = ButtonBar = FavoritesBar = PaneBar = nullptr;
    TabBar = nullptr;
    BarContainer = nullptr;
    HotBar = nullptr;
    AddressEdit = SearchEdit = nullptr;
    ChromeReady = false;
    ForgetToolbarsMenu();
    ForgetHoverPoint();
    BarHost = nullptr;
    BarMainWindow = nullptr;
}

void LayoutBars(RECT& area) {
    // With all three shown, area.top moves from 0 to 21, 53 and 76; a hidden bar takes no space.
    for (TToolBar* bar : {MenuBar, ButtonBar, FavoritesBar}) {
        if (!bar->Visible) continue;
        bar->Width = area.right - area.left;
        PlaceBar(*bar, area.left, area.top, bar->Width, bar->Height);
        area.top += bar->Height;
    }
    // The container sits at the client origin, so area.top is now the height of the stack.
    SetWindowPos(BarContainer, nullptr, 0, 0, area.right, area.top, SWP_NOACTIVATE | SWP_NOZORDER);
    if (StatusBarShown) area.bottom -= StatusBarHeight;
    if (PaneBar->Visible) {
        PaneBar->Height = area.bottom - area.top + 1;
        PlaceBar(*PaneBar, 0, area.top, PaneBar->Width, PaneBar->Height);
        area.left += PaneBar->Width;
    }
    BarHost->PlaceSidebar(area);
    LayoutTabArea(area);
}

// With the tab bar hidden, the tab host gets the whole area.
void LayoutTabArea(RECT& area) {
    if (TabBar->Visible) {
        TabBar->Width = area.right - area.left;
        PlaceBar(*TabBar, area.left, area.top, TabBar->Width, TabBar->Height);
        area.top += TabBar->Height;
    }
    BarHost->SetTabHostBounds(area);
}

void ShowBar(TToolBar& bar, bool shown) {
    if (bar.Visible == shown) return;
    bar.Visible = shown;
    // Hiding has to happen here, because the layout skips a hidden bar without touching its
    // window.
    ShowWindow(bar.Handle, shown ? SW_SHOWNA : SW_HIDE);
    RECT client;
    GetClientRect(BarMainWindow, &client);
    LayoutBars(client);
}

// Redraws the whole client area each time, not just an invalid part.
void PaintBar(TToolBar& bar) {
    RECT client;
    GetClientRect(bar.Handle, &client);
    TWindowDc windowDc(bar.Handle);
    TOffscreenDc offscreen(windowDc, client.right, client.bottom);
    bar.Paint(offscreen, client);
    BitBlt(windowDc, 0, 0, client.right, client.bottom, offscreen, 0, 0, SRCCOPY);
}
