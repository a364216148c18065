// The preferences dialog window and its life cycle.
#include "htmldlg/PreferencesDialog.h"

#include <memory>
#include "base/DialogPlacement.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "base/WindowBinding.h"
#include "chrome/Skin.h"
#include "htmldlg/HTMLBrowser.h"
#include "htmldlg/PreferencesBridge.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

TPreferencesHooks PreferencesHooks;

namespace {

const int DialogWidth = 640;
const int DialogHeight = 400;

// The host style sheet the page's tab list and text rely on.
const wchar_t PreferencesStyleSheet[] = L"h5,td {font-family:宋体;font-size:9pt}"
                                        L".lihover {background-color:#8fb9c4;color:#333333}"
                                        L".liston {background-color:#234364;color:#FFFFFF}";

class TPreferencesDialog {
public:
    explicit TPreferencesDialog(HWND mainWindow) : mainWindow_(mainWindow) {}
    // After a finished close window_ is already null, because WM_NCDESTROY clears it; it still
    // names a window only when the object goes first.
    ~TPreferencesDialog() { UnbindWindow(window_); }
    TPreferencesDialog(const TPreferencesDialog&) = delete;
    TPreferencesDialog& operator=(const TPreferencesDialog&) = delete;

    bool Open();
    HWND Window() const { return window_; }
    THTMLBrowser* Browser() const { return browser_.get(); }
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnClose();
    void OnPageCall(THTMLBrowser& browser, const std::wstring& call);

    HWND mainWindow_;
    HWND window_ = nullptr;
    // Null until Open creates it, and null again from the moment OnClose or WM_DESTROY starts to
    // destroy it, while the window still exists. Message handling must test it.
    std::unique_ptr<THTMLBrowser> browser_;
};

// Outlives its window: a close only clears window_, and the object stays until ShowPreferences
// replaces it. Whether a dialog is open is therefore asked through PreferencesWindow(), not by
// testing this pointer.
std::unique_ptr<TPreferencesDialog> openDialog;

bool RegisterDialogClass(HINSTANCE instance) {
    return RegisterBoundWindowClass<TPreferencesDialog>(
        instance, HTMLDialogClass, CS_SAVEBITS | CS_DBLCLKS,
        ArrowCursor ? ArrowCursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

std::wstring ExecutablePathW() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

// The page's home-page field never starts empty.
void EnsureHomepageSetting() {
    // Runs before the page opens, because the form is filled from the file and not from the
    // variables. A missing or empty value is replaced by Homepage, or by DefaultHomepage when that
    // is empty too.
    if (!ReadIniString(GeneralSection, "Homepage", "", SettingsFile).empty()) return;
    WriteIniString(GeneralSection, "Homepage", Homepage.empty() ? DefaultHomepage : Homepage, SettingsFile);
}

bool TPreferencesDialog::Open() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterDialogClass(instance)) return false;
    const POINT position = CentredDialogPosition(mainWindow_, {DialogWidth, DialogHeight});
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    // The owner is disabled before the dialog exists, so a path that ends without a window has to
    // enable it again, as the failure branch below does.
    EnableWindow(mainWindow_, FALSE);
    window_ = CreateWindowExW(0, HTMLDialogClass, L"", style, position.x, position.y, DialogWidth, DialogHeight,
                              mainWindow_, nullptr, instance, this);
    if (!window_) {
        EnableWindow(mainWindow_, TRUE);
        return false;
    }
    browser_ = std::make_unique<THTMLBrowser>(
        PreferencesPageAddress(), [this](THTMLBrowser& browser, const std::wstring& call) { OnPageCall(browser, call); });
    browser_->HostStyleSheet = WideToAnsi(PreferencesStyleSheet);
    browser_->SetParentWindow(window_);
    RECT client = {};
    GetClientRect(window_, &client);
    browser_->SetBounds(client);
    browser_->Navigate(PreferencesPageAddress());
    browser_->SetVisible(true);
    return true;
}

LRESULT TPreferencesDialog::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // OnClose saves and reloads while the window still exists; the break then lets DefWindowProcW
    // destroy it, which brings WM_DESTROY and WM_NCDESTROY.
    case WM_CLOSE:
        OnClose();
        break;
    case WM_SETFOCUS:
        // The window is created visible, so the focus can arrive before Open has made the browser.
        if (browser_ && browser_->GetControlWindow()) SetFocus(browser_->GetControlWindow());
        return 0;
    case WM_DESTROY:
        // Destroyed with its owner (the program ends while it is open): the page still unloads,
        // while OLE is up.
        browser_.reset();
        // After WM_CLOSE both steps find their work already done. Without it they are the only
        // ones that run, and the settings are not loaded again.
        EnableWindow(mainWindow_, TRUE);
        break;
    case WM_NCDESTROY:
        // From here PreferencesWindow() returns nullptr and ShowPreferences can open a new dialog.
        window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TPreferencesDialog::OnClose() {
    // Enabled before the dialog goes, so that the system activates the main window next.
    EnableWindow(mainWindow_, TRUE);
    // Destroying the browser unloads the page, whose SaveForm calls write the settings file.
    // LoadSettings must come after it, or it would read the old values.
    browser_.reset();
    LoadSettings();
    for (int position = 0; position < TabList().TabCount(); ++position) {
        if (TExplorer* tab = TabList().At(position)) tab->ShowScriptErrors = !ShowScriptError;
    }
    // With AlwaysShowTabBar off, a single tab hides the bar and a second one shows it.
    TabList().Chrome().ShowTabBar(AlwaysShowTabBar || TabList().TabCount() > 1);
}

// Takes the browser from the argument because the page's unload calls come during
// browser_.reset(), when browser_ is already null.
void TPreferencesDialog::OnPageCall(THTMLBrowser& browser, const std::wstring& call) {
    ComPtr<IHTMLDocument2> document = browser.Document();
    if (call == L"UseCurrentPage()") {
        TExplorer* tab = TabList().CurrentTab();
        if (tab) SetHomepageField(document.Get(), tab->GetLocationUrl());
    } else if (call == L"RestoreToDefault()") {
        SetHomepageField(document.Get(), AnsiToWide(DefaultHomepage));
    } else if (call == L"SetDefaultBrowser()") {
        if (PreferencesHooks.RegisterAsDefaultBrowser) PreferencesHooks.RegisterAsDefaultBrowser();
    } else {
        FormCall(document.Get(), call, SettingsFile);
    }
}

} // namespace

void ShowPreferences(HWND mainWindow) {
    if (PreferencesWindow()) return;
    EnsureHomepageSetting();
    openDialog = std::make_unique<TPreferencesDialog>(mainWindow);
    if (!openDialog->Open()) openDialog.reset();
}

HWND PreferencesWindow() {
    return openDialog ? openDialog->Window() : nullptr;
}

THTMLBrowser* PreferencesBrowser() {
    return PreferencesWindow() ? openDialog->Browser() : nullptr;
}

std::wstring PreferencesPageAddress() {
    return L"res://" + ExecutablePathW() + L"/preferences";
}
