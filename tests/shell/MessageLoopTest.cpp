// The message loop's pre-translation as the main window will use it: accelerators for exact
// modifier combinations, keys and clicks inside the active tab, tab-bar drags, the menu bar's Alt
// key, the middle click replayed as a Shift+click, and PumpOneMessage.
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>
#include "base/WindowBinding.h"
#include "shell/MessageLoop.h"
#include "tests/shell/HeldModifiers.h"

namespace {

// A window of its own class that records the messages it receives and, during WM_LBUTTONUP,
// whether Shift was down.
struct TRecord {
    UINT Message;
    WPARAM WParam;
    // GetKeyState is read while the message is being handled, so this is the state a handler in
    // the page would see, not the state when the test looks at the record.
    bool ShiftDown;
};
// The windows have no link to the fixture, so they record through this pointer. It is null except
// between SetUp and TearDown, which leaves out messages from creating and destroying the fixture's
// own windows.
std::vector<TRecord>* Records = nullptr;

class TRecordingWindow {
public:
    explicit TRecordingWindow(HWND parent = nullptr) {
        // The static makes registration happen once per process. Registering the same class name
        // again would fail and return 0, and the second window could not be created.
        static const ATOM windowClass = [] {
            WNDCLASSW description = {};
            description.lpfnWndProc = BoundWindowProc<TRecordingWindow>;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"MessageLoopTestWindow";
            return RegisterClassW(&description);
        }();
        // The class atom is passed in place of a name, and this goes along as the creation
        // parameter. Neither style includes WS_VISIBLE, so the tests put nothing on the screen.
        handle_ = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(windowClass)), L"",
                                  parent ? WS_CHILD : WS_POPUP, 0, 0, 50, 50, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    }
    ~TRecordingWindow() {
        // A window can be gone before its object, since destroying a parent destroys its children
        // too. The check keeps a dead handle from being destroyed again.
        if (IsWindow(handle_)) DestroyWindow(handle_);
    }
    // Each object owns its handle, and a copy would destroy the same window a second time.
    TRecordingWindow(const TRecordingWindow&) = delete;
    TRecordingWindow& operator=(const TRecordingWindow&) = delete;
    HWND Handle() const { return handle_; }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Only these messages are kept, because activation, focus and painting messages would make
        // the exact record counts in the tests unpredictable. The high bit of GetKeyState means
        // that the key is down.
        if (Records &&
            (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN || message >= WM_APP)) {
            Records->push_back({message, wParam, (GetKeyState(VK_SHIFT) & 0x8000) != 0});
        }
        // The throw comes after the record is made, so a test can see that the failing message did
        // reach the window.
        if (message == WM_APP + 1) throw std::runtime_error("a handler failed");
        if (message == WM_APP + 2) PostQuitMessage(5);
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    HWND handle_;
};

// Throws away whatever the thread's queue holds without dispatching it. With no window or range
// filter this takes a waiting WM_QUIT as well, which would otherwise end a later test's loop.
void DrainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Clean hooks and keyboard before and after each case, so nothing leaks into other tests.
class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Records = &records_;
        MessageLoopHooks.ExecuteCommand = [this](WORD command) { commands_.push_back(command); };
        // This hook decides what counts as inside the active tab: page_ is a child of tab_ and is
        // inside, while outside_ is a separate top-level window.
        MessageLoopHooks.ActiveTabWindow = [this] { return tab_.Handle(); };
    }
    // The hooks capture this, so they must be dropped before the fixture is destroyed. Records is
    // cleared before the fixture's windows go, because their handlers would still write through
    // it.
    void TearDown() override {
        Reset();
        Records = nullptr;
        DrainMessages();
    }
    // All of this is global state that outlives a fixture. A tick of 0 stands for "no user action
    // seen", which the stamping tests compare against.
    static void Reset() {
        MessageLoopHooks = TMessageLoopHooks();
        PopupMessageHook = nullptr;
        LastUserActionTick = 0;
        MiddleClickPending = false;
        HoldModifiers(0);
    }

    // Builds a record that is never posted, so a test can hand it straight to
    // PreTranslateShellMessage and look at the return value and at any change made to the record.
    static MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
        MSG record = {};
        record.hwnd = window;
        record.message = message;
        record.wParam = wParam;
        record.lParam = lParam;
        return record;
    }

    std::vector<WORD> commands_;
    std::vector<TRecord> records_;
    TRecordingWindow tab_;
    // Must stay declared after tab_, whose handle it takes as parent. Members are built in this
    // order and destroyed in reverse, so the child goes before its parent.
    TRecordingWindow page_{tab_.Handle()};
    TRecordingWindow outside_;
};

TEST_F(MessageLoopTest, AcceleratorsMatchExactModifiers) {
    const int none = 0, shift = ModifierShift, alt = ModifierAlt, ctrl = ModifierCtrl;
    struct TKeyCase {
        const char* Label;
        int Modifiers;
        WPARAM Key;
        WORD Command; // 0: the key is not an accelerator
    };
    // The rows with command 0 matter as much as the others: Ctrl+T gives 101, but Ctrl+Alt+T must
    // give nothing, so a match on only some of the held modifiers is wrong. Shift can also change
    // the command: Ctrl+Tab is 402 and Ctrl+Shift+Tab is 401.
    const TKeyCase rows[] = {
        {"F5 refresh", none, VK_F5, 306},
        {"F11 full screen", none, VK_F11, 315},
        {"Ctrl+Tab next tab", ctrl, VK_TAB, 402},
        {"Ctrl+Right next tab", ctrl, VK_RIGHT, 402},
        {"Ctrl+Left previous tab", ctrl, VK_LEFT, 401},
        {"Ctrl+D add to favorites", ctrl, 'D', 501},
        {"Ctrl+F find", ctrl, 'F', 208},
        {"Ctrl+N new window", ctrl, 'N', 102},
        {"Ctrl+O open", ctrl, 'O', 103},
        {"Ctrl+P print", ctrl, 'P', 906},
        {"Ctrl+T new tab", ctrl, 'T', 101},
        {"Ctrl+W close tab", ctrl, 'W', 106},
        {"Ctrl+Shift+Tab previous tab", ctrl | shift, VK_TAB, 401},
        {"Alt+Home home page", alt, VK_HOME, 407},
        {"Alt+Left back", alt, VK_LEFT, 405},
        {"Alt+Right forward", alt, VK_RIGHT, 406},
        {"Ctrl+Alt+T is no row", ctrl | alt, 'T', 0},
        {"Shift+F5 is no row", shift, VK_F5, 0},
        {"Ctrl+Shift+Left is no row", ctrl | shift, VK_LEFT, 0},
        {"Ctrl+F5 is no row", ctrl, VK_F5, 0},
        {"T alone types a letter", none, 'T', 0},
        {"Tab alone moves the focus", none, VK_TAB, 0},
        {"Shift+Tab moves the focus back", shift, VK_TAB, 0},
        {"Left alone moves the caret", none, VK_LEFT, 0},
        {"Ctrl+Z is the edit box's", ctrl, 'Z', 0},
    };
    for (const TKeyCase& row : rows) {
        SCOPED_TRACE(row.Label);
        commands_.clear();
        HoldModifiers(row.Modifiers);
        // Checks that the simulated keyboard reads back as intended, so that a failure below is
        // about the accelerator table and not about the setup.
        EXPECT_EQ(ModifierState(), row.Modifiers);
        // Alt combinations arrive as system keys, the others as plain ones; both go the same way.
        MSG message = Message(outside_.Handle(), (row.Modifiers & alt) ? WM_SYSKEYDOWN : WM_KEYDOWN, row.Key);
        // True means that the message was consumed and must not be dispatched. A key that is no
        // accelerator has to come back false, or the focused window would never get it.
        EXPECT_EQ(PreTranslateShellMessage(message), row.Command != 0);
        // The whole list is compared, so a command run twice fails as well as a wrong one.
        EXPECT_EQ(commands_, row.Command ? std::vector<WORD>{row.Command} : std::vector<WORD>{});
    }
}

TEST_F(MessageLoopTest, AcceleratorsAreTheModalDialogsWhileTheMainWindowIsDisabled) {
    TRecordingWindow mainWindow;
    TRecordingWindow dialog;
    // The hook refers to a window local to this test. TearDown clears the hook before it drains
    // the queue, so nothing asks for the handle after the window is gone.
    MessageLoopHooks.MainWindow = [&] { return mainWindow.Handle(); };
    const struct {
        const char* Label;
        int Modifiers;
        WPARAM Key;
    } rows[] = {
        {"Ctrl+D add to favorites", ModifierCtrl, 'D'},
        {"Ctrl+W close tab", ModifierCtrl, 'W'},
        {"F5 refresh", 0, VK_F5},
        {"Ctrl+E search box", ModifierCtrl, 'E'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Label);
        HoldModifiers(row.Modifiers);
        // A modal dialog disables its owner, and that disabled state is what the pre-translation
        // is expected to go by here.
        EnableWindow(mainWindow.Handle(), FALSE);
        // The second half of the previous row may have run a command, so the list is emptied
        // before checking that the disabled half runs none.
        commands_.clear();
        MSG message = Message(dialog.Handle(), WM_KEYDOWN, row.Key);
        EXPECT_FALSE(PreTranslateShellMessage(message)) << "the key goes on to the dialog";
        EXPECT_EQ(std::vector<WORD>{}, commands_);
        EnableWindow(mainWindow.Handle(), TRUE);
        EXPECT_TRUE(PreTranslateShellMessage(message)) << "enabled again, the key is the program's";
    }
}

TEST_F(MessageLoopTest, WithoutADispatcherKeysPassOn) {
    // F5 runs command 306 when this hook is set. With it empty the key must be reported as not
    // consumed.
    MessageLoopHooks.ExecuteCommand = nullptr;
    MSG message = Message(outside_.Handle(), WM_KEYDOWN, VK_F5);
    EXPECT_FALSE(PreTranslateShellMessage(message));
    // With no edit box to focus, Ctrl+E and Alt+D are still the program's keys and do no harm.
    HoldModifiers(ModifierCtrl);
    message = Message(outside_.Handle(), WM_KEYDOWN, 'E');
    EXPECT_TRUE(PreTranslateShellMessage(message));
    HoldModifiers(ModifierAlt);
    message = Message(outside_.Handle(), WM_SYSKEYDOWN, 'D');
    EXPECT_TRUE(PreTranslateShellMessage(message));
}

TEST_F(MessageLoopTest, ThePopupHookSeesMessagesFirst) {
    std::vector<UINT> seen;
    // The hook below is a lambda without captures, so it can reach the local vector only through
    // something static. The pointer is good only while this test runs, and TearDown removes the
    // hook.
    static std::vector<UINT>* hookSeen;
    hookSeen = &seen;
    PopupMessageHook = [](MSG& message, bool& handled) {
        hookSeen->push_back(message.message);
        if (message.wParam == VK_F5) handled = true;
        if (message.wParam == VK_F1) message.wParam = VK_F11; // a hook may rewrite the record
    };
    MSG refresh = Message(outside_.Handle(), WM_KEYDOWN, VK_F5);
    EXPECT_TRUE(PreTranslateShellMessage(refresh));
    // F5 is an accelerator, so an empty list shows that a hook setting handled stops the message
    // before the table is looked at.
    EXPECT_TRUE(commands_.empty());
    MSG help = Message(outside_.Handle(), WM_KEYDOWN, VK_F1);
    EXPECT_TRUE(PreTranslateShellMessage(help));
    // F1 became F11 in the hook, and 315 is the command of F11. The accelerators therefore work on
    // the rewritten record.
    EXPECT_EQ(commands_, std::vector<WORD>{315});
    EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
}

TEST_F(MessageLoopTest, EnterAndClicksInsideThePageStampTheUserAction) {
    struct TActionCase {
        const char* Label;
        bool InPage;
        UINT Message;
        WPARAM WParam;
        bool Stamped;
    };
    const TActionCase rows[] = {
        {"Enter in the page", true, WM_KEYDOWN, VK_RETURN, true},
        {"left release in the page", true, WM_LBUTTONUP, 0, true},
        {"Enter outside the tab (the address box)", false, WM_KEYDOWN, VK_RETURN, false},
        {"left release outside the tab", false, WM_LBUTTONUP, 0, false},
        {"another key in the page", true, WM_KEYDOWN, 'A', false},
        {"left press in the page", true, WM_LBUTTONDOWN, 0, false},
    };
    for (const TActionCase& row : rows) {
        SCOPED_TRACE(row.Label);
        LastUserActionTick = 0;
        MSG message = Message(row.InPage ? page_.Handle() : outside_.Handle(), row.Message, row.WParam);
        DWORD before = GetTickCount();
        // Stamping only takes note of the action. The key or click must still go on to the page.
        EXPECT_FALSE(PreTranslateShellMessage(message));
        DWORD after = GetTickCount();
        if (row.Stamped) {
            // Unsigned subtraction keeps this right even if the tick count wraps between the two
            // readings. With before 1000, after 1016 and a stamp of 1008 it compares 8 with 16; an
            // unstamped 0 would give 4294966296 and fail.
            EXPECT_LE(LastUserActionTick - before, after - before); // stamped while it was handled
        } else {
            EXPECT_EQ(LastUserActionTick, 0u);
        }
    }
    // The tab's own window is not inside itself.
    MSG onTab = Message(tab_.Handle(), WM_KEYDOWN, VK_RETURN);
    PreTranslateShellMessage(onTab);
    // No reset is needed before this check, because the last row set the tick to 0 and expects it
    // to stay there.
    EXPECT_EQ(LastUserActionTick, 0u);
}

TEST_F(MessageLoopTest, ATabDragKeepsTheMouseOnTheTabBar) {
    TRecordingWindow tabBar;
    HWND dragging = nullptr;
    // Captured by reference, so the test starts a drag by assigning the variable. Null means that
    // no drag is going on.
    MessageLoopHooks.TabBarDragWindow = [&dragging] { return dragging; };

    MSG move = Message(page_.Handle(), WM_MOUSEMOVE, 0);
    EXPECT_FALSE(PreTranslateShellMessage(move));
    EXPECT_EQ(move.hwnd, page_.Handle());

    dragging = tabBar.Handle();
    move = Message(page_.Handle(), WM_MOUSEMOVE, 0);
    EXPECT_FALSE(PreTranslateShellMessage(move));
    // The record is redirected, not consumed: the call returns false, and the loop then dispatches
    // the message to the tab bar.
    EXPECT_EQ(move.hwnd, tabBar.Handle());
    MSG release = Message(page_.Handle(), WM_LBUTTONUP, 0);
    EXPECT_FALSE(PreTranslateShellMessage(release));
    EXPECT_EQ(release.hwnd, tabBar.Handle());
    // The drop is the tab bar's, not a click in the page.
    EXPECT_EQ(LastUserActionTick, 0u);
}

TEST_F(MessageLoopTest, ReleasingAltShowsAHiddenMenuBar) {
    struct TAltCase {
        const char* Label;
        bool Visible;
        LPARAM LParam;
        bool Shown;
    };
    // Bit 29 of a key message's lParam is the context code, set while Alt is held down. It is
    // clear when Alt itself is let go.
    const LPARAM altHeld = 1 << 29;
    const TAltCase rows[] = {
        {"Alt let go, bar hidden", false, 0, true},
        {"a key let go with Alt held", false, altHeld, false},
        {"bar already shown", true, 0, false},
    };
    for (const TAltCase& row : rows) {
        SCOPED_TRACE(row.Label);
        int shows = 0;
        MessageLoopHooks.MenuBarVisible = [&row] { return row.Visible; };
        MessageLoopHooks.ShowMenuBar = [&shows] { ++shows; };
        MSG message = Message(outside_.Handle(), WM_SYSKEYUP, VK_MENU, row.LParam);
        EXPECT_FALSE(PreTranslateShellMessage(message));
        // Counting the calls also catches a menu bar that is shown twice for one release.
        EXPECT_EQ(shows, row.Shown ? 1 : 0);
    }
}

TEST_F(MessageLoopTest, AMiddlePressFocusesWhatIsUnderThePointer) {
    MSG press = Message(page_.Handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 20));
    // Without a document there is no link to open: the page gets the press and then the middle
    // button as it is.
    EXPECT_FALSE(PreTranslateShellMessage(press));
    // Nothing pumps messages here, so the left press must have been sent to the page during the
    // call. A posted one would not be recorded yet.
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].Message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(records_[0].WParam, static_cast<WPARAM>(MK_MBUTTON));
    EXPECT_FALSE(MiddleClickPending);

    records_.clear();
    MSG outside = Message(outside_.Handle(), WM_MBUTTONDOWN, MK_MBUTTON);
    EXPECT_FALSE(PreTranslateShellMessage(outside));
    EXPECT_TRUE(records_.empty());
}

TEST_F(MessageLoopTest, TheMiddleReleaseOnALinkIsReplayedAsAShiftClick) {
    // Puts the state in place that a middle press on a link leaves behind, since this fixture has
    // no document to press on.
    MiddleClickPending = true;
    MSG release = Message(page_.Handle(), WM_MBUTTONUP, 0, MAKELPARAM(10, 20));
    EXPECT_TRUE(PreTranslateShellMessage(release));
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].Message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_TRUE(records_[0].ShiftDown);
    // Shift is down only while the replayed release is handled. If it stayed down, later keys and
    // clicks would be taken as shifted.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(MiddleClickPending);
    EXPECT_NE(LastUserActionTick, 0u);

    // An ordinary middle release passes on untouched.
    records_.clear();
    release = Message(page_.Handle(), WM_MBUTTONUP, 0);
    EXPECT_FALSE(PreTranslateShellMessage(release));
    EXPECT_TRUE(records_.empty());
}

TEST_F(MessageLoopTest, TheShiftStateIsClearedWhenTheLinksWindowIsGone) {
    // The inner block destroys the window, leaving a handle that no longer names one. That handle
    // is not inside the active tab either, so the pending flag alone must be enough to consume the
    // release and clean up.
    HWND gone;
    {
        TRecordingWindow closed;
        gone = closed.Handle();
    }
    MiddleClickPending = true;
    MSG release = Message(gone, WM_MBUTTONUP, 0);
    EXPECT_TRUE(PreTranslateShellMessage(release));
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(MiddleClickPending);
}

TEST_F(MessageLoopTest, TheLoopPreTranslatesAndSurvivesAFailingHandler) {
    PostMessageW(outside_.Handle(), WM_KEYDOWN, VK_F5, 0);
    PostMessageW(outside_.Handle(), WM_APP + 1, 0, 0); // throws inside the window's handler
    PostMessageW(outside_.Handle(), WM_APP + 2, 0, 0); // ends the loop with exit code 5
    // The code 5 comes from the third message, so reaching it proves that the loop went on after
    // the second one threw.
    EXPECT_EQ(RunMessageLoop(), 5);
    EXPECT_EQ(commands_, std::vector<WORD>{306});
    ASSERT_EQ(records_.size(), 2u); // the F5 never reached the window
    EXPECT_EQ(records_[0].Message, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(records_[1].Message, static_cast<UINT>(WM_APP + 2));
}

TEST_F(MessageLoopTest, PumpOneMessageDispatchesWithoutPreTranslation) {
    DrainMessages();
    // False means that nothing was waiting, which is why the queue is drained first.
    EXPECT_FALSE(PumpOneMessage());
    PostMessageW(outside_.Handle(), WM_KEYDOWN, VK_F5, 0);
    EXPECT_TRUE(PumpOneMessage());
    // The same F5 runs command 306 through RunMessageLoop. Here it must go to the window's handler
    // instead.
    EXPECT_TRUE(commands_.empty());
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].Message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_FALSE(PumpOneMessage());
}

TEST_F(MessageLoopTest, PumpOneMessageLeavesTheQuitForTheMainLoop) {
    DrainMessages();
    PostQuitMessage(7);
    EXPECT_TRUE(PumpOneMessage());
    MSG message = {};
    // The quit must still be in the queue with its exit code after the pump has met it, or the
    // outer loop would never end. Removing it here also keeps it from the next test.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
