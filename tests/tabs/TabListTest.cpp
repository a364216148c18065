// The tab list with real tabs on the stand-in engine: opening, closing, selecting, reordering,
// open-in-tab, the closed-tabs list and the session list of the last tabs.
#include <gtest/gtest.h>
#include "base/SettingsWriter.h"
#include <algorithm>
#include "shell/SessionLists.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/tabs/TabTestFixture.h"

namespace {

using TabList = TTabListFixture;

// The page's own visibility, whether or not the window holding the tab host is on screen.
bool PageShown(const TExplorer* tab) {
    // Reads the window's own style bit, since IsWindowVisible would also require every parent
    // window to be visible.
    return (GetWindowLongW(tab->GetControlWindow(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A closed tab's window does not go at once but from the message loop, so this waits up to three
// seconds. Callers take the handle before closing, because the tab object may be gone afterwards.
bool Destroyed(HWND controlWindow) {
    return WaitUntil([&] { return !IsWindow(controlWindow); }, 3000);
}

// Active, Closed and ExpectedActiveBefore are positions before the close, ExpectedIndex is the one
// after it. In the first row tab 3 stays active, and with tab 1 gone it is found at position 2.
struct TCloseCase {
    const char* Label;
    int Active;
    int Closed;
    int ExpectedActiveBefore; // the previously open tab that is active afterwards
    int ExpectedIndex;
};

// Closing another tab leaves the active one active and only adjusts its index. Closing the active
// tab selects the left neighbour, or at position 0 the right one, which then moves into position
// 0.
TEST_F(TabList, ClosingATabKeepsTheRightTabActive) {
    const TCloseCase cases[] = {
        {"left of the active tab", 3, 1, 3, 2},
        {"the active tab at position 0 selects its right neighbour", 0, 0, 1, 0},
        {"the active tab at position 3 selects its left neighbour", 3, 3, 2, 2},
        {"right of the active tab", 1, 3, 1, 1},
        {"the active last tab", 4, 4, 3, 3},
        {"a position past the end does nothing", 2, 5, 2, 2},
        {"a negative position does nothing", 2, -1, 2, 2},
    };
    for (const TCloseCase& row : cases) {
        SCOPED_TRACE(row.Label);
        tabs->CloseAllTabs();
        // Closing all tabs leaves one blank tab, so four more make the five that the rows count
        // on.
        OpenBlankTabs(4);
        tabs->SelectTab(row.Active);
        const std::vector<TExplorer*> before = Snapshot();
        ASSERT_EQ(5u, before.size());

        tabs->CloseTab(row.Closed);

        std::vector<TExplorer*> expected = before;
        // A position outside 0 to 4 must change nothing, so the expected list then stays equal to
        // the one before.
        if (row.Closed >= 0 && row.Closed < 5) expected.erase(expected.begin() + row.Closed);
        EXPECT_EQ(expected, Snapshot());
        EXPECT_EQ(row.ExpectedIndex, tabs->ActiveTab());
        EXPECT_EQ(before[row.ExpectedActiveBefore], tabs->CurrentTab());
        // Exactly one page is shown, that of the active tab; the one that lost its place must be
        // hidden.
        EXPECT_EQ(std::vector<TExplorer*>{tabs->CurrentTab()}, ShownTabs());
    }
}

TEST_F(TabList, ClosingTheOnlyTabLeavesANewBlankTab) {
    tabs->OpenTab(true, 0, Page(L"site.test", L"only"));
    TExplorer* only = tabs->CurrentTab();
    tabs->CloseTab(0);
    ASSERT_EQ(1, tabs->TabCount());
    TExplorer* blank = tabs->CurrentTab();
    // The old tab still exists among the closed ones, so its address cannot have been reused and
    // unequal pointers really mean a different tab.
    EXPECT_NE(only, blank);
    EXPECT_EQ(0, tabs->ActiveTab());
    EXPECT_EQ(BlankPageTitle, blank->Title);
    EXPECT_TRUE(WaitForLocation(*blank, L"about:blank"));
    // The page's tab is kept for reopening.
    EXPECT_EQ(only, tabs->ClosedTabs().At(0));
    EXPECT_EQ(std::vector<TExplorer*>{blank}, ShownTabs());
}

// Unlike a tab with a page, a blank one is destroyed on closing and takes no slot in the closed
// list.
TEST_F(TabList, ABlankTabIsNotKeptForReopening) {
    OpenBlankTabs(2);
    HWND closedWindow = tabs->At(1)->GetControlWindow();
    tabs->CloseTab(1);
    EXPECT_EQ(0, tabs->ClosedTabs().Count());
    EXPECT_TRUE(Destroyed(closedWindow));
}

// The newest closed tab is in slot 0, and the list holds ten. The eleventh pushes out the oldest,
// whose window must then be destroyed.
TEST_F(TabList, ClosingElevenPageTabsKeepsTheTenMostRecent) {
    OpenPageTabs(12);
    std::vector<TExplorer*> closed;
    HWND firstClosedWindow = tabs->At(0)->GetControlWindow();
    // Twelve tabs less eleven leaves one open, so no blank replacement tab comes into play.
    // Position 0 is closed each time, so the tabs go in their original order.
    for (int i = 0; i < 11; ++i) {
        closed.push_back(tabs->At(0));
        tabs->CloseTab(0);
    }
    ASSERT_EQ(10, tabs->ClosedTabs().Count());
    // Slot 0 holds closed[10], the last one closed, and slot 9 holds closed[1]; closed[0] was
    // dropped.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(closed[10 - i], tabs->ClosedTabs().At(i)) << "slot " << i;
    EXPECT_EQ(nullptr, tabs->ClosedTabs().At(10));
    EXPECT_TRUE(Destroyed(firstClosedWindow));

    // Kept tabs go to the blank page and keep their titles.
    TExplorer* newest = tabs->ClosedTabs().At(0);
    const std::wstring title = newest->Title;
    EXPECT_TRUE(WaitForLocation(*newest, L"about:blank"));
    // The blank page's title could still arrive late; the pause makes sure that it does not
    // overwrite the kept one.
    Settle();
    EXPECT_EQ(title, newest->Title);
    EXPECT_NE(BlankPageTitle, title);
}

TEST_F(TabList, ReopeningIntoABlankActiveTabReplacesIt) {
    const std::wstring address = Page(L"site.test", L"reopened");
    tabs->OpenTab(true, 0, address);
    TExplorer* page = tabs->CurrentTab();
    ASSERT_TRUE(WaitForLocation(*page, address));
    tabs->CloseTab(0);
    // A closed tab is sent to the blank page. The reopening waits until it has arrived there with
    // a page to go back to, as that history is what brings the page back.
    ASSERT_TRUE(WaitUntil([&] { return page->CanGoBack && page->GetLocationUrl() == L"about:blank"; }));
    TExplorer* blank = tabs->CurrentTab();
    HWND blankWindow = blank->GetControlWindow();

    // The blank tab is replaced and not pushed aside, so the list ends with one tab and the blank
    // one's window is destroyed.
    tabs->ReopenClosedTab(0);

    EXPECT_EQ(std::vector<TExplorer*>{page}, Snapshot());
    EXPECT_EQ(0, tabs->ActiveTab());
    EXPECT_EQ(0, tabs->ClosedTabs().Count());
    EXPECT_TRUE(Destroyed(blankWindow));
    // It comes back on the page it showed, with that page behind it in its history.
    EXPECT_TRUE(WaitForLocation(*page, address));
    EXPECT_EQ(std::vector<TExplorer*>{page}, ShownTabs());
}

// With a page tab active nothing is replaced: the reopened tab goes to position 0 and becomes
// active, and the others move up by one.
TEST_F(TabList, ReopeningBesidePageTabsMakesItTheFirstTab) {
    OpenPageTabs(3);
    tabs->SelectTab(2);
    const std::vector<TExplorer*> before = Snapshot();
    tabs->CloseTab(1);
    tabs->CloseTab(0);
    ASSERT_EQ(2, tabs->ClosedTabs().Count());

    // Closed tab 1 is the one closed first (position 1).
    tabs->ReopenClosedTab(1);

    // Tabs 1 and 0 were closed in that order, so slot 1 held tab 1 and slot 0 tab 0. Reopening
    // slot 1 puts tab 1 before tab 2 and leaves tab 0 as the only closed one.
    EXPECT_EQ((std::vector<TExplorer*>{before[1], before[2]}), Snapshot());
    EXPECT_EQ(0, tabs->ActiveTab());
    EXPECT_EQ(1, tabs->ClosedTabs().Count());
    EXPECT_EQ(before[0], tabs->ClosedTabs().At(0));
    // The previously active tab was hidden, not left shown under the reopened one.
    EXPECT_EQ(std::vector<TExplorer*>{before[1]}, ShownTabs());
}

TEST_F(TabList, ReopeningAnEmptySlotDoesNothing) {
    OpenPageTabs(2);
    const std::vector<TExplorer*> before = Snapshot();
    // Nothing has been closed, so slot 0 is empty; -1 and Capacity lie just outside the valid
    // slots on either side.
    tabs->ReopenClosedTab(0);
    tabs->ReopenClosedTab(-1);
    tabs->ReopenClosedTab(TClosedTabs::Capacity);
    EXPECT_EQ(before, Snapshot());
}

// ExpectSameTab tells whether the address goes into the active tab at position 0 or into a new tab
// at position 1.
struct TOpenInTabCase {
    const char* Label;
    bool ActiveIsBlank;
    bool NewTab;
    const wchar_t* Address;
    int ExpectedCount;
    bool ExpectSameTab;
    const wchar_t* ExpectedTitle; // nullptr: the address
};

TEST_F(TabList, OpenInTabReusesOnlyABlankActiveTab) {
    const TOpenInTabCase cases[] = {
        {"a blank active tab loads the address itself", true, true, L"http://site.test/a", 2, true, nullptr},
        {"a page tab gets a new tab after it", false, true, L"http://site.test/b", 3, false, nullptr},
        {"not asking for a new tab loads into the page tab", false, false, L"http://site.test/c", 2, true, nullptr},
        {"an empty address only titles a blank tab", true, true, L"", 2, true, LoadingTitle},
    };
    for (const TOpenInTabCase& row : cases) {
        SCOPED_TRACE(row.Label);
        tabs->CloseAllTabs();
        // Two tabs, the active one first: a new tab must go to position 1, between them.
        if (row.ActiveIsBlank) {
            // Closing all tabs left one blank tab at position 0, and this adds a second behind it
            // without selecting it.
            tabs->OpenTab(false, 1, L"");
        } else {
            // The page goes in front of the blank tab that was left, so there are two tabs in this
            // case as well.
            tabs->OpenTab(true, 0, Page(L"site.test", L"first"));
        }
        tabs->SelectTab(0);
        TExplorer* active = tabs->CurrentTab();
        ASSERT_EQ(2, tabs->TabCount());
        Settle();
        // Read after the page has settled, so that the row with an empty address can show that no
        // navigation took place.
        const std::wstring locationBefore = active->GetLocationUrl();

        tabs->OpenInTab(true, row.NewTab, row.Address);

        EXPECT_EQ(row.ExpectedCount, tabs->TabCount());
        TExplorer* loaded = row.ExpectSameTab ? tabs->At(0) : tabs->At(1);
        EXPECT_EQ(row.ExpectSameTab, loaded == active);
        EXPECT_EQ(loaded, tabs->CurrentTab());
        // Checked before waiting for the page, because the loaded page may put its own title in
        // place of the address.
        EXPECT_EQ(row.ExpectedTitle ? row.ExpectedTitle : row.Address, loaded->Title);
        if (*row.Address) {
            EXPECT_TRUE(WaitForLocation(*loaded, row.Address));
        } else {
            Settle();
            EXPECT_EQ(locationBefore, loaded->GetLocationUrl());
        }
    }
}

// The list starts empty, so there is no active tab to reuse; the address opens in a new one.
TEST_F(TabList, OpenInTabWithoutAnyTabOpensTheFirst) {
    tabs->OpenInTab(false, true, L"http://site.test/first");
    ASSERT_EQ(1, tabs->TabCount());
    EXPECT_EQ(L"http://site.test/first", tabs->At(0)->Title);
}

// One step below 0 goes to the last tab, and one past the end goes to the first: with three tabs,
// -1 gives 2 and 3 gives 0. This is what stepping through the tabs relies on.
TEST_F(TabList, SelectingWrapsAround) {
    OpenBlankTabs(3);
    tabs->SelectTab(1);
    tabs->SelectTab(-1);
    EXPECT_EQ(2, tabs->ActiveTab());
    tabs->SelectTab(3);
    EXPECT_EQ(0, tabs->ActiveTab());
    EXPECT_EQ(std::vector<TExplorer*>{tabs->At(0)}, ShownTabs());
}

// Selecting a tab brings the chrome in line with it: the address text, the window caption and the
// state of the buttons, of which the first follows CanGoBack.
TEST_F(TabList, SelectingShowsTheTabsAddressCaptionAndButtons) {
    const std::wstring address = Page(L"site.test", L"shown");
    tabs->OpenTab(true, 0, address);
    TExplorer* page = tabs->CurrentTab();
    ASSERT_TRUE(WaitForLocation(*page, address));
    ASSERT_TRUE(WaitUntil([&] { return page->Title == L"shown"; }));
    tabs->OpenTab(true, 1, L"about:blank");
    // Set by hand, so that the two tabs differ in their buttons and selecting between them has to
    // repaint the button bar.
    page->CanGoBack = true;
    const int repaints = chrome.ButtonBarRepaints;

    tabs->SelectTab(0);

    wchar_t text[256] = L"";
    GetWindowTextW(chrome.Edit, text, 256);
    EXPECT_EQ(address, text);
    EXPECT_EQ(L"shown - Quillfen浏览器", chrome.Captions.back());
    EXPECT_TRUE(chrome.Buttons[0]);
    EXPECT_FALSE(chrome.Buttons[1]);
    EXPECT_EQ(repaints + 1, chrome.ButtonBarRepaints);

    // Back on the blank tab: its address and the bare product name.
    const int draws = chrome.AddressBoxDraws;
    tabs->SelectTab(1);
    GetWindowTextW(chrome.Edit, text, 256);
    EXPECT_EQ(std::wstring(L"about:blank"), text);
    EXPECT_EQ(L"Quillfen浏览器", chrome.Captions.back());
    // Its buttons differ (nothing to go back to): the bar repaints instead of the address box.
    EXPECT_FALSE(chrome.Buttons[0]);
    // Selecting the same tab again changes no button, so this time the address box is drawn. The
    // two selections together therefore add one draw.
    tabs->SelectTab(1);
    EXPECT_EQ(draws + 1, chrome.AddressBoxDraws);
}

// The notice strip takes 20 pixels at the top of the host. The page's top moves down by that much
// while its bottom stays, so the page gets shorter instead of sliding out of the host.
TEST_F(TabList, ATabWithANoticeIsPlacedBelowTheStrip) {
    OpenBlankTabs(2);
    tabs->At(1)->PopupNotice = "blocked";
    tabs->SelectTab(1);
    EXPECT_EQ("blocked", chrome.Notice);
    RECT placed = RectInParent(tabs->At(1)->GetControlWindow());
    EXPECT_EQ(tabs->PageRect().top + 20, placed.top);
    EXPECT_EQ(tabs->PageRect().bottom, placed.bottom);

    tabs->SelectTab(0);
    EXPECT_EQ("", chrome.Notice);
    placed = RectInParent(tabs->At(0)->GetControlWindow());
    EXPECT_EQ(tabs->PageRect().top, placed.top);
    // The chrome showing a notice for the active tab moves its page down the same way.
    chrome.Notice = "shown";
    // Changing the chrome's notice moves nothing by itself; the page takes its new place when
    // PlaceCurrentTab is called.
    tabs->PlaceCurrentTab();
    EXPECT_EQ(tabs->PageRect().top + 20, RectInParent(tabs->At(0)->GetControlWindow()).top);
    chrome.Notice.clear();
    tabs->PlaceCurrentTab();
    EXPECT_EQ(tabs->PageRect().top, RectInParent(tabs->At(0)->GetControlWindow()).top);

    // A new host size keeps the strip's room for the tab that shows a notice.
    tabs->SelectTab(1);
    tabs->SetTabHostBounds({0, 40, 500, 400});
    placed = RectInParent(tabs->At(1)->GetControlWindow());
    // Relative to the host and not to the main window, so the top is the strip's 20 and the host's
    // own offset of 40 does not enter.
    EXPECT_EQ(20, placed.top);
    EXPECT_EQ(500, placed.right);
}

// The host window draws and handles nothing of the strip itself; it passes painting, timer and
// mouse messages on to the chrome.
TEST_F(TabList, TheTabHostHandsTheNoticeStripItsMessages) {
    HWND host = tabs->TabHostWindow();
    wchar_t className[64] = L"";
    GetClassNameW(host, className, 64);
    EXPECT_EQ(std::wstring(L"browser_ostrivo"), className);
    EXPECT_EQ(main.Handle(), GetParent(host));

    HDC dc = GetDC(host);
    // The answer is 1 with and without a notice: it tells Windows that the background is dealt
    // with and needs no further erasing.
    EXPECT_EQ(1, SendMessageW(host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    EXPECT_TRUE(chrome.NoticePaints.empty()) << "no notice, nothing to paint";
    chrome.Notice = "blocked";
    EXPECT_EQ(1, SendMessageW(host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    EXPECT_EQ(std::vector<HDC>{dc}, chrome.NoticePaints);
    ReleaseDC(host, dc);

    EXPECT_EQ(0, SendMessageW(host, WM_TIMER, 1, 0));
    EXPECT_EQ(std::vector<WPARAM>{1}, chrome.NoticeTimers);
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN}) {
        SendMessageW(host, message, 0, MAKELPARAM(5, 5));
    }
    // Four messages are sent and three arrive: the right button is not passed on to the strip.
    EXPECT_EQ((std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}), chrome.NoticeMouseMessages);
}

// With the setting off, the bar is shown from the second tab on and hidden again when one is left.
TEST_F(TabList, TheTabBarFollowsTheCountWhenNotAlwaysShown) {
    AlwaysShowTabBar = false;
    OpenBlankTabs(1);
    ASSERT_FALSE(chrome.TabBarShown.empty());
    EXPECT_FALSE(chrome.TabBarShown.back());
    OpenBlankTabs(1);
    EXPECT_TRUE(chrome.TabBarShown.back());
    tabs->CloseTab(1);
    EXPECT_FALSE(chrome.TabBarShown.back());
    // Closing the only tab hides it too.
    tabs->CloseTab(0);
    EXPECT_FALSE(chrome.TabBarShown.back());

    // With the setting on, the count no longer matters, so the list does not tell the chrome
    // anything about the bar, whether tabs are opened or closed.
    AlwaysShowTabBar = true;
    chrome.TabBarShown.clear();
    OpenBlankTabs(2);
    tabs->CloseTab(0);
    EXPECT_TRUE(chrome.TabBarShown.empty());
}

// The active tab trades places with the one at the given position, and the tabs between them stay
// put: 0, 1, 2 becomes 2, 1, 0. The same tab remains active, so the list sets no caption and asks
// for no repaint.
TEST_F(TabList, ExchangingTabsMovesOnlyTheActiveIndex) {
    OpenBlankTabs(3);
    tabs->SelectTab(0);
    const std::vector<TExplorer*> before = Snapshot();
    const size_t captions = chrome.Captions.size();
    const int repaints = chrome.TabBarRepaints;

    tabs->ExchangeTabs(2);

    EXPECT_EQ((std::vector<TExplorer*>{before[2], before[1], before[0]}), Snapshot());
    EXPECT_EQ(2, tabs->ActiveTab());
    EXPECT_EQ(before[0], tabs->CurrentTab());
    EXPECT_EQ(captions, chrome.Captions.size());
    EXPECT_EQ(repaints, chrome.TabBarRepaints);

    // Positions outside the list are ignored here, not wrapped as SelectTab does.
    tabs->ExchangeTabs(3);
    tabs->ExchangeTabs(-1);
    EXPECT_EQ(2, tabs->ActiveTab());
    EXPECT_EQ((std::vector<TExplorer*>{before[2], before[1], before[0]}), Snapshot());
}

// The insertion at position 0 shifts the active tab from 2 to 3. The index has to follow, or
// another tab would silently become the active one.
TEST_F(TabList, ABackgroundTabOpenedBeforeTheActiveOneLeavesItActive) {
    OpenBlankTabs(3);
    tabs->SelectTab(2);
    TExplorer* active = tabs->CurrentTab();
    tabs->OpenTab(false, 0, L"");
    EXPECT_EQ(active, tabs->CurrentTab());
    EXPECT_EQ(3, tabs->ActiveTab());
}

// Only the active tab's page is shown. The new-tab command opens its tab in front of the others,
// before the active one: that tab's page must go, not stay under the new one (where it showed
// through and every further page the host had to place over all of them).
TEST_F(TabList, SelectingANewTabHidesThePageOfTheTabThatWasActive) {
    struct TRow {
        const char* Label;
        int Active;
        int Position;
    } rows[] = {
        {"before the active tab", 1, 0},
        {"at the active tab's place", 2, 2},
        {"after the active tab", 0, 1},
        {"at the end", 1, 3},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Label);
        tabs->CloseAllTabs();
        // With the tab that closing all leaves, this makes three, so position 3 in the last row is
        // the end of the list.
        OpenBlankTabs(2);
        tabs->SelectTab(row.Active);
        TExplorer* before = tabs->CurrentTab();
        TExplorer* opened = tabs->OpenTab(true, row.Position, L"");
        EXPECT_EQ(opened, tabs->CurrentTab());
        EXPECT_EQ(row.Position, tabs->ActiveTab());
        EXPECT_FALSE(PageShown(before));
        EXPECT_TRUE(PageShown(opened));
        // Looks at every tab and not just the two involved, so that a third page left visible is
        // noticed as well.
        int shown = 0;
        for (int position = 0; position < tabs->TabCount(); ++position)
            shown += PageShown(tabs->At(position));
        EXPECT_EQ(1, shown) << "pages shown at once";
    }
}

TEST_F(TabList, The257thTabGrowsTheList) {
    OpenBlankTabs(257);
    ASSERT_EQ(257, tabs->TabCount());
    tabs->SelectTab(256);
    EXPECT_EQ(256, tabs->ActiveTab());
    EXPECT_EQ(std::vector<TExplorer*>{tabs->At(256)}, ShownTabs());
    // The active tab at 256 is blank, so it is reused: it takes the loading title and the count
    // stays at 257.
    tabs->OpenInTab(true, true, L"");
    EXPECT_EQ(LoadingTitle, tabs->At(256)->Title);
    tabs->ExchangeTabs(0);
    EXPECT_EQ(0, tabs->ActiveTab());
    tabs->CloseTab(0);
    EXPECT_EQ(256, tabs->TabCount());
    // After the close, 256 is one past the last position, and At answers null for it.
    EXPECT_EQ(nullptr, tabs->At(256));
}

// The engine's report that a page closed its window is acted on later, from the message loop, so
// the test waits for the list to change.
TEST_F(TabList, APageClosingItsWindowClosesItsTab) {
    OpenBlankTabs(2);
    TExplorer* closing = tabs->At(1);
    HWND closingWindow = closing->GetControlWindow();
    ComPtr<IStandinControl> standin = Standin(*closing);
    ASSERT_TRUE(standin);
    ASSERT_EQ(S_OK, standin->ClosePageWindow());
    ASSERT_TRUE(WaitUntil([&] { return tabs->TabCount() == 1; }));
    EXPECT_TRUE(Destroyed(closingWindow));

    // The last tab closing itself leaves a new blank tab.
    TExplorer* last = tabs->At(0);
    ASSERT_EQ(S_OK, Standin(*last)->ClosePageWindow());
    // The count cannot tell here, as it is 1 before and after; the sign is a different tab at
    // position 0.
    ASSERT_TRUE(WaitUntil([&] { return tabs->At(0) != last; }));
    EXPECT_EQ(1, tabs->TabCount());
    EXPECT_EQ(BlankPageTitle, tabs->At(0)->Title);
}

// A kept tab is still a live control, so its page can still ask to be closed. That must neither
// remove one of the open tabs nor empty the tab's slot.
TEST_F(TabList, AClosedTabsPageClosingItsWindowLeavesTheListAlone) {
    OpenPageTabs(2);
    TExplorer* kept = tabs->At(0);
    tabs->CloseTab(0);
    ASSERT_EQ(kept, tabs->ClosedTabs().At(0));
    const std::vector<TExplorer*> open = Snapshot();
    ASSERT_EQ(S_OK, Standin(*kept)->ClosePageWindow());
    Settle();
    EXPECT_EQ(open, Snapshot());
    EXPECT_EQ(kept, tabs->ClosedTabs().At(0));
}

// Closing one tab keeps its page for reopening; closing all of them keeps none, so each of the
// three windows has to be destroyed. The handles are collected first, as the tabs are gone
// afterwards.
TEST_F(TabList, CloseAllLeavesOneBlankTabAndKeepsNothing) {
    OpenPageTabs(3);
    std::vector<HWND> windows;
    for (TExplorer* tab : Snapshot())
        windows.push_back(tab->GetControlWindow());
    tabs->CloseAllTabs();
    ASSERT_EQ(1, tabs->TabCount());
    EXPECT_EQ(BlankPageTitle, tabs->At(0)->Title);
    EXPECT_EQ(0, tabs->ClosedTabs().Count());
    for (HWND window : windows)
        EXPECT_TRUE(Destroyed(window));
}

TEST_F(TabList, ATabWhosePageFailedKeepsTheAddressItWasAskedToOpen) {
    tabs->NewBlankTab();
    TempDir folder;
    std::wstring missing = L"file:///" + AnsiToWide(folder.Path()) + L"nowhere/missing.html";
    // A file address is written with forward slashes, while the temporary folder's path may
    // contain backslashes.
    std::replace(missing.begin(), missing.end(), L'\\', L'/');
    tabs->OpenInTab(true, true, missing);
    // The first address went into the blank tab at position 0. That tab is no longer blank, so
    // this one opens a new tab at position 1.
    tabs->OpenInTab(true, true, Page(L"site.test", L"loaded"));
    ASSERT_TRUE(WaitForLocation(*tabs->At(1), Page(L"site.test", L"loaded")));
    Settle(500);
    // The failed address is kept for the list of addresses too, so saving the session would record
    // what was asked for and not an error page.
    EXPECT_EQ(missing, tabs->At(0)->GetLocationUrl());
    EXPECT_EQ((std::vector<std::wstring>{missing, Page(L"site.test", L"loaded")}), tabs->Addresses());
}

// All twelve addresses are handed over for saving, and ten tabs come back, in their order and with
// the last one active.
TEST_F(TabList, TwelveTabsAreSavedAndTenComeBack) {
    TempDir folder;
    const std::string file = folder.File("quillfen.ini");
    OpenPageTabs(12);
    TSettingsChanges changes;
    WriteLastTabs(changes, 2, tabs->Addresses());
    ASSERT_TRUE(changes.Commit(file));

    TTabList restored;
    restored.CreateTabHost(main.Handle());
    // The second list starts with a blank tab, as a started program has one. Restoring reuses it
    // for the first page, which is why there are ten tabs afterwards and not eleven.
    restored.NewBlankTab();
    TExplorer* first = restored.At(0);
    RestoreLastTabs(restored, file);

    ASSERT_EQ(10, restored.TabCount());
    EXPECT_EQ(first, restored.At(0));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(WaitForLocation(*restored.At(i), Page(L"site.test", L"page" + std::to_wstring(i)))) << "tab " << i;
    }
    EXPECT_EQ(9, restored.ActiveTab());
}

// The tab bar sees the list through this interface. Its positions may be out of date, so a title
// is then empty, an icon null and a command without effect.
TEST_F(TabList, TheTabBarModelReadsAndDrivesTheList) {
    OpenBlankTabs(2);
    TabBarModel& model = *tabs;
    EXPECT_EQ(2, model.TabCount());
    EXPECT_EQ(0, model.ActiveTabIndex());
    EXPECT_EQ(BlankPageTitle, model.TabTitle(1));
    EXPECT_EQ(L"", model.TabTitle(7));
    EXPECT_EQ(nullptr, model.TabIcon(7));
    model.SelectTabAt(1);
    EXPECT_EQ(1, tabs->ActiveTab());
    // Stale positions from the tab bar are ignored rather than wrapped.
    model.SelectTabAt(5);
    EXPECT_EQ(1, tabs->ActiveTab());
    // Position 2 equals the number of tabs and means the end of the list, so it is accepted; 9
    // lies beyond it and opens nothing.
    model.OpenTabAt(2, L"http://site.test/model");
    EXPECT_EQ(3, tabs->TabCount());
    EXPECT_EQ(2, tabs->ActiveTab());
    model.OpenTabAt(9, L"http://site.test/nowhere");
    EXPECT_EQ(3, tabs->TabCount());
    model.CloseTabAt(0);
    EXPECT_EQ(2, tabs->TabCount());
}

} // namespace
