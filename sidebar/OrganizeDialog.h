// The organize-favorites dialog ("organize_ostrivo"): a favorites tree over an information box with
// the selected item's caption and address, and the buttons new folder, move to, rename, delete and
// close. Every change goes at once to the store's document, the menus and the sidebar's tree; the
// file is written once, when the dialog goes, and only when something changed.
//
// The dialog is modal to the main window without a message loop of its own: the main window is
// disabled while it is open (the program's message loop then runs no accelerators either) and
// enabled again when it closes. User-interface thread only.
#pragma once

#include <windows.h>
#include <functional>

// Opens the dialog centred on `mainWindow`, which it disables. `favoritesMenu` hands out the
// Favorites menu, building it when it never was: the tree and the folder chooser are made from it.
// Asking again while the dialog is open brings it forward.
void ShowOrganizeDialog(HWND mainWindow, std::function<HMENU()> favoritesMenu);

// The open dialog's window, or nullptr.
HWND OrganizeDialogWindow();

// Destroys an open dialog (writing the store when it was changed) and lets its object go: the main
// window's end, and tests.
void ResetOrganizeDialog();
