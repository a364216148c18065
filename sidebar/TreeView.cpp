#include "sidebar/TreeView.h"

#include "base/WindowBinding.h"

#include <cstdlib>

namespace {

constexpr int ItemHeight = 18;
// A press that moves farther than this in either direction starts a drag.
constexpr int DragDistance = 4;

void EnsureTreeClasses() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TREEVIEW_CLASSES};
    if (!InitCommonControlsEx(&classes)) InitCommonControls();
}

// The tree-view class's own procedure, the same for every tree window.
WNDPROC ControlProcedure = nullptr;

struct TItemState {
    bool Folder = false;
    bool Expanded = false;
};

TItemState StateOf(const TTreeView& tree, HTREEITEM item) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_STATE | TVIF_CHILDREN;
    info.hItem = item;
    info.stateMask = TVIS_EXPANDED;
    TItemState state;
    if (!tree.GetItem(info)) return state;
    state.Folder = info.cChildren != 0;
    state.Expanded = (info.state & TVIS_EXPANDED) != 0;
    return state;
}

} // namespace

TFrozenTree::TFrozenTree(const TTreeView& tree) : tree_(tree) {
    tree_.Freeze();
}

TFrozenTree::~TFrozenTree() {
    tree_.Thaw();
}

bool TTreeView::TScrollState::operator!=(const TScrollState& other) const {
    return Shown != other.Shown || Info.nMin != other.Info.nMin || Info.nMax != other.Info.nMax ||
           Info.nPage != other.Info.nPage || Info.nPos != other.Info.nPos;
}

TTreeView::TScrollState TTreeView::ScrollState() const {
    TScrollState state;
    state.Shown = (GetWindowLongPtrW(Handle, GWL_STYLE) & WS_VSCROLL) != 0;
    state.Info.cbSize = sizeof state.Info;
    state.Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (state.Shown) GetScrollInfo(Handle, SB_VERT, &state.Info);
    return state;
}

void TTreeView::Freeze() const {
    if (frozen_++ > 0) return;
    Control(WM_SETREDRAW, FALSE);
    // A frame repaint still due is done now: the one that showing the tree again asks for is dropped
    // when the scroll bar stays the same.
    RedrawWindow(Handle, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    scrollBeforeFreeze_ = ScrollState();
    hiddenByFreeze_ = HideFromScreen();
}

void TTreeView::Thaw() const {
    if (--frozen_ > 0) return;
    // The control lays its items out again and sets its scroll bar, unseen.
    Control(WM_SETREDRAW, TRUE);
    const bool scrollChanged = ScrollState() != scrollBeforeFreeze_;
    if (hiddenByFreeze_) ShowOnScreen(!scrollChanged);
    hiddenByFreeze_ = false;
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (scrollChanged ? RDW_FRAME : 0));
}

// The system's own meaning of WM_SETREDRAW, which the control answers without: the window loses
// WS_VISIBLE, and what was to be painted is dropped, the children's too.
bool TTreeView::HideFromScreen() const {
    if (!(GetWindowLongPtrW(Handle, GWL_STYLE) & WS_VISIBLE)) return false;
    DefWindowProcW(Handle, WM_SETREDRAW, FALSE, 0);
    return true;
}

// A window made visible gets its frame repainted, which for the tree means its scroll bar at
// several milliseconds: dropped unless the scroll bar changed meanwhile.
void TTreeView::ShowOnScreen(bool frameUnchanged) const {
    DefWindowProcW(Handle, WM_SETREDRAW, TRUE, 0);
    if (frameUnchanged) RedrawWindow(Handle, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
}

TTreeView::~TTreeView() {
    DestroyTreeWindow();
}

void TTreeView::DestroyTreeWindow() {
    if (Handle && IsWindow(Handle)) {
        RemoveSubclass(Handle, this);
        DestroyWindow(Handle);
    }
    Handle = nullptr;
}

bool TTreeView::Create(HWND parent, DWORD extraStyle) {
    EnsureTreeClasses();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_SHOWSELALWAYS | TVS_INFOTIP |
                        TVS_FULLROWSELECT | TVS_NONEVENHEIGHT | TVS_NOHSCROLL | extraStyle;
    Handle = CreateWindowExW(0, WC_TREEVIEWW, L"", style, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    if (!Handle) return false;
    if (!ControlProcedure) ControlProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC));
    SubclassWindow(Handle, this);
    Control(TVM_SETITEMHEIGHT, ItemHeight);
    return true;
}

LRESULT TTreeView::Control(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(ControlProcedure, Handle, message, wParam, lParam);
}

HTREEITEM TTreeView::Related(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(Control(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

bool TTreeView::GetItem(TVITEMW& item) const {
    return item.hItem && Control(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

bool TTreeView::SetItem(const TVITEMW& item) const {
    return Control(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

std::wstring TTreeView::ItemText(HTREEITEM item) const {
    constexpr int LongestText = 260;
    std::wstring text(size_t(LongestText) + 1, L'\0');
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = &text[0];
    info.cchTextMax = LongestText + 1;
    if (!GetItem(info)) return {};
    text.resize(wcslen(text.c_str()));
    return text;
}

bool TTreeView::IsFolder(HTREEITEM item) const {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_CHILDREN;
    info.hItem = item;
    return GetItem(info) && info.cChildren != 0;
}

HTREEITEM TTreeView::SelectedItem() const {
    return Related(nullptr, TVGN_CARET);
}

void TTreeView::EditLabel(HTREEITEM item) const {
    SetFocus(Handle);
    Control(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
}

int TTreeView::SiblingIndex(HTREEITEM item) const {
    int index = 0;
    for (HTREEITEM before = Related(item, TVGN_PREVIOUS); before; before = Related(before, TVGN_PREVIOUS)) ++index;
    return index;
}

HTREEITEM TTreeView::InsertItem(TVITEMW item, HTREEITEM parent, HTREEITEM insertAfter) {
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = insertAfter;
    item.mask |= TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    item.iSelectedImage = item.iImage;
    insert.item = item;
    return reinterpret_cast<HTREEITEM>(Control(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool TTreeView::SortChildren(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM data) {
    TVSORTCB sort = {parent, compare, data};
    return Control(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)) != 0;
}

HTREEITEM TTreeView::ItemAt(int x, int y) const {
    TVHITTESTINFO hit = {};
    hit.pt = {x, y};
    return reinterpret_cast<HTREEITEM>(Control(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// Folders open and close through the owner, so that it can fill them first; the rest of the keys
// keep the control's own meaning (Left on a collapsed folder goes to its parent).
bool TTreeView::OnKeyDown(WPARAM key) {
    if (key != VK_RETURN && key != VK_LEFT && key != VK_RIGHT) return false;
    HTREEITEM item = SelectedItem();
    if (!item) return false;
    const TItemState state = StateOf(*this, item);
    if (!state.Folder) {
        if (key != VK_RETURN) return false;
        OpenLeaf(item);
        return true;
    }
    if (key == VK_LEFT && state.Expanded) {
        ExpandItem(item, false);
        return true;
    }
    if (key == VK_RIGHT && !state.Expanded) {
        ExpandItem(item, true);
        return true;
    }
    return false;
}

void TTreeView::OnLeftButtonUp(int x, int y) {
    PressPoint = {-1, -1};
    HTREEITEM item = ItemAt(x, y);
    if (!item || item != SelectedItem()) return;
    const TItemState state = StateOf(*this, item);
    const WPARAM key = !state.Folder ? VK_RETURN : state.Expanded ? VK_LEFT : VK_RIGHT;
    PostMessageW(Handle, WM_KEYDOWN, key, 0);
}

// Column 0 is a real press point: only x = -1 means none.
bool StartsDrag(POINT press, int x, int y) {
    if (press.x < 0) return false;
    return std::abs(x - press.x) > DragDistance || std::abs(y - press.y) > DragDistance;
}

void TTreeView::OnMouseMove(int x, int y) {
    if (!DragsItems() || !StartsDrag(PressPoint, x, y)) return;
    const POINT press = PressPoint;
    PressPoint = {-1, -1};
    if (HTREEITEM item = ItemAt(press.x, press.y)) StartDrag(item);
}

LRESULT TTreeView::HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT:
        // A context of the caller's (WM_PAINT with one) is left to the control.
        if (wParam) break;
        Paint(window);
        return 0;
    case WM_SIZE: {
        // The control sets its scroll bar for the new size, drawn once by the repaint.
        TFrozenTree frozen(*this);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
        // Paint draws the whole background of what it repaints; erasing the window first would only
        // show white until then. A context of someone else's (WM_PRINT) is erased by the control.
        if (WindowFromDC(reinterpret_cast<HDC>(wParam)) == window) return 1;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(wParam)) return 0;
        break;
    case WM_LBUTTONDOWN:
        // Consumed: the control itself neither starts label editing nor drags.
        SetFocus(window);
        PressPoint = {x, y};
        Control(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(ItemAt(x, y)));
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(x, y);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
