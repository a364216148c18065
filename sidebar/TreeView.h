// The common tree of the sidebar's panes and the organize dialog: a "SysTreeView32" with a fixed
// look (no lines, no buttons: folders are told by their icons and indentation, items 18 pixels
// high) and one behaviour for every tree. A single click on a folder opens or closes it and on a
// leaf opens it, Left and Right collapse and expand, Enter opens a leaf. Descendants say how a folder
// expands and what opening a leaf does.
//
// Item conventions: the children count (cChildren) is 1 for a folder and 0 for a leaf; lParam is the
// descendant's reference for the item.
#pragma once

#include <windows.h>
#include <commctrl.h>

class TTreeView {
public:
    virtual ~TTreeView();
    TTreeView(const TTreeView&) = delete;
    TTreeView& operator=(const TTreeView&) = delete;

    HWND Handle = nullptr;

    HTREEITEM SelectedItem() const;
    // The number of siblings before the item.
    int SiblingIndex(HTREEITEM item) const;
    // Inserts under item.hParent (nullptr: the top level) after `insertAfter` (an item, TVI_FIRST or
    // TVI_LAST); text, image, selected image (= image) and data are always taken.
    HTREEITEM InsertItem(TVITEMW item, HTREEITEM parent, HTREEITEM insertAfter);
    bool SortChildren(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM data);
    HTREEITEM ItemAt(int x, int y) const;

    virtual void ExpandItem(HTREEITEM item, bool expand) = 0;
    virtual void OpenLeaf(HTREEITEM item) = 0;

    LRESULT HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    TTreeView() = default;
    // Makes the tree window, a child of `parent` with zero size, with the extra style added.
    bool Create(HWND parent, DWORD extraStyle);
    // Destroys the window now (once); the object stays.
    void DestroyTreeWindow();
    // A press in a tree that drags its items: the press point, x = -1 when none is pending.
    virtual bool DragsItems() const { return false; }
    virtual void StartDrag(HTREEITEM item) {}

    POINT PressPoint = {-1, -1};

private:
    bool OnKeyDown(WPARAM key);
    void OnLeftButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
};
