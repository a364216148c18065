/*
 * Puts up the small pop-up that adds the current page, its feeds or all open tabs to a favorites
 * folder. ShowAddFavoriteDialog makes the object and Create its window; from then on the window's
 * messages go to HandleMessage, the folder box's to HandleSubclassMessage and those offered to the
 * pop-up hook to FilterMessage. OK leads to Confirm, which closes the window, then builds the
 * element, appends it to the target folder, saves and updates the menu. The dialog object and the
 * target folder are file-wide: the object outlives its window until the next dialog or a reset,
 * and the folder carries over from one dialog to the next.
 */
#include "chrome/AddFavoriteDialog.h"

#include "base/Language.h"
#include "base/MessagePump.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "base/WindowBinding.h"
#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"

namespace {

const wchar_t DialogClass[] = L"favorite_ostrivo";
constexpr int DialogWidth = 250;
constexpr int DialogHeight = 120;
constexpr int OkId = 1;
constexpr int CancelId = 2;
constexpr int NameLength = 255;
constexpr int TitleFontHeight = 18;
// Where the chooser opens under the folder box, in the box's client coordinates.
constexpr POINT ChooserOffset = {0, 19};

// The folder new items go to, kept between dialogs. The element may have been deleted from the
// store and the menu destroyed since it was chosen, so CheckTarget has to run before an item is
// added.
TFavoriteMenu Target;

// The object may outlive its window, so window_ can hold a dead handle; Window() tests for that.
// source_ is only a reference and is read again at confirmation, so the source must live as long
// as the dialog can be confirmed.
class TAddFavoriteDialog {
public:
    TAddFavoriteDialog(int mode, int band, TAddFavoriteSource& source, std::function<HMENU()> favoritesMenu)
        : mode_(mode), band_(band), source_(source), favoritesMenu_(std::move(favoritesMenu)) {}
    ~TAddFavoriteDialog() {
        // Unbinding comes first so that the messages of DestroyWindow do not enter an object being
        // destroyed. The WM_DESTROY branch therefore does not run on this path, and the message
        // hook is not cleared by it.
        UnbindWindow(window_);
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
    }
    TAddFavoriteDialog(const TAddFavoriteDialog&) = delete;
    TAddFavoriteDialog& operator=(const TAddFavoriteDialog&) = delete;

    bool Create(POINT point);
    HWND Window() const { return window_ && IsWindow(window_) ? window_ : nullptr; }
    void BringForward();

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FilterMessage(MSG& message, bool& handled);

private:
    int mode_;
    // Height of the title strip above the controls, which all move down by it; 0 means no title.
    int band_;
    TAddFavoriteSource& source_;
    std::function<HMENU()> favoritesMenu_;
    HWND window_ = nullptr;
    HWND nameEdit_ = nullptr;
    HWND folderBox_ = nullptr;
    HWND okButton_ = nullptr;
    HWND cancelButton_ = nullptr;
    // Built at the first click on the folder box and reused until the window is destroyed.
    std::unique_ptr<TFolderChooser> chooser_;

    HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle, RECT place,
                       int id);
    void PaintBackground(HDC dc);
    void PaintFolderFace(HWND box);
    void ChooseFolder(HWND box);
    void Confirm();
    ComPtr<IXMLDOMElement> BuildItem(const std::wstring& name);
};

// Owns the one dialog. Closing the window does not empty it, so Confirm can go on using its
// members after WM_CLOSE.
std::unique_ptr<TAddFavoriteDialog> OpenDialog;

void DialogMessageHook(MSG& message, bool& handled) {
    if (OpenDialog) OpenDialog->FilterMessage(message, handled);
}

bool RegisterDialogClass() {
    return RegisterBoundWindowClass<TAddFavoriteDialog>(GetModuleHandleW(nullptr), DialogClass,
                                                        CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS, ArrowCursor);
}

std::wstring RootCaption() {
    return AnsiToWide(PaneName(PaneFavorites));
}

// Starts from a fresh TFavoriteMenu so that nothing of the folder chosen earlier remains.
void UseRootTarget(HMENU favoritesMenu) {
    Target = TFavoriteMenu();
    Target.Caption = RootCaption();
    Target.Level = RootChooserLevel;
    Target.Element = FavoritesRoot();
    Target.Menu = favoritesMenu;
}

// The remembered folder as it may be used now: the root when it is gone from the store, and no
// menu when its submenu was destroyed.
void CheckTarget(HMENU favoritesMenu) {
    // A folder deleted since it was chosen hangs in no document: an item added to it would never
    // reach the file.
    if (!IsSameOrInside(FavoritesRoot().Get(), Target.Element.Get())) UseRootTarget(favoritesMenu);
    // Only the menu handle is dropped; the element stays the target, so the item is still stored
    // in the chosen folder.
    if (Target.Menu && !IsMenu(Target.Menu)) Target.Menu = nullptr;
}

// GetWindowTextW counts the terminator in its size, hence the extra place: limit 255 gives a
// buffer of 256, and for "News" the result 4 cuts the string to four characters. A failure returns
// 0 and gives an empty string.
std::wstring WindowText(HWND window, int limit) {
    std::wstring text(size_t(limit) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, &text[0], limit + 1)));
    return text;
}

} // namespace

// The window is created hidden and shown only when its controls exist. With band_ 26 it is 146
// high and the name box starts at 42.
bool TAddFavoriteDialog::Create(POINT point) {
    if (!RegisterDialogClass()) return false;
    HWND owner = BarContainer ? GetParent(BarContainer) : nullptr;
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, DialogClass, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                              DialogWidth, band_ + DialogHeight, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) return false;
    const int b = band_;
    nameEdit_ =
        CreateControl(L"EDIT", L"", ES_AUTOHSCROLL | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, {20, b + 16, 210, 20}, 0);
    folderBox_ = CreateControl(L"COMBOBOX", L"", WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS, 0,
                               {20, b + 48, 210, 20}, 0);
    okButton_ = CreateControl(L"BUTTON", L"确定", BS_DEFPUSHBUTTON, 0, {60, b + 82, 75, 23}, OkId);
    cancelButton_ = CreateControl(L"BUTTON", L"取消", 0, 0, {156, b + 82, 75, 23}, CancelId);
    // The combo box gets no strings: the subclass paints its face and opens the folder menu in
    // place of the list.
    SubclassWindow(folderBox_, this);

    HMENU favoritesMenu = favoritesMenu_ ? favoritesMenu_() : nullptr;
    // Only an empty target is set to the root, so the folder chosen in an earlier dialog is
    // offered again.
    if (!Target.Element) UseRootTarget(favoritesMenu);
    PopupMessageHook = DialogMessageHook;
    SetWindowPos(window_, HWND_TOP, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    SetFocus(nameEdit_);

    // For all tabs there is no suggestion: the box stays empty, and Confirm accepts only a typed
    // name.
    std::wstring name;
    if (mode_ == AddPageMode) name = source_.PageTitle();
    if (mode_ == SubscribeMode) name = source_.FeedName();
    SetWindowTextW(nameEdit_, name.c_str());
    SendMessageW(nameEdit_, EM_SETSEL, 0, -1);
    return true;
}

// `place` holds position and size, not edges: {20, 16, 210, 20} is a control 210 wide and 20 high.
HWND TAddFavoriteDialog::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle,
                                       RECT place, int id) {
    HWND control = CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.right, place.bottom, window_, reinterpret_cast<HMENU>(INT_PTR(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(SkinFont), 0);
    return control;
}

void TAddFavoriteDialog::BringForward() {
    SetForegroundWindow(window_);
    SetFocus(nameEdit_);
}

LRESULT TAddFavoriteDialog::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The class is registered without a background brush, so the frame, the white ground and the
    // title are all drawn here; 1 tells the system the erasing is done.
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_ACTIVATE:
        // Clicking elsewhere dismisses the dialog. The close is posted so that the window is not
        // destroyed in the middle of the activation change. DefWindowProcW, which would move the
        // focus to the dialog itself, is not reached; Create and BringForward set it to the name
        // box.
        if (LOWORD(wParam) == WA_INACTIVE) PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        // Clears the button bar's highlight, then leaves the destruction of the window to
        // DefWindowProcW.
        if (ButtonBar) {
            ButtonBar->HotIndex = -1;
            ButtonBar->PressedIndex = -1;
            ButtonBar->Repaint();
        }
        break;
    case WM_DESTROY:
        // Only while the slot holds this dialog: a newer pop-up may have taken it.
        if (PopupMessageHook == DialogMessageHook && OpenDialog.get() == this) PopupMessageHook = nullptr;
        chooser_.reset();
        break;
    // The chooser's menu is tracked with this window as its owner, so the requests for its
    // owner-drawn items arrive here.
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (AnswerFolderChooserItem(message, lParam, SkinFont)) return TRUE;
        break;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == okButton_ && LOWORD(wParam) == OkId) {
            Confirm();
            return 0;
        }
        if (reinterpret_cast<HWND>(lParam) == cancelButton_ && LOWORD(wParam) == CancelId) {
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TAddFavoriteDialog::HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        // The combo box paints first; the folder's icon and caption go on top, or its own painting
        // would cover them.
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        PaintFolderFace(window);
        return result;
    }
    // Not passed on, since the combo box would open its own empty list. The second of two quick
    // clicks arrives as a double-click and must open the chooser too.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ChooseFolder(window);
        return 0;
    default:
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

void TAddFavoriteDialog::FilterMessage(MSG& message, bool& handled) {
    if (!Window()) return;
    switch (message.message) {
    case WM_NCACTIVATE:
        // Keeps the owner's title bar drawn as active while the pop-up has the activation.
        if (message.hwnd == GetWindow(window_, GW_OWNER)) {
            message.wParam = TRUE;
            handled = true;
        }
        break;
    case WM_KEYDOWN:
        if (message.wParam == VK_RETURN) {
            // Carries the button's handle as well as its id, because HandleMessage compares both.
            PostMessageW(window_, WM_COMMAND, MAKEWPARAM(OkId, BN_CLICKED), reinterpret_cast<LPARAM>(okButton_));
        } else if (message.wParam == VK_ESCAPE) {
            PostMessageW(window_, WM_COMMAND, MAKEWPARAM(CancelId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancelButton_));
            handled = true;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
        // Mouse movement and the wheel are marked handled for windows outside the dialog; its own
        // window and controls still get them.
        handled = message.hwnd != window_ && !IsChild(window_, message.hwnd);
        break;
    default:
        break;
    }
}

void TAddFavoriteDialog::PaintBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    {
        TSelection pen(dc, SkinPen);
        TSelection brush(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
    }
    if (band_ == 0) return;
    // Declared before the selection and so destroyed after it: GDI does not delete a font that is
    // still selected into a device context.
    TScopedFont titleFont(CreateFontW(TitleFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                      L"宋体"));
    TSelection font(dc, titleFont);
    SetBkMode(dc, TRANSPARENT);
    // Reaches down to the top of the name box: with band_ 26 the title is centred between 0 and
    // 42.
    RECT title = {16, 0, client.right, band_ + 16};
    const std::wstring text = AnsiToWide(FavoritesActionTitle(static_cast<TFavoritesAction>(mode_)));
    DrawTextW(dc, text.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TAddFavoriteDialog::PaintFolderFace(HWND box) {
    TWindowDc dc(box);
    RECT face;
    GetClientRect(box, &face);
    DrawFavoritesImage(ClosedFolderImage, dc, 3, 2);
    // Leaves room for the icon on the left and the drop-down arrow on the right: a face 210 wide
    // with a thumb of 17 keeps 22 to 190 for the caption.
    face.left = 22;
    face.right -= GetSystemMetrics(SM_CXHTHUMB) + 3;
    TSelection font(dc, SkinFont);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, Target.Caption.c_str(), -1, &face, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TAddFavoriteDialog::ChooseFolder(HWND box) {
    HMENU favoritesMenu = favoritesMenu_ ? favoritesMenu_() : nullptr;
    if (!chooser_) chooser_ = std::make_unique<TFolderChooser>(FavoritesRoot().Get(), favoritesMenu, RootCaption());
    POINT point = ChooserOffset;
    ClientToScreen(box, &point);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND. If Entry
    // has no folder for it, the target stays as it was.
    const UINT chosen = UINT(TrackMenu(window_, chooser_->Menu(), point, TPM_RETURNCMD));
    if (const TFavoriteMenu* entry = chooser_->Entry(chosen)) {
        Target = *entry;
        InvalidateRect(box, nullptr, TRUE);
    }
}

// Builds the element detached from the favorites, so a failure half-way leaves them unchanged.
// Null means nothing is to be added: the folder already has a link of this name and address, the
// page has no feeds, or the mode is unknown.
ComPtr<IXMLDOMElement> TAddFavoriteDialog::BuildItem(const std::wstring& name) {
    switch (mode_) {
    case AddPageMode: {
        const std::wstring address = source_.PageAddress();
        if (FindSameItem(Target.Element.Get(), L"link", name, address)) return nullptr;
        return NewFavoriteElement(L"link", address, name);
    }
    case SubscribeMode: {
        const std::vector<TPageLink> feeds = source_.FeedLinks();
        if (feeds.empty()) return nullptr;
        // A single feed takes the typed name. With three feeds the name goes to a new folder, and
        // the feeds inside keep their own titles.
        if (feeds.size() == 1) return NewFavoriteElement(L"feed", feeds[0].Address, name);
        ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", name);
        for (const TPageLink& feed : feeds) {
            ComPtr<IXMLDOMNode> appended;
            OleCheck(folder->appendChild(NewFavoriteElement(L"feed", feed.Address, feed.Title).Get(), appended.Put()));
        }
        return folder;
    }
    case AddAllTabsMode: {
        ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", name);
        for (const TPageLink& tab : source_.Tabs()) {
            ComPtr<IXMLDOMNode> appended;
            OleCheck(folder->appendChild(NewFavoriteElement(L"link", tab.Address, tab.Title).Get(), appended.Put()));
        }
        return folder;
    }
    default:
        return nullptr;
    }
}

// The name is read before the close, which destroys the edit control. An empty name keeps the
// dialog open.
void TAddFavoriteDialog::Confirm() {
    const std::wstring name = WindowText(nameEdit_, NameLength);
    if (name.empty()) {
        SetFocus(nameEdit_);
        return;
    }
    // Sent, not posted: the window is gone before the favorites are changed.
    SendMessageW(window_, WM_CLOSE, 0, 0);
    if (!FavoritesDocument()) return;
    CheckTarget(favoritesMenu_ ? favoritesMenu_() : nullptr);
    if (!Target.Element) return;
    ComPtr<IXMLDOMElement> item = BuildItem(name);
    if (!item) return;
    ComPtr<IXMLDOMNode> appended;
    // A refusal throws here, so neither the file nor the menu is touched; BoundWindowProc catches
    // it.
    OleCheck(Target.Element->appendChild(item.Get(), appended.Put()));
    SaveFavorites();
    AppendFavoriteItem(Target.Menu, item.Get());
}

void ShowAddFavoriteDialog(POINT point, int mode, int band, TAddFavoriteSource& source,
                           std::function<HMENU()> favoritesMenu) {
    // While a dialog is open, a further request only brings it forward; the new mode, source and
    // position are ignored.
    if (OpenDialog && OpenDialog->Window()) {
        OpenDialog->BringForward();
        return;
    }
    // The closed dialog's object is not on the stack here; it goes now.
    OpenDialog = std::make_unique<TAddFavoriteDialog>(mode, band, source, std::move(favoritesMenu));
    if (!OpenDialog->Create(point)) OpenDialog.reset();
}

HWND AddFavoriteDialogWindow() {
    return OpenDialog ? OpenDialog->Window() : nullptr;
}

const TFavoriteMenu& AddFavoriteTarget() {
    return Target;
}

void ResetAddFavoriteDialog() {
    // Cleared here because the destructor unbinds the window before destroying it, so WM_DESTROY
    // cannot do it. Another pop-up's hook is left alone.
    if (PopupMessageHook == DialogMessageHook) PopupMessageHook = nullptr;
    OpenDialog.reset();
    // Releases the folder element; the next dialog starts at the root again.
    Target = TFavoriteMenu();
}
