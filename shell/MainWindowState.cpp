// The main window's placement and bars in the settings file.
#include "shell/MainWindowState.h"

#include "shell/MainWindowFullScreen.h"
#include "base/RegIni.h"
#include "shell/SessionLists.h"
#include "base/Settings.h"

namespace {

const int DefaultWidth = 800;
const int DefaultHeight = 480;

} // namespace

TMainPlacement ReadMainPlacement(const std::string& settingsFile, int virtualScreenWidth, int virtualScreenHeight) {
    TMainPlacement placement;
    placement.Width = ReadIniInt(ShowSection, "Main.Width", DefaultWidth, settingsFile);
    placement.Height = ReadIniInt(ShowSection, "Main.Height", DefaultHeight, settingsFile);
    // Integer division rounds toward zero, also for a window wider than the screen.
    placement.Left = ReadIniInt(ShowSection, "Main.Left", (virtualScreenWidth - placement.Width) / 2, settingsFile);
    placement.Top = ReadIniInt(ShowSection, "Main.Top", (virtualScreenHeight - placement.Height) / 2, settingsFile);
    if (placement.Left < 0) placement.Left = 0;
    if (placement.Top < 0) placement.Top = 0;
    placement.Maximized = ReadIniInt(ShowSection, "Main.State", 1, settingsFile) != 0;
    return placement;
}

void WriteMainPlacement(HWND window, const std::string& settingsFile) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        WriteIniInt(ShowSection, "Main.State", settingsFile, 1);
        return;
    }
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    WriteIniInt(ShowSection, "Main.State", settingsFile, 0);
    WriteIniInt(ShowSection, "Main.Left", settingsFile, rect.left);
    WriteIniInt(ShowSection, "Main.Top", settingsFile, rect.top);
    WriteIniInt(ShowSection, "Main.Width", settingsFile, rect.right - rect.left);
    WriteIniInt(ShowSection, "Main.Height", settingsFile, rect.bottom - rect.top);
}

void SaveMainWindowState(HWND window) {
    WriteIniString(ShowSection, "Bars", EncodeBarFlags(BarFlagsOutsideFullScreen()), SettingsFile);
    WriteMainPlacement(window, SettingsFile);
    SaveRecentFiles();
    SaveLastTabs();
}
