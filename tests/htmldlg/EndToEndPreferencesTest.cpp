// The preferences dialog in a real quillfen.exe: 工具 > 参数选择 (command 299, as the menu bar
// sends it through the bar container) opens it over the disabled main window with the page's
// title as caption; closing it enables the main window again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/CommandNumbers.h"
#include "htmldlg/PreferencesDialog.h"
#include "tests/shell/RunningBrowser.h"
#include "tests/TestSupport.h"

namespace {

HWND FindDialog(DWORD processId) {
    for (HWND window : TopLevelWindows(HTMLDialogClass, processId))
        if (IsWindowVisible(window)) return window;
    return nullptr;
}

std::wstring Caption(HWND window) {
    wchar_t text[128] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

TEST(EndToEndPreferences, TheMenuCommandOpensTheModalDialogOverTheMainWindow) {
    TProgramSettings settings("[General]\r\nStartup=3\r\n[Show]\r\nMain.State=0\r\nMain.Left=40\r\nMain.Top=30\r\n"
                              "Main.Width=800\r\nMain.Height=560\r\n");
    TRunningBrowser program;
    ASSERT_TRUE(program.Started());
    HWND bars = FindWindowExW(program.Window(), nullptr, L"toolbar_ostrivo", nullptr);
    ASSERT_NE(nullptr, bars);
    PostMessageW(bars, WM_COMMAND, MAKEWPARAM(Command::Preferences, 0), 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialog(program.ProcessId())) != nullptr; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return Caption(dialog) == L"参数选择..."; }, 10000));
    EXPECT_EQ(program.Window(), GetWindow(dialog, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(program.Window()));
    RECT main = {}, rect = {};
    GetWindowRect(program.Window(), &main);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(640, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
    EXPECT_EQ(main.left + (main.right - main.left - 640) / 2, rect.left);
    EXPECT_EQ(main.top + (main.bottom - main.top - 400) / 2, rect.top);
    // The home-page field never starts empty.
    EXPECT_EQ("http://www.quillfen.net/index.html", TProgramSettings::Read("General", "Homepage"));
    // QUILLFEN_HOLD_MS keeps the dialog open for a screenshot taken from outside.
    if (const char* hold = std::getenv("QUILLFEN_HOLD_MS")) PumpMessagesFor(DWORD(std::atoi(hold)));

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.Window()) != FALSE; }, 5000));
    EXPECT_EQ(0u, program.Close());
}

} // namespace
