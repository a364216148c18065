// The favorites as menu entries: every element of a favorites or scripts folder becomes an
// owner-drawn item with a command number from the node table (favorites/NodeTable.h) and a
// TMenuItem record whose ImageIndex is its kind (0 folder, 2 link, 3 feed, 4 script, -1 any other
// element name); a folder gets an empty submenu whose menu data is the folder's own command number
// and which is filled when it first opens. An empty folder shows one grayed "<空>" entry.
//
// The same builder fills the Favorites menu (after its four fixed items), folder submenus and the
// Scripts menu. User-interface thread only.
#pragma once

#include "base/XmlDocument.h"

#include <windows.h>
#include <functional>

struct TMenuItem;

// The identifier of the "<空>" entry of an empty folder.
constexpr WORD EmptyFolderPlaceholder = 0xFFFF;

// Registers the node and appends its entry (a folder's with an empty submenu) at the end of the
// menu; false (nothing appended) for a node that is not an element, when the node table is full
// or when the menu refuses the item.
bool AppendFavoriteNode(HMENU menu, IXMLDOMNode* node);

// Appends one entry per child element of the folder, in order, or the "<空>" entry when the
// folder has none (or none fits the node table).
void FillFavoritesMenu(HMENU menu, IXMLDOMElement* folder);

// Shows an element just added to the store in the menu of its folder: nothing when that menu was
// never filled (filling it later reads the element from the store), otherwise the entry goes last
// and a "<空>" entry before it goes away. Then the item-added hook runs and, when the menu is the
// Favorites menu and the favorites bar is shown, the bar repaints.
void AppendFavoriteItem(HMENU menu, IXMLDOMElement* element);

// Repaints the favorites bar when the menu is the Favorites menu (whose entries the bar shows) and
// the bar is shown: after any change to that menu's entries.
void RepaintFavoritesBarFor(HMENU menu);

// Puts the "<空>" entry back into a favorites menu whose last entry was just taken out, so that
// it never ends in the Favorites menu's separator or opens empty: for the Favorites menu when only
// its fixed items are left, for a folder's submenu when it holds nothing. A submenu never filled
// must not be passed (it is filled when it opens and would then keep the placeholder).
void ShowPlaceholderWhenEmpty(HMENU menu);

// Told of every entry AppendFavoriteItem added (the sidebar's favorites tree adds its item here):
// the menu and the entry's position in it.
extern std::function<void(HMENU menu, int position)> FavoriteItemAppended;

// The main menu's Favorites menu as the chrome holds it (not built here); nullptr without one.
HMENU MainFavoritesMenu();

// The icon drawer of the favorites menus: the record's image of the favorites icon list at the
// item's top-left corner plus 2.
void DrawFavoriteIcon(const TMenuItem& item, HDC dc, const RECT& rect, UINT state);
