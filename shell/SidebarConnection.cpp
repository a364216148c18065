#include "shell/SidebarConnection.h"

#include "base/RegIni.h"
#include "base/Settings.h"
#include "shell/Commands.h"
#include "sidebar/SidebarPanel.h"
#include "sidebar/SidebarPanes.h"

void ConnectSidebar(HWND mainWindow) {
    AttachSidebar(mainWindow);
    CommandHooks.SidebarPane = [] { return SidebarPane; };
    CommandHooks.OpenSidebarPane = ShowSidebarPane;
    CommandHooks.SidebarPaneAvailable = SidebarPaneAvailable;
}

void OpenRememberedSidebarPane() {
    const int pane = SidebarPaneFromSetting(ReadIniInt(SideSection, "Index", -1, SettingsFile));
    if (pane >= 0) ShowSidebarPane(pane);
}

void DisconnectSidebar() {
    SaveSidebarSettings();
    CommandHooks.SidebarPane = nullptr;
    CommandHooks.OpenSidebarPane = nullptr;
    CommandHooks.SidebarPaneAvailable = nullptr;
    DestroySidebar();
}
