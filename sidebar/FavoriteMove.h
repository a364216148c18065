// "移动到...": moving a favorites tree's item into a folder picked with the folder chooser. The item
// goes to the end of that folder in the store, the menus and both trees; a folder's submenu that was
// never filled, or a folder no tree shows, gets the item from the store when it first opens.
// User-interface thread only.
#pragma once

#include "favorites/FolderChooser.h"

#include <windows.h>
#include <commctrl.h>

class TFavoriteTree;

// Moves `item` of the tree into `folder` (a folder chooser entry). False, with nothing changed, when
// the item names no element of the store, when the folder is the item itself or lies inside it,
// and when the folder no longer belongs to the store (deleted since it was listed): the item would
// leave the file with it.
bool MoveFavoriteToFolder(TFavoriteTree& tree, HTREEITEM item, const TFavoriteMenu& folder);
