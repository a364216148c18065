// A favorites menu entry as one movable piece: the identifier (the element's command number), the
// submenu of a folder, the item's type and state, and its TMenuItem record. The favorites trees
// take entries out of one menu and put them into another when the user moves an item; while an
// entry is out of every menu it owns its record and its submenu, so nothing is lost or leaked when
// a move is abandoned half-way. User-interface thread only.
#pragma once

#include "base/XmlDocument.h"
#include "chrome/MenuItem.h"

#include <windows.h>
#include <functional>
#include <memory>

struct TFavoriteEntry {
    TFavoriteEntry() = default;
    ~TFavoriteEntry();
    TFavoriteEntry(const TFavoriteEntry&) = delete;
    TFavoriteEntry& operator=(const TFavoriteEntry&) = delete;

    // Empties the entry, destroying a submenu and a record it still owns.
    void Clear();

    // The element's command number; 0 for an empty entry. It stays set after the entry went into a
    // menu, so a caller can still tell which element moved.
    WORD Identifier = 0;
    // A folder's submenu, owned while the entry is out of every menu.
    HMENU Submenu = nullptr;
    UINT Type = 0;
    UINT State = 0;
    std::unique_ptr<TMenuItem> Record;
};

// Registers the node in the node table and makes its entry, as the favorites menus show it (a
// folder with a new empty submenu whose menu data is its command number). False, and the entry
// left empty, for a node that is not an element or when the node table is full.
bool BuildFavoriteEntry(IXMLDOMNode* node, TFavoriteEntry& entry);

// Puts the entry into the menu before `position` (the end when it is negative or past the end).
// On success the menu owns the record and the submenu; the identifier stays in the entry.
bool InsertFavoriteEntry(HMENU menu, int position, TFavoriteEntry& entry);

// Takes the entry whose identifier is `identifier` out of the menu, submenu and record included.
// False, and the entry left empty, when the menu has no such entry.
bool TakeFavoriteEntry(HMENU menu, WORD identifier, TFavoriteEntry& entry);

// The position of the entry with that identifier in the menu, -1 when none.
int FavoriteEntryPosition(HMENU menu, WORD identifier);

// A folder's command number from its submenu's menu data, 0 when the data holds none.
WORD FolderCommandOfMenu(HMENU submenu);

// What a favorites or scripts folder's submenu needs before it is shown or read: filled from its
// folder element with `fill` the first time (while it is still empty), and a leading "<空>" entry
// dropped once other entries follow it. Nothing for a null folder.
void PrepareFavoritesFolderMenu(HMENU submenu, IXMLDOMElement* folder,
                                const std::function<void(HMENU menu, IXMLDOMElement* folder)>& fill);
// The same for a submenu whose menu data names its folder in the node table, filled with
// FillFavoritesMenu: for callers that read the submenu without opening it.
void PrepareFavoritesFolderMenu(HMENU submenu);

// The text a menu caption shows: every "&&" back to one "&" (MenuCaptionFromData undone).
std::wstring TextOfMenuCaption(const std::wstring& caption);
