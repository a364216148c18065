// The bar framework: the five bars of the window chrome, the container window that holds the three
// stacked ones, their creation from the settings, their layout inside the main window, the
// visibility switch and the hover model that all bars share.
//
// From top to bottom: MenuBar, ButtonBar and FavoritesBar (children of BarContainer, stacked at full
// width), then PaneBar (the pane switcher on the left edge) and TabBar (above the page area), both
// children of the main window. All run on the user-interface thread.
#pragma once

#include "chrome/ToolBar.h"
#include <windows.h>
#include <memory>
#include <string>

class TChromeHost;
class TabBarModel;
class TTabBar;

// The bars whose content other modules supply. A missing one becomes a plain bar that draws its
// background and takes part in the layout.
struct TBarContents {
    std::unique_ptr<TToolBar> MenuBar;
    std::unique_ptr<TToolBar> ButtonBar;
    std::unique_ptr<TToolBar> FavoritesBar;
};

extern TToolBar* MenuBar;
extern TToolBar* ButtonBar;
extern TToolBar* FavoritesBar;
extern TToolBar* PaneBar;
extern TTabBar* TabBar;
extern HWND BarContainer;

// The bar that last had the pointer, or nullptr.
extern TToolBar* HotBar;
// Where a drop-down menu of the hot bar's item opens, in the hot bar's client coordinates; written
// by the hit tests of the button bar, the menu bar and the favorites bar.
extern POINT PopupPoint;
// False until the main window has created everything; until then the bars only do default processing.
extern bool ChromeReady;

// Visibility flags that are not bars of their own.
extern bool StandardButtonsShown;
extern bool SearchBoxShown;
extern bool StatusBarShown;
extern int StatusBarHeight;
// The selected search engine, as the host stored it at creation.
extern int SearchEngineIndex;

// The two edits of the button bar's address area, created by CreateBars (control ids 1 and 0).
extern HWND AddressEdit;
extern HWND SearchEdit;

// The six visibility flags of the [Show] Bars setting, in its order.
struct TBarFlags {
    bool MenuBar = true;
    bool StandardButtons = true;
    bool FavoritesBar = true;
    bool SearchBox = true;
    bool StatusBar = true;
    bool PaneBar = true;
};

// Decodes a [Show] Bars value (a missing key reads as empty).
TBarFlags DecodeBarFlags(const std::string& value);
// The six flags as the value written back at exit: "T" or "F" each.
std::string EncodeBarFlags(const TBarFlags& flags);
// The current visibility of the six, for writing back at exit.
TBarFlags CurrentBarFlags();

// Creates the container, the five bars and the two edits as children of the main window, with the
// visibility and the search engine the host stored. The host and the tab list must outlive the bars.
void CreateBars(HWND mainWindow, TChromeHost& host, TabBarModel& tabs, TBarContents contents = {});
// Destroys the bars' windows and objects (the main window's end, and tests).
void DestroyBars();

// Lays the bars out inside the main window's client rectangle and leaves in it the area of the page.
void LayoutBars(RECT& area);
// Places the tab bar at the top of the area, if shown, and gives the rest to the tab host.
void LayoutTabArea(RECT& area);
// Shows or hides a bar and lays the main window out again when that changes its visibility.
void ShowBar(TToolBar& bar, bool shown);

// Draws a bar through an off-screen bitmap and copies it to the window in one step.
void PaintBar(TToolBar& bar);
// Hover tracking at a point in the bar's client coordinates: the hot item, the 100 ms leave timer
// and the tooltip. A null bar is the container, or no bar at all.
void TrackHover(TToolBar* bar, POINT point);
// Forgets the last point seen by hover tracking, so that the next mouse move is evaluated afresh.
void ForgetHoverPoint();

// The identifier of BarContainer's timer that notices the pointer leaving a bar.
constexpr UINT_PTR HoverTimer = 100;
