// The main menu's state as each popup opens, on a fresh copy of the "MAINMENU" resource made
// owner-drawn as the program makes it, with the process's tab list on stand-in pages.
#include <gtest/gtest.h>
#include <windows.h>
#include <mshtmdid.h>
#include "chrome/MenuItem.h"
#include "shell/Commands.h"
#include "base/CommandNumbers.h"
#include "shell/MenuState.h"
#include "shell/MainWindowFullScreen.h"
#include "base/Settings.h"
#include "shell/SessionLists.h"
#include "chrome/Bars.h"
#include "favorites/FavoritesStore.h"
#include "shell/FavoritesConnection.h"
#include "tests/TestSupport.h"
#include "tests/shell/CommandsTestFixture.h"

namespace {

// Each test gets its own menu and its own TMenuState and plays the part of the opening menu:
// PrepareMenu for a popup of the menu bar, then PrepareSubmenu for a menu inside it, and only then
// a look at the items. Marks and captions are read from the menu itself, so a test sees what the
// user would see.
class MenuState : public TCommandsFixture {
protected:
    void SetUp() override {
        TCommandsFixture::SetUp();
        // The resource comes from the running test program, so "MAINMENU" has to be linked into
        // it.
        menu = LoadMenuW(GetModuleHandleW(nullptr), L"MAINMENU");
        ASSERT_NE(nullptr, menu);
        ConvertMenu(menu);
    }
    // ClearMenu has to come before DestroyMenu, because the item records are reached through the
    // menu's items.
    void TearDown() override {
        ClearMenu(menu);
        DestroyMenu(menu);
        TCommandsFixture::TearDown();
    }
    // Positions count from 0. The tests use 0 for file, 1 for edit, 2 for view, 3 for go, 4 for
    // favorites, 5 for scripts and 6 for tools, so moving a popup in the resource breaks them.
    HMENU Popup(int position) const { return GetSubMenu(menu, position); }
    // For a command that the popup does not hold, GetMenuState returns 0xFFFFFFFF, and the item
    // then reads as both grayed and checked. An EXPECT_FALSE on either helper therefore also shows
    // that the item exists.
    static bool Grayed(HMENU popup, UINT command) { return GetMenuState(popup, command, MF_BYCOMMAND) & MF_GRAYED; }
    static bool Checked(HMENU popup, UINT command) { return GetMenuState(popup, command, MF_BYCOMMAND) & MF_CHECKED; }
    // Gives the marked positions as a list, so one comparison shows both that the right item is
    // marked and that no other is.
    static std::vector<int> CheckedPositions(HMENU popup) {
        std::vector<int> checked;
        for (int i = 0; i < GetMenuItemCount(popup); ++i)
            if (GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_CHECKED) checked.push_back(i);
        return checked;
    }
    static std::wstring Caption(HMENU popup, int position) {
        // The text is read from the item's own record, as the items are owner-drawn. An item
        // without a record gives a text that fails the comparison instead of a null pointer.
        TMenuItem* item = MenuItemAt(popup, UINT(position));
        return item ? item->Caption : L"(no record)";
    }

    HMENU menu = nullptr;
    TMenuState state;
};

// Eight fixed items, at positions 0 to 7, come before the tabs, so tab i is at 8 + i. Three tabs
// make 11 items, and a second opening that added to the list instead of replacing it would make
// 14.
TEST_F(MenuState, GoMenuListsTheTabsOnceHoweverOftenItOpens) {
    OpenPageTabs(3, 0);
    HMENU go = Popup(3);
    state.PrepareMenu(go, 3);
    state.PrepareMenu(go, 3);

    ASSERT_EQ(11, GetMenuItemCount(go));
    EXPECT_EQ(UINT(MF_SEPARATOR), GetMenuState(go, 7, MF_BYPOSITION) & MF_SEPARATOR) << "the separator after home";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(UINT(Command::FirstTabItem + i), GetMenuItemID(go, 8 + i));
        EXPECT_EQ(L"page" + std::to_wstring(i), Caption(go, 8 + i));
        // Only the active tab, the first, is marked.
        EXPECT_EQ(i == 0, (GetMenuState(go, 8 + i, MF_BYPOSITION) & MF_CHECKED) != 0) << "tab " << i;
    }
    // The first of three tabs is active, so there is a next tab but no previous one.
    EXPECT_TRUE(Grayed(go, Command::PreviousTab));
    EXPECT_FALSE(Grayed(go, Command::NextTab));
    // The closed pages are asked for by position because the item opens a submenu.
    EXPECT_TRUE(GetMenuState(go, 0, MF_BYPOSITION) & MF_GRAYED) << "no closed pages yet";
    EXPECT_EQ(0, GetMenuItemCount(GetSubMenu(go, 0))) << "the placeholder is gone";

    // Closing the last of the three tabs makes the second one active, at position 8 + 1 = 9, so
    // the two neighbour commands swap their states. The closed page also gives the submenu at
    // position 0 its first entry.
    tabs.SelectTab(2);
    ExecuteCommand(Command::Close);
    state.PrepareMenu(go, 3);
    ASSERT_EQ(10, GetMenuItemCount(go));
    EXPECT_TRUE(GetMenuState(go, 9, MF_BYPOSITION) & MF_CHECKED) << "the active tab is now the second";
    EXPECT_FALSE(GetMenuState(go, 8, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(Grayed(go, Command::PreviousTab));
    EXPECT_TRUE(Grayed(go, Command::NextTab));
    EXPECT_FALSE(GetMenuState(go, 0, MF_BYPOSITION) & MF_GRAYED);

    HMENU closed = GetSubMenu(go, 0);
    // Prepared twice for the same reason as the popup: the entry must not appear a second time.
    state.PrepareSubmenu(closed);
    state.PrepareSubmenu(closed);
    ASSERT_EQ(1, GetMenuItemCount(closed));
    EXPECT_EQ(UINT(Command::FirstClosedTab), GetMenuItemID(closed, 0));
    EXPECT_EQ(L"page2", Caption(closed, 0));
}

// Position 7 is the custom entry and takes an interval that has no item of its own, such as 45
// seconds.
TEST_F(MenuState, AutoRefreshChecksTheIntervalOrCustom) {
    struct TCase {
        const char* Label;
        int Seconds;
        int Position;
    };
    const TCase cases[] = {
        {"off", 0, 0}, {"30 s", 30, 2}, {"1 min", 60, 3}, {"2 min", 120, 4}, {"5 min", 300, 5}, {"45 s", 45, 7},
    };
    HMENU view = Popup(2);
    // The popup is prepared before its submenu is used, in the order in which a user opens them.
    state.PrepareMenu(view, 2);
    HMENU autoRefresh = GetSubMenu(view, 8);
    ASSERT_NE(nullptr, autoRefresh);
    EXPECT_EQ(L"自定义(&C)...", Caption(autoRefresh, 7));
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        tabs.CurrentTab()->SetRefreshInterval(row.Seconds);
        // The same submenu is used for each row, so the mark of the row before must be removed:
        // after 30 s marks position 2, 60 s must leave only position 3.
        state.PrepareSubmenu(autoRefresh);
        EXPECT_EQ(std::vector<int>{row.Position}, CheckedPositions(autoRefresh));
    }
}

// The font sizes are listed from the largest down, so level n is at position 4 - n: level 4 is the
// first item and level 0 the fifth.
TEST_F(MenuState, FontSizeAndContentControlFollowTheActiveTab) {
    LoadInActiveTab(Page(L"fonts"));
    TExplorer& tab = *tabs.CurrentTab();
    HMENU view = Popup(2);
    state.PrepareMenu(view, 2);
    HMENU fontSize = GetSubMenu(view, 10);
    for (int level = 0; level <= 4; ++level) {
        tab.SetTextSize(level);
        state.PrepareSubmenu(fontSize);
        EXPECT_EQ(std::vector<int>{4 - level}, CheckedPositions(fontSize)) << "level " << level;
    }

    HMENU tools = Popup(6);
    state.PrepareMenu(tools, 6);
    HMENU content = GetSubMenu(tools, 1);
    // The flags have two senses. Images and sounds are on when their flag is set, while scripts,
    // Java and ActiveX are on when their "NO" flag is not set. So with these three flags images
    // are checked and sounds are not, and Java is checked only because its flag is absent.
    tab.SetDownloadControl(DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_RUNACTIVEXCTLS);
    state.PrepareSubmenu(content);
    EXPECT_TRUE(Checked(content, Command::ShowImages));
    EXPECT_FALSE(Checked(content, Command::PlaySounds));
    EXPECT_FALSE(Checked(content, Command::RunScripts));
    EXPECT_TRUE(Checked(content, Command::RunJava));
    EXPECT_FALSE(Checked(content, Command::RunActiveX));
}

TEST_F(MenuState, SubscribeFollowsTheFeedTheActiveTabFound) {
    LoadInActiveTab(Page(L"feeds"));
    TExplorer& tab = *tabs.CurrentTab();
    HMENU favorites = Popup(4);
    // An empty title stands for "no feed". It is set by hand after the page has loaded, so the
    // test does not depend on what the page offers.
    tab.FeedTitle.clear();
    state.PrepareMenu(favorites, 4);
    EXPECT_TRUE(Grayed(favorites, Command::SubscribeFeed)) << "a page without a feed";
    tab.FeedTitle = L"Site news";
    state.PrepareMenu(favorites, 4);
    EXPECT_FALSE(Grayed(favorites, Command::SubscribeFeed)) << "a page that offers a feed";
}

// Both conditions are needed, and each of the last two rows lacks one of them. The rows share one
// tab: the second expects Save to be grayed on a local page, so loading a page must also end the
// design mode that the first row turned on.
TEST_F(MenuState, SaveNeedsALocalPageInDesignMode) {
    TempDir folder;
    struct TCase {
        const char* Label;
        std::wstring Address;
        bool Design;
        bool Enabled;
    };
    const TCase cases[] = {
        {"local page in design mode", WritePage(folder.File("one.html"), "<body>one</body>"), true, true},
        {"local page not in design mode", WritePage(folder.File("two.html"), "<body>two</body>"), false, false},
        {"http page in design mode", Page(L"remote"), true, false},
    };
    HMENU file = Popup(0);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        LoadInActiveTab(row.Address);
        if (row.Design) ExecuteCommand(Command::DesignMode);
        state.PrepareMenu(file, 0);
        // The helper reports the grayed state, the opposite of the row's Enabled.
        EXPECT_EQ(!row.Enabled, Grayed(file, Command::Save));
    }
}

// The two flags given for each command are "supported" and "enabled". The four commands cover the
// four combinations, and only COPY, which has both, may be chosen.
TEST_F(MenuState, EditItemsFollowThePageCommands) {
    HMENU edit = Popup(1);
    LoadInActiveTab(Page(L"editable"));
    TExplorer& tab = *tabs.CurrentTab();
    ASSERT_EQ(S_OK, Standin(tab)->SetEditCommandState(L"COPY", TRUE, TRUE));
    ASSERT_EQ(S_OK, Standin(tab)->SetEditCommandState(L"PASTE", TRUE, FALSE));
    ASSERT_EQ(S_OK, Standin(tab)->SetEditCommandState(L"CUT", FALSE, TRUE));
    ASSERT_EQ(S_OK, Standin(tab)->SetEditCommandState(L"SELECTALL", FALSE, FALSE));
    state.PrepareMenu(edit, 1);
    // Checked before the command runs, so the mark found below is known to come from it.
    EXPECT_FALSE(Checked(edit, Command::DesignMode));
    ExecuteCommand(Command::DesignMode);
    state.PrepareMenu(edit, 1);
    EXPECT_FALSE(Grayed(edit, Command::Copy));
    EXPECT_TRUE(Grayed(edit, Command::Paste)) << "supported but not enabled";
    EXPECT_TRUE(Grayed(edit, Command::Cut)) << "enabled but not supported";
    EXPECT_TRUE(Grayed(edit, Command::SelectAll));
    EXPECT_TRUE(Checked(edit, Command::DesignMode));
}

// The first node is a link and the second a script, so the command FirstNode + 1 runs the script.
// The item then shows that script's caption in place of its general text.
TEST_F(MenuState, ScriptsMenuNamesTheLastScript) {
    SetNodes({L"<link caption=\"l\" url=\"http://site.test/x\"/>", L"<java caption=\"放大字体\">zoom()</java>"});
    HMENU scripts = Popup(5);
    state.PrepareMenu(scripts, 5);
    EXPECT_TRUE(Grayed(scripts, Command::RepeatScript));
    EXPECT_EQ(L"重复上一脚本(&S)", Caption(scripts, 0));

    LoadInActiveTab(Page(L"scripts"));
    ExecuteCommand(Command::FirstNode + 1);
    state.PrepareMenu(scripts, 5);
    EXPECT_FALSE(Grayed(scripts, Command::RepeatScript));
    EXPECT_EQ(L"重复 \"放大字体\"", Caption(scripts, 0));

    // Emptying the nodes takes away the script that was run last. The command must go gray then,
    // because there is no longer a node for it to run.
    SetNodes({});
    state.PrepareMenu(scripts, 5);
    EXPECT_TRUE(Grayed(scripts, Command::RepeatScript)) << "the table no longer holds it";
}

// The folder's items are asked for at the first opening only. A later opening uses what is there
// and drops the "<空>" entry once a real item stands beside it.
TEST_F(MenuState, FavoritesFoldersFillOnceAndLoseTheirPlaceholder) {
    SetNodes({L"<folder caption=\"f\"><link caption=\"a\" url=\"http://a.test/\"/></folder>"});
    int fills = 0;
    // Takes the place of the favorites module: it counts its calls and adds the placeholder and
    // one real item.
    CommandHooks.FillFavoritesMenu = [&](HMENU folderMenu, IXMLDOMElement* folder) {
        ++fills;
        EXPECT_EQ(nodes[0].Get(), folder);
        InsertOwnerDrawnItem(folderMenu, 0, L"<空>", 0xFFFF);
        InsertOwnerDrawnItem(folderMenu, 1, L"a", 20001);
    };
    HMENU folderMenu = CreatePopupMenu();
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_MENUDATA;
    // The menu's own data holds the command number of its folder. FirstNode + 0 leads to nodes[0],
    // which is the element the hook expects to be given.
    info.dwMenuData = Command::FirstNode;
    ASSERT_TRUE(SetMenuInfo(folderMenu, &info));

    // After the first opening the placeholder is still there, so the menu has two items; the
    // second opening leaves one.
    state.PrepareSubmenu(folderMenu);
    EXPECT_EQ(1, fills);
    ASSERT_EQ(2, GetMenuItemCount(folderMenu));
    state.PrepareSubmenu(folderMenu);
    EXPECT_EQ(1, fills);
    ASSERT_EQ(1, GetMenuItemCount(folderMenu));
    EXPECT_EQ(20001u, GetMenuItemID(folderMenu, 0));
    // This menu is not part of the main menu, so the fixture's TearDown does not reach it.
    ClearMenu(folderMenu);
    DestroyMenu(folderMenu);
}

// The popup and each submenu the user can open have items, and none ends in a separator; the
// submenus are prepared as they are when the user points at them.
void ExpectNoTrailingSeparator(TMenuState& state, HMENU popup, const std::string& path) {
    // The caller must have prepared the popup already, since the count is taken once, here. An
    // empty popup ends only this call, before count - 1 could be used as a position.
    const int count = GetMenuItemCount(popup);
    ASSERT_GT(count, 0) << path;
    EXPECT_FALSE(GetMenuState(popup, UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR) << path << " ends in a separator";
    for (int i = 0; i < count; ++i) {
        // A grayed submenu (the closed pages while there are none) does not open.
        if (GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_GRAYED) continue;
        if (HMENU submenu = GetSubMenu(popup, i)) {
            // Filled before the recursive call, because preparing may change how many items there
            // are. The path grows by the position, as in "popup 4 > 2", so a failure names the
            // menu.
            state.PrepareSubmenu(submenu);
            ExpectNoTrailingSeparator(state, submenu, path + " > " + std::to_string(i));
        }
    }
}

TEST_F(MenuState, NoPopupEndsInASeparatorWhenItsListsAreEmpty) {
    // The program's own wiring, an empty favorites store, no scripts file, no external tools and
    // no recent files or closed tabs: each list shows its "<空>" entry or leaves no separator.
    TempDir folder;
    const std::string programDir = ProgramDir;
    // Points the program at an empty folder, so that files in the real one cannot fill the lists.
    // The old value is put back at the end.
    ProgramDir = folder.Path();
    LoadFavorites(folder.Path());
    // The store is loaded before it is connected and disconnected before it is released, so the
    // menu is never connected to a store that is gone.
    ConnectFavorites();
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        state.PrepareMenu(Popup(position), position);
        ExpectNoTrailingSeparator(state, Popup(position), "popup " + std::to_string(position));
    }
    HMENU favorites = Popup(4);
    // With no favorites the last item is the grayed "<空>" entry, which keeps the separator above
    // it from ending the popup.
    EXPECT_EQ(L"<空>", Caption(favorites, GetMenuItemCount(favorites) - 1));
    EXPECT_TRUE(GetMenuState(favorites, UINT(GetMenuItemCount(favorites) - 1), MF_BYPOSITION) & MF_GRAYED);
    DisconnectFavorites();
    ReleaseFavorites();
    ProgramDir = programDir;
}

// The two flags are given opposite values and then swapped, so a mark that follows the wrong flag,
// or stays from the time before, is caught.
TEST_F(MenuState, ToolbarsAndBrowserBarsShowWhatIsShown) {
    const bool buttons = StandardButtonsShown;
    const bool search = SearchBoxShown;
    int pane = 1;
    // The hook reads `pane` by reference, so the assignment further down changes its answer
    // without setting the hook again. Pane 1 marks position 1, and -1 stands for no pane.
    CommandHooks.SidebarPane = [&] { return pane; };
    HMENU view = Popup(2);
    state.PrepareMenu(view, 2);
    HMENU toolbars = GetSubMenu(view, 0);
    HMENU browserBars = GetSubMenu(view, 1);

    StandardButtonsShown = false;
    SearchBoxShown = true;
    state.PrepareSubmenu(toolbars);
    EXPECT_FALSE(Checked(toolbars, Command::StandardButtons));
    EXPECT_TRUE(Checked(toolbars, Command::SearchBox));
    StandardButtonsShown = true;
    SearchBoxShown = false;
    state.PrepareSubmenu(toolbars);
    EXPECT_TRUE(Checked(toolbars, Command::StandardButtons));
    EXPECT_FALSE(Checked(toolbars, Command::SearchBox));
    StandardButtonsShown = buttons;
    SearchBoxShown = search;

    state.PrepareSubmenu(browserBars);
    EXPECT_EQ(std::vector<int>{1}, CheckedPositions(browserBars));
    pane = -1;
    state.PrepareSubmenu(browserBars);
    EXPECT_EQ(std::vector<int>{}, CheckedPositions(browserBars)) << "the sidebar is closed";
}

TEST_F(MenuState, ViewAndToolsMarksFollowTheShell) {
    const bool statusBar = StatusBarShown;
    const bool blockPopup = BlockPopup;
    HMENU view = Popup(2);
    HMENU tools = Popup(6);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        StatusBarShown = on;
        // Full screen goes against the other two flags, so its mark cannot be right by following
        // one of them.
        FullScreen = !on;
        BlockPopup = on;
        state.PrepareMenu(view, 2);
        state.PrepareMenu(tools, 6);
        EXPECT_EQ(on, Checked(view, Command::StatusBar));
        EXPECT_EQ(!on, Checked(view, Command::FullScreen));
        EXPECT_EQ(on, Checked(tools, Command::BlockPopups));
    }
    // Globals that outlive the test: the two saved ones get their old values back, and FullScreen
    // is simply turned off.
    StatusBarShown = statusBar;
    FullScreen = false;
    BlockPopup = blockPopup;
    // The system's control panel module offers the dialog here.
    EXPECT_FALSE(Grayed(tools, Command::DeleteHistory));
}

TEST_F(MenuState, ReopenListsTheRecentFiles) {
    HMENU file = Popup(0);
    state.PrepareMenu(file, 0);
    HMENU reopen = GetSubMenu(file, 3);
    ASSERT_NE(nullptr, reopen);
    // The files are added after the popup was prepared, so it is the submenu's own preparation
    // that must list them. The newest comes first, and the command numbers follow the order shown,
    // not the order of adding.
    AddRecentFile(L"C:\\pages\\first.html");
    AddRecentFile(L"C:\\pages\\second.html");
    state.PrepareSubmenu(reopen);
    // At least two rather than exactly two, since only the two newest entries matter here.
    ASSERT_LE(2, GetMenuItemCount(reopen));
    EXPECT_EQ(UINT(Command::FirstRecentFile), GetMenuItemID(reopen, 0));
    EXPECT_EQ(L"C:\\pages\\second.html", Caption(reopen, 0));
    EXPECT_EQ(UINT(Command::FirstRecentFile + 1), GetMenuItemID(reopen, 1));
    EXPECT_EQ(L"C:\\pages\\first.html", Caption(reopen, 1));
    for (int i = 0; i < GetMenuItemCount(reopen); ++i)
        EXPECT_NE(UINT(Command::EmptyReopenPlaceholder), GetMenuItemID(reopen, i));
}

TEST(FavoritesColumns, BreaksWhereTheNextItemNoLongerFits) {
    // 100 items below a menu bar whose bottom edge is at y = 60 of a 768-pixel virtual screen.
    const std::vector<bool> breaks = FavoritesColumnBreaks(100, 768 - 60);
    // The starts are counted from 1, so a break at index 37 is noted as item 38. In 708 pixels the
    // columns hold 37, 38 and 25 items. The five items that fill 95 pixels make 19 each: 37 of
    // them take 703, and a 38th would need 722.
    std::vector<int> starts;
    for (size_t i = 0; i < breaks.size(); ++i)
        if (breaks[i]) starts.push_back(int(i) + 1);
    EXPECT_EQ((std::vector<int>{38, 76}), starts);
    EXPECT_EQ(std::vector<bool>(5, false), FavoritesColumnBreaks(5, 95)) << "five items fit exactly";
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, true}), FavoritesColumnBreaks(6, 95));
}

TEST(FavoritesColumns, MarksAreSetAndClearedOnTheMenu) {
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < 100; ++i)
        AppendMenuW(menu, MF_STRING, UINT(20000 + i), L"item");
    // Reads the marks from the menu at each call, with positions counted from 0, so the 38 and 76
    // of the test above are 37 and 75 here.
    auto breakPositions = [&] {
        std::vector<int> positions;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_MENUBREAK) positions.push_back(i);
        return positions;
    };
    ApplyFavoritesColumnBreaks(menu, 708);
    EXPECT_EQ((std::vector<int>{37, 75}), breakPositions());
    // A height in which the 100 items fit in one column. The marks set by the first call must be
    // taken off again, since the same menu is laid out anew.
    ApplyFavoritesColumnBreaks(menu, 5000);
    EXPECT_EQ(std::vector<int>{}, breakPositions());
    DestroyMenu(menu);
}

} // namespace
