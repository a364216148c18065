// What the favorites tree's tests and the organize dialog's tests share: a main menu of the test's
// own with the Favorites menu's four fixed items (TestMainMenu.h), and the shapes of a menu and a
// tree written as the store's are (StoreShape.h: "A,B[C,D],E", a folder's items in brackets), so
// one line tells what each holds after a change.
#pragma once

#include "base/XmlDocument.h"
#include "sidebar/FavoriteTree.h"
#include "tests/sidebar/StoreShape.h"
#include "tests/sidebar/TestMainMenu.h"

#include <windows.h>
#include <commctrl.h>
#include <string>

// The menu's entries from `first` on.
std::wstring MenuShape(HMENU menu, int first = 0);
// Read past the subclass, as the trees read themselves (TTreeView::Control).
std::wstring ItemText(const TTreeView& tree, HTREEITEM item);
// The items the tree holds.
std::wstring TreeShape(const TTreeView& tree, HTREEITEM parent = TVI_ROOT);
// The item at a path of captions ("News/Deep/Bottom"); folders on the way are opened.
HTREEITEM ItemAt(TFavoriteTree& tree, const std::wstring& path);
