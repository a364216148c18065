#include "sidebar/FavoriteMove.h"

#include "chrome/FavoritesMenu.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "sidebar/FavoriteTree.h"

namespace {

bool Attached(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> parent;
    return SUCCEEDED(node->get_parentNode(parent.Put())) && parent;
}

// The element goes last into the folder's element; its submenu shows it at once when it was filled
// (and the sidebar's tree with it), otherwise when it is first filled from the store.
void AppendToFolder(IXMLDOMElement* element, const TFavoriteMenu& folder) {
    MoveNode(folder.Element.Get(), element, nullptr);
    AppendFavoriteItem(folder.Menu, element);
}

// The folder's submenu when it was filled (its "<空>" entry counts: the entry that moves in takes
// its place).
HMENU FilledSubmenu(HMENU menu) {
    return menu && IsMenu(menu) && GetMenuItemCount(menu) > 0 ? menu : nullptr;
}

} // namespace

bool MoveFavoriteToFolder(TFavoriteTree& tree, HTREEITEM item, const TFavoriteMenu& folder) {
    if (!item || !folder.Element) return false;
    const ComPtr<IXMLDOMElement> element = tree.ItemElement(item);
    if (!element) return false;
    const ComPtr<IXMLDOMElement> root = FavoritesRoot();
    if (!IsSameOrInside(root.Get(), folder.Element.Get())) return false;
    if (IsSameOrInside(element.Get(), folder.Element.Get())) return false;

    TFavoriteEntry entry;
    HTREEITEM target = nullptr;
    const bool toRoot = folder.Menu && folder.Menu == MainFavoritesMenu();
    if (!toRoot) {
        HMENU submenu = FilledSubmenu(folder.Menu);
        target = submenu ? tree.FindByMenu(reinterpret_cast<ULONG_PTR>(submenu)) : nullptr;
        if (!target) {
            // No tree shows the folder's items: the store takes the element, the menu follows.
            tree.DetachItem(item, false, entry);
            AppendToFolder(element.Get(), folder);
            return true;
        }
    }
    tree.DetachItem(item, true, entry);
    tree.InsertFavorite(target, entry, TVI_LAST);
    // The insertion refuses a folder that names no element; the element must not stay out of the
    // store for that.
    if (!Attached(element.Get())) AppendToFolder(element.Get(), folder);
    return true;
}
