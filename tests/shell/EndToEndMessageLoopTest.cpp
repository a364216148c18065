// Message-loop behaviour that needs the keyboard focus or real window positions on the screen:
// Ctrl+E and Alt+D focusing and then selecting the edit boxes, and the mouse wheel going to the
// window under the pointer.
#include <gtest/gtest.h>
#include "shell/MessageLoop.h"
#include "tests/shell/HeldModifiers.h"
#include "tests/TestSupport.h"

namespace {

// STATIC windows are transparent to WindowFromPoint; these are plain windows that are not.
const wchar_t* PlainClass() {
    // The static initialiser registers the class once per process; registering the same name again
    // for a later test would fail and yield a zero atom.
    static const ATOM registered = [] {
        WNDCLASSW description = {};
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = L"EndToEndMessageLoopPlain";
        return RegisterClassW(&description);
    }();
    // A class atom may stand in for the class name when it is passed in the low word of the
    // pointer, as MAKEINTATOM does.
    return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(registered));
}

// A visible top-level window standing in for the main window, with two edit boxes.
class EndToEndMessageLoop : public ::testing::Test {
protected:
    void SetUp() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        // A popup without a frame, so client and screen coordinates differ by exactly 200 each
        // way. Topmost keeps ordinary windows from covering the points that the wheel test looks
        // up.
        main_ = CreateWindowExW(WS_EX_TOPMOST, PlainClass(), L"main", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 200, 200,
                                300, 200, nullptr, nullptr, instance, nullptr);
        address_ = CreateWindowExW(0, L"EDIT", L"http://example.com/", WS_CHILD | WS_VISIBLE, 0, 0, 300, 24, main_,
                                   nullptr, instance, nullptr);
        search_ = CreateWindowExW(0, L"EDIT", L"words", WS_CHILD | WS_VISIBLE, 0, 30, 300, 24, main_, nullptr, instance,
                                  nullptr);
        page_ = CreateWindowExW(0, PlainClass(), L"", WS_CHILD | WS_VISIBLE, 0, 60, 300, 140, main_, nullptr, instance,
                                nullptr);
        MessageLoopHooks = TMessageLoopHooks();
        // The hooks capture this fixture, so TearDown has to reset them before it goes away.
        MessageLoopHooks.MainWindow = [this] { return main_; };
        MessageLoopHooks.AddressEdit = [this] { return address_; };
        MessageLoopHooks.SearchEdit = [this] { return search_; };
        SetForegroundWindow(main_);
        ASSERT_TRUE(WaitUntil([this] { return GetForegroundWindow() == main_; }, 3000));
        // The focus starts on the page, so that finding it in an edit box later proves the key
        // moved it.
        SetFocus(page_);
    }
    void TearDown() override {
        MessageLoopHooks = TMessageLoopHooks();
        HoldModifiers(0);
        DestroyWindow(main_);
    }

    // EM_GETSEL packs the start into the low word and the end into the high word: a caret after
    // the second character reads as 0x00020002.
    static DWORD Selection(HWND edit) { return static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0)); }
    // Hands the record straight to the message hook without going through the queue; true means
    // that the key was consumed. The modifiers stay held until the next call or TearDown.
    static bool Press(int modifiers, UINT message, WPARAM key) {
        HoldModifiers(modifiers);
        MSG record = {};
        record.message = message;
        record.wParam = key;
        return PreTranslateShellMessage(record);
    }

    HWND main_ = nullptr, address_ = nullptr, search_ = nullptr, page_ = nullptr;
};

TEST_F(EndToEndMessageLoop, ThePressesFocusThenSelectAll) {
    struct TFocusCase {
        const char* Label;
        int Modifiers;
        UINT Message;
        WPARAM Key;
        HWND Edit;
    };
    // Alt+D uses WM_SYSKEYDOWN because Windows reports keys pressed with Alt as system keys.
    const TFocusCase rows[] = {
        {"Ctrl+E, the search box", ModifierCtrl, WM_KEYDOWN, 'E', search_},
        {"Alt+D, the address box", ModifierAlt, WM_SYSKEYDOWN, 'D', address_},
    };
    for (const TFocusCase& row : rows) {
        SCOPED_TRACE(row.Label);
        HWND edit = row.Edit;
        SetFocus(page_);
        SendMessageW(edit, EM_SETSEL, 2, 2);
        EXPECT_TRUE(Press(row.Modifiers, row.Message, row.Key));
        EXPECT_EQ(GetFocus(), edit);
        // The edit may select its text on focus by itself; put the caret back to see the second press.
        SendMessageW(edit, EM_SETSEL, 2, 2);
        ASSERT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(2, 2)));
        EXPECT_TRUE(Press(row.Modifiers, row.Message, row.Key));
        EXPECT_EQ(GetFocus(), edit);
        int length = GetWindowTextLengthW(edit);
        // The whole text is selected: "words" gives 0 to 5, the address 0 to 19.
        EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(0, length)));
    }
}

TEST_F(EndToEndMessageLoop, TheWheelGoesToTheWindowUnderThePointer) {
    RECT pageRect;
    GetWindowRect(page_, &pageRect);
    HWND outside = CreateWindowExW(WS_EX_TOPMOST, PlainClass(), L"other program", WS_POPUP | WS_VISIBLE, 600, 200, 100,
                                   100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    struct TWheelCase {
        const char* Label;
        POINT Point;
        HWND Target;
    };
    // With the page's top left corner at (200, 260), the first point is (220, 280). The second,
    // (220, 240), lies in the search box, which spans 230 to 254. The third hits the separate
    // window, and the message keeps its original target.
    const TWheelCase rows[] = {
        {"over the page, focus in the address box", {pageRect.left + 20, pageRect.top + 20}, page_},
        {"over the search box", {pageRect.left + 20, pageRect.top - 20}, search_},
        {"over another top-level window", {650, 250}, address_},
    };
    for (const TWheelCase& row : rows) {
        SCOPED_TRACE(row.Label);
        SetFocus(address_);
        MSG wheel = {};
        wheel.hwnd = address_;
        wheel.message = WM_MOUSEWHEEL;
        wheel.wParam = MAKEWPARAM(0, -WHEEL_DELTA);
        wheel.lParam = MAKELPARAM(row.Point.x, row.Point.y);
        // The hook redirects the wheel by rewriting hwnd in the record and returns false, so that
        // the loop still dispatches the message, now to the new window.
        EXPECT_FALSE(PreTranslateShellMessage(wheel));
        EXPECT_EQ(wheel.hwnd, row.Target);
    }
    // This window has no owner, so destroying main_ in TearDown would not remove it.
    DestroyWindow(outside);
}

} // namespace
