/*
 * Turns the children of a favorites XML folder into menu entries and keeps an open-ended menu in
 * step with later additions. Filling and adding both go through one builder, so entries look alike
 * however they arrive. A filled menu without entries carries a grayed placeholder, which lets an
 * item count of zero mean "not filled yet".
 */
#include "chrome/FavoritesMenu.h"

#include "base/CommandNumbers.h"
#include "chrome/Bars.h"
#include "chrome/FavoriteEntry.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"

std::function<void(HMENU menu, int position)> FavoriteItemAppended;

namespace {

constexpr int FavoritesMenuPosition = 4;
const wchar_t PlaceholderCaption[] = L"<空>";

UINT EndOf(HMENU menu) {
    return UINT(GetMenuItemCount(menu));
}

void AppendPlaceholder(HMENU menu) {
    auto record = std::make_unique<TMenuItem>();
    record->Caption = PlaceholderCaption;
    MENUITEMINFOW info;
    // The item info points into the record's caption; moving the owning pointer below leaves that
    // string in place, so the text is still valid at the insertion.
    BuildMenuItem(record->Caption, EmptyFolderPlaceholder, info);
    info.fState = MFS_GRAYED;
    InsertItemWithRecord(menu, EndOf(menu), info, std::move(record));
}

} // namespace

bool AppendFavoriteNode(HMENU menu, IXMLDOMNode* node) {
    TFavoriteEntry entry;
    return BuildFavoriteEntry(node, entry) && InsertFavoriteEntry(menu, -1, entry);
}

void FillFavoritesMenu(HMENU menu, IXMLDOMElement* folder) {
    if (!menu || !folder) return;
    bool any = false;
    for (ComPtr<IXMLDOMNode> child = FirstChild(folder); child; child = NextSibling(child.Get())) {
        if (AppendFavoriteNode(menu, child.Get())) any = true;
    }
    if (!any) AppendPlaceholder(menu);
}

void ShowPlaceholderWhenEmpty(HMENU menu) {
    if (!menu || !IsMenu(menu)) return;
    const int fixedItems = menu == MainFavoritesMenu() ? FavoritesMenuFixedItems : 0;
    // A placeholder already there raises the count past the fixed items, so a second call adds
    // nothing.
    if (GetMenuItemCount(menu) == fixedItems) AppendPlaceholder(menu);
}

void AppendFavoriteItem(HMENU menu, IXMLDOMElement* element) {
    if (!menu || !IsMenu(menu) || !element) return;
    int count = GetMenuItemCount(menu);
    if (count <= 0) return;
    // Dropping the placeholder also lowers count to the new entry's position: 5 items ending in it
    // give 4. A folder in last place returns UINT(-1), which differs from 0xFFFF.
    if (GetMenuItemID(menu, count - 1) == EmptyFolderPlaceholder) DeleteMenuItem(menu, UINT(--count));
    if (!AppendFavoriteNode(menu, element)) return;
    if (FavoriteItemAppended) FavoriteItemAppended(menu, count);
    RepaintFavoritesBarFor(menu);
}

void RepaintFavoritesBarFor(HMENU menu) {
    if (menu && menu == MainFavoritesMenu() && FavoritesBar && FavoritesBar->Visible) FavoritesBar->Repaint();
}

HMENU MainFavoritesMenu() {
    return MainMenu ? GetSubMenu(MainMenu, FavoritesMenuPosition) : nullptr;
}

void DrawFavoriteIcon(const TMenuItem& item, HDC dc, const RECT& rect, UINT) {
    DrawFavoritesImage(item.ImageIndex, dc, rect.left + 2, rect.top + 2);
}
