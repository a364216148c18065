// The main window: class, creation, layout and window procedure.
#include "shell/MainWindow.h"

#include <dde.h>
#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/FavoritesBar.h"
#include "chrome/MenuBar.h"
#include "chrome/Menus.h"
#include "chrome/PopupNotice.h"
#include "chrome/Skin.h"
#include "chrome/StatusBar.h"
#include "chrome/TabBar.h"
#include "favorites/FavoritesStore.h"
#include "htmldlg/HTMLBrowser.h"
#include "htmldlg/PreferencesDialog.h"
#include "base/OleCheck.h"
#include "base/WindowBinding.h"
#include "shell/Commands.h"
#include "shell/DefaultBrowser.h"
#include "shell/FavoritesConnection.h"
#include "shell/HandOver.h"
#include "base/Language.h"
#include "shell/MainWindowAddressBar.h"
#include "shell/MainWindowChrome.h"
#include "shell/MainWindowDde.h"
#include "shell/MainWindowFullScreen.h"
#include "shell/MainWindowNotice.h"
#include "shell/MainWindowStartup.h"
#include "shell/MainWindowState.h"
#include "shell/MenuState.h"
#include "shell/MessageLoop.h"
#include "shell/PageDropTarget.h"
#include "shell/SidebarConnection.h"
#include "sidebar/OrganizeDialog.h"
#include "base/Settings.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

HWND MainWindow = nullptr;

namespace {

const UINT StartupDelay = 100;

// The main window's object: every message of the window, and what its handlers keep between
// messages.
class TMainWindowObject {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The command-line argument, for the start-up actions.
    std::string CommandLineArgument;

private:
    LRESULT OnActivate(HWND window, WPARAM wParam, LPARAM lParam);

    // The child that had the focus when the window was deactivated.
    HWND savedFocus_ = nullptr;
    // Any process can post the window a WM_TIMER; the start-up actions (favorites load, first page,
    // last tabs) run on the first one only.
    bool startupActionsRun_ = false;
};

TMainWindowChrome tabChrome;
TMainWindowChromeHost chromeHost;
TMainWindowNoticeSite noticeSite(TabList(), SettingsFile);
TMainWindowObject mainWindowObject;

// Controls that cannot be reached give the loop nothing to offer the page.
template <typename Result, typename Query> Result AskActiveTab(Query query) {
    try {
        return query();
    } catch (const TOleError&) {
        return Result();
    }
}

void ConnectMessageLoop() {
    MessageLoopHooks.MainWindow = [] { return MainWindow; };
    // The keyboard belongs to the preferences page while its dialog is open.
    MessageLoopHooks.ActiveTabWindow = [] {
        if (THTMLBrowser* dialog = PreferencesBrowser()) return dialog->GetControlWindow();
        TExplorer* tab = TabList().CurrentTab();
        return tab ? tab->GetControlWindow() : nullptr;
    };
    MessageLoopHooks.ActiveTabInPlaceObject = [] {
        return AskActiveTab<ComPtr<IOleInPlaceActiveObject>>([] {
            if (THTMLBrowser* dialog = PreferencesBrowser()) return dialog->GetBrowser().As<IOleInPlaceActiveObject>();
            return TabList().CurrentBrowser().As<IOleInPlaceActiveObject>();
        });
    };
    MessageLoopHooks.ActiveTabDocument = [] {
        return AskActiveTab<ComPtr<IDispatch>>([] { return TabList().CurrentDocument().As<IDispatch>(); });
    };
    MessageLoopHooks.TabBarDragWindow = [] { return TabBar && TabBar->Dragging() ? TabBar->Handle : nullptr; };
    MessageLoopHooks.MenuBarVisible = [] { return MenuBar && MenuBar->Visible; };
    MessageLoopHooks.ShowMenuBar = [] {
        if (MenuBar) ShowBar(*MenuBar, true);
    };
    MessageLoopHooks.AddressEdit = [] { return AddressEdit; };
    MessageLoopHooks.SearchEdit = [] { return SearchEdit; };
    MessageLoopHooks.ExecuteCommand = ExecuteCommand;
}

// The commands whose modules sit above the command table.
void ConnectCommandHooks() {
    CommandHooks.ShowPreferences = [] { ShowPreferences(MainWindow); };
    CommandHooks.OrganizeFavorites = [] { ShowOrganizeDialog(MainWindow, FavoritesMenu); };
    PreferencesHooks.RegisterAsDefaultBrowser = [] {
        RegisterAsDefaultBrowser(TRegistrationMode::Force, OwnExecutablePath());
    };
}

TBarContents MainBarContents() {
    TBarContents contents;
    contents.MenuBar = std::make_unique<TMenuBar>(PrepareMenu);
    contents.ButtonBar = CreateButtonBar(chromeHost);
    contents.FavoritesBar = std::make_unique<TFavoritesBar>(FavoritesMenu);
    return contents;
}

void PaintStatusStrip(HWND window, HDC dc) {
    if (!StatusBarShown) return;
    RECT client;
    GetClientRect(window, &client);
    if (dc) {
        PaintStatusBar(dc, StatusBarBand(client));
    } else {
        TWindowDc own(window);
        PaintStatusBar(own, StatusBarBand(client));
    }
}

// The tabs' controls need OLE, which the entry ends after the loop: everything goes here, while
// the window that holds them still exists.
void OnDestroy(HWND window) {
    KillTimer(window, StartupTimer);
    SaveMainWindowState(window);
    // Its window, owned by this one, is already gone (and wrote the store when it was changed).
    ResetOrganizeDialog();
    DisconnectSidebar();
    DisconnectFavorites();
    // A change whose save another program's open file held back is written now.
    SaveFavoritesIfModified();
    ReleaseFavorites();
    if (TrayIconShown()) SetTrayIcon(false);
    MessageLoopHooks = TMessageLoopHooks();
    AttachNoticeSite(nullptr);
    AttachStatusBar(nullptr);
    TabList().Shutdown();
    TabList().SetChrome(nullptr);
    DestroyBars();
    DoneMenus();
    MainWindow = nullptr;
    PostQuitMessage(0);
}

LRESULT TMainWindowObject::OnActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        savedFocus_ = focus && IsChild(window, focus) ? focus : nullptr;
        return DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
    }
    LRESULT result = DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
    if (savedFocus_ && IsWindow(savedFocus_) && IsChild(window, savedFocus_)) SetFocus(savedFocus_);
    return result;
}

void KeepMinimumSize(HWND window, WINDOWPOS& position) {
    // A minimised window takes the size of its icon; only real sizes are held to the minimum.
    if ((position.flags & SWP_NOSIZE) || IsIconic(window)) return;
    if (position.cx < MainMinimumWidth) position.cx = MainMinimumWidth;
    if (position.cy < MainMinimumHeight) position.cy = MainMinimumHeight;
}

LRESULT OnNcActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (PopupMessageHook) {
        MSG record = {window, WM_NCACTIVATE, wParam, lParam};
        bool handled = false;
        PopupMessageHook(record, handled);
        wParam = record.wParam;
    }
    return DefWindowProcW(window, WM_NCACTIVATE, wParam, lParam);
}

LRESULT OnSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefWindowProcW(window, WM_SYSCOMMAND, wParam, lParam);
    if ((wParam & 0xFFF0) == SC_MINIMIZE && MinimizeToTray) {
        // Without a tray to hold the icon the window stays where the user can find it.
        SetTrayIcon(true);
        if (TrayIconShown()) ShowWindow(window, SW_HIDE);
    }
    return result;
}

void OnTrayNotify(HWND window, LPARAM mouseMessage) {
    if (mouseMessage != WM_LBUTTONDBLCLK) return;
    ShowWindow(window, SW_SHOW);
    ShowWindow(window, SW_RESTORE);
    SetTrayIcon(false);
}

LRESULT TMainWindowObject::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    case WM_SIZE:
        LayoutMainWindow();
        break;
    case WM_ACTIVATE:
        return OnActivate(window, wParam, lParam);
    case WM_ERASEBKGND:
        PaintStatusStrip(window, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_WINDOWPOSCHANGING:
        KeepMinimumSize(window, *reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCACTIVATE:
        return OnNcActivate(window, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(window, wParam, lParam);
    case WM_TIMER:
        KillTimer(window, wParam);
        if (wParam == StartupTimer && !startupActionsRun_) {
            startupActionsRun_ = true;
            RunStartupActions(CommandLineArgument);
        }
        break;
    case WM_DDE_INITIATE:
        AnswerDdeInitiate(window, reinterpret_cast<HWND>(wParam), LOWORD(lParam));
        break;
    case WM_DDE_TERMINATE:
        AnswerDdeTerminate(window, reinterpret_cast<HWND>(wParam));
        break;
    case WM_DDE_EXECUTE:
        AnswerDdeExecute(window, reinterpret_cast<HWND>(wParam), lParam);
        break;
    case WM_INSTANCE_QUERY:
        return InstanceReplyValue;
    case WM_ADDRESS_EDIT_QUERY:
        return reinterpret_cast<LRESULT>(AddressEdit);
    case WM_TRAY_NOTIFY:
        OnTrayNotify(window, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = BoundWindowProc<TMainWindowObject>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = ArrowCursor;
    windowClass.lpszClassName = ProductDisplayNameW().c_str();
    return RegisterClassExW(&windowClass) != 0;
}

} // namespace

HWND CreateMainWindow(const std::string& argument) {
    mainWindowObject.CommandLineArgument = argument;
    LoadSkin();
    InitMenus();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterMainWindowClass(instance)) return nullptr;
    const TMainPlacement stored =
        ReadMainPlacement(SettingsFile, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const TMainPlacement placement = FitToWorkArea(stored, NearestWorkArea(stored));
    const wchar_t* name = ProductDisplayNameW().c_str();
    // Created maximised when it will be shown so (the placement stays the restored rectangle): the
    // bars are then laid out and painted once, at the size the window is shown at, instead of once
    // at the restored size and again when showing maximises it.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (placement.Maximized ? WS_MAXIMIZE : 0);
    HWND window = CreateWindowExW(0, name, name, style, placement.Left, placement.Top, placement.Width,
                                  placement.Height, nullptr, nullptr, instance, &mainWindowObject);
    if (!window) return nullptr;
    MainWindow = window;

    CreateBars(window, chromeHost, TabList(), MainBarContents());
    TabList().SetChrome(&tabChrome);
    TabList().CreateTabHost(window);
    static const ComPtr<IDropTarget> pageDropTarget =
        MakePageDropTarget({[] { return AddressEdit; },
                            [](const std::wstring& file) { TabList().OpenInTab(true, true, file); }});
    TabList().SetDropTarget(pageDropTarget.Get());
    AttachNoticeSite(&noticeSite);
    AttachStatusBar(window);
    ConnectMessageLoop();
    ConnectFavorites();
    ConnectSidebar(window);
    ConnectCommandHooks();
    TabList().OpenTab(true, 0, L"");
    ChromeReady = true;
    LayoutMainWindow();
    // The timer runs from here: its message comes only once the loop runs, after the window is on
    // screen, so the start-up actions still follow the show, and showing no longer delays them.
    SetTimer(window, StartupTimer, StartupDelay, nullptr);
    ShowWindow(window, placement.Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return window;
}

void LayoutMainWindow() {
    // The window's first WM_SIZE comes while it is being created, before the bars exist.
    if (!MainWindow || !ChromeReady) return;
    RECT area;
    GetClientRect(MainWindow, &area);
    LayoutBars(area);
    PaintStatusStrip(MainWindow, nullptr);
}
