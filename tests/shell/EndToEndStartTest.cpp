// Starting real program instances in the ways that used to cost the user tabs or gave two windows:
// two starts at once in single-instance mode, the last tabs after a page that failed to load, the
// start-up actions asked for again by another process, and window placements no screen can show.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <vector>
#include "base/CommandNumbers.h"
#include "base/TextConvert.h"
#include "shell/HandOver.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

// Bounds three separate waits in each twin round: for one process to end, for a window to show,
// and for each process to exit after the close.
const DWORD StartTimeout = 30000;
const UINT StartupTimerId = 1001;

// Asks the main window for its address edit, then reads that window's text across the process
// boundary. The timeouts keep a hung program from blocking the test. If either message fails, the
// zeroed buffer comes back as an empty string, which matches no expected address.
std::wstring AddressText(const TRunningBrowser& browser) {
    DWORD_PTR edit = 0;
    SendMessageTimeoutW(browser.Window(), WM_ADDRESS_EDIT_QUERY, 0, 0, SMTO_ABORTIFHUNG, 5000, &edit);
    wchar_t text[1024] = {};
    SendMessageTimeoutW(reinterpret_cast<HWND>(edit), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    return text;
}

// Keeps a path with spaces as one word of a command line; quotes inside the text are not escaped.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(EndToEndStart, TwinStartsInSingleInstanceModeGiveOneWindow) {
    TProgramFolder folder;
    ASSERT_TRUE(folder.WriteSettings("[Advanced]\r\nOnlyOne=1\r\n[General]\r\nStartup=0\r\n"));
    const int Rounds = 6;
    int oneWindow = 0;
    // The twins race each other, so one good round proves little. All rounds share one folder, so
    // each must end with both processes gone.
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        // Both are created suspended and let go together: the closest two starts can come.
        std::string line = Quoted(folder.Program());
        PROCESS_INFORMATION twins[2] = {};
        for (PROCESS_INFORMATION& twin : twins) {
            STARTUPINFOA startup = {sizeof startup};
            // Wine refuses a start now and then while the last round's processes are still being
            // torn down; that is no start of the program, so the test tries again.
            DWORD error = 0;
            const bool created = WaitUntil(
                [&] {
                    // CreateProcess takes a writable command line, so each attempt gets a fresh
                    // copy.
                    std::string copy = line;
                    if (CreateProcessA(nullptr, copy.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                       nullptr, &startup, &twin))
                        return true;
                    // Read right after the failure, before another call can replace it; the last
                    // attempt's error is the one reported.
                    error = GetLastError();
                    return false;
                },
                5000);
            ASSERT_TRUE(created) << "CreateProcess error " << error;
        }
        for (PROCESS_INFORMATION& twin : twins)
            ResumeThread(twin.hThread);
        // One of them hands over and ends; the other keeps its window.
        HANDLE processes[2] = {twins[0].hProcess, twins[1].hProcess};
        // Either twin may be the one that ends, so both are polled with a zero wait.
        const bool oneEnded = WaitUntil(
            [&] {
                return WaitForSingleObject(processes[0], 0) == WAIT_OBJECT_0 ||
                       WaitForSingleObject(processes[1], 0) == WAIT_OBJECT_0;
            },
            StartTimeout);
        std::vector<HWND> windows;
        // The emptiness test must come first: it guards windows[0] while no window exists yet.
        WaitUntil([&] { return !(windows = ProgramWindows()).empty() && IsWindowVisible(windows[0]); }, StartTimeout);
        // Gives a surplus second window time to appear before the list is read again and counted.
        PumpMessagesFor(1000);
        windows = ProgramWindows();
        if (oneEnded && windows.size() == 1) ++oneWindow;
        EXPECT_TRUE(oneEnded);
        EXPECT_EQ(1u, windows.size());
        // Closes a surplus window too, so that the next round starts with none.
        for (HWND window : windows)
            PostMessageW(window, WM_CLOSE, 0, 0);
        for (PROCESS_INFORMATION& twin : twins) {
            // The twin that already ended passes at once. One still running after the timeout is
            // killed, or it could take over the next round's starts.
            if (WaitForSingleObject(twin.hProcess, StartTimeout) != WAIT_OBJECT_0) TerminateProcess(twin.hProcess, 1);
            CloseHandle(twin.hProcess);
            CloseHandle(twin.hThread);
        }
    }
    std::printf("twin starts: %d of %d gave one window\n", oneWindow, Rounds);
}

TEST(EndToEndStart, ATabWhosePageFailedComesBackWithTheOthers) {
    TProgramFolder folder;
    const std::wstring missingAddress = FileAddress(folder.Folder() + "nowhere\\missing.html");
    const std::wstring second = WritePage(folder.Folder(), "second.html", L"第二页");
    const std::wstring third = WritePage(folder.Folder(), "third.html", L"第三页");
    ASSERT_TRUE(folder.WriteSettings("[General]\r\nStartup=2\r\n[LastTabs]\r\n0=" + WideToAnsi(missingAddress) +
                                     "\r\n1=" + WideToAnsi(second) + "\r\n2=" + WideToAnsi(third) + "\r\n"));
    // The first run restores the list written above; the second restores what the first run saved
    // on closing, so a tab lost at exit shows up there.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        TRunningBrowser browser("", folder.Program());
        ASSERT_TRUE(browser.Started());
        EXPECT_TRUE(browser.WaitForCaption(L"第三页")) << browser.Caption();
        EXPECT_EQ(3, browser.TabControls());
        // Back on the failed tab, the address box holds the address the tab was asked to open.
        HWND container = FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr);
        // The failed page was stored under key 0, so its tab is the first.
        PostMessageW(container, WM_COMMAND, Command::FirstTabItem, 0);
        EXPECT_TRUE(WaitUntil([&] { return AddressText(browser) == missingAddress; })) << WideToAnsi(AddressText(browser));
        EXPECT_EQ(0u, browser.Close());
        const std::string file = folder.SettingsPath();
        SCOPED_TRACE(folder.ReadSettings());
        char value[1024];
        // Keys 0 and 2 are enough to show a dropped tab: without the failed one, the third page
        // would move to key 1 and key 2 would read as empty.
        GetPrivateProfileStringA("LastTabs", "0", "", value, sizeof value, file.c_str());
        EXPECT_EQ(missingAddress, AnsiToWide(value));
        GetPrivateProfileStringA("LastTabs", "2", "", value, sizeof value, file.c_str());
        EXPECT_EQ(third, AnsiToWide(value));
    }
}

TEST(EndToEndStart, TheStartUpActionsRunOnceWhateverIsPosted) {
    TProgramFolder folder;
    const std::wstring home = WritePage(folder.Folder(), "home.html", L"主页");
    ASSERT_TRUE(folder.WriteSettings("[General]\r\nStartup=1\r\nHomepage=" + WideToAnsi(home) + "\r\n"));
    TRunningBrowser browser("", folder.Program());
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.WaitForCaption(L"主页")) << browser.Caption();
    // A posted WM_TIMER looks to the window procedure like a real tick. If each one ran the
    // start-up actions again, the single home page tab would become four.
    for (int post = 0; post < 3; ++post)
        PostMessageW(browser.Window(), WM_TIMER, StartupTimerId, 0);
    browser.Settle();
    PumpMessagesFor(1000);
    browser.Settle();
    EXPECT_EQ(1, browser.TabControls());
    EXPECT_EQ(0u, browser.Close());
}

// Show holds ready-made lines for the [Show] section, each with its own line end.
struct TPlacementCase {
    const char* Label;
    const char* Show;
};

TEST(EndToEndStart, AStoredPlacementNoScreenCanShowIsBroughtBack) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The extremes aim at integer arithmetic: 2147483647 + 800 does not fit in a signed 32-bit
    // int, and 4294967295 becomes -1 when cut to one.
    const TPlacementCase rows[] = {
        {"far right and below", "Main.Left=30000\r\nMain.Top=30000\r\nMain.Width=800\r\nMain.Height=480\r\n"},
        {"edges at the largest integer",
         "Main.Left=2147483647\r\nMain.Top=2147483647\r\nMain.Width=800\r\nMain.Height=480\r\n"},
        {"zero size", "Main.Left=10\r\nMain.Top=10\r\nMain.Width=0\r\nMain.Height=0\r\n"},
        {"negative size", "Main.Left=10\r\nMain.Top=10\r\nMain.Width=-500\r\nMain.Height=-9\r\n"},
        {"a size that wraps", "Main.Left=100\r\nMain.Top=100\r\nMain.Width=2147483647\r\nMain.Height=4294967295\r\n"},
    };
    for (const TPlacementCase& row : rows) {
        SCOPED_TRACE(row.Label);
        TProgramFolder folder;
        // The row's text must come last, because its keys belong to the section opened just before
        // it.
        ASSERT_TRUE(folder.WriteSettings(std::string("[General]\r\nStartup=0\r\n[Show]\r\nMain.State=0\r\n") + row.Show));
        TRunningBrowser browser("", folder.Program());
        ASSERT_TRUE(browser.Started());
        RECT rect = {};
        GetWindowRect(browser.Window(), &rect);
        // All four edges must lie inside the work area, so a window that is only partly visible
        // fails as well.
        EXPECT_GE(rect.left, work.left);
        EXPECT_GE(rect.top, work.top);
        EXPECT_LE(rect.right, work.right);
        EXPECT_LE(rect.bottom, work.bottom);
        // The lower bounds catch zero and negative sizes, which would pass the edge checks.
        // Together with those checks they need a work area of at least 640 by 400.
        EXPECT_GE(rect.right - rect.left, 640);
        EXPECT_GE(rect.bottom - rect.top, 400);
        EXPECT_EQ(0u, browser.Close());
        // What the next start reads is the rectangle the window had.
        const std::string file = folder.SettingsPath();
        // The rectangle was taken while the window lived, and the file is read after the exit. The
        // call returns an unsigned value, so the cast turns a missing key's default back into -1.
        EXPECT_EQ(static_cast<int>(rect.left), static_cast<int>(GetPrivateProfileIntA("Show", "Main.Left", -1, file.c_str())));
        EXPECT_EQ(rect.right - rect.left, static_cast<int>(GetPrivateProfileIntA("Show", "Main.Width", -1, file.c_str())));
    }
}

} // namespace
