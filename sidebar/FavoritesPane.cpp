/*
 * Runs the sidebar's favorites tree and turns what the user does there into calls on it. The
 * constructor has the Favorites menu built before it makes the tree, because the tree fills its
 * top level from that menu. After that the tree's notifications come in through Notify, whose
 * return value says whether the pane dealt with them and whose result parameter carries the answer
 * for the control.
 */
#include "sidebar/FavoritesPane.h"

#include "base/Language.h"
#include "base/TextConvert.h"
#include "chrome/MenuItem.h"

#include <algorithm>
#include <string>

std::function<void()> BuildFavoritesMenu;

namespace {

// Cuts the tip to the caller's buffer and ends it with a zero: with cchTextMax 80 at most 79
// characters are copied. An empty address leaves an empty string.
void CopyTip(const std::wstring& tip, NMTVGETINFOTIPW& request) {
    if (!request.pszText || request.cchTextMax <= 0) return;
    const size_t length = std::min(tip.size(), size_t(request.cchTextMax - 1));
    tip.copy(request.pszText, length);
    request.pszText[length] = L'\0';
}

// The item menu's commands (TrackPopupMenu returns them; 0 is "nothing chosen").
enum TItemCommand { OpenItem = 1, RenameItem, DeleteItem };

} // namespace

TFavoritesPane::TFavoritesPane(HWND panel) {
    if (BuildFavoritesMenu) BuildFavoritesMenu();
    tree_ = TFavoriteTree::Create(panel, 0, TFavoriteTreeRole::Sidebar);
}

// Letting go of tree_ alone would not end the tree: its drop target registration holds another
// reference until Close.
TFavoritesPane::~TFavoritesPane() {
    if (tree_) tree_->Close();
}

// Only starts the edit. The new name comes back later as TVN_ENDLABELEDITW.
void TFavoritesPane::RenameSelected() {
    if (HTREEITEM item = tree_->SelectedItem()) tree_->EditLabel(item);
}

// A right click selects the item under the pointer and offers what the keys do: open (a leaf),
// rename (F2) and delete (Del).
void TFavoritesPane::ShowItemMenu() {
    POINT cursor;
    GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(tree_->Handle, &client);
    HTREEITEM item = tree_->ItemAt(client.x, client.y);
    if (!item) return;
    // Selected before the menu opens, since RenameSelected and DeleteSelected act on the selection
    // and not on `item`.
    tree_->Control(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    const bool leaf = !tree_->IsFolder(item);
    TOwnedMenu menu(CreatePopupMenu());
    if (leaf) {
        AppendMenuW(menu.Get(), MF_STRING, OpenItem, L"打开(&O)");
        AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuW(menu.Get(), MF_STRING, RenameItem, (AnsiToWide(FolderCommandText(FolderRename)) + L"\tF2").c_str());
    AppendMenuW(menu.Get(), MF_STRING, DeleteItem, (AnsiToWide(FolderCommandText(FolderDelete)) + L"\tDel").c_str());
    switch (TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, tree_->Handle, nullptr)) {
    case OpenItem:
        tree_->OpenLeaf(item);
        break;
    case RenameItem:
        RenameSelected();
        break;
    case DeleteItem:
        tree_->DeleteSelected();
        break;
    default:
        break;
    }
}

bool TFavoritesPane::Notify(NMHDR& header, LRESULT& result) {
    // The tree is null when its window could not be made; the cases below use it unchecked.
    if (!tree_) return false;
    switch (header.code) {
    case TVN_KEYDOWN: {
        const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
        if (key.wVKey == VK_DELETE)
            tree_->DeleteSelected();
        else if (key.wVKey == VK_F2)
            RenameSelected();
        else
            return false;
        result = 1; // the control does not search for the key's letter
        return true;
    }
    case NM_RCLICK:
        ShowItemMenu();
        result = 1;
        return true;
    case TVN_ENDLABELEDITW:
        tree_->RenameItem(reinterpret_cast<const NMTVDISPINFOW&>(header).item);
        // The tree has set the text itself, in every tree that shows the item.
        result = FALSE;
        return true;
    case TVN_GETINFOTIPW: {
        auto& request = reinterpret_cast<NMTVGETINFOTIPW&>(header);
        CopyTip(tree_->ItemAddress(request.hItem), request);
        return true;
    }
    default:
        return false;
    }
}
