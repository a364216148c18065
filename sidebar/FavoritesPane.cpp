#include "sidebar/FavoritesPane.h"

#include "base/CommandNumbers.h"
#include "base/XmlDocument.h"
#include "favorites/NodeTable.h"

#include <algorithm>
#include <string>

std::function<void()> BuildFavoritesMenu;

namespace {

// A leaf's address for its tip; empty for a folder or an entry without one.
std::wstring AddressOf(const TFavoriteTree& tree, HTREEITEM item) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_CHILDREN;
    info.hItem = item;
    if (!tree.GetItem(info) || info.cChildren) return {};
    ComPtr<IXMLDOMElement> element = NodeAt(int(tree.ItemCommand(item)) - Command::FirstNode);
    return element ? ElementAttribute(element.Get(), L"url") : std::wstring();
}

void CopyTip(const std::wstring& tip, NMTVGETINFOTIPW& request) {
    if (!request.pszText || request.cchTextMax <= 0) return;
    const size_t length = std::min(tip.size(), size_t(request.cchTextMax - 1));
    tip.copy(request.pszText, length);
    request.pszText[length] = L'\0';
}

} // namespace

TFavoritesPane::TFavoritesPane(HWND panel) {
    if (BuildFavoritesMenu) BuildFavoritesMenu();
    tree_ = TFavoriteTree::Create(panel, 0, TFavoriteTreeRole::Sidebar);
}

TFavoritesPane::~TFavoritesPane() {
    if (tree_) tree_->Close();
}

bool TFavoritesPane::Notify(NMHDR& header, LRESULT& result) {
    if (!tree_) return false;
    switch (header.code) {
    case TVN_KEYDOWN: {
        const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
        if (key.wVKey == VK_DELETE) {
            tree_->DeleteSelected();
        } else if (key.wVKey == VK_F2) {
            if (HTREEITEM item = tree_->SelectedItem()) tree_->Control(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
        } else {
            return false;
        }
        result = 1; // the control does not search for the key's letter
        return true;
    }
    case TVN_ENDLABELEDITW:
        tree_->RenameItem(reinterpret_cast<const NMTVDISPINFOW&>(header).item);
        // The tree has set the text itself, in every tree that shows the item.
        result = FALSE;
        return true;
    case TVN_GETINFOTIPW: {
        auto& request = reinterpret_cast<NMTVGETINFOTIPW&>(header);
        CopyTip(AddressOf(*tree_.Get(), request.hItem), request);
        return true;
    }
    default:
        return false;
    }
}
