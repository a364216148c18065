/*
 * Builds a flat popup menu from the store's folder tree and paints its items. The constructor
 * walks the tree and hands one record per folder to Append, which ties the record to a menu item
 * by identifier and by item data. Drawing later reads the record through the item data, and Entry
 * finds it again from a chosen identifier. The chooser owns the records, so it must outlive every
 * display of its menu.
 */
#include "favorites/FolderChooser.h"

#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"

#include <utility>

namespace {

constexpr int EntryWidth = 192;
constexpr int EntryHeight = 18;
constexpr int IndentPerLevel = 16;
constexpr int RightMargin = 16;
constexpr int IconOffset = 18;
// The identifier of an empty folder's "<空>" entry.
constexpr UINT PlaceholderId = 0xFFFF;

bool IsFolder(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    return SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT && NodeName(node) == L"folder";
}

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    return SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

// One folder still to be walked: its element, its level and its own submenu.
struct TPendingFolder {
    ComPtr<IXMLDOMElement> Element;
    int Level;
    // Borrowed from the Favorites menu, null when the folder has no submenu there; the chooser
    // does not destroy it.
    HMENU Menu;
    bool IsFavoritesMenu;
};

} // namespace

// Turns an element's place among its siblings into a menu position. In the Favorites menu the
// third element (elementPosition 2) is at 2 + 4 = 6, or at 7 when a placeholder still stands at 4;
// in a submenu it is at 2, or at 3.
HMENU FolderSubmenu(HMENU parentMenu, bool parentIsFavoritesMenu, int elementPosition) {
    if (!parentMenu || !IsMenu(parentMenu)) return nullptr;
    int position = elementPosition + (parentIsFavoritesMenu ? FavoritesMenuFixedItems : 0);
    // A "<空>" entry left before the entries that joined it later.
    const int placeholderAt = parentIsFavoritesMenu ? FavoritesMenuFixedItems : 0;
    // GetMenuItemID gives 0xFFFFFFFF for a submenu or a missing item, which does not equal the
    // placeholder's 0xFFFF.
    if (GetMenuItemID(parentMenu, placeholderAt) == PlaceholderId) ++position;
    return GetSubMenu(parentMenu, position);
}

TFolderChooser::TFolderChooser(IXMLDOMElement* root, HMENU favoritesMenu, const std::wstring& rootCaption) {
    menu_ = CreatePopupMenu();
    auto rootEntry = std::make_unique<TFavoriteMenu>();
    rootEntry->Caption = rootCaption;
    rootEntry->Level = RootChooserLevel;
    rootEntry->Element = ComPtr<IXMLDOMElement>(root);
    rootEntry->Menu = favoritesMenu;
    Append(std::move(rootEntry));
    if (!root) return;
    // Depth first in store order without recursion: a store nested thousands of folders deep must
    // not exhaust the stack. The stack holds the next sibling to visit at each open level.
    struct TLevel {
        ComPtr<IXMLDOMNode> Next;
        int ElementPosition;
        TPendingFolder Folder;
    };
    std::vector<TLevel> stack;
    stack.push_back({FirstChild(root), 0, {ComPtr<IXMLDOMElement>(root), RootChooserLevel, favoritesMenu, true}});
    while (!stack.empty()) {
        TLevel& level = stack.back();
        if (!level.Next) {
            stack.pop_back();
            continue;
        }
        // NextSibling runs before the exchange, so the level already points past this node when a
        // child level is pushed, and the walk resumes there after the pop.
        ComPtr<IXMLDOMNode> node = std::exchange(level.Next, NextSibling(level.Next.Get()));
        if (!IsElement(node.Get())) continue;
        // Counted before the folder test because links take a menu place as well: in link,
        // comment, folder the folder gets position 1.
        const int position = level.ElementPosition++;
        if (!IsFolder(node.Get())) continue;
        auto entry = std::make_unique<TFavoriteMenu>();
        entry->Caption = FavoriteCaption(node.Get());
        entry->Level = level.Folder.Level + 1;
        entry->Element = node.As<IXMLDOMElement>();
        entry->Menu = FolderSubmenu(level.Folder.Menu, level.Folder.IsFavoritesMenu, position);
        // Copied before entry is moved away. The push below may reallocate the stack and
        // invalidate level, so level must not be used after it.
        TPendingFolder child = {entry->Element, entry->Level, entry->Menu, false};
        Append(std::move(entry));
        stack.push_back({FirstChild(node.Get()), 0, std::move(child)});
    }
}

TFolderChooser::~TFolderChooser() {
    // Runs before the members are destroyed, so the menu is gone before the records its items
    // point to.
    if (menu_) DestroyMenu(menu_);
}

void TFolderChooser::Append(std::unique_ptr<TFavoriteMenu> entry) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    info.fType = MFT_OWNERDRAW;
    info.wID = FirstFolderChooserId + UINT(entries_.size());
    // The item keeps a raw pointer. The record lives on the heap, so neither the move into the
    // vector nor the vector's growth changes its address.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(entry.get());
    info.dwTypeData = const_cast<wchar_t*>(entry->Caption.c_str());
    InsertMenuItemW(menu_, UINT(entries_.size()), TRUE, &info);
    entries_.push_back(std::move(entry));
}

const TFavoriteMenu* TFolderChooser::Entry(UINT identifier) const {
    // The lower bound is tested first because the unsigned subtraction would wrap for smaller
    // identifiers.
    if (identifier < FirstFolderChooserId || identifier - FirstFolderChooserId >= entries_.size()) return nullptr;
    return entries_[identifier - FirstFolderChooserId].get();
}

bool MeasureFolderChooserItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) return false;
    item.itemWidth = EntryWidth;
    item.itemHeight = EntryHeight;
    return true;
}

bool DrawFolderChooserItem(const DRAWITEMSTRUCT& item, HFONT font) {
    if (item.CtlType != ODT_MENU) return false;
    const auto* entry = reinterpret_cast<const TFavoriteMenu*>(item.itemData);
    if (!entry) return true;
    HDC dc = item.hDC;
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_MENUHILIGHT : COLOR_MENU));
    SetTextColor(dc, GetSysColor(selected ? COLOR_WINDOW : COLOR_MENUTEXT));
    RECT text = item.rcItem;
    text.right -= RightMargin;
    // The root at level 2 starts its text 32 pixels in, with its icon at 14; a top-level folder at
    // level 3 has 48 and 30.
    text.left += entry->Level * IndentPerLevel;
    DrawFavoritesImage(ClosedFolderImage, dc, text.left - IconOffset, item.rcItem.top + 1);
    DrawTextW(dc, entry->Caption.c_str(), -1, &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    RestoreDC(dc, saved);
    return true;
}

bool AnswerFolderChooserItem(UINT message, LPARAM lParam, HFONT font) {
    if (message == WM_MEASUREITEM) return MeasureFolderChooserItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    if (message == WM_DRAWITEM) return DrawFolderChooserItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), font);
    return false;
}
