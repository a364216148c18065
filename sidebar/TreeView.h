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
#include <string>

class TTreeView;

// Whether the pointer at (x, y) has moved far enough from a pending press (x = -1: none) to drag:
// more than 4 pixels in either direction.
bool StartsDrag(POINT press, int x, int y);

// Redrawing of the tree off while the object lives, then the tree repainted once; nested freezes of
// one tree end with the outermost. Wine's tree control does its scrolling and repainting work for
// every item inserted among visible ones (tens of milliseconds in a folder of a thousand), and none
// of it while redrawing is off. It also redraws its scroll bar on every change, redrawing off or not,
// at several milliseconds each: the window counts as hidden meanwhile, which the scroll bar
// respects, and the frame is redrawn at the end only when the scroll bar changed.
class TFrozenTree {
public:
    explicit TFrozenTree(const TTreeView& tree);
    ~TFrozenTree();
    TFrozenTree(const TFrozenTree&) = delete;
    TFrozenTree& operator=(const TFrozenTree&) = delete;

private:
    const TTreeView& tree_;
};

class TTreeView {
public:
    virtual ~TTreeView();
    TTreeView(const TTreeView&) = delete;
    TTreeView& operator=(const TTreeView&) = delete;

    HWND Handle = nullptr;

    // A message to the control's own procedure, past the subclass. Wine's comctl32 reads a window
    // property (a wineserver round trip) for every message that goes through a subclass, which
    // makes filling a folder of a thousand items take a fifth of a second; the trees' own requests
    // go straight to the control.
    LRESULT Control(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // TVM_GETNEXTITEM: the item in that relation (TVGN_CHILD, TVGN_NEXT, ...), nullptr when none.
    HTREEITEM Related(HTREEITEM item, UINT relation) const;
    bool GetItem(TVITEMW& item) const;
    bool SetItem(const TVITEMW& item) const;
    // The item's text, its first 260 characters (the longest a tree of ours puts in); empty when
    // there is no such item.
    std::wstring ItemText(HTREEITEM item) const;
    // Whether the item is a folder (its children count is 1); false for a leaf or no item.
    bool IsFolder(HTREEITEM item) const;

    HTREEITEM SelectedItem() const;
    // The focus to the tree and the item's caption edited in place (F2, a rename button, a new folder).
    void EditLabel(HTREEITEM item) const;
    // The number of siblings before the item.
    int SiblingIndex(HTREEITEM item) const;
    // Inserts under item.hParent (nullptr: the top level) after `insertAfter` (an item, TVI_FIRST or
    // TVI_LAST); text, image, selected image (= image) and data are always taken.
    HTREEITEM InsertItem(TVITEMW item, HTREEITEM parent, HTREEITEM insertAfter);
    bool SortChildren(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM data);
    HTREEITEM ItemAt(int x, int y) const;
    // Draws the rows that cross `area` (client coordinates) into the context as the window shows
    // them: its background, each row's highlight, icon and caption, the focus box.
    void DrawRows(HDC dc, const RECT& area) const;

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
    friend class TFrozenTree;

    // What the scroll bar shows: whether there is one, its range, page and position.
    struct TScrollState {
        bool Shown = false;
        SCROLLINFO Info = {};
        bool operator!=(const TScrollState& other) const;
    };
    TScrollState ScrollState() const;
    void Freeze() const;
    void Thaw() const;
    // Takes WS_VISIBLE away from the window (false when it had none) or gives it back, without a
    // repaint either way; frameUnchanged: no pending repaint of the frame is kept.
    bool HideFromScreen() const;
    void ShowOnScreen(bool frameUnchanged) const;
    // What every row's drawing shares.
    struct TRowLook {
        bool Focused = false;
        COLORREF Text = 0;
        COLORREF Back = 0;
        HIMAGELIST Images = nullptr;
        int ImageWidth = 0;
        int ImageHeight = 0;
    };
    // `row`: the item's whole row, as TVM_GETITEMRECT gives it.
    void DrawRow(HDC dc, HTREEITEM item, const RECT& row, const TRowLook& look) const;
    void Paint(HWND window);

    // The nesting depth of TFrozenTree, and what the outermost found.
    mutable int frozen_ = 0;
    mutable bool hiddenByFreeze_ = false;
    mutable TScrollState scrollBeforeFreeze_;
    bool OnKeyDown(WPARAM key);
    void OnLeftButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
};
