// The menu bar opening real tracked popups, and switching between them by pointer and by Left and
// Right while one is open. A script of steps runs from a thread timer, which the menu's own modal
// loop keeps dispatching; each step acts (moves the pointer, posts a key) or records which popups
// are open, read from the system's popup menu windows. These suites move the one cursor of the
// display and need the menu's modal loop to themselves, so they run alone (EndToEnd*).
#include "MenuTestSupport.h"

#include "chrome/MenuBar.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Log = std::vector<std::string>;

HMENU TestMainMenu() {
    HMENU menu = BuildMenu(
        {
            {L"文件(&F)",
             0,
             {{L"新建标签(&T)\tCtrl+T", 101},
              {L"打开(&O)...", 102},
              {L"重新打开(&E)", 0, {{L"a.html", 1041}, {L"b.html", 1042}}},
              {},
              {L"退出(&X)", 199}}},
            {L"编辑(&E)", 0, {{L"剪切(&T)", 201}, {L"复制(&C)", 202}}},
            {L"查看(&V)",
             0,
             {{L"工具栏(&T)", 0, {{L"菜单栏(&M)", 3010}, {L"更多(&O)", 0, {{L"深处(&D)", 3100}}}}},
              {L"状态栏(&B)", 304}}},
            {L"帮助(&H)", 0, {{L"关于(&A)", 801}}},
        },
        true);
    ConvertMenu(menu);
    return menu;
}

// Steps run one per tick of a thread timer until none are left; then any open menu is ended.
class TMenuScript {
public:
    void Start(std::vector<std::function<void()>> steps, UINT period = 200) {
        steps_ = std::move(steps);
        next_ = 0;
        Current = this;
        timer_ = SetTimer(nullptr, 0, period, Tick);
    }
    bool Done() const { return next_ > steps_.size(); }
    ~TMenuScript() {
        if (timer_) KillTimer(nullptr, timer_);
        Current = nullptr;
    }

private:
    static inline TMenuScript* Current = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    UINT_PTR timer_ = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        TMenuScript* script = Current;
        if (!script || script->Done()) return;
        size_t step = script->next_++;
        if (step < script->steps_.size()) {
            script->steps_[step]();
        } else {
            KillTimer(nullptr, script->timer_);
            script->timer_ = 0;
            EndMenu();
        }
    }
};

// The menus of this process's open popup windows (only this thread opens menus).
std::vector<HMENU> OpenPopups() {
    std::vector<HMENU> menus;
    for (HWND window : PopupMenusOf(GetCurrentProcessId()))
        menus.push_back(reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)));
    return menus;
}

// One visible window with the bars and the test menu for the whole suite: without a window
// manager, Wine waits about two seconds for every visible top-level window that goes away.
struct TSharedMenuBar {
    TFakeTabs tabs;
    TMenuHost host;
    TMainMenuOverride mainMenu{TestMainMenu()};
    std::vector<std::pair<HMENU, int>> prepared;
    std::unique_ptr<TBarsWindow> window;
    // Popups by name, listed from the outermost to the innermost.
    std::vector<std::pair<HMENU, std::string>> names;

    TSharedMenuBar() {
        tabs.Reset(1, 0);
        TBarContents contents;
        contents.MenuBar = std::make_unique<TMenuBar>([this](HMENU popup, int index) {
            prepared.push_back({popup, index});
        });
        window = std::make_unique<TBarsWindow>(854, 600, "TTFTTF", tabs, host, std::move(contents), true);
        const char* titles[] = {"File", "Edit", "View", "Help"};
        for (int title = 0; title < 4; ++title)
            names.push_back({GetSubMenu(MainMenu, title), titles[title]});
        HMENU file = GetSubMenu(MainMenu, 0);
        HMENU toolbars = GetSubMenu(GetSubMenu(MainMenu, 2), 0);
        names.push_back({GetSubMenu(file, 2), "Reopen"});
        names.push_back({toolbars, "Toolbars"});
        names.push_back({GetSubMenu(toolbars, 1), "More"});
    }
};

class EndToEndMenuBarTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<TSharedMenuBar> shared;
    TRecordingHost& host = shared->host;
    Log observed;

    static void SetUpTestSuite() { shared = std::make_unique<TSharedMenuBar>(); }
    static void TearDownTestSuite() { shared.reset(); }
    void SetUp() override {
        shared->prepared.clear();
        host.Commands.clear();
        PumpMessagesFor(50);
    }
    void TearDown() override {
        EndMenu();
        PumpMessagesFor(50);
    }

    // "View+Toolbars": the open popups from the outermost in, or "none".
    std::string Describe() const {
        std::vector<HMENU> open = OpenPopups();
        std::string description;
        for (const auto& [menu, name] : shared->names)
            if (std::find(open.begin(), open.end(), menu) != open.end())
                description += (description.empty() ? "" : "+") + name;
        if (open.size() != static_cast<size_t>(std::count(description.begin(), description.end(), '+') +
                                               (description.empty() ? 0 : 1)))
            description += "+unknown";
        return description.empty() ? "none" : description;
    }
    std::function<void()> Observe() {
        return [this] { observed.push_back(Describe()); };
    }
    static int TitleMiddle(int title) { return (MenuBarTitleLeft(title) + MenuBarTitleLeft(title + 1)) / 2; }
    static void PointerAt(int x, int y) {
        POINT screen = {x, y};
        ClientToScreen(MenuBar->Handle, &screen);
        SetCursorPos(screen.x, screen.y);
    }
    static std::function<void()> MoveTo(int x, int y = 10) {
        return [x, y] { PointerAt(x, y); };
    }
    static std::function<void()> Key(WPARAM key) {
        return [key] { PostMessageW(BarContainer, WM_KEYDOWN, key, 0); };
    }
    static std::function<void()> Char(wchar_t character) {
        return [character] { PostMessageW(BarContainer, WM_CHAR, character, 0); };
    }
    static std::function<void()> Click() {
        return [] {
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, input, sizeof(INPUT));
        };
    }
    // Opens a title's popup with a press as the mouse gives it, and runs the script until it ends
    // and no popup is left open.
    void RunFromTitle(int title, std::vector<std::function<void()>> steps, bool pointerOnTitle = true) {
        if (pointerOnTitle)
            PointerAt(TitleMiddle(title), 10);
        else
            SetCursorPos(1000, 740);
        PumpMessagesFor(50);
        TMenuScript script;
        script.Start(std::move(steps));
        SendMouse(MenuBar->Handle, WM_LBUTTONDOWN, TitleMiddle(title), 10, MK_LBUTTON);
        ASSERT_TRUE(WaitUntil([&] { return script.Done() && OpenPopups().empty(); }, 20000));
        PumpMessagesFor(50);
    }
    std::vector<int> PreparedTitles() const {
        std::vector<int> titles;
        for (const auto& [popup, index] : shared->prepared) {
            EXPECT_EQ(GetSubMenu(MainMenu, index), popup) << "prepared with its own popup";
            titles.push_back(index);
        }
        return titles;
    }
};

} // namespace

TEST_F(EndToEndMenuBarTest, PressingATitleOpensItsPreparedPopupUnderIt) {
    RECT popupRect = {};
    RunFromTitle(1, {Observe(), [&] {
                         HWND popup = FindWindowW(L"#32768", nullptr);
                         GetWindowRect(popup, &popupRect);
                     }});
    EXPECT_EQ((Log{"Edit"}), observed);
    EXPECT_EQ((std::vector<int>{1}), PreparedTitles());
    EXPECT_EQ(GetSubMenu(MainMenu, 1), TrackedMenu);
    POINT expected = {MenuBarTitleLeft(1), MenuBar->Height - 2};
    ClientToScreen(MenuBar->Handle, &expected);
    EXPECT_EQ(expected.x, popupRect.left);
    EXPECT_EQ(expected.y, popupRect.top);
}

TEST_F(EndToEndMenuBarTest, MovingThePointerOverAnotherTitleOpensThatTitlesPopup) {
    RunFromTitle(0, {Observe(), MoveTo(TitleMiddle(2)), Observe(),
                     // Empty bar space and the same title again keep the popup.
                     MoveTo(800), Observe(), MoveTo(TitleMiddle(2) + 1), Observe(),
                     // Off the bar, above the popup's level, nothing switches either.
                     MoveTo(TitleMiddle(3), 0), Observe(), MoveTo(TitleMiddle(3)), Observe()});
    EXPECT_EQ((Log{"File", "View", "View", "View", "View", "Help"}), observed);
    EXPECT_EQ((std::vector<int>{0, 2, 3}), PreparedTitles());
}

TEST_F(EndToEndMenuBarTest, RightAndLeftSwitchTitlesAndWrapAround) {
    RunFromTitle(0,
                 {Observe(), Key(VK_RIGHT), Observe(), Key(VK_LEFT), Observe(), Key(VK_LEFT), Observe(), Key(VK_RIGHT),
                  Observe()},
                 false);
    EXPECT_EQ((Log{"File", "Edit", "File", "Help", "File"}), observed);
    EXPECT_EQ((std::vector<int>{0, 1, 0, 3, 0}), PreparedTitles());
}

TEST_F(EndToEndMenuBarTest, RightOnASubmenuItemOpensItAndLeftClosesOnlyTheNestedPopup) {
    RunFromTitle(0,
                 {// Down three times: "重新打开(&E)", which opens a submenu.
                  Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Observe(), Key(VK_LEFT), Observe(),
                  // Back on the top popup's item: Left now switches to the previous title.
                  Key(VK_LEFT), Observe()},
                 false);
    EXPECT_EQ((Log{"File+Reopen", "File", "Help"}), observed);
}

TEST_F(EndToEndMenuBarTest, EscapeInANestedPopupClosesOnlyItAndLeftThenSwitchesTitles) {
    RunFromTitle(0,
                 {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Observe(), Key(VK_ESCAPE), Observe(),
                  Key(VK_LEFT), Observe()},
                 false);
    EXPECT_EQ((Log{"File+Reopen", "File", "Help"}), observed);
}

TEST_F(EndToEndMenuBarTest, NestedPopupsTwoDeepCloseOneAtATime) {
    RunFromTitle(2,
                 {Key(VK_DOWN), Key(VK_RIGHT), Observe(), // "工具栏" opened, its first item selected
                  Key(VK_DOWN), Key(VK_RIGHT), Observe(), // "更多" opened
                  Key(VK_LEFT), Observe(), Key(VK_LEFT), Observe(), Key(VK_LEFT), Observe()},
                 false);
    EXPECT_EQ((Log{"View+Toolbars", "View+Toolbars+More", "View+Toolbars", "View", "Edit"}), observed);
}

TEST_F(EndToEndMenuBarTest, RightOnAPlainItemOfANestedPopupGoesToTheNextTitle) {
    RunFromTitle(2, {Key(VK_DOWN), Key(VK_RIGHT), Observe(), Key(VK_RIGHT), Observe()}, false);
    EXPECT_EQ((Log{"View+Toolbars", "Help"}), observed);
}

TEST_F(EndToEndMenuBarTest, ChosenItemsReachTheDispatcherByKeyAndByMnemonic) {
    RunFromTitle(0, {Key(VK_DOWN), Key(VK_RETURN), Observe()}, false);
    RunFromTitle(0, {Char(L'o'), Observe()}, false);
    RunFromTitle(1, {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN), Observe()}, false);
    EXPECT_EQ((Log{"none", "none", "none"}), observed);
    EXPECT_EQ((std::vector<WORD>{101, 102, 202}), host.Commands);
}

TEST_F(EndToEndMenuBarTest, ClickingTheOpenTitleClosesItAndTheNextClickOpensItAgain) {
    auto pause = [] {};
    RunFromTitle(1, {Observe(), Click(), Observe(), pause, pause, pause, Click(), Observe(),
                     // Quick clicks come as double clicks: they toggle all the same.
                     Click(), Observe(), Click(), Observe()});
    EXPECT_EQ((Log{"Edit", "none", "Edit", "none", "Edit"}), observed);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), PreparedTitles());
}

TEST_F(EndToEndMenuBarTest, HoverTrackingResumesWhenThePopupCloses) {
    RunFromTitle(3, {Observe(), MoveTo(800, 300)});
    EXPECT_EQ((Log{"Help"}), observed);
    // The popup is gone and the pointer is off the bar: the hover timer clears the highlight.
    EXPECT_TRUE(WaitUntil([] { return MenuBar->HotIndex == -1; }, 1000));
}
