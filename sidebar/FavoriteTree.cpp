// The favorites tree's items and the operations that change them together with the store and the
// menus. The drop target is in FavoriteTreeDrop.cpp.
#include "sidebar/FavoriteTree.h"

#include "base/CommandNumbers.h"
#include "base/OleCheck.h"
#include "chrome/FavoritesMenu.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"
#include "sidebar/DropSource.h"

#include <string>

std::function<void(WORD command)> OpenFavoriteCommand;

namespace {

TFavoriteTree* SidebarTree = nullptr;
TFavoriteTree* OrganizeTree = nullptr;

TFavoriteTree*& RoleSlot(TFavoriteTreeRole role) {
    return role == TFavoriteTreeRole::Sidebar ? SidebarTree : OrganizeTree;
}

// A change made through one tree is made in the other as well.
template <typename TChange> void ForOtherTrees(const TFavoriteTree* changed, TChange change) {
    for (TFavoriteTree* tree : {SidebarTree, OrganizeTree})
        if (tree && tree != changed && tree->Handle) change(*tree);
}

ComPtr<IXMLDOMElement> ElementOfCommand(WORD command) {
    return NodeAt(int(command) - Command::FirstNode);
}

struct TItemData {
    LPARAM Data = 0;
    bool Folder = false;
};

bool ReadItem(const TTreeView& tree, HTREEITEM item, TItemData& read) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_CHILDREN;
    info.hItem = item;
    if (!tree.GetItem(info)) return false;
    read.Data = info.lParam;
    read.Folder = info.cChildren != 0;
    return true;
}

// The command number of an item read with ReadItem: a folder's from its submenu, a leaf's its data.
WORD CommandOf(const TItemData& data) {
    return data.Folder ? FolderCommandOfMenu(reinterpret_cast<HMENU>(data.Data)) : WORD(data.Data);
}

// A tree item as the Data model gives it for an entry: caption, kind image, children count, data.
struct TItemContent {
    std::wstring Text;
    int Image = -1;
    bool Folder = false;
    LPARAM Data = 0;
};

TItemContent ContentOfEntry(const TFavoriteEntry& entry) {
    TItemContent content;
    if (entry.Record) {
        content.Text = TextOfMenuCaption(entry.Record->Caption);
        content.Image = entry.Record->ImageIndex;
    }
    content.Folder = entry.Submenu != nullptr;
    if (content.Folder) content.Image = ClosedFolderImage;
    content.Data = content.Folder ? reinterpret_cast<LPARAM>(entry.Submenu) : LPARAM(entry.Identifier);
    return content;
}

// The menu entry at the position as item content; false for the "<空>" entry or an unreadable one.
bool ContentOfMenuEntry(HMENU menu, int position, TItemContent& content) {
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_DATA;
    if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info) || info.wID == EmptyFolderPlaceholder) return false;
    const auto* record = (info.fType & MFT_OWNERDRAW) ? reinterpret_cast<const TMenuItem*>(info.dwItemData) : nullptr;
    content.Text = record ? TextOfMenuCaption(record->Caption) : std::wstring();
    content.Folder = info.hSubMenu != nullptr;
    content.Image = content.Folder ? ClosedFolderImage : record ? record->ImageIndex : -1;
    content.Data = content.Folder ? reinterpret_cast<LPARAM>(info.hSubMenu) : LPARAM(info.wID);
    return true;
}

// Inside a TFrozenTree.
HTREEITEM InsertContent(TTreeView& tree, HTREEITEM parent, const TItemContent& content, HTREEITEM insertAfter) {
    TVITEMW item = {};
    item.mask = TVIF_CHILDREN;
    item.pszText = const_cast<wchar_t*>(content.Text.c_str());
    item.iImage = content.Image;
    item.cChildren = content.Folder ? 1 : 0;
    item.lParam = content.Data;
    return tree.InsertItem(item, parent, insertAfter);
}

HTREEITEM InsertOneItem(TTreeView& tree, HTREEITEM parent, const TItemContent& content, HTREEITEM insertAfter) {
    TFrozenTree frozen(tree);
    return InsertContent(tree, parent, content, insertAfter);
}

void SetItemText(const TTreeView& tree, HTREEITEM item, const std::wstring& text) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = const_cast<wchar_t*>(text.c_str());
    tree.SetItem(info);
}

// Where a new item goes among the parent's children, so that it stands right before `before`.
HTREEITEM InsertAfterFor(const TTreeView& tree, HTREEITEM before) {
    HTREEITEM previous = tree.Related(before, TVGN_PREVIOUS);
    return previous ? previous : TVI_FIRST;
}

// Entries that were added after a folder's "<空>" entry leave it standing; it goes once there are
// real entries.
void RemovePlaceholderAmongEntries(HMENU menu) {
    if (GetMenuItemCount(menu) < 2) return;
    const int position = FavoriteEntryPosition(menu, EmptyFolderPlaceholder);
    if (position >= 0) DeleteMenuItem(menu, UINT(position));
}

// Whether the tree shows the folder's items: it holds some, or the folder is open. An open empty
// folder holds none, yet an item put into it must show at once; the control keeps no open state
// for an item without children (Wine), but the folder shows the open-folder image. A closed empty
// folder gets its items from its menu when it opens.
bool ShowsItemsOf(const TTreeView& tree, HTREEITEM folder) {
    if (tree.Related(folder, TVGN_CHILD)) return true;
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_IMAGE;
    info.hItem = folder;
    return tree.GetItem(info) && info.iImage == OpenFolderImage;
}

// Wine's tree view sets a folder's children count to 0 when its last child goes, which would make
// the emptied folder read as a leaf that nothing can be put into: the folder keeps its mark.
void DeleteKeepingFolder(TTreeView& tree, HTREEITEM item) {
    TFrozenTree frozen(tree);
    HTREEITEM parent = tree.Related(item, TVGN_PARENT);
    tree.Control(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    if (!parent) return;
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_CHILDREN;
    info.hItem = parent;
    info.cChildren = 1;
    tree.SetItem(info);
}

} // namespace

TFavoriteTree* SidebarFavoriteTree() {
    return SidebarTree;
}

TFavoriteTree* OrganizeFavoriteTree() {
    return OrganizeTree;
}

TFavoriteTree::TFavoriteTree(TFavoriteTreeRole role) : role_(role) {}

TFavoriteTree::~TFavoriteTree() {
    Close();
}

ComPtr<TFavoriteTree> TFavoriteTree::Create(HWND parent, DWORD extraStyle, TFavoriteTreeRole role) {
    ComPtr<TFavoriteTree> tree(new TFavoriteTree(role));
    if (!tree->TTreeView::Create(parent, extraStyle | TVS_EDITLABELS)) return nullptr;
    if (HIMAGELIST images = FavoritesIconList()) tree->Control(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    tree->registered_ = SUCCEEDED(RegisterDragDrop(tree->Handle, static_cast<IDropTarget*>(tree.Get())));
    TFavoriteTree*& slot = RoleSlot(role);
    if (slot && slot != tree.Get()) slot->Close();
    slot = tree.Get();
    if (HMENU menu = MainFavoritesMenu()) tree->FillFromMenu(nullptr, menu, FavoritesMenuFixedItems);
    return tree;
}

void TFavoriteTree::Close() {
    TFavoriteTree*& slot = RoleSlot(role_);
    if (slot == this) slot = nullptr;
    if (!Handle) return;
    if (registered_) RevokeDragDrop(Handle);
    registered_ = false;
    DestroyTreeWindow();
}

void TFavoriteTree::FillFromMenu(HTREEITEM parent, HMENU menu, int firstPosition) {
    TFrozenTree frozen(*this);
    const int count = GetMenuItemCount(menu);
    for (int position = firstPosition; position < count; ++position) {
        TItemContent content;
        if (ContentOfMenuEntry(menu, position, content)) InsertContent(*this, parent, content, TVI_LAST);
    }
}

void TFavoriteTree::ExpandItem(HTREEITEM item, bool expand) {
    TItemData data;
    if (!ReadItem(*this, item, data) || !data.Folder) return;
    // The new icon, the new items and the control's scrolling to show them: one repaint.
    TFrozenTree frozen(*this);
    TVITEMW image = {};
    image.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    image.hItem = item;
    image.iImage = image.iSelectedImage = expand ? OpenFolderImage : ClosedFolderImage;
    SetItem(image);
    if (expand && !Related(item, TVGN_CHILD)) {
        HMENU submenu = reinterpret_cast<HMENU>(data.Data);
        PrepareFavoritesFolderMenu(submenu);
        FillFromMenu(item, submenu, 0);
    }
    Control(TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
}

void TFavoriteTree::OpenLeaf(HTREEITEM item) {
    TItemData data;
    if (role_ != TFavoriteTreeRole::Sidebar || !OpenFavoriteCommand || !ReadItem(*this, item, data) || data.Folder)
        return;
    OpenFavoriteCommand(WORD(data.Data));
}

HTREEITEM TFavoriteTree::FindByMenu(ULONG_PTR value) const {
    HTREEITEM item = Related(nullptr, TVGN_ROOT);
    while (item) {
        TItemData data;
        if (ReadItem(*this, item, data) && ULONG_PTR(data.Data) == value) return item;
        if (HTREEITEM child = Related(item, TVGN_CHILD)) {
            item = child;
            continue;
        }
        while (item && !Related(item, TVGN_NEXT)) item = Related(item, TVGN_PARENT);
        if (item) item = Related(item, TVGN_NEXT);
    }
    return nullptr;
}

WORD TFavoriteTree::ItemCommand(HTREEITEM item) const {
    TItemData data;
    return ReadItem(*this, item, data) ? CommandOf(data) : 0;
}

ComPtr<IXMLDOMElement> TFavoriteTree::ItemElement(HTREEITEM item) const {
    return ElementOfCommand(ItemCommand(item));
}

std::wstring TFavoriteTree::ItemAddress(HTREEITEM item) const {
    TItemData data;
    if (!ReadItem(*this, item, data) || data.Folder) return {};
    ComPtr<IXMLDOMElement> element = ElementOfCommand(CommandOf(data));
    return element ? ElementAttribute(element.Get(), L"url") : std::wstring();
}

void TFavoriteTree::DetachItem(HTREEITEM item, bool keep, TFavoriteEntry& entry) {
    if (!item) return;
    SetFavoritesModified(true);
    TItemData data;
    if (!ReadItem(*this, item, data)) return;
    const WORD command = CommandOf(data);
    TItemData parentData;
    const bool hasParent = ReadItem(*this, Related(item, TVGN_PARENT), parentData);
    DeleteKeepingFolder(*this, item);
    ForOtherTrees(this, [&](TFavoriteTree& other) {
        if (HTREEITEM mirrored = other.FindByMenu(ULONG_PTR(data.Data))) DeleteKeepingFolder(other, mirrored);
    });
    ComPtr<IXMLDOMElement> element = ElementOfCommand(command);
    if (!element) return;
    ComPtr<IXMLDOMNode> parentNode;
    OleCheck(element->get_parentNode(parentNode.Put()));
    if (parentNode) {
        ComPtr<IXMLDOMNode> removed;
        OleCheck(parentNode->removeChild(element.Get(), removed.Put()));
    }
    HMENU menu = hasParent ? reinterpret_cast<HMENU>(parentData.Data) : MainFavoritesMenu();
    entry.Clear();
    bool taken = false;
    if (keep) {
        taken = TakeFavoriteEntry(menu, command, entry);
    } else {
        const int position = FavoriteEntryPosition(menu, command);
        if (position >= 0) {
            DeleteMenuItem(menu, UINT(position));
            taken = true;
        }
        entry.Identifier = command;
    }
    // Only a menu that held the entry was filled; one never filled stays empty until it opens.
    if (taken) ShowPlaceholderWhenEmpty(menu);
    RepaintFavoritesBarFor(menu);
}

HTREEITEM TFavoriteTree::InsertFavorite(HTREEITEM parent, TFavoriteEntry& entry, HTREEITEM insertAfter) {
    ComPtr<IXMLDOMElement> element = ElementOfCommand(entry.Identifier);
    if (!element || !entry.Record) return nullptr;
    TItemData parentData;
    ComPtr<IXMLDOMElement> folder;
    HMENU menu = nullptr;
    int offset = 0;
    if (parent) {
        if (!ReadItem(*this, parent, parentData) || !parentData.Folder) return nullptr;
        menu = reinterpret_cast<HMENU>(parentData.Data);
        folder = ElementOfCommand(FolderCommandOfMenu(menu));
    } else {
        folder = FavoritesRoot();
        menu = MainFavoritesMenu();
        offset = FavoritesMenuFixedItems;
    }
    // A folder cannot go inside itself: the store would refuse half-way through the move.
    if (!folder || !menu || IsSameOrInside(element.Get(), folder.Get())) return nullptr;
    // A submenu never filled is filled now, before the element joins its folder, so that it shows
    // the folder's other items and not the new one alone.
    if (parent) PrepareFavoritesFolderMenu(menu);

    ComPtr<IXMLDOMNode> reference;
    int menuPosition = -1;
    HTREEITEM treeAfter = TVI_LAST;
    if (insertAfter == TVI_FIRST) {
        reference = FirstChild(folder.Get());
        menuPosition = offset;
        treeAfter = TVI_FIRST;
    } else if (insertAfter && insertAfter != TVI_LAST) {
        const WORD referenceCommand = ItemCommand(insertAfter);
        ComPtr<IXMLDOMElement> referenceElement = ItemElement(insertAfter);
        if (referenceElement) reference = referenceElement.As<IXMLDOMNode>();
        menuPosition = FavoriteEntryPosition(menu, referenceCommand);
        if (menuPosition < 0) menuPosition = offset + SiblingIndex(insertAfter);
        treeAfter = InsertAfterFor(*this, insertAfter);
    }

    MoveNode(folder.Get(), element.Get(), reference.Get());

    const TItemContent content = ContentOfEntry(entry);
    if (!InsertFavoriteEntry(menu, menuPosition, entry)) return nullptr;
    RemovePlaceholderAmongEntries(menu);
    RepaintFavoritesBarFor(menu);
    SetFavoritesModified(true);

    // A folder this tree never opened gets the item from its menu when it opens.
    HTREEITEM result = nullptr;
    if (!parent || ShowsItemsOf(*this, parent)) result = InsertOneItem(*this, parent, content, treeAfter);
    ForOtherTrees(this, [&](TFavoriteTree& other) {
        HTREEITEM otherParent = parent ? other.FindByMenu(ULONG_PTR(parentData.Data)) : nullptr;
        if (parent && (!otherParent || !ShowsItemsOf(other, otherParent))) return;
        HTREEITEM otherAfter = treeAfter;
        if (treeAfter != TVI_FIRST && treeAfter != TVI_LAST) {
            TItemData afterData;
            HTREEITEM found =
                ReadItem(*this, treeAfter, afterData) ? other.FindByMenu(ULONG_PTR(afterData.Data)) : nullptr;
            otherAfter = found ? found : TVI_LAST;
        }
        InsertOneItem(other, otherParent, content, otherAfter);
    });
    return result;
}

void TFavoriteTree::RenameItem(const TVITEMW& edited) {
    // Cancelled, or emptied: an item without a caption could not be seen, so the old one stays.
    if (!edited.pszText || !edited.pszText[0]) return;
    const std::wstring text = edited.pszText;
    TItemData data;
    if (!ReadItem(*this, edited.hItem, data)) return;
    SetItemText(*this, edited.hItem, text);
    ForOtherTrees(this, [&](TFavoriteTree& other) {
        if (HTREEITEM mirrored = other.FindByMenu(ULONG_PTR(data.Data))) SetItemText(other, mirrored, text);
    });
    const WORD command = CommandOf(data);
    ComPtr<IXMLDOMElement> element = ElementOfCommand(command);
    if (!element) return;
    SetFavoriteAttribute(element.Get(), L"caption", text);
    TItemData parentData;
    HMENU menu = ReadItem(*this, Related(edited.hItem, TVGN_PARENT), parentData)
                     ? reinterpret_cast<HMENU>(parentData.Data)
                     : MainFavoritesMenu();
    const int position = FavoriteEntryPosition(menu, command);
    if (TMenuItem* record = position >= 0 ? MenuItemAt(menu, UINT(position)) : nullptr)
        record->Caption = MenuCaptionFromData(text);
    RepaintFavoritesBarFor(menu);
    SetFavoritesModified(true);
    ChangeMade();
}

void TFavoriteTree::DeleteSelected() {
    HTREEITEM item = SelectedItem();
    if (!item) return;
    TFavoriteEntry entry;
    DetachItem(item, false, entry);
    ChangeMade();
}

void TFavoriteTree::ChangeMade() {
    if (role_ == TFavoriteTreeRole::Sidebar) SaveFavoritesIfModified();
}

void TFavoriteTree::StartDrag(HTREEITEM item) {
    // The drag loop runs modally: the tree's owner may let it go before the loop returns.
    ComPtr<TFavoriteTree> keep(this);
    StartFavoriteDrag(Handle, item);
}

void ShowAppendedFavorite(HMENU menu, int position) {
    TItemContent content;
    if (!ContentOfMenuEntry(menu, position, content)) return;
    const bool topLevel = menu == MainFavoritesMenu();
    for (TFavoriteTree* tree : {SidebarTree, OrganizeTree}) {
        if (!tree || !tree->Handle) continue;
        HTREEITEM parent = topLevel ? nullptr : tree->FindByMenu(reinterpret_cast<ULONG_PTR>(menu));
        if (!topLevel && (!parent || !ShowsItemsOf(*tree, parent))) continue;
        InsertOneItem(*tree, parent, content, TVI_LAST);
    }
}
