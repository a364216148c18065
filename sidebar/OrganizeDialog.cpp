/*
 * Lets the user rearrange the favorites in a window of its own while the main window is disabled.
 * ShowOrganizeDialog keeps one dialog object and returns as soon as the window is up; no message
 * loop runs here. Create makes the tree, the buttons and the two information lines, and
 * HandleMessage then passes the tree's notifications and the button clicks to the methods that act
 * on them. Edits go through the tree, which carries them to the store's document and the menus,
 * and EndModality saves them when the window closes or is destroyed.
 */
#include "sidebar/OrganizeDialog.h"

#include "base/DialogPlacement.h"
#include "base/Language.h"
#include "base/TextConvert.h"
#include "base/WindowBinding.h"
#include "chrome/DeviceContext.h"
#include "chrome/FavoriteEntry.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "sidebar/FavoriteMove.h"
#include "sidebar/FavoriteTree.h"

#include <array>
#include <memory>

namespace {

const wchar_t DialogClass[] = L"organize_ostrivo";
const wchar_t DialogTitle[] = L"整理收藏夹...";
const wchar_t CloseText[] = L"关闭";
const wchar_t NewFolderCaption[] = L"新建文件夹";
constexpr int ClientWidth = 482;
constexpr int ClientHeight = 532;
constexpr SIZE ButtonSize = {82, 25};
// The four command buttons stand in a row ending at the delete button, this far apart.
constexpr int ButtonPitch = 102;
constexpr int LineWidth = 420;
constexpr int LineHeight = 20;

// The button identifiers must stay consecutive from 1: Button and CreateButtons use them less one
// as array indexes, and HandleMessage tests them as a range.
enum TControlId {
    CloseId = 1,
    NewFolderId = 2,
    MoveId = 3,
    RenameId = 4,
    DeleteId = 5,
    CaptionLineId = 101,
    AddressLineId = 102,
};
// The close button is not counted, so buttons_ has one place more than this.
constexpr int CommandButtonCount = 4;

// The object outlives its window: after a close it stays in OpenDialog until the next dialog is
// shown or ResetOrganizeDialog runs. window_ is not cleared when that happens, hence the IsWindow
// tests.
class TOrganizeDialog {
public:
    TOrganizeDialog(HWND mainWindow, std::function<HMENU()> favoritesMenu)
        : mainWindow_(mainWindow), favoritesMenu_(std::move(favoritesMenu)) {}
    // DestroyWindow sends WM_DESTROY before it returns, and the members are still whole while this
    // body runs, so the handler can close the tree and save.
    ~TOrganizeDialog() {
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
    }
    TOrganizeDialog(const TOrganizeDialog&) = delete;
    TOrganizeDialog& operator=(const TOrganizeDialog&) = delete;

    bool Create();
    HWND Window() const { return window_ && IsWindow(window_) ? window_ : nullptr; }
    void BringForward() const;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND mainWindow_;
    std::function<HMENU()> favoritesMenu_;
    HWND window_ = nullptr;
    ComPtr<TFavoriteTree> tree_;
    std::array<HWND, CommandButtonCount + 1> buttons_ = {}; // by identifier - 1
    HWND captionLine_ = nullptr;
    HWND addressLine_ = nullptr;
    // Made with the dialog, gone with its object once the window that used it was destroyed.
    TScopedFont boldFont_{CreateFontW(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"宋体")};
    // Kept after the move that showed it, until the next move replaces it or WM_DESTROY drops it.
    std::unique_ptr<TFolderChooser> chooser_;

    HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, POINT place, SIZE size, int id,
                       HFONT font);
    // Takes CloseId to DeleteId without checking; HandleMessage tests the range before it calls
    // this.
    HWND Button(int id) const { return buttons_[size_t(id - 1)]; }
    void CreateButtons(int width, int height);
    void PaintBackground(HWND window, HDC dc) const;
    bool Notify(const NMHDR& header);
    void ShowItemInformation(HTREEITEM item);
    void OnCommand(int id);
    void NewFolder();
    void MoveSelected();
    void RenameSelected();
    void EndModality();
};

// The one dialog, open or already closed; Window() tells which.
std::unique_ptr<TOrganizeDialog> OpenDialog;

bool RegisterDialogClass() {
    return RegisterBoundWindowClass<TOrganizeDialog>(GetModuleHandleW(nullptr), DialogClass, CS_SAVEBITS | CS_DBLCLKS,
                                                     ArrowCursor, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

} // namespace

// False means no dialog and a main window that is usable again. A tree that could not be made is
// not a failure: tree_ stays null, and the other methods test for it.
bool TOrganizeDialog::Create() {
    if (!RegisterDialogClass()) return false;
    const int width = ClientWidth + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = ClientHeight + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    const POINT position = CentredDialogPosition(mainWindow_, {width, height});
    // Menus and the tree read the Favorites menu; reached by a key or from another program the
    // command may come before the menu was ever opened.
    if (favoritesMenu_) favoritesMenu_();
    // This is what makes the dialog modal. Each way out has to undo it: the failure branch below,
    // or EndModality once the window exists.
    EnableWindow(mainWindow_, FALSE);
    window_ = CreateWindowExW(0, DialogClass, DialogTitle,
                              WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                              position.x, position.y, width, height, mainWindow_, nullptr, GetModuleHandleW(nullptr),
                              this);
    if (!window_) {
        EnableWindow(mainWindow_, TRUE);
        return false;
    }
    RECT client;
    // Everything is placed from the real client size, mostly from the bottom edge. For 482 by 532
    // the tree is 450 by 304 and ends at 320, the information box runs from 334 to 434, the
    // command buttons start at 450 and the close button at 491. PaintBackground draws its frames
    // from the same offsets, so the two must change together.
    GetClientRect(window_, &client);
    const int w = client.right;
    const int h = client.bottom;
    tree_ = TFavoriteTree::Create(window_, 0, TFavoriteTreeRole::Organize);
    if (tree_) SetWindowPos(tree_->Handle, nullptr, 16, 16, w - 32, h - 228, SWP_NOZORDER | SWP_NOACTIVATE);
    CreateButtons(w, h);
    captionLine_ = CreateControl(L"STATIC", L"", SS_NOPREFIX, {28, h - 186}, {LineWidth, LineHeight},
                                 CaptionLineId, static_cast<HFONT>(static_cast<HGDIOBJ>(boldFont_)));
    addressLine_ = CreateControl(L"STATIC", L"", SS_NOPREFIX, {28, h - 168}, {LineWidth, LineHeight},
                                 AddressLineId, SkinFont);
    // Shown while it was created: the frame around the tree is drawn once the tree is there.
    InvalidateRect(window_, nullptr, TRUE);
    BringForward();
    return true;
}

HWND TOrganizeDialog::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, POINT place,
                                    SIZE size, int id, HFONT font) {
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, place.x, place.y, size.cx,
                                   size.cy, window_, reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return control;
}

// The order of `commands` must follow the identifiers downwards from DeleteId, or a button would
// carry another command's text.
void TOrganizeDialog::CreateButtons(int w, int h) {
    // From the delete button leftwards.
    const TFolderCommand commands[CommandButtonCount] = {FolderDelete, FolderRename, FolderMove, FolderNew};
    // For a client 482 wide, i = 0 puts the delete button at 384 and i = 3 puts the new folder
    // button at 78; the pitch of 102 leaves 20 pixels between buttons 82 wide.
    for (int i = 0; i < CommandButtonCount; ++i) {
        const int id = DeleteId - i;
        const std::wstring text = AnsiToWide(FolderCommandText(commands[i]));
        buttons_[size_t(id - 1)] =
            CreateControl(L"BUTTON", text.c_str(), BS_PUSHBUTTON, {w - 98 - i * ButtonPitch, h - 82}, ButtonSize, id,
                          SkinFont);
    }
    buttons_[CloseId - 1] =
        CreateControl(L"BUTTON", CloseText, BS_DEFPUSHBUTTON, {w - 98, h - 41}, ButtonSize, CloseId, SkinFont);
}

void TOrganizeDialog::BringForward() const {
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    if (tree_) SetFocus(tree_->Handle);
}

LRESULT TOrganizeDialog::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // The first comes while the window is being created, before window_ is known.
        PaintBackground(window, reinterpret_cast<HDC>(wParam));
        // Nonzero tells the system that the background is already erased.
        return 1;
    case WM_NOTIFY: {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        // tree_ is still null while the tree is being made and again after WM_DESTROY;
        // notifications sent then go to the default handling.
        if (tree_ && header.hwndFrom == tree_->Handle && Notify(header)) return 0;
        break;
    }
    case WM_COMMAND: {
        // lParam is null for a command from a menu or an accelerator. It is tested apart from the
        // comparison because a null sender would equal a button that could not be made.
        const int id = LOWORD(wParam);
        // Only the dialog's own buttons: a WM_COMMAND with another sender or identifier is ignored.
        if (id >= CloseId && id <= DeleteId && lParam && reinterpret_cast<HWND>(lParam) == Button(id)) {
            OnCommand(id);
            return 0;
        }
        break;
    }
    // The move menu is tracked with this window as its owner, so the requests to measure and draw
    // its items arrive here.
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (AnswerFolderChooserItem(message, lParam, SkinFont)) return TRUE;
        break;
    // Ending the edit sends TVN_ENDLABELEDITW before SendMessageW returns, so the new name has
    // reached the store's document when EndModality saves.
    case WM_CLOSE:
        // A name still being typed counts, as it does when the focus leaves the label.
        if (tree_) SendMessageW(tree_->Handle, TVM_ENDEDITLABELNOW, FALSE, 0);
        // The main window is enabled before the dialog goes, so that it, not another program,
        // becomes the active window.
        EndModality();
        // DefWindowProcW now destroys the window, which brings WM_DESTROY and a second
        // EndModality.
        break;
    case WM_DESTROY:
        // Also when the dialog goes without WM_CLOSE (the main window destroyed under it).
        EndModality();
        // Child windows are destroyed after their parent's WM_DESTROY, so the tree still has its
        // window here and can revoke its drop target. Clearing tree_ makes later messages pass it
        // by.
        chooser_.reset();
        if (tree_) {
            tree_->Close();
            tree_ = nullptr;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Runs twice on an ordinary close, so whatever is added here must bear repeating. The organize
// tree does not write the store itself; its changes wait for this save.
void TOrganizeDialog::EndModality() {
    if (mainWindow_ && IsWindow(mainWindow_)) EnableWindow(mainWindow_, TRUE);
    SaveFavoritesIfModified();
}

void TOrganizeDialog::PaintBackground(HWND window, HDC dc) const {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const int w = client.right;
    const int h = client.bottom;
    RECT closeRow = {14, h - 49, w - 14, h};
    DrawEdge(dc, &closeRow, EDGE_ETCHED, BF_TOP | BF_ADJUST);
    RECT informationBox = {14, h - 198, w - 14, h - 98};
    DrawEdge(dc, &informationBox, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    if (!tree_) return;
    RECT tree;
    // The tree stands at 16, 16 and its frame at 14, 14, two pixels outside it: a tree client 450
    // wide gives a frame from 14 to 468.
    GetClientRect(tree_->Handle, &tree);
    RECT treeFrame = {14, 14, 14 + tree.right + 4, 14 + tree.bottom + 4};
    DrawEdge(dc, &treeFrame, EDGE_ETCHED, BF_RECT | BF_ADJUST);
}

// Either return value ends in a zero answer to the control. For a selection change zero lets it go
// ahead; for a label edit it keeps the control from storing the text, which RenameItem has already
// set.
bool TOrganizeDialog::Notify(const NMHDR& header) {
    switch (header.code) {
    // Sent before the selection moves: SelectedItem would still give the old item, so the new one
    // is taken from the notification.
    case TVN_SELCHANGINGW:
        ShowItemInformation(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.hItem);
        return false;
    case TVN_ENDLABELEDITW:
        tree_->RenameItem(reinterpret_cast<const NMTVDISPINFOW&>(header).item);
        ShowItemInformation(tree_->SelectedItem());
        return true;
    default:
        return false;
    }
}

// Nothing selected (a click below the last item, the selection deleted): the box shows nothing
// rather than an item the buttons no longer act on.
void TOrganizeDialog::ShowItemInformation(HTREEITEM item) {
    if (!item) {
        SetWindowTextW(captionLine_, L"");
        SetWindowTextW(addressLine_, L"");
        return;
    }
    SetWindowTextW(captionLine_, tree_->ItemText(item).c_str());
    // A folder has no address; the second line shows the favorites pane's name instead, however
    // deep the folder lies.
    const std::wstring address = tree_->IsFolder(item) ? AnsiToWide(PaneName(PaneFavorites)) : tree_->ItemAddress(item);
    SetWindowTextW(addressLine_, address.c_str());
}

void TOrganizeDialog::OnCommand(int id) {
    switch (id) {
    case CloseId:
        // Posted, not sent, so the button finishes handling its click before the window and the
        // button are destroyed.
        PostMessageW(window_, WM_CLOSE, 0, 0);
        break;
    case NewFolderId:
        NewFolder();
        break;
    case MoveId:
        MoveSelected();
        break;
    case RenameId:
        RenameSelected();
        break;
    case DeleteId:
        if (!tree_) break;
        tree_->DeleteSelected();
        ShowItemInformation(tree_->SelectedItem());
        break;
    default:
        break;
    }
}

void TOrganizeDialog::NewFolder() {
    SetFavoritesModified(true);
    if (!tree_ || !FavoritesDocument()) return;
    HTREEITEM selected = tree_->SelectedItem();
    // A new folder goes into the selected folder, or to the top level when nothing is selected.
    // With a leaf selected nothing is made.
    if (selected && !tree_->IsFolder(selected)) return;
    ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", NewFolderCaption);
    // InsertFavorite gives no item for a folder this tree has not opened yet; without this step
    // there would be nothing to select and name below.
    if (selected) tree_->ExpandItem(selected, true);
    TFavoriteEntry entry;
    if (!BuildFavoriteEntry(folder.Get(), entry)) return;
    if (HTREEITEM created = tree_->InsertFavorite(selected, entry, TVI_LAST)) {
        // The user names the folder at once.
        TreeView_SelectItem(tree_->Handle, created);
        // The folder is already in the store and the menu under NewFolderCaption; the edit only
        // renames it.
        tree_->EditLabel(created);
    }
}

void TOrganizeDialog::MoveSelected() {
    if (!tree_) return;
    HTREEITEM selected = tree_->SelectedItem();
    if (!selected || !FavoritesRoot()) return;
    // Made anew each time it is shown: folders made, renamed or deleted since are listed as they are.
    chooser_ = std::make_unique<TFolderChooser>(FavoritesRoot().Get(), favoritesMenu_ ? favoritesMenu_() : nullptr,
                                                AnsiToWide(PaneName(PaneFavorites)));
    // The menu opens at the top left corner of the move button; GetWindowRect gives the screen
    // coordinates that tracking a menu takes.
    RECT button;
    GetWindowRect(Button(MoveId), &button);
    const UINT chosen = UINT(TrackMenu(window_, chooser_->Menu(), {button.left, button.top}, TPM_RETURNCMD));
    // The identifier has meaning only for the chooser that built this menu. When it names no
    // entry, the method leaves without a move and without setting the modified flag.
    const TFavoriteMenu* folder = chooser_->Entry(chosen);
    if (!folder) return;
    SetFavoritesModified(true);
    MoveFavoriteToFolder(*tree_.Get(), selected, *folder);
}

// Shares its ending with the naming of a new folder: the typed text arrives in Notify as
// TVN_ENDLABELEDITW.
void TOrganizeDialog::RenameSelected() {
    if (!tree_) return;
    if (HTREEITEM selected = tree_->SelectedItem()) tree_->EditLabel(selected);
}

// A second call while the dialog is open only brings it forward, and the new arguments are
// dropped.
void ShowOrganizeDialog(HWND mainWindow, std::function<HMENU()> favoritesMenu) {
    if (OpenDialog && OpenDialog->Window()) {
        OpenDialog->BringForward();
        return;
    }
    // A closed dialog's object is not on the stack here; it goes now.
    OpenDialog = std::make_unique<TOrganizeDialog>(mainWindow, std::move(favoritesMenu));
    // A dialog whose window could not be made is not kept.
    if (!OpenDialog->Create()) OpenDialog.reset();
}

// Null once the window is gone, even while the closed dialog's object is still held.
HWND OrganizeDialogWindow() {
    return OpenDialog ? OpenDialog->Window() : nullptr;
}

// Destroys a window that is still open, which saves through WM_DESTROY. It must not be called from
// inside the dialog's own message handling, as the object would be deleted while its methods are
// running.
void ResetOrganizeDialog() {
    OpenDialog.reset();
}
