/*
 * Fills a tree view from the shell namespace and turns the opening of a leaf into a navigation.
 * FillChildren enumerates one folder, passes sub-folders and the leaves that fit the filter to
 * AddItem, and sorts the level; the constructor runs it for the root and ExpandItem for an item
 * that has no children yet. An item's lParam is the address of its TShellItemRecord, which
 * records_ owns, and RecordOf hands out only addresses found in that map. Notify has to receive
 * the control's deletion notices, since it releases the records of deleted items while the tree
 * lives.
 */
#include "sidebar/ShellTree.h"

#include "base/WindowBinding.h"

#include <shlwapi.h>

namespace {

ComPtr<IShellFolder> DesktopFolder() {
    ComPtr<IShellFolder> desktop;
    SHGetDesktopFolder(desktop.Put());
    return desktop;
}

// The list is the system's shared one: it must not be destroyed here, and the indexes from
// IconIndex are positions in it.
HIMAGELIST SmallSystemImages() {
    SHFILEINFOW info = {};
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

int IconIndex(PCIDLIST_ABSOLUTE id, bool open) {
    SHFILEINFOW info = {};
    // With SHGFI_PIDL the first argument is read as an identifier list, which is why it is cast to
    // a string pointer below. A failed call leaves the index at 0, as info starts zeroed.
    UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    if (open) flags |= SHGFI_OPENICON;
    SHGetFileInfoW(reinterpret_cast<LPCWSTR>(id), 0, &info, sizeof info, flags);
    return info.iIcon;
}

// The shell's answer taken in whichever form it comes (wide, offset, ANSI), its memory freed.
std::wstring DisplayName(IShellFolder* folder, PCUITEMID_CHILD child, SHGDNF flags) {
    STRRET answer = {};
    if (FAILED(folder->GetDisplayNameOf(child, flags, &answer))) return {};
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&answer, child, &text)) || !text) return {};
    std::wstring name = text;
    CoTaskMemFree(text);
    return name;
}

void SetIcon(HWND tree, HTREEITEM item, int icon) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    info.hItem = item;
    info.iImage = info.iSelectedImage = icon;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info));
}

int CALLBACK CompareAsTheShell(LPARAM first, LPARAM second, LPARAM) {
    auto* a = reinterpret_cast<TShellItemRecord*>(first);
    auto* b = reinterpret_cast<TShellItemRecord*>(second);
    const HRESULT result = a->ParentFolder->CompareIDs(0, a->RelativeId, b->RelativeId);
    // CompareIDs puts its order in the low 16 bits of the result as a signed number: 0xFFFF has to
    // go through short to become -1, or it would sort as 65535.
    return static_cast<short>(HRESULT_CODE(result));
}

} // namespace

// The identifiers are copies owned by the record, so the caller may free relativeId afterwards.
// Either copy is null when memory runs out, which AddItem checks. RelativeId means something only
// together with ParentFolder.
TShellItemRecord::TShellItemRecord(IShellFolder* parentFolder, PCIDLIST_ABSOLUTE folderId, PCUITEMID_CHILD relativeId)
    : RelativeId(ILCloneChild(relativeId)), AbsoluteId(ILCombine(folderId, relativeId)), ParentFolder(parentFolder) {}

TShellItemRecord::~TShellItemRecord() {
    ILFree(RelativeId);
    ILFree(AbsoluteId);
}

bool PassesExtensionFilter(const std::wstring& filter, const std::wstring& name) {
    if (filter.empty()) return true;
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    // With the filter ".htm;.html;" the name "a.htm" gives ".htm;" and is found, while "a.ht"
    // gives ".ht;" and is not: the semicolon keeps an extension from matching the start of a
    // longer one.
    return filter.find(name.substr(dot) + L";") != std::wstring::npos;
}

std::wstring AddressOfInfoTip(const std::wstring& tip) {
    const size_t lineFeed = tip.find(L'\n');
    return lineFeed == std::wstring::npos ? tip : tip.substr(lineFeed + 1);
}

TShellTree::TShellTree(HWND parent, PIDLIST_ABSOLUTE root, std::wstring filter, TOpening opening,
                       std::function<void(const std::wstring&)> navigate)
    : filter_(std::move(filter)), opening_(opening), navigate_(std::move(navigate)), rootId_(root) {
    if (!Create(parent, 0)) return;
    TreeView_SetImageList(Handle, SmallSystemImages(), TVSIL_NORMAL);
    if (rootId_) FillChildren(nullptr, rootId_);
}

TShellTree::~TShellTree() {
    // The records go with the object; the control's own deletion notices then find nothing.
    if (Handle && IsWindow(Handle)) {
        RemoveSubclass(Handle, static_cast<TTreeView*>(this));
        DestroyWindow(Handle);
    }
    Handle = nullptr;
    records_.clear();
    ILFree(rootId_);
}

TShellItemRecord* TShellTree::RecordOf(HTREEITEM item) const {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_PARAM;
    info.hItem = item;
    if (!item || !TreeView_GetItem(Handle, &info)) return nullptr;
    auto* record = reinterpret_cast<TShellItemRecord*>(info.lParam);
    return records_.count(record) ? record : nullptr;
}

void TShellTree::AddItem(HTREEITEM parent, IShellFolder* folder, PCIDLIST_ABSOLUTE folderId, PCUITEMID_CHILD child,
                         bool isFolder) {
    auto record = std::make_unique<TShellItemRecord>(folder, folderId, child);
    if (!record->RelativeId || !record->AbsoluteId) return;
    const std::wstring name = DisplayName(folder, child, SHGDN_NORMAL);
    TVITEMW item = {};
    item.pszText = const_cast<wchar_t*>(name.c_str());
    item.iImage = IconIndex(record->AbsoluteId, false);
    item.lParam = reinterpret_cast<LPARAM>(record.get());
    item.mask = TVIF_CHILDREN;
    item.cChildren = isFolder ? 1 : 0;
    // The record enters the map only once the item exists; when the insertion fails it is freed on
    // return.
    if (InsertItem(item, parent, TVI_LAST)) records_.emplace(record.get(), std::move(record));
}

void TShellTree::FillChildren(HTREEITEM parent, PCIDLIST_ABSOLUTE folderId) {
    ComPtr<IShellFolder> desktop = DesktopFolder();
    if (!desktop) return;
    ComPtr<IShellFolder> folder;
    if (ILIsEmpty(folderId))
        folder = desktop;
    else if (FAILED(desktop->BindToObject(folderId, nullptr, IID_IShellFolder, reinterpret_cast<void**>(folder.Put()))))
        return;
    ComPtr<IEnumIDList> items;
    // A folder may answer S_FALSE with no enumerator, so only S_OK goes on. The returns up to here
    // come before redrawing is switched off, so none of them leaves the tree frozen.
    if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.Put()) != S_OK || !items) return;
    SendMessageW(Handle, WM_SETREDRAW, FALSE, 0);
    PITEMID_CHILD child = nullptr;
    while (items->Next(1, &child, nullptr) == S_OK) {
        SFGAOF attributes = SFGAO_FOLDER;
        PCUITEMID_CHILD one = child;
        const bool isFolder =
            SUCCEEDED(folder->GetAttributesOf(1, &one, &attributes)) && (attributes & SFGAO_FOLDER) != 0;
        if (isFolder || PassesExtensionFilter(filter_, DisplayName(folder.Get(), child, SHGDN_FORPARSING)))
            AddItem(parent, folder.Get(), folderId, child, isFolder);
        // AddItem has cloned what it keeps, so the enumerated identifier is freed on each turn,
        // listed or not.
        CoTaskMemFree(child);
    }
    SortChildren(parent ? parent : TVI_ROOT, CompareAsTheShell, 0);
    SendMessageW(Handle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle, nullptr, TRUE);
}

void TShellTree::ExpandItem(HTREEITEM item, bool expand) {
    TShellItemRecord* record = RecordOf(item);
    if (!record) return;
    SetIcon(Handle, item, IconIndex(record->AbsoluteId, expand));
    // A folder that yielded no items has no child to find and is enumerated again at its next
    // expansion.
    if (expand && !TreeView_GetChild(Handle, item)) FillChildren(item, record->AbsoluteId);
    TreeView_Expand(Handle, item, expand ? TVE_EXPAND : TVE_COLLAPSE);
}

std::wstring TShellTree::ItemInfoTip(const TShellItemRecord& record) const {
    ComPtr<IQueryInfo> info;
    PCUITEMID_CHILD child = record.RelativeId;
    if (FAILED(record.ParentFolder->GetUIObjectOf(Handle, 1, &child, IID_IQueryInfo, nullptr,
                                                  reinterpret_cast<void**>(info.Put()))) ||
        !info)
        return {};
    wchar_t* tip = nullptr;
    if (FAILED(info->GetInfoTip(0, &tip)) || !tip) return {};
    std::wstring text = tip;
    CoTaskMemFree(tip);
    return AddressOfInfoTip(text);
}

std::wstring TShellTree::ItemParsingName(const TShellItemRecord& record) const {
    return DisplayName(record.ParentFolder.Get(), record.RelativeId, SHGDN_FORPARSING);
}

void TShellTree::OpenLeaf(HTREEITEM item) {
    TShellItemRecord* record = RecordOf(item);
    if (!record) return;
    const std::wstring address = opening_ == OpenParsingName ? ItemParsingName(*record) : ItemInfoTip(*record);
    if (!address.empty() && navigate_) navigate_(address);
}

bool TShellTree::Notify(NMHDR& header, LRESULT& result) {
    // Both codes can be read through the wide structure, because the two forms differ only in the
    // type of the text pointer and lParam sits at the same offset.
    if (header.code != TVN_DELETEITEMW && header.code != TVN_DELETEITEMA) return false;
    const auto& deleted = reinterpret_cast<const NMTREEVIEWW&>(header);
    records_.erase(reinterpret_cast<TShellItemRecord*>(deleted.itemOld.lParam));
    result = 0;
    return true;
}
