// The favorites tree as an OLE drop target. Drags come only from the favorites trees of this
// process and carry no data: the receiving tree moves its own selected item.
#include "sidebar/FavoriteTree.h"

#include "base/OleCheck.h"
#include "sidebar/DropSource.h"

const TComInterfaceTable& TFavoriteTree::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TFavoriteTree, IDropTarget>()};
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

HTREEITEM TFavoriteTree::ItemAtScreenPoint(POINTL point) const {
    POINT client = {point.x, point.y};
    ScreenToClient(Handle, &client);
    return ItemAt(client.x, client.y);
}

// The selection may go before `target` (nullptr: the end of the top level) unless the target is the
// selection itself or lies inside it, and only when both name elements the store still holds.
bool TFavoriteTree::CanDropBefore(HTREEITEM target) const {
    HTREEITEM source = SelectedItem();
    if (!source || !ItemElement(source)) return false;
    for (HTREEITEM walk = target; walk; walk = Related(walk, TVGN_PARENT))
        if (walk == source) return false;
    HTREEITEM parent = target ? Related(target, TVGN_PARENT) : nullptr;
    return !parent || ItemElement(parent);
}

STDMETHODIMP TFavoriteTree::DragEnter(IDataObject*, DWORD, POINTL, DWORD*) {
    ShowFavoriteDragImage(true);
    return S_OK;
}

STDMETHODIMP TFavoriteTree::DragOver(DWORD, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    if (*effect != DROPEFFECT_MOVE || !Handle) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    MoveFavoriteDragImage({point.x, point.y});
    HTREEITEM item = ItemAtScreenPoint(point);
    // Empty space below the items takes the drop too: the item goes to the end.
    if (!item) return S_OK;
    // Most moves stay over the same row: the highlight and the pixels under the image stay too.
    if (item != Related(nullptr, TVGN_DROPHILITE)) {
        // The image keeps the pixels it covers: the tree repaints under a hidden image, or the image
        // would put back stale ones when it moves.
        ShowFavoriteDragImage(false);
        Control(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
        UpdateWindow(Handle);
        ShowFavoriteDragImage(true);
    }
    if (!CanDropBefore(item)) *effect = DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP TFavoriteTree::DragLeave() {
    ShowFavoriteDragImage(false);
    if (Handle) Control(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(nullptr));
    return S_OK;
}

// The release point may differ from the last DragOver's and the items may have changed since, so
// the target is found again and checked again: a folder dropped on itself or inside itself would be
// taken out of the store and then refused by it, and lost.
STDMETHODIMP TFavoriteTree::Drop(IDataObject*, DWORD, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    ShowFavoriteDragImage(false);
    if (!Handle) return S_OK;
    // Taking the item out, putting it back and selecting it repaint the tree once, at the end.
    TFrozenTree frozen(*this);
    Control(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(nullptr));
    if (*effect != DROPEFFECT_MOVE) return S_OK;
    HTREEITEM target = ItemAtScreenPoint(point);
    HTREEITEM source = SelectedItem();
    if (!source) return S_OK;
    if (!CanDropBefore(target)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    try {
        HTREEITEM parent = target ? Related(target, TVGN_PARENT) : nullptr;
        TFavoriteEntry entry;
        DetachItem(source, true, entry);
        HTREEITEM moved = InsertFavorite(parent, entry, target ? target : TVI_LAST);
        if (moved) Control(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(moved));
        ChangeMade();
    } catch (const TOleError&) {
        // The store refused: what it already changed stays changed, as after any failed edit.
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}
