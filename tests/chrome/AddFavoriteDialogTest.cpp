// The add-to-favorites pop-up driven as the user drives it: typing a name, choosing a folder in the
// chooser, OK, Enter, Escape and a second Ctrl+D while it is open; and what reaches the store and
// the menus in each of its three modes. The pop-up closes when it loses activation, so these tests
// need the foreground to themselves and run with the end-to-end suites.
#include "MenuTestSupport.h"

#include "base/MessagePump.h"
#include "chrome/AddFavoriteDialog.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/NodeTable.h"
#include "favorites/ImportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the browser's current page. A test changes the public members before opening the
// dialog; the feed name stays fixed.
class TRecordingSource : public TAddFavoriteSource {
public:
    std::wstring Title = L"Page title";
    std::wstring Address = L"http://page/";
    std::vector<TPageLink> Feeds;
    std::vector<TPageLink> TabPages;

    std::wstring PageTitle() override { return Title; }
    std::wstring PageAddress() override { return Address; }
    std::wstring FeedName() override { return L"Feed name"; }
    std::vector<TPageLink> FeedLinks() override { return Feeds; }
    std::vector<TPageLink> Tabs() override { return TabPages; }
};

// Chooses the chooser entry `steps` down from the root once the chooser's popup is open.
struct TChooserPick {
    // A timer callback gets no pointer to the test, so the number of steps is handed over in a
    // static.
    static inline int Steps = 0;
    // An open menu runs a message loop of its own and holds up the code that opened it. The timer
    // still fires inside that loop, which lets the test press keys there.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        // "#32768" is the system's window class for menus.
        HWND popup = FindWindowW(L"#32768", nullptr);
        // The timer keeps running, so the next tick looks again.
        if (!popup || !IsWindowVisible(popup)) return;
        // Stopped before the keys are posted, so a later tick cannot post them a second time.
        KillTimer(nullptr, timer);
        // One key more than Steps, because the first Down only selects the first entry, the root.
        // Steps = 1 posts two and lands on the entry below it.
        for (int i = 0; i <= Steps; ++i)
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    }
};

class EndToEndAddFavoriteDialog : public ::testing::Test {
protected:
    // The remembered folder and the node table outlast a single test, so both are reset before the
    // file is written and loaded. The menu gets four fixed entries first, and the favorites follow
    // from index 4.
    void SetUp() override {
        EnsureMenusStarted();
        ClearNodeTable();
        ResetAddFavoriteDialog();
        ASSERT_TRUE(WriteFileBytes(folder.File("bookmark.xml"),
                                   "<?xml version=\"1.0\"?>\n<favorites><!-- note --><link caption=\"old\" "
                                   "url=\"http://old/\"/><folder caption=\"Sub\"/></favorites>"));
        LoadFavorites(folder.Path());
        ASSERT_TRUE(FavoritesRoot());
        window = std::make_unique<TBarsWindow>(800, 600, "TTTTTT", tabs, host, TBarContents{}, true);
        menu = CreatePopupMenu();
        for (int i = 0; i < 4; ++i)
            AppendDataMenuItem(menu, L"fixed", WORD(1 + i));
        FillFavoritesMenu(menu, FavoritesRoot().Get());
    }
    // The dialog goes first because it was given the fixture's source and a callback that reads
    // its menu. The entries are cleared before DestroyMenu, which knows nothing of the data
    // attached to them.
    void TearDown() override {
        ResetAddFavoriteDialog();
        window.reset();
        ClearMenu(menu);
        DestroyMenu(menu);
        ReleaseFavorites();
        ClearNodeTable();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. With the default band
    // of 24 the dialog is 144 high, and 120 without it.
    void Open(int mode, int band = 24) {
        ShowAddFavoriteDialog(POINT{40, 40}, mode, band, source, [this] { return menu; });
        ASSERT_TRUE(WaitUntil([] { return AddFavoriteDialogWindow() != nullptr; }));
    }
    // Counts along the dialog's child windows: 0 is the name edit, 1 the folder box, 2 the OK
    // button. A change in the order of the controls breaks these numbers. The result is null past
    // the last child.
    HWND Child(int index) const {
        HWND child = GetWindow(AddFavoriteDialogWindow(), GW_CHILD);
        for (int i = 0; i < index && child; ++i)
            child = GetWindow(child, GW_HWNDNEXT);
        return child;
    }
    HWND NameEdit() const { return Child(0); }
    HWND FolderBox() const { return Child(1); }
    std::wstring Name() const {
        wchar_t text[300] = {};
        GetWindowTextW(NameEdit(), text, 300);
        return text;
    }
    // Sends the notification a click on button 1 would send. SendMessageW returns only after the
    // dialog has handled it, so the result can be checked at once.
    void TypeNameAndConfirm(const wchar_t* name) {
        SetWindowTextW(NameEdit(), name);
        HWND dialog = AddFavoriteDialogWindow();
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), LPARAM(Child(2)));
    }
    // The timer has to be set first: the click opens the chooser, and SendMessageW does not return
    // until the chooser is closed.
    void ChooseFolder(int steps) {
        TChooserPick::Steps = steps;
        SetTimer(nullptr, 0, 50, TChooserPick::Tick);
        SendMessageW(FolderBox(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }
    // Loads the file again, so the answer shows what was saved and not what is in memory. It also
    // has a side effect: FavoritesRoot() now gives the reloaded tree, while the menu is not
    // refilled.
    std::wstring OnDisk() const {
        LoadFavorites(folder.Path());
        return DescribeFolder(FavoritesRoot().Get());
    }

    TempDir folder;
    TFakeTabs tabs;
    TMenuHost host;
    std::unique_ptr<TBarsWindow> window;
    TRecordingSource source;
    HMENU menu = nullptr;
};

// The rows share one store and one menu and their additions pile up, so each is judged by the last
// root item and by the change in the entry count.
TEST_F(EndToEndAddFavoriteDialog, EachModeAddsItsItemToTheFileAndTheMenu) {
    struct Case {
        const char* label;
        int mode;
        std::vector<TPageLink> feeds;
        std::wstring proposed;
        std::wstring added; // the last root item in the file afterwards; empty: nothing added
    } cases[] = {
        {"this page", AddPageMode, {}, L"Page title", L"link:Mine=http://page/"},
        {"one feed takes the typed name",
         SubscribeMode,
         {{L"RSS", L"http://f/rss"}},
         L"Feed name",
         L"feed:Mine=http://f/rss"},
        {"two feeds make a folder",
         SubscribeMode,
         {{L"One", L"http://f/1"}, {L"Two", L"http://f/2"}},
         L"Feed name",
         L"folder:Mine[feed:One=http://f/1; feed:Two=http://f/2]"},
        {"no feed adds nothing", SubscribeMode, {}, L"Feed name", L""},
        {"all tabs", AddAllTabsMode, {}, L"", L"folder:Mine[link:T1=http://t1/; link:T2=http://t2/]"},
    };
    source.TabPages = {{L"T1", L"http://t1/"}, {L"T2", L"http://t2/"}};
    for (const Case& row : cases) {
        // Taken before the dialog opens, so a row that must add nothing can be compared byte for
        // byte.
        const std::string before = ReadFileBytes(folder.File("bookmark.xml"));
        const int entries = GetMenuItemCount(menu);
        source.Feeds = row.feeds;
        Open(row.mode);
        EXPECT_EQ(row.proposed, Name()) << row.label;
        RECT rect;
        GetWindowRect(AddFavoriteDialogWindow(), &rect);
        EXPECT_EQ(144, rect.bottom - rect.top) << row.label;
        TypeNameAndConfirm(L"Mine");
        if (row.added.empty()) {
            EXPECT_EQ(before, ReadFileBytes(folder.File("bookmark.xml"))) << row.label;
            EXPECT_EQ(entries, GetMenuItemCount(menu)) << row.label;
            continue;
        }
        EXPECT_EQ(entries + 1, GetMenuItemCount(menu)) << row.label;
        // The count from before the add is the index of the new last entry.
        EXPECT_EQ(L"Mine", MenuItemAt(menu, UINT(entries))->Caption) << row.label;
        const std::wstring described = DescribeFolder(FavoritesRoot().Get());
        // The separator is compared too, so the item has to stand whole at the root and not merely
        // match the end of a longer one. It accounts for the 2 added to the length; min keeps
        // substr in range if the description is shorter than expected.
        EXPECT_EQ(L"; " + row.added,
                  described.substr(described.size() - std::min(described.size(), row.added.size() + 2)))
            << row.label;
    }
}

TEST_F(EndToEndAddFavoriteDialog, TheChosenFolderIsRememberedAndADeletedOneFallsBackToTheRoot) {
    Open(AddPageMode);
    // Below the root: "Sub", after a comment and a link in the file.
    ChooseFolder(1);
    EXPECT_EQ(L"Sub", AddFavoriteTarget().Caption);
    ASSERT_TRUE(AddFavoriteTarget().Menu);
    TypeNameAndConfirm(L"into sub");
    // The link went into Sub and not beside it, as the brackets show.
    EXPECT_EQ(L"link:old=http://old/; folder:Sub[link:into sub=http://page/]", DescribeFolder(FavoritesRoot().Get()));

    Open(AddAllTabsMode);
    EXPECT_EQ(L"Sub", AddFavoriteTarget().Caption) << "remembered for the next add, in any mode";
    TypeNameAndConfirm(L"");
    EXPECT_TRUE(AddFavoriteDialogWindow()) << "an empty name keeps the dialog open";
    // Closing the window adds nothing: no folder of tabs appears in the file at the end.
    SendMessageW(AddFavoriteDialogWindow(), WM_CLOSE, 0, 0);

    // The user deletes the folder; the next add must not go into the detached element.
    ComPtr<IXMLDOMNode> removed;
    // "removed" keeps the detached folder alive. Adding to it would still succeed, so only the
    // file can show whether the link went to the right place.
    ASSERT_EQ(S_OK, FavoritesRoot()->removeChild(LastChild(FavoritesRoot().Get()).Get(), removed.Put()));
    // Removing the node does not touch the menu, so the test deletes Sub's entry, the last one, by
    // hand.
    DeleteMenuItem(menu, UINT(GetMenuItemCount(menu) - 1));
    Open(AddPageMode);
    TypeNameAndConfirm(L"after delete");
    // Sub is gone from the file as well: the save that wrote the new link wrote the whole changed
    // tree.
    EXPECT_EQ(L"link:old=http://old/; link:after delete=http://page/", OnDisk());
}

TEST_F(EndToEndAddFavoriteDialog, ASecondRequestBringsTheOpenDialogForwardAndKeysWork) {
    Open(AddPageMode, 0);
    HWND first = AddFavoriteDialogWindow();
    RECT rect;
    GetWindowRect(first, &rect);
    EXPECT_EQ(120, rect.bottom - rect.top) << "no title band from the star button";
    // Position, mode and band all differ from the first request, yet the dialog already open must
    // be kept. Open() is not used, since its wait would be satisfied at once by that dialog.
    ShowAddFavoriteDialog(POINT{0, 0}, AddAllTabsMode, 24, source, [this] { return menu; });
    EXPECT_EQ(first, AddFavoriteDialogWindow());
    // Only visible windows are counted, so a hidden window of the same class does not matter.
    int dialogs = 0;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"favorite_ostrivo", nullptr); w;
         w = FindWindowExW(nullptr, w, L"favorite_ostrivo", nullptr))
        dialogs += IsWindowVisible(w) ? 1 : 0;
    EXPECT_EQ(1, dialogs);
    ASSERT_TRUE(PopupMessageHook);

    // Escape through the message hook, as the message loop offers it.
    MSG escape = {NameEdit(), WM_KEYDOWN, VK_ESCAPE, 0};
    bool handled = false;
    // The hook sets handled when it has used the key up; the message loop must then not dispatch
    // it.
    PopupMessageHook(escape, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(WaitUntil([] { return AddFavoriteDialogWindow() == nullptr; }));
    EXPECT_FALSE(PopupMessageHook);
    EXPECT_EQ(L"link:old=http://old/; folder:Sub", DescribeFolder(FavoritesRoot().Get()));

    Open(AddPageMode);
    MSG enter = {NameEdit(), WM_KEYDOWN, VK_RETURN, 0};
    handled = false;
    // Enter confirms the dialog although handled stays false. The name was not edited, so the
    // proposed "Page title" is what gets saved.
    PopupMessageHook(enter, handled);
    EXPECT_FALSE(handled) << "Enter goes on to the edit";
    EXPECT_TRUE(WaitUntil([] { return AddFavoriteDialogWindow() == nullptr; }));
    EXPECT_EQ(L"link:old=http://old/; folder:Sub; link:Page title=http://page/", OnDisk());

    // A click anywhere else takes the activation away: the dialog closes without adding.
    Open(AddPageMode);
    // Activating another window of the same thread deactivates the dialog just as a click would.
    SetActiveWindow(window->Handle());
    EXPECT_TRUE(WaitUntil([] { return AddFavoriteDialogWindow() == nullptr; }));

    // The same page again under the same name is a true duplicate.
    Open(AddPageMode);
    // Name and address both match the link saved by Enter above, so the file must still list it
    // once.
    TypeNameAndConfirm(L"Page title");
    EXPECT_EQ(L"link:old=http://old/; folder:Sub; link:Page title=http://page/", OnDisk());
}

} // namespace
