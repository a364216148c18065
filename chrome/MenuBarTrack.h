// Tracking the popups of the bars that are backed by a menu (the menu bar, the favorites bar) the
// way a real menu bar does: while a popup is open, moving the pointer onto another item of the bar
// or pressing Left or Right switches to the neighbouring popup.
//
// The switch works by posting the bar a left-button press on the new item: the open menu takes
// any press outside itself as the end of tracking, returns, and the bar then receives the press,
// makes the item hot and opens its popup. User-interface thread only.
#pragma once

#include "chrome/ToolBar.h"

#include <windows.h>

// A bar whose items open popups through TrackBarMenu.
class TMenuBackedBar : public TToolBar {
public:
    // The item at x (client coordinates) whose popup the pointer switches to while another popup
    // of this bar is open, or -1.
    virtual int SwitchItemAt(int x) = 0;
};

// Tracks `menu` under the hot bar's item at PopupPoint, owned by BarContainer, with the switching
// hooks installed; commands arrive at the container as WM_COMMAND. Returns true when the tracking
// ended because a switch to another item was posted to the bar.
bool TrackBarMenu(HMENU menu);

// Where the selection of the tracked popups is, as the switching needs to know it.
enum THookMenuState {
    TopPopupPlainItem = 0,    // Right switches to the next title, Left to the previous one
    TopPopupSubmenuItem = 1,  // Right opens the submenu; Left switches to the previous title
    NestedPopupPlainItem = 2, // Right switches to the next title; Left closes the nested popup
    NestedPopupSubmenuItem = 3,
};

// The popup the last TrackBarMenu call tracked, and the selection state while it is open.
extern HMENU TrackedMenu;
extern THookMenuState HookMenuState;
