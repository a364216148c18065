// The state of the main menu's items when a menu opens, and the menus whose items change at run
// time: the Go menu's tab list, the closed pages and reopen lists, the favorites columns, the
// Scripts menu's repeat item. The menu bar calls PrepareMenu before it shows a top-level popup
// and the menu tracking calls PrepareSubmenu whenever any popup opens.
//
// TMenuState remembers the submenus it finds the first time their parent is prepared; the process
// has one for MainMenu (chrome/Menus.h), behind the free functions. User-interface thread only.
#pragma once

#include <windows.h>
#include <vector>

class TMenuState {
public:
    // `position` is the popup's place in the main menu: 0 File, 1 Edit, 2 View, 3 Go, 4 Favorites,
    // 5 Scripts, 6 Tools, 7 Help.
    void PrepareMenu(HMENU menu, int position);
    void PrepareSubmenu(HMENU menu);
    // Fills the Favorites menu from the favorites root the first time (nothing until the favorites
    // menu builder is connected, CommandHooks.FillFavoritesMenu).
    void BuildFavoritesMenu(HMENU favoritesMenu);
    // Whether the Favorites menu holds the favorites yet; until then a new item shows when it is built.
    bool FavoritesMenuBuilt() const { return favoritesBuilt_; }

private:
    void PrepareFileMenu(HMENU menu);
    void PrepareEditMenu(HMENU menu);
    void PrepareViewMenu(HMENU menu);
    void PrepareGoMenu(HMENU menu);
    void PrepareFavoritesMenu(HMENU menu);
    void PrepareScriptsMenu(HMENU menu);
    void PrepareToolsMenu(HMENU menu);

    bool fileMenuSeen_ = false;
    bool viewMenuSeen_ = false;
    bool goMenuSeen_ = false;
    bool favoritesBuilt_ = false;
    bool scriptsLoaded_ = false;
    bool toolsMenuSeen_ = false;
    bool deleteHistoryAvailable_ = false;
    HMENU reopenMenu_ = nullptr;
    HMENU toolbarsMenu_ = nullptr;
    HMENU browserBarsMenu_ = nullptr;
    HMENU autoRefreshMenu_ = nullptr;
    HMENU fontSizeMenu_ = nullptr;
    HMENU closedPagesMenu_ = nullptr;
    HMENU contentControlMenu_ = nullptr;
    HMENU externalToolsMenu_ = nullptr;
};

// The process's menu state, on MainMenu.
TMenuState& MainMenuState();
void PrepareMenu(HMENU menu, int position);
void PrepareSubmenu(HMENU menu);
// The main menu's Favorites menu (its fifth popup), built from the favorites root first if it
// never was; nullptr without a main menu.
HMENU FavoritesMenu();

// Favorites column breaks: with items 19 pixels high under a menu bar whose bottom edge leaves
// `availableHeight` pixels of the virtual screen, whether each of `itemCount` items starts a new
// column.
constexpr int FavoritesItemHeight = 19;
std::vector<bool> FavoritesColumnBreaks(int itemCount, int availableHeight);
// Sets or clears MFT_MENUBREAK on every item of the menu as FavoritesColumnBreaks says.
void ApplyFavoritesColumnBreaks(HMENU menu, int availableHeight);
