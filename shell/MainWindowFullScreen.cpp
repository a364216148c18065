// Full-screen mode and the tray icon.
#include "shell/MainWindowFullScreen.h"

#include <shellapi.h>
#include "chrome/ToolBar.h"
#include "base/Language.h"
#include "shell/MainWindow.h"

bool FullScreen = false;

namespace {

bool menuBarShownBefore = true;
bool statusBarShownBefore = true;
bool trayIconShown = false;

const UINT TrayIconId = 1;
// The first, ANSI, layout of NOTIFYICONDATA, which every version of the shell accepts; its tip
// holds 64 characters.
const DWORD TrayIconDataSize = 88;
const int TrayTipSize = 64;

} // namespace

void SetFullScreen(bool on) {
    if (on == FullScreen || !MainWindow || !MenuBar) return;
    FullScreen = on;
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    LONG style = GetWindowLongW(MainWindow, GWL_STYLE);
    int height;
    if (on) {
        menuBarShownBefore = MenuBar->Visible;
        statusBarShownBefore = StatusBarShown;
        StatusBarShown = false;
        ShowBar(*MenuBar, false);
        style &= ~WS_CAPTION;
        height = screenHeight + 2 * border + 1;
    } else {
        ShowBar(*MenuBar, menuBarShownBefore);
        StatusBarShown = statusBarShownBefore;
        style |= WS_CAPTION;
        height = screenHeight + 2 * border - 1;
    }
    SetWindowLongW(MainWindow, GWL_STYLE, style);
    // The caption's presence is cached with the frame until the frame is recomputed.
    SetWindowPos(MainWindow, HWND_TOP, -border, -border, screenWidth + 2 * border, height,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
    // The status strip may have changed without the window changing its size.
    LayoutMainWindow();
}

TBarFlags BarFlagsOutsideFullScreen() {
    TBarFlags flags = CurrentBarFlags();
    if (FullScreen) {
        flags.MenuBar = menuBarShownBefore;
        flags.StatusBar = statusBarShownBefore;
    }
    return flags;
}

void SetTrayIcon(bool add) {
    NOTIFYICONDATAA data = {};
    data.cbSize = TrayIconDataSize;
    data.hWnd = MainWindow;
    data.uID = TrayIconId;
    if (!add) {
        Shell_NotifyIconA(NIM_DELETE, &data);
        trayIconShown = false;
        return;
    }
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    data.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(MainWindow, GCLP_HICON));
    lstrcpynA(data.szTip, ProductDisplayName().c_str(), TrayTipSize);
    trayIconShown = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

bool TrayIconShown() {
    return trayIconShown;
}
