// Single-instance mode with real program instances: a second start hands its address to the
// first through the first's address box and ends without a window; options only bring the first
// to the front; other OnlyOne values and foreign windows of our class name start a new window.
// Also: a damaged settings file still gives a running, closable program.
#include <gtest/gtest.h>
#include <vector>
#include "shell/HandOver.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

const DWORD StartTimeout = 20000;
// A Startup value with no start page: the first window's address box then holds only what a test
// puts there, not the home page the start-up actions would load into it a moment later.
const char NoStartPage[] = "[General]\r\nStartup=3\r\n";

HWND WaitForProgramWindow(const ChildProcess& program) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> windows = ProgramWindows(program.Id());
            found = windows.empty() ? nullptr : windows[0];
            return found && IsWindowVisible(found);
        },
        StartTimeout);
    return found;
}

// Waits, pumping this thread's messages (a test window may be asked things by the program).
DWORD WaitForExit(ChildProcess& program, DWORD timeout = StartTimeout) {
    WaitUntil([&] { return program.Wait(0) != STILL_ACTIVE; }, timeout);
    return program.Wait(0);
}

DWORD CloseProgram(ChildProcess& program, HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitForExit(program);
}

HWND AddressEditOf(HWND window) {
    return reinterpret_cast<HWND>(SendMessageW(window, WM_ADDRESS_EDIT_QUERY, 0, 0));
}

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

// A window of this test process with the product class name. It answers the instance query with
// `reply` and the address box query with `addressBox`, and counts what it is sent.
class TLookAlikeWindow {
public:
    explicit TLookAlikeWindow(LRESULT reply, HWND addressBox = nullptr) : addressBox_(addressBox) {
        static const ATOM registered = [] {
            WNDCLASSW description = {};
            description.lpfnWndProc = Proc;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = BrowserClass;
            return RegisterClassW(&description);
        }();
        EXPECT_NE(registered, 0);
        handle_ = CreateWindowExW(0, BrowserClass, L"look-alike", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        reply_ = reply;
    }
    ~TLookAlikeWindow() { DestroyWindow(handle_); }
    TLookAlikeWindow(const TLookAlikeWindow&) = delete;
    TLookAlikeWindow& operator=(const TLookAlikeWindow&) = delete;
    HWND Handle() const { return handle_; }
    int InstanceQueries = 0;
    int AddressQueries = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TLookAlikeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_INSTANCE_QUERY) {
            ++self->InstanceQueries;
            return self->reply_;
        }
        if (self && message == WM_ADDRESS_EDIT_QUERY) {
            ++self->AddressQueries;
            return reinterpret_cast<LRESULT>(self->addressBox_);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND handle_;
    HWND addressBox_;
    LRESULT reply_ = 0;
};

class EndToEndHandOver : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramWindows().empty()) << "a program window is left from before"; }
};

TEST_F(EndToEndHandOver, ASecondStartHandsItsAddressToTheFirst) {
    TProgramSettings settings("[Advanced]\r\nOnlyOne=1\r\n");
    ChildProcess first(ProgramCommand(""));
    HWND window = WaitForProgramWindow(first);
    ASSERT_NE(window, nullptr);
    HWND edit = AddressEditOf(window);
    ASSERT_NE(edit, nullptr);

    TForegroundThief thief;
    ASSERT_TRUE(thief.Take());
    // A quoted address with a space and Chinese text, given in GBK as a Chinese system passes it.
    const std::wstring address = L"http://example.com/收藏 夹.html";
    ChildProcess second(ProgramCommand("\"" + WideToAnsi(address) + "\""));
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(WaitForExit(second), 0u);

    EXPECT_TRUE(WaitUntil([&] { return WindowText(edit) == address; }));
    EXPECT_EQ(WindowText(edit), address);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    EXPECT_EQ(ProgramWindows(), std::vector<HWND>{window});
    EXPECT_EQ(CloseProgram(first, window), 0u);
}

TEST_F(EndToEndHandOver, OptionsOnlyBringTheFirstToTheFront) {
    TProgramSettings settings(std::string("[Advanced]\r\nOnlyOne=1\r\n") + NoStartPage);
    ChildProcess first(ProgramCommand(""));
    HWND window = WaitForProgramWindow(first);
    ASSERT_NE(window, nullptr);
    HWND edit = AddressEditOf(window);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"http://kept.example/"));

    TForegroundThief thief;
    for (const char* option : {"-x", "-nohome", "/reinstall"}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(thief.Take());
        ChildProcess second(ProgramCommand(option));
        EXPECT_EQ(WaitForExit(second), 0u);
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
        EXPECT_EQ(WindowText(edit), L"http://kept.example/");
        EXPECT_EQ(ProgramWindows(), std::vector<HWND>{window});
    }
    EXPECT_EQ(CloseProgram(first, window), 0u);
}

TEST_F(EndToEndHandOver, OtherOnlyOneValuesStartASecondWindow) {
    for (const char* value : {"2", "one"}) {
        SCOPED_TRACE(value);
        TProgramSettings settings(std::string("[Advanced]\r\nOnlyOne=") + value + "\r\n" + NoStartPage);
        ChildProcess first(ProgramCommand(""));
        HWND firstWindow = WaitForProgramWindow(first);
        ASSERT_NE(firstWindow, nullptr);
        ChildProcess second(ProgramCommand("http://second.example/"));
        HWND secondWindow = WaitForProgramWindow(second);
        ASSERT_NE(secondWindow, nullptr);
        EXPECT_NE(secondWindow, firstWindow);
        EXPECT_EQ(WindowText(AddressEditOf(firstWindow)), L"");
        EXPECT_EQ(CloseProgram(second, secondWindow), 0u);
        EXPECT_EQ(CloseProgram(first, firstWindow), 0u);
    }
}

TEST_F(EndToEndHandOver, AForeignWindowWithOurClassNameIsIgnored) {
    TProgramSettings settings("[Advanced]\r\nOnlyOne=1\r\n");
    TLookAlikeWindow foreign(0);
    ChildProcess program(ProgramCommand("http://example.com/"));
    HWND window = WaitForProgramWindow(program);
    ASSERT_NE(window, nullptr) << "the program took the foreign window for itself";
    EXPECT_GE(foreign.InstanceQueries, 1);
    EXPECT_EQ(foreign.AddressQueries, 0);
    EXPECT_EQ(CloseProgram(program, window), 0u);
}

TEST_F(EndToEndHandOver, AnInstanceWithoutAnAddressBoxIsStillBroughtToTheFront) {
    TProgramSettings settings("[Advanced]\r\nOnlyOne=1\r\n");
    TLookAlikeWindow instance(InstanceReplyValue);
    TForegroundThief thief;
    ASSERT_TRUE(thief.Take());
    ChildProcess program(ProgramCommand("http://example.com/"));
    EXPECT_EQ(WaitForExit(program), 0u);
    EXPECT_EQ(instance.InstanceQueries, 1);
    EXPECT_EQ(instance.AddressQueries, 1);
    EXPECT_EQ(GetForegroundWindow(), instance.Handle());
    EXPECT_TRUE(ProgramWindows(program.Id()).empty());
}

TEST_F(EndToEndHandOver, AWindowOfAnotherProgramIsNeverTypedInto) {
    TProgramSettings settings("[Advanced]\r\nOnlyOne=1\r\n");
    // The desktop window belongs to Wine's explorer, not to the window that names it.
    HWND otherProgramsWindow = GetDesktopWindow();
    DWORD owner = 0;
    GetWindowThreadProcessId(otherProgramsWindow, &owner);
    ASSERT_NE(owner, GetCurrentProcessId());
    const std::wstring before = WindowText(otherProgramsWindow);
    TLookAlikeWindow instance(InstanceReplyValue, otherProgramsWindow);
    ChildProcess program(ProgramCommand("http://example.com/"));
    EXPECT_EQ(WaitForExit(program), 0u);
    EXPECT_EQ(instance.AddressQueries, 1);
    EXPECT_EQ(WindowText(otherProgramsWindow), before);
}

// A damaged settings file or none at all: the program still opens its window and closes cleanly.
// (How each damaged value and odd command line is read is checked by the settings and command-line
// tests.)
TEST(EndToEndStartUp, BadSettingsStillStartTheProgram) {
    std::string binary;
    for (int byte = 0; byte < 4096; ++byte)
        binary += static_cast<char>((byte * 131) ^ (byte >> 3));
    struct TStartCase {
        const char* Label;
        std::string Settings;
        const char* Arguments;
    };
    const TStartCase rows[] = {
        {"no settings beside the program", "", ""},
        {"binary settings and an unbalanced quote", binary, "\"http://example.com/a b"},
    };
    for (const TStartCase& row : rows) {
        SCOPED_TRACE(row.Label);
        TProgramSettings settings(row.Settings);
        if (row.Settings.empty()) DeleteFileA(TProgramSettings::Path().c_str());
        ChildProcess program(ProgramCommand(row.Arguments));
        HWND window = WaitForProgramWindow(program);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CloseProgram(program, window), 0u);
    }
}

} // namespace
