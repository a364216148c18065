// The favorites as menus: entries built from the store with their kinds, command numbers and
// captions; the "<空>" entry of an empty folder; appending a new item; the node table's limit; the
// folder chooser; and the favorites bar's layout, chevron and clicks.
#include "MenuTestSupport.h"

#include "base/CommandNumbers.h"
#include "chrome/FavoritesBar.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"

#include <gtest/gtest.h>

namespace {

// Follows favorites from an XML store into menu entries, the folder chooser and the favorites bar.
// The fixture writes a store to a temporary folder, loads it and builds a menu with just the fixed
// items; filling that menu registers its elements in the node table. An entry's command is
// Command::FirstNode plus its element's table index, so NodeAt leads from a menu back to the
// store. Expected numbers therefore depend on the order in which menus are filled. Store, table
// and menu outlast a test's own code, so tear-down releases all three.
const char StoreWithEveryKind[] = "<?xml version=\"1.0\"?>\n<favorites>"
                                  "<folder caption=\"A\"><link caption=\"a1\" url=\"http://a1/\"/>"
                                  "<folder caption=\"B\"/></folder>"
                                  "<!-- a comment has no entry -->"
                                  "<link caption=\"测试&amp;tn\" url=\"http://t/\"/>"
                                  "<feed caption=\"F\" url=\"http://f/\"/>"
                                  "<java caption=\"J\">alert(1)</java>"
                                  "<other caption=\"X\"/>"
                                  "<folder caption=\"C\"/>"
                                  "</favorites>";

// The Favorites menu's four fixed items, as the main menu resource gives them.
HMENU NewFavoritesMenu() {
    // These four items must agree with FavoritesMenuFixedItems, which the tests add to reach the
    // first favorite: two commands, a submenu and, from the empty braces, a separator.
    HMENU menu = BuildMenu({{L"添加到收藏夹(&A)...", Command::AddFavorite},
                            {L"订阅此页(&F)", Command::SubscribeFeed},
                            {L"实用程序(&U)", 0, {{L"添加所有标签到收藏夹(&T)...", Command::AddAllTabs}}},
                            {}});
    ConvertMenu(menu);
    return menu;
}

class FavoritesMenus : public ::testing::Test {
protected:
    // The table is emptied before any fill, so the first element registered gets index 0 and
    // command 20000. Expected values such as 20001 count on that.
    void SetUp() override {
        EnsureMenusStarted();
        ClearNodeTable();
        Load(StoreWithEveryKind);
    }
    // The menu can still be null here, because Load may stop at an assertion before it builds one.
    void TearDown() override {
        if (menu) DestroyMenu(menu);
        ReleaseFavorites();
        ClearNodeTable();
    }
    // Tests also call this to swap the store. The old menu is destroyed and replaced, so submenu
    // handles taken from it are dead afterwards. The node table is not cleared here; the tests
    // that load a second store do so before their first fill. A failed assertion leaves this
    // method only, not the calling test.
    void Load(const char* store) {
        ASSERT_TRUE(WriteFileBytes(folder.File("bookmark.xml"), store));
        LoadFavorites(folder.Path());
        ASSERT_TRUE(FavoritesRoot());
        if (menu) DestroyMenu(menu);
        menu = NewFavoritesMenu();
    }
    // "caption/image/command" of every entry from `first` on; a placeholder reads "<空>/-1/65535 grayed".
    static std::vector<std::wstring> Entries(HMENU popup, int first = 0) {
        std::vector<std::wstring> entries;
        for (int i = first; i < GetMenuItemCount(popup); ++i) {
            const TMenuItem* item = MenuItemAt(popup, UINT(i));
            std::wstring entry = item ? item->Caption + L"/" + std::to_wstring(item->ImageIndex) : L"?";
            // GetMenuItemID gives UINT(-1) for a submenu, written as -1. A placeholder's 65535 is
            // an ordinary identifier, so the two stay distinguishable.
            entry += L"/" + std::to_wstring(GetMenuItemID(popup, i) == UINT(-1) ? -1 : int(GetMenuItemID(popup, i)));
            if (GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_GRAYED) entry += L" grayed";
            if (GetSubMenu(popup, i)) entry += L" [submenu]";
            entries.push_back(entry);
        }
        return entries;
    }
    // Turns an entry's identifier back into a table index: 20002 less 20000 is index 2, the feed.
    // For folders the tests go through MenuData instead.
    static ComPtr<IXMLDOMElement> ElementOf(HMENU popup, int position) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID;
        GetMenuItemInfoW(popup, UINT(position), TRUE, &info);
        return NodeAt(int(info.wID) - Command::FirstNode);
    }
    // Reads the value stored on the popup itself, not on one of its items. For a folder's submenu
    // this is the folder's command number.
    static DWORD_PTR MenuData(HMENU popup) {
        MENUINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIM_MENUDATA;
        GetMenuInfo(popup, &info);
        return info.dwMenuData;
    }

    TempDir folder;
    HMENU menu = nullptr;
};

// Filling the root registers six elements in store order, so A takes index 0, the links and other
// kinds 1 to 4, and C index 5. An ampersand in a caption is doubled, or the menu would take it for
// a mnemonic mark.
TEST_F(FavoritesMenus, EveryElementGetsAnEntryWithItsKindAndACommandThatNamesIt) {
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    // Submenus report -1 as their identifier; the folder's own command is the submenu's data.
    EXPECT_EQ((std::vector<std::wstring>{L"A/0/-1 [submenu]", L"测试&&tn/2/20001", L"F/3/20002", L"J/4/20003",
                                         L"X/-1/20004", L"C/0/-1 [submenu]"}),
              Entries(menu, FavoritesMenuFixedItems));
    EXPECT_EQ(6, NodeCount()) << "the comment is not registered";
    HMENU folderA = GetSubMenu(menu, FavoritesMenuFixedItems);
    EXPECT_EQ(DWORD_PTR(Command::FirstNode), MenuData(folderA));
    EXPECT_EQ(0, GetMenuItemCount(folderA)) << "filled when it opens";
    EXPECT_EQ(L"F", FavoriteCaption(ElementOf(menu, FavoritesMenuFixedItems + 2).Get()));

    // Filling A continues the numbering where the root stopped: a1 gets index 6, hence 20006, and
    // B gets index 7 as its submenu's data.
    FillFavoritesMenu(folderA, NodeAt(int(MenuData(folderA)) - Command::FirstNode).Get());
    EXPECT_EQ((std::vector<std::wstring>{L"a1/2/20006", L"B/0/-1 [submenu]"}), Entries(folderA));
    HMENU folderB = GetSubMenu(folderA, 1);
    FillFavoritesMenu(folderB, NodeAt(int(MenuData(folderB)) - Command::FirstNode).Get());
    EXPECT_EQ((std::vector<std::wstring>{L"<空>/-1/65535 grayed"}), Entries(folderB));
}

TEST_F(FavoritesMenus, AnAddedItemReplacesThePlaceholderAndAMenuNeverFilledStaysEmpty) {
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    HMENU folderC = GetSubMenu(menu, FavoritesMenuFixedItems + 5);
    ComPtr<IXMLDOMElement> c = NodeAt(int(MenuData(folderC)) - Command::FirstNode);
    HMENU folderA = GetSubMenu(menu, FavoritesMenuFixedItems);

    // This element is never put into the store. A has not been filled, so appending to its submenu
    // must add nothing.
    ComPtr<IXMLDOMElement> unseen = NewFavoriteElement(L"link", L"http://n/", L"never shown yet");
    AppendFavoriteItem(folderA, unseen.Get());
    EXPECT_EQ(0, GetMenuItemCount(folderA));

    FillFavoritesMenu(folderC, c.Get());
    ComPtr<IXMLDOMElement> added = NewFavoriteElement(L"link", L"http://n/", L"R&D");
    ComPtr<IXMLDOMNode> appended;
    // The element joins the store first and the menu second; AppendFavoriteItem is given only the
    // menu and the element.
    ASSERT_EQ(S_OK, c->appendChild(added.Get(), appended.Put()));
    AppendFavoriteItem(folderC, added.Get());
    // The number 20006 follows the root's six entries directly, which shows that neither the
    // skipped append to A nor C's placeholder used up an index.
    EXPECT_EQ((std::vector<std::wstring>{L"R&&D/2/20006"}), Entries(folderC));
}

// Command numbers from FirstNode upwards must not run into EmptyToolsPlaceholder, so the table has
// to refuse elements once it is full.
TEST_F(FavoritesMenus, TheNodeTableStopsBeforeTheFixedPlaceholdersAndMenusShowWhatFits) {
    ComPtr<IXMLDOMNode> link = FirstChild(FirstChild(FavoritesRoot().Get()).Get());
    int last = -1;
    // The same link is registered again and again. Each call takes a new index even for a known
    // element, otherwise this loop would not end.
    while (NodeCount() < NodeTableCapacity())
        last = RegisterNode(link.Get());
    EXPECT_EQ(Command::EmptyToolsPlaceholder - 1, Command::FirstNode + last) << "the last number handed out";
    EXPECT_EQ(-1, RegisterNode(link.Get()));
    EXPECT_EQ(NodeTableCapacity(), NodeCount());
    // Valid indexes run from 0 to NodeCount() - 1; one past the end and a negative index both give
    // no element.
    EXPECT_FALSE(NodeAt(NodeCount()));
    EXPECT_FALSE(NodeAt(-1));
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    // With no index left, no favorite can get a command, so the menu shows the placeholder
    // although the store has six entries.
    EXPECT_EQ((std::vector<std::wstring>{L"<空>/-1/65535 grayed"}), Entries(menu, FavoritesMenuFixedItems));
}

// Rows come in depth-first order with the root at level 2: A is 3, B inside it 4, and C is 3
// again. Each row's submenu is found by the folder's position among its sibling elements.
TEST_F(FavoritesMenus, TheFolderChooserListsEveryFolderWithItsDepthAndItsOwnSubmenu) {
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    TFolderChooser chooser(FavoritesRoot().Get(), menu, L"收藏夹");
    struct Row {
        const wchar_t* caption;
        int level;
        HMENU menu;
    } expected[] = {
        {L"收藏夹", 2, menu},
        {L"A", 3, GetSubMenu(menu, FavoritesMenuFixedItems)},
        // A's submenu was never filled.
        {L"B", 4, nullptr},
        // After a comment and four other items: the chooser counts elements only.
        {L"C", 3, GetSubMenu(menu, FavoritesMenuFixedItems + 5)},
    };
    ASSERT_EQ(int(std::size(expected)), chooser.Count());
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TFavoriteMenu* entry = chooser.Entry(FirstFolderChooserId + UINT(i));
        ASSERT_TRUE(entry);
        EXPECT_EQ(expected[i].caption, entry->Caption);
        EXPECT_EQ(expected[i].level, entry->Level) << i;
        EXPECT_EQ(expected[i].menu, entry->Menu) << i;
        EXPECT_EQ(FirstFolderChooserId + i, GetMenuItemID(chooser.Menu(), int(i)));
    }
    // Without this check, two null handles would compare equal above and a missing submenu for C
    // would go unnoticed.
    EXPECT_NE(nullptr, expected[3].menu);
    EXPECT_EQ(L"C", FavoriteCaption(NodeAt(int(MenuData(expected[3].menu)) - Command::FirstNode).Get()));
    // Four rows use the offsets 0 to 3, so 4 and -1 are the nearest identifiers outside the range.
    EXPECT_FALSE(chooser.Entry(FirstFolderChooserId + 4));
    EXPECT_FALSE(chooser.Entry(FirstFolderChooserId - 1));
}

TEST_F(FavoritesMenus, AMegabyteCaptionShowsItsBeginningOnly) {
    // The joined string is a temporary that lives until the call returns, so the pointer stays
    // valid while Load writes the file.
    Load(("<?xml version=\"1.0\"?>\n<favorites><link caption=\"" + std::string(1u << 20, 'c') +
          "\" url=\"http://c/\"/><link caption=\"after\"/></favorites>")
             .c_str());
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    const TMenuItem* item = MenuItemAt(menu, FavoritesMenuFixedItems);
    ASSERT_TRUE(item);
    EXPECT_EQ(std::wstring(260, L'c'), item->Caption);
    EXPECT_EQ(L"after", MenuItemAt(menu, FavoritesMenuFixedItems + 1)->Caption);
    const TFavoritesBarLayout layout = LayoutFavoritesBar(menu, 1000);
    ASSERT_EQ(2u, layout.Visible.size());
    // 100 pixels of text plus the 26 that surround it on each button make 126, however long the
    // caption is.
    EXPECT_EQ(126, layout.Visible[0].Right - layout.Visible[0].Left) << "a wide caption counts as 100 pixels";
}

TEST_F(FavoritesMenus, TheFolderChooserWalksAStoreNestedTenThousandFoldersDeep) {
    ComPtr<IXMLDOMElement> parent = FavoritesRoot();
    for (int i = 0; i < 10000; ++i) {
        ComPtr<IXMLDOMElement> child = NewFavoriteElement(L"folder", L"", L"deep");
        ComPtr<IXMLDOMNode> appended;
        ASSERT_EQ(S_OK, parent->appendChild(child.Get(), appended.Put()));
        // The next folder goes inside the one just added, so each pass adds one level instead of
        // one more sibling.
        parent = child;
    }
    TFolderChooser chooser(FavoritesRoot().Get(), nullptr, L"收藏夹");
    // One root row, the folders A, B and C, and the 10000 new ones. The chain was appended behind
    // C, so its deepest folder is the last row, at level 2 + 10000.
    EXPECT_EQ(1 + 3 + 10000, chooser.Count());
    EXPECT_EQ(2 + 10000, chooser.Entry(FirstFolderChooserId + UINT(chooser.Count() - 1))->Level);
}

// The favorites bar in a window of the test's own, its items from the test's Favorites menu.
class FavoritesBarFixture : public FavoritesMenus {
protected:
    void Open(int width) {
        TBarContents contents;
        // The callback reads the fixture's menu each time it is called, so the bar follows a menu
        // that Load has replaced.
        contents.FavoritesBar = std::make_unique<TFavoritesBar>([this] { return menu; });
        window = std::make_unique<TBarsWindow>(width, 300, "TTTTTT", tabs, host, std::move(contents));
        // The pointer is picked up after the window has been built with this bar. The fixture does
        // not own it, so it must not be used once the window is reset.
        bar = static_cast<TFavoritesBar*>(FavoritesBar);
    }
    void Resize(int width) {
        RECT client;
        RECT outer;
        GetClientRect(window->Handle(), &client);
        GetWindowRect(window->Handle(), &outer);
        // SetWindowPos takes the outer width, so the frame's share is measured and added to make
        // the client area exactly `width` wide.
        const int frame = (outer.right - outer.left) - client.right;
        SetWindowPos(window->Handle(), nullptr, 0, 0, width + frame, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        window->Layout();
    }
    void TearDown() override {
        // The window goes first, because its bar can still ask for the menu that the base class
        // destroys next.
        window.reset();
        FavoritesMenus::TearDown();
    }
    int BarWidth() const {
        RECT client;
        GetClientRect(bar->Handle, &client);
        return client.right;
    }

    TFakeTabs tabs;
    TMenuHost host;
    std::unique_ptr<TBarsWindow> window;
    TFavoritesBar* bar = nullptr;
};

TEST_F(FavoritesBarFixture, ItemsThatDoNotFitGoBehindTheChevronWhichListsExactlyThem) {
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    Open(1000);
    const int wide = BarWidth();
    TFavoritesBarLayout all = LayoutFavoritesBar(menu, wide);
    ASSERT_EQ(6u, all.Visible.size());
    EXPECT_EQ(-1, all.OverflowPosition);
    EXPECT_EQ(2, all.Visible[0].Left);
    EXPECT_EQ(MenuTextWidth(L"A") + 26, all.Visible[0].Right - all.Visible[0].Left);

    // Narrow enough for the first three buttons only.
    const int narrow = all.Visible[2].Right + 16 + 1;
    // The width leaves 17 pixels after the third button: 16 for the chevron and one to spare, too
    // few for a fourth button.
    Resize(narrow);
    TFavoritesBarLayout folded = LayoutFavoritesBar(menu, BarWidth());
    ASSERT_EQ(3u, folded.Visible.size());
    EXPECT_EQ(FavoritesMenuFixedItems + 3, folded.OverflowPosition);
    EXPECT_EQ(FavoritesMenuFixedItems + 3, bar->HitTest(BarWidth() - 5, 5)) << "the chevron";
    // The chevron reports the position of the first hidden item, the same number that item has as
    // a button. OverflowIndex, set by HitTest, tells the two apart.
    EXPECT_EQ(FavoritesMenuFixedItems + 3, bar->OverflowIndex);
    EXPECT_EQ(FavoritesMenuFixedItems + 3, bar->HitTest(BarWidth() - 16, 5)) << "the chevron's left edge";
    EXPECT_EQ(FavoritesMenuFixedItems + 2, bar->HitTest(BarWidth() - 17, 5)) << "the last visible button";

    // Widened again: the old overflow position is a plain button now.
    Resize(1000);
    const int fourth = all.Visible[3].Left + 3;
    EXPECT_EQ(FavoritesMenuFixedItems + 3, bar->HitTest(fourth, 5));
    // HitTest works the overflow out anew on each call; a stale value would make the fourth button
    // act as the chevron.
    EXPECT_EQ(-1, bar->OverflowIndex);
}

// A press alone sends no command. The release does, and only over the button that was pressed; the
// link is the second element, so its command is 20001.
TEST_F(FavoritesBarFixture, ALinkOpensOnItsReleaseOnlyOverTheSameVisibleButton) {
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    Open(1000);
    TFavoritesBarLayout layout = LayoutFavoritesBar(menu, BarWidth());
    const TFavoritesBarItem link = layout.Visible[1];
    const TFavoritesBarItem feed = layout.Visible[2];
    struct Case {
        const char* label;
        int pressX;
        int releaseX;
        std::vector<WORD> commands;
    } cases[] = {
        {"press and release on the link", link.Left + 5, link.Left + 6, {WORD(Command::FirstNode + 1)}},
        {"released over the next button", link.Left + 5, feed.Left + 5, {}},
        {"released on empty bar space", link.Left + 5, BarWidth() - 2, {}},
    };
    for (const Case& row : cases) {
        host.Commands.clear();
        // The move comes first, as it would with a real mouse, so the bar has seen the pointer
        // before the press.
        SendMouse(bar->Handle, WM_MOUSEMOVE, row.pressX, 5);
        SendMouse(bar->Handle, WM_LBUTTONDOWN, row.pressX, 5, MK_LBUTTON);
        SendMouse(bar->Handle, WM_LBUTTONUP, row.releaseX, 5);
        EXPECT_EQ(row.commands, host.Commands) << row.label;
        // The press must be forgotten even when no command was sent, or the next release could
        // complete it.
        EXPECT_EQ(-1, bar->PressedIndex) << row.label;
    }
}

TEST_F(FavoritesBarFixture, ThePlaceholderOfAnEmptyStoreIsNoButton) {
    Load("<?xml version=\"1.0\"?>\n<favorites/>");
    FillFavoritesMenu(menu, FavoritesRoot().Get());
    Open(1000);
    EXPECT_TRUE(LayoutFavoritesBar(menu, BarWidth()).Visible.empty());
    // The first button would begin at 2 and be at least 26 pixels wide, so x 10 would hit it if
    // the placeholder counted.
    EXPECT_EQ(-1, bar->HitTest(10, 5));
}

} // namespace
