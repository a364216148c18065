/*
 * Turns favorites elements into menu entries and moves those entries between menus without losing
 * what they own. BuildFavoriteEntry makes an entry from a node, or TakeFavoriteEntry lifts one out
 * of a menu; InsertFavoriteEntry then hands its record and submenu to the target menu. The command
 * number ties the parts together: it identifies the item, sits in a folder submenu's menu data and
 * leads back to the node. Folder submenus start empty and are filled when first prepared.
 */
#include "chrome/FavoriteEntry.h"

#include "base/CommandNumbers.h"
#include "chrome/FavoritesMenu.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/NodeTable.h"

#include <string>

namespace {

constexpr int NoImage = -1;
// Menus and the bar measure and draw the whole caption every time; a store may hold captions of
// megabytes (its file is outside input), which the entry shows only this much of.
constexpr size_t LongestShownCaption = 260;

// A caption of 300 units is cut to 260, or to 259 when the last kept unit would be the first half
// of a pair.
std::wstring ShownCaption(std::wstring caption) {
    if (caption.size() <= LongestShownCaption) return caption;
    size_t length = LongestShownCaption;
    // Never half of a surrogate pair.
    if (caption[length - 1] >= 0xD800 && caption[length - 1] <= 0xDBFF) --length;
    caption.resize(length);
    return caption;
}

// An unknown element name gets no image but still makes an entry.
int KindImage(const std::wstring& name) {
    if (name == L"folder") return ClosedFolderImage;
    if (name == L"link") return WebPageImage;
    if (name == L"feed") return FeedImage;
    if (name == L"java") return ScriptImage;
    return NoImage;
}

// The command number in the menu data lets FolderCommandOfMenu find the folder from the submenu
// handle alone.
HMENU NewFolderSubmenu(WORD command) {
    HMENU submenu = CreatePopupMenu();
    MENUINFO menuInfo = {};
    menuInfo.cbSize = sizeof(menuInfo);
    menuInfo.fMask = MIM_MENUDATA;
    menuInfo.dwMenuData = command;
    SetMenuInfo(submenu, &menuInfo);
    return submenu;
}

} // namespace

TFavoriteEntry::~TFavoriteEntry() {
    Clear();
}

void TFavoriteEntry::Clear() {
    DestroyMenuWithRecords(Submenu);
    // Nulled so that a second Clear, or the destructor after it, does not destroy the same menu
    // again.
    Submenu = nullptr;
    Record.reset();
    Identifier = 0;
    Type = 0;
    State = 0;
}

bool BuildFavoriteEntry(IXMLDOMNode* node, TFavoriteEntry& entry) {
    entry.Clear();
    const int index = RegisterNode(node);
    if (index < 0) return false;
    // PrepareFavoritesFolderMenu subtracts FirstNode again to get the node's index.
    entry.Identifier = WORD(Command::FirstNode + index);
    entry.Record = std::make_unique<TMenuItem>();
    entry.Record->Caption = MenuCaptionFromData(ShownCaption(FavoriteCaption(node)));
    const std::wstring name = NodeName(node);
    entry.Record->ImageIndex = KindImage(name);
    entry.Type = MFT_OWNERDRAW | MFT_STRING;
    if (name == L"folder") entry.Submenu = NewFolderSubmenu(entry.Identifier);
    return true;
}

bool InsertFavoriteEntry(HMENU menu, int position, TFavoriteEntry& entry) {
    if (!menu || !entry.Record) return false;
    const int count = GetMenuItemCount(menu);
    // In a menu of five items, both -1 and 9 become 5, which appends.
    if (position < 0 || position > count) position = count;
    MENUITEMINFOW info;
    // The text the system reads for the mnemonic; it lives with the record.
    BuildMenuItem(entry.Record->Caption, entry.Identifier, info);
    info.fType = entry.Type | MFT_OWNERDRAW;
    info.fState = entry.State;
    info.hSubMenu = entry.Submenu;
    if (!InsertItemWithRecord(menu, UINT(position), info, std::move(entry.Record))) return false;
    // The menu owns the submenu now; keeping the handle would let Clear destroy it under the menu.
    // After a failure the entry keeps it.
    entry.Submenu = nullptr;
    return true;
}

// Searches this menu only, without descending into submenus.
int FavoriteEntryPosition(HMENU menu, WORD identifier) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info = {};
        info.cbSize = MenuItemInfoSize;
        info.fMask = MIIM_ID;
        // GetMenuItemID answers -1 for an item with a submenu: read the identifier itself.
        if (GetMenuItemInfoW(menu, UINT(position), TRUE, &info) && info.wID == identifier) return position;
    }
    return -1;
}

bool TakeFavoriteEntry(HMENU menu, WORD identifier, TFavoriteEntry& entry) {
    entry.Clear();
    const int position = FavoriteEntryPosition(menu, identifier);
    if (position < 0) return false;
    // Everything is read before the removal, since the position names another item afterwards.
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info)) return false;
    // RemoveMenu keeps the submenu alive: the entry owns it from here on.
    if (!RemoveMenu(menu, UINT(position), MF_BYPOSITION)) return false;
    entry.Identifier = WORD(info.wID);
    entry.Submenu = info.hSubMenu;
    // A column break belongs to the old menu's layout and the highlight to the pointer there;
    // neither may travel along.
    entry.Type = info.fType & ~UINT(MFT_MENUBREAK);
    entry.State = info.fState & ~UINT(MFS_HILITE);
    // An owner-drawn item's data is its record, which the entry now owns and will delete.
    if (info.fType & MFT_OWNERDRAW) entry.Record.reset(reinterpret_cast<TMenuItem*>(info.dwItemData));
    // InsertFavoriteEntry refuses an entry without a record, so a plain item gets an empty one.
    if (!entry.Record) entry.Record = std::make_unique<TMenuItem>();
    return true;
}

WORD FolderCommandOfMenu(HMENU submenu) {
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_MENUDATA;
    // Data above 0xFFFF cannot be a command number and would be cut to a wrong one by the cast.
    if (!submenu || !GetMenuInfo(submenu, &info) || info.dwMenuData > 0xFFFF) return 0;
    return WORD(info.dwMenuData);
}

void PrepareFavoritesFolderMenu(HMENU submenu, IXMLDOMElement* folder,
                                const std::function<void(HMENU menu, IXMLDOMElement* folder)>& fill) {
    if (!folder) return;
    // A lone placeholder counts as filled and stays; it goes only when a second item exists. A
    // count of -1, for an invalid menu, does nothing.
    const int count = GetMenuItemCount(submenu);
    if (count == 0)
        fill(submenu, folder);
    else if (count >= 2 && GetMenuItemID(submenu, 0) == EmptyFolderPlaceholder)
        DeleteMenuItem(submenu, 0);
}

void PrepareFavoritesFolderMenu(HMENU submenu) {
    const WORD command = FolderCommandOfMenu(submenu);
    PrepareFavoritesFolderMenu(submenu, NodeAt(int(command) - Command::FirstNode).Get(), FillFavoritesMenu);
}

std::wstring TextOfMenuCaption(const std::wstring& caption) {
    std::wstring text;
    text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        text += caption[i];
        // Skips the second of a pair: "A && B" gives "A & B" and "&&&&" gives "&&". A single "&"
        // is kept.
        if (caption[i] == L'&' && i + 1 < caption.size() && caption[i + 1] == L'&') ++i;
    }
    return text;
}
