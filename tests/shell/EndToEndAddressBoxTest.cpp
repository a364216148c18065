// The address and search boxes over a real tab list of stand-in tabs: Enter in each edit with the
// modifier keys held as the edit procedure reads them, the blank tab reused, the search tab
// reused across engines, the placeholder, the engine menu written and read back, and the back and
// forward buttons following the active tab with its history menus.
#include "tests/chrome/ButtonBarTestSupport.h"

#include "chrome/AddressBox.h"
#include "chrome/SearchBox.h"
#include "shell/AddressActions.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"
#include "tests/host/BrowserTestSupport.h"
#include "tests/tabs/TestPages.h"

namespace {

// The tab list's view of the bars under test.
class TBarChrome : public TTabChrome {
public:
    // The leading :: reaches the global ButtonEnabled array; without it the name would mean this
    // method, which hides the global inside the class.
    bool ButtonEnabled(int index) const override { return ::ButtonEnabled[index]; }
    void SetButtonEnabled(int index, bool enabled) override { ::ButtonEnabled[index] = enabled; }
    void RepaintButtonBar() override {
        // A repaint asked for while no bar exists is dropped, so the tab list may call this
        // whatever the state of the window.
        if (ButtonBar) ButtonBar->Repaint();
    }
    void DrawAddressBox() override { ::DrawAddressBox(nullptr); }
    HWND AddressEdit() const override { return ::AddressEdit; }
};

// Reads the items of every chrome menu as it opens.
class TMenuReadingHost : public TRecordingHost {
public:
    std::vector<std::wstring> Items;
    void PrepareSubmenu(HMENU menu) override {
        // Clearing first means Items describes just the menu opened last, so a test can compare
        // the whole list.
        Items.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // The buffer starts zeroed so that an item without text, such as a separator, is
            // stored as an empty string and the later items keep their positions. Captions longer
            // than 127 characters are cut.
            wchar_t text[128] = {};
            GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
            Items.push_back(text);
        }
    }
};

// Set this before starting the timer, as a timer callback takes no argument of its own. A menu
// opens with nothing highlighted, so 1 press reaches the first item and 2 the second.
int MenuDownPresses = 0;

// Chooses item number MenuDownPresses of the open menu, as the keyboard would.
VOID CALLBACK ChooseMenuItem(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and a second round of keys would land in whatever is
    // open by then. The tests drop the id SetTimer returns, so the one passed in here is used.
    KillTimer(nullptr, timer);
    for (int i = 0; i < MenuDownPresses; ++i)
        PostMessageW(BarContainer, WM_KEYDOWN, VK_DOWN, 0);
    // Posting keeps Return queued behind the Down presses, so the menu's own message loop moves
    // the highlight first and then chooses.
    PostMessageW(BarContainer, WM_KEYDOWN, VK_RETURN, 0);
}

// The address expected from engine 0. The words go in as given, so a caller whose words need
// encoding must pass the encoded form.
std::wstring Baidu(const std::wstring& words) {
    return L"http://www.baidu.com/baidu?wd=" + words + L"&tn=quillfenet_dg";
}

// The address expected from engine 1.
std::wstring Google(const std::wstring& words) {
    return L"http://www.google.cn/search?hl=zh-CN&q=" + words;
}

class EndToEndAddressBox : public ::testing::Test {
protected:
    TMenuReadingHost host;
    TBarChrome chrome;
    TTestPages pages;
    std::unique_ptr<TTabList> tabs;
    std::unique_ptr<TAddressActions> actions;
    std::unique_ptr<TButtonBarWindow> window;

    // Builds from the inside out: the actions need the tab list, the window needs the actions, and
    // the tab host needs the window's handle. A failed assertion here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(StandinEngine()) << "the address box tests drive the stand-in engine (ENGINE=standin)";
        ASSERT_TRUE(pages.Registered());
        // The selected engine is a global that outlives a test, so it is set at both ends to keep
        // one test's choice out of the next.
        SearchEngineIndex = 0;
        tabs = std::make_unique<TTabList>();
        actions = std::make_unique<TAddressActions>(*tabs);
        window = std::make_unique<TButtonBarWindow>(host, *actions, true);
        tabs->SetChrome(&chrome);
        tabs->CreateTabHost(window->Handle());
        tabs->SetTabHostBounds(RECT{0, 100, TButtonBarWindow::Width, 600});
        FreshBlankTab();
    }

    void TearDown() override {
        HoldModifiers(false, false, false);
        // The list is null when SetUp stopped at one of its first assertions. Otherwise the tabs
        // shut down while the window that hosts them still exists.
        if (tabs) tabs->Shutdown();
        window.reset();
        tabs.reset();
        SearchEngineIndex = 0;
    }

    TButtonBar& Bar() const { return window->Bar(); }
    TExplorer& Active() const { return *tabs->CurrentTab(); }

    // Closing every tab must leave one blank tab, not none. A failed assertion leaves only this
    // helper, so a test that calls it runs on with the failure recorded.
    void FreshBlankTab() {
        tabs->CloseAllTabs();
        PumpMessagesFor(50);
        ASSERT_EQ(1, tabs->TabCount());
        ASSERT_TRUE(WaitUntil([&] { return Active().GetLocationUrl() == L"about:blank"; }));
    }

    // A matching address is not enough: PendingUrl must be empty too before the navigation counts
    // as finished.
    static bool Loaded(TExplorer& tab, const std::wstring& address) {
        return WaitUntil([&] { return tab.GetLocationUrl() == address && tab.PendingUrl.empty(); });
    }

    // Types into the edit the way the keyboard does after the edit got the focus.
    void Type(HWND edit, const std::wstring& text) {
        SetFocus(edit);
        // Selecting everything makes the first character replace the old text. An empty string
        // sends no character, so whatever the edit holds after getting the focus stays there.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (wchar_t character : text)
            SendMessageW(edit, WM_CHAR, character, 1);
    }

    // The message is sent, so the edit has handled Enter when this returns and the modifiers need
    // holding only around the call. The page load goes on afterwards and must be waited for.
    void Enter(HWND edit, bool ctrl = false, bool shift = false, bool alt = false) {
        HoldModifiers(ctrl, shift, alt);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        HoldModifiers(false, false, false);
    }

    // Right-clicks the button bar at x and chooses the first item of the menu that opens.
    void ChooseFirstOfRightClickMenu(int x) {
        MenuDownPresses = 1;
        // The timer has to be running before the click: an open menu keeps the sending call from
        // returning until it closes, and only the timer, served by the menu's loop, supplies the
        // keys that close it.
        SetTimer(nullptr, 0, 200, ChooseMenuItem);
        SendMouse(Bar().Handle, WM_MOUSEMOVE, x, 16);
        SendMouse(Bar().Handle, WM_RBUTTONDOWN, x, 16, MK_RBUTTON);
        SendMouse(Bar().Handle, WM_RBUTTONUP, x, 16);
        PumpMessagesFor(100);
    }

    void ShowPage(const std::wstring& address) {
        Type(AddressEdit, address);
        Enter(AddressEdit);
        ASSERT_TRUE(Loaded(Active(), address)) << std::string(address.begin(), address.end());
        // Waiting until the title differs from the address as well keeps a late title change from
        // falling into the steps that follow.
        ASSERT_TRUE(WaitUntil([&] { return Active().Title != address; }));
    }
};

} // namespace

TEST_F(EndToEndAddressBox, EnterFollowsTheModifierKeysAndTheShapeOfTheText) {
    struct Row {
        const char* label;
        // True loads a page into the blank tab first, so that Enter finds a tab it must not reuse.
        bool pageShown;
        const wchar_t* typed;
        bool ctrl, shift, alt;
        // An empty string stands for a search of the typed text with engine 0.
        const wchar_t* opened;
        int tabCount;
    } rows[] = {
        {"an address in the blank tab loads there", false, L"http://site.test/a", false, false, false,
         L"http://site.test/a", 1},
        {"an address beside a page opens a new tab", true, L"http://site.test/b", false, false, false,
         L"http://site.test/b", 2},
        {"Ctrl: the first completion", false, L"example", true, false, false, L"http://www.example.com/", 1},
        {"Shift: the second completion", false, L"example", false, true, false, L"http://www.example.net/", 1},
        {"Alt: the third completion", false, L"example", false, false, true, L"http://www.example.org/", 1},
        {"Ctrl+Shift: no completion, a word is searched", false, L"example", true, true, false,
         L"http://www.baidu.com/baidu?wd=example&tn=quillfenet_dg", 1},
        {"a plain word is searched", true, L"news", false, false, false, L"", 2},
        {"a quoted host name is searched", false, L"\"www.example.com\"", false, false, false, L"", 1},
        {"a host name is an address (the control adds the scheme)", false, L"site.test/c", false, false, false,
         L"http://site.test/c", 1},
    };
    for (const Row& row : rows) {
        FreshBlankTab();
        if (row.pageShown) ShowPage(L"http://site.test/shown");
        // Read before Enter, which may select another tab.
        const int activeBefore = tabs->ActiveTab();
        Type(AddressEdit, row.typed);
        Enter(AddressEdit, row.ctrl, row.shift, row.alt);

        std::wstring expected = *row.opened ? row.opened : Baidu(row.typed);
        EXPECT_EQ(row.tabCount, tabs->TabCount()) << row.label;
        // One tab means the blank tab at index 0 was used. Otherwise the new tab sits right after
        // the old one: with the page at 0, the active index becomes 1.
        EXPECT_EQ(row.tabCount == 1 ? 0 : activeBefore + 1, tabs->ActiveTab()) << row.label;
        // The Ctrl+Shift row spells out its address, so an empty opened field alone would miss
        // that it is a search. ResultsEngine is then 0, the engine's index, and -1 for a tab that
        // holds no search.
        const bool searched = !*row.opened || row.ctrl && row.shift;
        EXPECT_EQ(searched ? 0 : -1, Active().ResultsEngine) << row.label;
        // True for exactly one of Ctrl and Shift, or for Alt. The Ctrl+Shift row fails both halves
        // and is left out, since nothing was completed.
        if (row.ctrl != row.shift || row.alt)
            EXPECT_EQ(expected, EditText(AddressEdit)) << row.label << ": the completed address is in the edit";
        if (searched) EXPECT_EQ(std::wstring(row.typed), EditText(SearchEdit)) << row.label;
        // The stand-in control reports addresses the way the control got them, other hosts included.
        EXPECT_TRUE(WaitUntil([&] { return Active().GetLocationUrl() == expected; }))
            << row.label << ": at " << WideToAnsi(Active().GetLocationUrl());
    }
}

TEST_F(EndToEndAddressBox, SearchWordsStayOneQueryValue) {
    struct Row {
        const char* label;
        const wchar_t* words;
        // In the first row & becomes %26, the space %20, # %23, + %2B and % %25. Left as typed,
        // the & would end the wd value and the # would start a fragment.
        const wchar_t* inAddress;
        bool ctrl;
    } rows[] = {
        {"separators of the query are encoded", L"a&b c#d+e%f", L"a%26b%20c%23d%2Be%25f", false},
        {"Chinese words are left to the control", L"新闻 今日", L"新闻%20今日", false},
        {"quotes are left to the control", L"\"x\"", L"\"x\"", false},
        {"Ctrl held: the engine's address is not completed", L"ctrl", L"ctrl", true},
    };
    for (const Row& row : rows) {
        FreshBlankTab();
        Type(SearchEdit, row.words);
        Enter(SearchEdit, row.ctrl);
        EXPECT_EQ(Baidu(row.inAddress), EditText(AddressEdit)) << row.label;
        EXPECT_TRUE(WaitUntil([&] { return Active().GetLocationUrl() == Baidu(row.inAddress); }))
            << row.label << ": at " << WideToAnsi(Active().GetLocationUrl());
    }
}

TEST_F(EndToEndAddressBox, EmptyEditsIgnoreEnter) {
    SetWindowTextW(AddressEdit, L"");
    Enter(AddressEdit);
    // The go button, at x 579, is pressed as well, since it is a second way to enter the empty
    // address.
    SendMouse(Bar().Handle, WM_LBUTTONDOWN, 579, 16, MK_LBUTTON);
    SendMouse(Bar().Handle, WM_LBUTTONUP, 579, 16);
    PumpMessagesFor(100);
    Type(SearchEdit, L"");
    Enter(SearchEdit);
    // The checks below expect nothing to have happened, so a wrongly started tab or load gets time
    // to show itself first.
    PumpMessagesFor(100);
    EXPECT_EQ(1, tabs->TabCount());
    EXPECT_EQ(L"about:blank", Active().GetLocationUrl());
    EXPECT_EQ(-1, Active().ResultsEngine);
}

TEST_F(EndToEndAddressBox, TheGoButtonPressesEnterInTheAddressEditWithTheKeysHeld) {
    ShowPage(L"http://site.test/first");
    SetWindowTextW(AddressEdit, L"word");
    HoldModifiers(false, false, true);
    SendMouse(Bar().Handle, WM_LBUTTONDOWN, 579, 16, MK_LBUTTON);
    SendMouse(Bar().Handle, WM_LBUTTONUP, 579, 16);
    PumpMessagesFor(100);
    HoldModifiers(false, false, false);
    ASSERT_EQ(2, tabs->TabCount());
    EXPECT_TRUE(Loaded(Active(), L"http://www.word.org/"));
}

TEST_F(EndToEndAddressBox, TheSearchTabIsReusedWhicheverEngineIsSelected) {
    Type(SearchEdit, L"one");
    Enter(SearchEdit);
    ASSERT_EQ(1, tabs->TabCount()) << "the blank tab took the first search";
    TExplorer* searchTab = tabs->At(0);
    EXPECT_EQ(0, searchTab->ResultsEngine);
    EXPECT_EQ(AddressEdit, GetFocus()) << "the search leaves the focus in the address edit until the page takes it";
    ASSERT_TRUE(Loaded(*searchTab, Baidu(L"one")));

    ShowPage(L"http://site.test/other");
    ASSERT_EQ(2, tabs->TabCount());
    ASSERT_EQ(1, tabs->ActiveTab());

    // Tab 0 was filled by engine 0, so a search with engine 1 shows that reuse depends on a tab
    // holding results, not on whose they are.
    SearchEngineIndex = 1;
    Type(SearchEdit, L"two");
    Enter(SearchEdit);
    EXPECT_EQ(2, tabs->TabCount()) << "no new tab";
    EXPECT_EQ(0, tabs->ActiveTab()) << "the search tab is selected";
    EXPECT_TRUE(Loaded(*searchTab, Google(L"two")));
    EXPECT_EQ(-1, tabs->At(1)->ResultsEngine);
}

TEST_F(EndToEndAddressBox, TheAddressEditShowsOnlyWhileFocusedAndAFirstClickSelectsAll) {
    SetFocus(window->Handle());
    // The style bit is read because IsWindowVisible would also depend on the parent windows being
    // shown.
    EXPECT_FALSE(GetWindowLongW(AddressEdit, GWL_STYLE) & WS_VISIBLE);

    // A press between the send-link and go buttons, away from any button.
    SendMouse(Bar().Handle, WM_LBUTTONDOWN, 400, 16, MK_LBUTTON);
    SendMouse(Bar().Handle, WM_LBUTTONUP, 400, 16);
    EXPECT_EQ(AddressEdit, GetFocus());
    EXPECT_TRUE(GetWindowLongW(AddressEdit, GWL_STYLE) & WS_VISIBLE);
    // Starting at 99 keeps an unanswered EM_GETSEL from passing as a selection that begins at 0.
    DWORD start = 99, end = 99;
    SendMessageW(AddressEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(static_cast<DWORD>(GetWindowTextLengthW(AddressEdit)), end);

    SetWindowTextW(SearchEdit, L"some words");
    // Colour 0 goes with typed words and grey with the placeholder, which focusing removes.
    // Setting it makes the ten characters count as typed, so they are still there to be selected.
    PlaceholderColour = 0;
    SendMouse(SearchEdit, WM_LBUTTONDOWN, 3, 5, MK_LBUTTON);
    SendMouse(SearchEdit, WM_LBUTTONUP, 3, 5);
    EXPECT_EQ(SearchEdit, GetFocus());
    EXPECT_FALSE(GetWindowLongW(AddressEdit, GWL_STYLE) & WS_VISIBLE) << "hidden again once it lost the focus";
    start = end = 99;
    SendMessageW(SearchEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(10u, end);
}

TEST_F(EndToEndAddressBox, ThePlaceholderLeavesOnFocusAndReturnsWhenLeftEmpty) {
    SetFocus(window->Handle());
    SetWindowTextW(SearchEdit, L"");
    // Sent by hand because the search edit need not have the focus here, and then no focus change
    // would bring the message.
    SendMessageW(SearchEdit, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(PlaceholderGrey, PlaceholderColour);
    EXPECT_EQ(L"百度", EditText(SearchEdit));

    SetFocus(SearchEdit);
    EXPECT_EQ(0u, PlaceholderColour);
    EXPECT_EQ(L"", EditText(SearchEdit));

    SetFocus(window->Handle());
    EXPECT_EQ(PlaceholderGrey, PlaceholderColour);
    EXPECT_EQ(L"百度", EditText(SearchEdit));

    Type(SearchEdit, L"kept");
    SetFocus(window->Handle());
    EXPECT_EQ(0u, PlaceholderColour) << "typed words stay in normal colour";
    EXPECT_EQ(L"kept", EditText(SearchEdit));
}

TEST_F(EndToEndAddressBox, TheChosenEngineIsWrittenAndReadAtTheNextStart) {
    SetFocus(window->Handle());
    const TBarButton& search = AddressButton(ItemSearch);
    // Two presses choose the second entry, which is engine index 1.
    MenuDownPresses = 2;
    SetTimer(nullptr, 0, 200, ChooseMenuItem);
    SendMouse(Bar().Handle, WM_LBUTTONDOWN, search.x - 165, 16, MK_LBUTTON);
    SendMouse(Bar().Handle, WM_LBUTTONUP, search.x - 165, 16);

    EXPECT_EQ((std::vector<std::wstring>{L"百度", L"谷歌"}), host.Items);
    EXPECT_EQ(1, SearchEngineIndex);
    EXPECT_EQ(1, host.StoredEngine) << "the host stores the choice";
    EXPECT_EQ(SearchEdit, GetFocus()) << "the menu focuses the search edit";
    EXPECT_EQ(L"", EditText(SearchEdit)) << "which drops its placeholder";
    EXPECT_TRUE(host.Commands.empty()) << "the engine choice is no command";

    // Back to 0, so that the 1 expected after the restart can come only from the stored choice.
    SearchEngineIndex = 0;
    // With the chrome detached, the tab list has no bars to call while the window restarts.
    tabs->SetChrome(nullptr);
    window->Restart();
    tabs->SetChrome(&chrome);
    EXPECT_EQ(1, SearchEngineIndex);
    EXPECT_EQ(L"谷歌", EditText(SearchEdit));
    Type(SearchEdit, L"again");
    Enter(SearchEdit);
    EXPECT_TRUE(Loaded(Active(), Google(L"again")));
}

TEST_F(EndToEndAddressBox, BackAndForwardFollowTheActiveTabAndListItsHistory) {
    tabs->OpenTab(true, 1, L"http://site.test/p0");
    ASSERT_TRUE(Loaded(Active(), L"http://site.test/p0"));
    EXPECT_FALSE(ButtonEnabled[ItemBack]) << "a tab's first page has nothing behind it";
    EXPECT_EQ(-1, Bar().HitTest(18, 16)) << "and its back button no hit area";
    for (const wchar_t* page : {L"http://site.test/p1", L"http://site.test/p2"}) {
        tabs->OpenInTab(true, false, page);
        ASSERT_TRUE(Loaded(Active(), page));
        ASSERT_TRUE(WaitUntil([&] { return Active().Title == std::wstring(page).substr(17); }));
    }
    ASSERT_TRUE(WaitUntil([] { return ButtonEnabled[ItemBack]; }));
    EXPECT_FALSE(ButtonEnabled[ItemForward]);
    EXPECT_EQ(ItemBack, Bar().HitTest(18, 16));

    ChooseFirstOfRightClickMenu(18);
    EXPECT_EQ((std::vector<std::wstring>{L"p1", L"p0"}), host.Items) << "the nearest page first";
    // The host only records the command and moves no tab, so the test has to make the step itself.
    EXPECT_EQ(std::vector<WORD>{4050}, host.Commands) << "the dispatcher gets the step";

    // What the dispatcher does with it: one step back, after which forward is possible.
    Active().TravelBy(-1);
    ASSERT_TRUE(Loaded(Active(), L"http://site.test/p1"));
    EXPECT_TRUE(WaitUntil([] { return ButtonEnabled[ItemForward]; }));

    // Emptied so that the next comparison sees the forward command alone.
    host.Commands.clear();
    ChooseFirstOfRightClickMenu(50);
    EXPECT_EQ((std::vector<std::wstring>{L"p2"}), host.Items);
    EXPECT_EQ(std::vector<WORD>{4060}, host.Commands);

    // Another tab brings its own states.
    tabs->OpenTab(true, 2, L"");
    PumpMessagesFor(100);
    EXPECT_FALSE(ButtonEnabled[ItemBack]);
    EXPECT_FALSE(ButtonEnabled[ItemForward]);
    tabs->SelectTab(1);
    // Checked without pumping: selecting a tab must have updated both buttons by the time it
    // returns.
    EXPECT_TRUE(ButtonEnabled[ItemBack]);
    EXPECT_TRUE(ButtonEnabled[ItemForward]);
}
