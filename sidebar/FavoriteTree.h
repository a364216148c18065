// TFavoriteTree: the favorites as a tree the user rearranges, in the sidebar's favorites pane and
// in the organize-favorites dialog. The tree never reads the store directly: its items mirror the
// favorites menus (the top level from the Favorites menu after its four fixed entries, a folder's
// children from its submenu, filled the first time the folder opens). Every change made through a
// tree goes at once to the store's document, to the menus and to the other favorites tree, and
// sets FavoritesModified; a change made in the sidebar's tree also writes the store at once.
//
// The tree is an OLE drop target: an item dragged inside a favorites tree of this process (the
// drag carries no data, sidebar/DropSource.h) and dropped on another item moves the receiving
// tree's selected item to just before that item, or to the end of the top level when dropped on
// empty space. A folder dropped on itself or inside itself is refused.
//
// Items: text the entry's caption; image the entry's kind (folders 0, or 1 while expanded); the
// children count 1 for a folder, 0 for a leaf; data the folder's submenu handle or the leaf's
// command number.
//
// Lifetime: the object is counted (COM). Create hands the caller one reference; the window's drop
// target registration holds another until Close. The owner calls Close while the parent window
// still exists (a dialog: in its WM_DESTROY) and then lets its reference go.
//
// User-interface thread only.
#pragma once

#include "base/ComPtr.h"
#include "chrome/FavoriteEntry.h"
#include "host/ComObject.h"
#include "sidebar/TreeView.h"

#include <ole2.h>
#include <functional>

// Which of the two trees a tree is. There is at most one of each at a time; making a second one of
// a role replaces the first in that role.
enum class TFavoriteTreeRole {
    // The sidebar's favorites pane: a leaf opens with OpenFavoriteCommand; every change is saved
    // at once.
    Sidebar,
    // The organize dialog's tree: opening a leaf does nothing; the dialog saves when it closes.
    Organize,
};

class TFavoriteTree : public TTreeView, public TComInterfaces<IDropTarget> {
public:
    // Makes the tree window as a child of `parent` (extra style plus TVS_EDITLABELS), with the
    // favorites icon list, registered as a drop target, its top level filled from the Favorites
    // menu from position 4 (the menu must be built: MainFavoritesMenu). The result holds the
    // caller's reference; null when the window cannot be made.
    static ComPtr<TFavoriteTree> Create(HWND parent, DWORD extraStyle, TFavoriteTreeRole role);
    ~TFavoriteTree() override;

    // Revokes the drop target, gives up the tree's role and destroys its window. Safe to call
    // twice; the object itself goes with its last reference.
    void Close();

    TFavoriteTreeRole Role() const { return role_; }

    // Adds one item per entry of the menu from `firstPosition` on, under `parent` (nullptr: the top
    // level), skipping the "<空>" entry.
    void FillFromMenu(HTREEITEM parent, HMENU menu, int firstPosition);
    // Opens or closes a folder item, filling it from its submenu (filled from the store first when
    // empty) the first time it opens.
    void ExpandItem(HTREEITEM item, bool expand) override;
    void OpenLeaf(HTREEITEM item) override;
    // The first item in pre-order whose data is the value (a submenu handle or a command number);
    // nullptr when none.
    HTREEITEM FindByMenu(ULONG_PTR value) const;
    // Takes the item out of the trees, the store and its menu. keep: the entry comes back in `entry`
    // for InsertFavorite. Not keep: the element and its menu entry (a folder's submenu with it) are
    // deleted and `entry` holds only the command number. An item whose data names no element is
    // removed from the trees alone.
    void DetachItem(HTREEITEM item, bool keep, TFavoriteEntry& entry);
    // Puts the entry (from DetachItem, or a new element's from BuildFavoriteEntry) into the folder of
    // `parent` (nullptr: the top level) before `insertAfter`'s item (TVI_FIRST: first; TVI_LAST or
    // nullptr: last) in the store, the menu and the trees. The new item of this tree, or nullptr
    // when it is not shown here (a folder never opened in this tree shows it when it opens). Nothing
    // changes and the result is nullptr when the entry or the parent names no element.
    HTREEITEM InsertFavorite(HTREEITEM parent, TFavoriteEntry& entry, HTREEITEM insertAfter);
    // Applies an in-place label edit (TVN_ENDLABELEDIT's item: hItem and pszText; pszText nullptr
    // when the edit was cancelled) to the trees, the store's "caption" and the menu entry.
    void RenameItem(const TVITEMW& edited);
    // Deletes the selected item with everything inside it, as DetachItem without keep.
    void DeleteSelected();
    // The item's command number: a folder's from its submenu, a leaf's from its data; 0 when none.
    WORD ItemCommand(HTREEITEM item) const;
    // The element of the store the item's command number names; null when it names none.
    ComPtr<IXMLDOMElement> ItemElement(HTREEITEM item) const;
    // A leaf's address, its element's "url"; empty for a folder or an item that names no element.
    std::wstring ItemAddress(HTREEITEM item) const;

    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    // IDropTarget: only DROPEFFECT_MOVE from a favorites tree is accepted.
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

protected:
    bool DragsItems() const override { return true; }
    void StartDrag(HTREEITEM item) override;

private:
    explicit TFavoriteTree(TFavoriteTreeRole role);
    // Whether dropping this tree's selected item before `target` is allowed: a selection, and the
    // target neither the selection nor inside it.
    bool CanDropBefore(HTREEITEM target) const;
    HTREEITEM ItemAtScreenPoint(POINTL point) const;
    // Writes the store when the change was made in the sidebar's tree.
    void ChangeMade();

    TFavoriteTreeRole role_;
    bool registered_ = false;
};

// The tree of each role; nullptr while there is none.
TFavoriteTree* SidebarFavoriteTree();
TFavoriteTree* OrganizeFavoriteTree();

// Opens a favorites entry by its command number (the main window's command dispatcher); set where
// the main window is wired. Empty: a leaf of the sidebar's tree opens nothing.
extern std::function<void(WORD command)> OpenFavoriteCommand;

// An entry was appended to a favorites menu (AppendFavoriteItem, after an add or an import): each
// tree shows it at the end of the matching branch, when that branch is already filled.
void ShowAppendedFavorite(HMENU menu, int position);
