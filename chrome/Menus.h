// The chrome's menus: the menu font, the main menu loaded from the "MAINMENU" resource, a memory
// context for measuring item texts, and the one call through which chrome popups are tracked.
// Every item is owner-drawn (chrome/MenuItem.h, chrome/MenuPaint.h); the owner window forwards
// WM_MEASUREITEM and WM_DRAWITEM to MeasureMenuItem and DrawMenuItem.
//
// InitMenus runs once before the main window is created, DoneMenus at exit. User-interface thread
// only.
#pragma once

#include <windows.h>

// The menu font of the system's non-client metrics, or the stock system font.
extern HFONT MenuFont;
// The "MAINMENU" resource of the executable; nullptr when it has none.
extern HMENU MainMenu;
// A memory context compatible with the screen, only for measuring; whoever measures selects
// MenuFont into it.
extern HDC MenuDC;

// Only the first call does anything (until DoneMenus).
void InitMenus();
// Destroys MainMenu and deletes MenuDC and MenuFont.
void DoneMenus();

// Tracks `menu` at `point` (screen coordinates) with the given TPM_ flags, owned by `owner`, and
// returns what the system returns: the chosen command with TPM_RETURNCMD, otherwise whether the
// tracking succeeded (commands then arrive as WM_COMMAND at the owner).
int TrackMenu(HWND owner, HMENU menu, POINT point, UINT flags);
