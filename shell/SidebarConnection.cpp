/*
 * Plugs the sidebar into the command and favorites code through global hooks, and empties those
 * hooks again at the end.
 */
#include "shell/SidebarConnection.h"

#include "base/RegIni.h"
#include "base/Settings.h"
#include "chrome/FavoritesMenu.h"
#include "shell/Commands.h"
#include "shell/MenuState.h"
#include "sidebar/FavoriteTree.h"
#include "sidebar/FavoritesPane.h"
#include "sidebar/SidebarPanel.h"
#include "sidebar/SidebarPanes.h"

void ConnectSidebar(HWND mainWindow) {
    AttachSidebar(mainWindow);
    // Reads SidebarPane at each call, so the hook gives the current value, not the one at
    // connection.
    CommandHooks.SidebarPane = [] { return SidebarPane; };
    CommandHooks.OpenSidebarPane = ShowSidebarPane;
    CommandHooks.SidebarPaneAvailable = SidebarPaneAvailable;
    BuildFavoritesMenu = [] { FavoritesMenu(); };
    OpenFavoriteCommand = ExecuteCommand;
    FavoriteItemAppended = ShowAppendedFavorite;
}

void OpenRememberedSidebarPane() {
    const int pane = SidebarPaneFromSetting(ReadIniInt(SideSection, "Index", -1, SettingsFile));
    if (pane >= 0) ShowSidebarPane(pane);
}

void DisconnectSidebar() {
    // Settings are saved while the panel still exists; the pane hooks are emptied before it is
    // destroyed, so no command reaches it through them.
    SaveSidebarSettings();
    CommandHooks.SidebarPane = nullptr;
    CommandHooks.OpenSidebarPane = nullptr;
    CommandHooks.SidebarPaneAvailable = nullptr;
    DestroySidebar();
    BuildFavoritesMenu = nullptr;
    OpenFavoriteCommand = nullptr;
    FavoriteItemAppended = nullptr;
}
