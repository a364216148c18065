// A pane of the sidebar that browses the shell namespace: the history pane (the user's History
// folder, grouped as the shell groups it) and the folder pane (My Computer, listing only files a
// browser opens). A folder's children are enumerated the first time it expands and sorted as the
// shell sorts them; opening a leaf navigates the active tab: in the folder pane to the file's path,
// in the history pane to the address in the item's info tip.
#pragma once

#include "base/ComPtr.h"
#include "sidebar/SidebarPanel.h"
#include "sidebar/TreeView.h"

#include <shlobj.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

// One tree item's shell item: identifiers relative to its folder and from the desktop, and the
// folder it was enumerated from.
struct TShellItemRecord {
    TShellItemRecord(IShellFolder* parentFolder, PCIDLIST_ABSOLUTE folderId, PCUITEMID_CHILD relativeId);
    ~TShellItemRecord();
    TShellItemRecord(const TShellItemRecord&) = delete;
    TShellItemRecord& operator=(const TShellItemRecord&) = delete;

    PITEMID_CHILD RelativeId = nullptr;
    PIDLIST_ABSOLUTE AbsoluteId = nullptr;
    ComPtr<IShellFolder> ParentFolder;
};

// Whether a leaf whose parsing name is `name` is listed under `filter` (extensions each followed by
// ";", empty: everything). The extension, dot included, followed by ";" is looked for in the filter
// as it is written: the comparison is exact.
bool PassesExtensionFilter(const std::wstring& filter, const std::wstring& name);

// The info tip of a history item without its first line (the page title): its address.
std::wstring AddressOfInfoTip(const std::wstring& tip);

class TShellTree : public TTreeView, public TSidebarPaneContent {
public:
    enum TOpening { OpenParsingName, OpenInfoTipAddress };
    // The tree of the folder `root` (the tree owns the identifier), a child of `parent`, its top
    // level filled.
    TShellTree(HWND parent, PIDLIST_ABSOLUTE root, std::wstring filter, TOpening opening,
               std::function<void(const std::wstring& address)> navigate);
    ~TShellTree() override;

    HWND Window() const override { return Handle; }
    bool Notify(NMHDR& header, LRESULT& result) override;

    void ExpandItem(HTREEITEM item, bool expand) override;
    void OpenLeaf(HTREEITEM item) override;

    void FillChildren(HTREEITEM parent, PCIDLIST_ABSOLUTE folderId);
    TShellItemRecord* RecordOf(HTREEITEM item) const;
    std::wstring ItemInfoTip(const TShellItemRecord& record) const;
    std::wstring ItemParsingName(const TShellItemRecord& record) const;

private:
    void AddItem(HTREEITEM parent, IShellFolder* folder, PCIDLIST_ABSOLUTE folderId, PCUITEMID_CHILD child, bool isFolder);

    std::wstring filter_;
    TOpening opening_;
    std::function<void(const std::wstring&)> navigate_;
    PIDLIST_ABSOLUTE rootId_ = nullptr;
    // Each item's record, released when the control reports the item deleted.
    std::unordered_map<TShellItemRecord*, std::unique_ptr<TShellItemRecord>> records_;
};
