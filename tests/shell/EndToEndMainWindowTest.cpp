// The main window of a real program instance: the hand-over into its address edit, its minimum
// size, full-screen mode, the tray icon, the focus kept across deactivation, the start page and
// what it remembers in [Show] from one run to the next.
#include <gtest/gtest.h>
#include <shlobj.h>
#include "shell/HandOver.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

const int MenuBarHeight = 21;
const int ButtonBarHeight = 32;
const int FavoritesBarHeight = 23;
const int TabBarHeight = 30;
const int StatusBarHeight = 22;
const int PaneBarWidth = 25;

// A restored window of a known size, so that its layout can be read back.
const char RestoredWindow[] = "[Show]\r\nMain.State=0\r\nMain.Left=20\r\nMain.Top=30\r\nMain.Width=760\r\n"
                              "Main.Height=520\r\n";

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

void ExpectWindowRect(HWND window, const RECT& expected) {
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
}

LONG Width(const RECT& rect) {
    return rect.right - rect.left;
}

LONG Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

HWND FocusOfThreadOf(HWND window) {
    GUITHREADINFO info = {sizeof info};
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Presses a key in the program: the message loop's accelerators see every key of its thread.
void PressKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

TEST(EndToEndMainWindow, ASecondStartNavigatesTheFirstThroughItsAddressEdit) {
    TempDir folder;
    const std::wstring page = WritePage(folder.Path(), "handed.html", L"交接的页");
    TProgramSettings settings("[Advanced]\r\nOnlyOne=1\r\n[General]\r\nStartup=0\r\n");
    TRunningBrowser first;
    ASSERT_TRUE(first.Started());
    HWND edit = reinterpret_cast<HWND>(SendMessageW(first.Window(), WM_ADDRESS_EDIT_QUERY, 0, 0));
    ASSERT_TRUE(IsChild(first.Window(), edit));

    ChildProcess second(ProgramCommand(WideToAnsi(page)));
    EXPECT_EQ(second.Wait(20000), 0u);
    EXPECT_TRUE(first.WaitForCaption(L"交接的页")) << first.Caption();
    // The blank first tab took the page.
    EXPECT_EQ(first.TabControls(), 1);
    EXPECT_EQ(first.Close(), 0u);
}

TEST(EndToEndMainWindow, IsNeverSmallerThan640By400) {
    TProgramSettings settings(RestoredWindow);
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    struct TSizeCase {
        const char* Label;
        int Width, Height;
        int ExpectedWidth, ExpectedHeight;
    };
    const TSizeCase rows[] = {
        {"both too small", 300, 200, 640, 400}, {"too narrow", 500, 450, 640, 450},
        {"too low", 700, 100, 700, 400},        {"exactly the minimum", 640, 400, 640, 400},
        {"larger", 810, 530, 810, 530},
    };
    for (const TSizeCase& row : rows) {
        SCOPED_TRACE(row.Label);
        SetWindowPos(browser.Window(), nullptr, 0, 0, row.Width, row.Height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect = WindowRect(browser.Window());
        EXPECT_EQ(Width(rect), row.ExpectedWidth);
        EXPECT_EQ(Height(rect), row.ExpectedHeight);
    }
    EXPECT_EQ(browser.Close(), 0u);
}

struct TLayoutExpectation {
    bool MenuBar;
    bool FavoritesBar;
    bool StatusBar;
    bool PaneBar;
};

// The tab host takes what the shown bars leave: its edges tell which bars are there. The window
// system may answer a resize only after the program's own switch is done (Wine without a window
// manager reports the X window's size some time later), and the window's new size is visible to
// another process a moment before the program has laid itself out for it: the edges are read once
// the host reaches the client area's right edge and the status strip's place.
void ExpectLayout(const TRunningBrowser& browser, const TLayoutExpectation& shown) {
    const int statusBar = shown.StatusBar ? StatusBarHeight : 0;
    RECT client = {};
    RECT host = {};
    WaitUntil([&] {
        browser.Settle();
        client = browser.ClientRect();
        host = browser.TabHostRect();
        return host.right == client.right && host.bottom == client.bottom - statusBar;
    });
    const int top = (shown.MenuBar ? MenuBarHeight : 0) + ButtonBarHeight +
                    (shown.FavoritesBar ? FavoritesBarHeight : 0) + TabBarHeight;
    EXPECT_EQ(host.top, top);
    EXPECT_EQ(host.bottom, client.bottom - statusBar);
    EXPECT_EQ(host.left, shown.PaneBar ? PaneBarWidth : 0);
    EXPECT_EQ(host.right, client.right);
}

struct TFullScreenCase {
    const char* Label;
    const char* Bars;
    TLayoutExpectation Before;
};

TEST(EndToEndMainWindow, F11TwiceBringsTheWindowBackMaximisedWithItsBars) {
    const TFullScreenCase rows[] = {
        {"all shown but the favorites bar", "TTFTTT", {true, false, true, true}},
        {"menu bar and status strip hidden", "FTTTFT", {false, true, false, true}},
    };
    for (const TFullScreenCase& row : rows) {
        SCOPED_TRACE(row.Label);
        TProgramSettings settings(std::string(RestoredWindow) + "Bars=" + row.Bars + "\r\n");
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started());
        HWND window = browser.Window();
        ExpectLayout(browser, row.Before);
        ASSERT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);

        PressKey(window, VK_F11);
        // Maximising is the switch's last step: the caption goes first.
        EXPECT_TRUE(
            WaitUntil([&] { return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == 0 && IsZoomed(window); }));
        browser.Settle();
        // The page area reaches every edge of the primary screen: no caption, no frame in view.
        RECT client = browser.ClientRect();
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_LE(client.left, 0);
        EXPECT_LE(client.top, 0);
        EXPECT_GE(client.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_GE(client.bottom, GetSystemMetrics(SM_CYSCREEN));
        ExpectLayout(browser, {false, row.Before.FavoritesBar, false, row.Before.PaneBar});

        PressKey(window, VK_F11);
        EXPECT_TRUE(WaitUntil([&] { return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }));
        browser.Settle();
        EXPECT_TRUE(IsZoomed(window));
        ExpectLayout(browser, row.Before);
        EXPECT_EQ(browser.Close(), 0u);
        EXPECT_EQ(TProgramSettings::Read("Show", "Bars"), row.Bars);
    }
}

TEST(EndToEndMainWindow, ExitInFullScreenStoresTheBarsAsTheyWereBefore) {
    TProgramSettings settings(std::string(RestoredWindow) + "Bars=TTTFTF\r\n");
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    PressKey(browser.Window(), VK_F11);
    ASSERT_TRUE(WaitUntil([&] { return (GetWindowLongW(browser.Window(), GWL_STYLE) & WS_CAPTION) == 0; }));
    EXPECT_EQ(browser.Close(), 0u);
    EXPECT_EQ(TProgramSettings::Read("Show", "Bars"), "TTTFTF");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.State"), "1");
    // A maximised window leaves the stored rectangle alone.
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Width"), "760");
}

TEST(EndToEndMainWindow, PlacementAndBarsWrittenAtExitAreReadAtTheNextStart) {
    TProgramSettings settings("[Show]\r\nMain.State=0\r\nMain.Left=50\r\nMain.Top=40\r\nMain.Width=700\r\n"
                              "Main.Height=500\r\nBars=FTTTFF\r\n");
    {
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started());
        EXPECT_FALSE(IsZoomed(browser.Window()));
        ExpectWindowRect(browser.Window(), {50, 40, 750, 540});
        ExpectLayout(browser, {false, true, false, false});
        SetWindowPos(browser.Window(), nullptr, 60, 70, 720, 510, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(browser.Close(), 0u);
    }
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.State"), "0");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Left"), "60");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Top"), "70");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Width"), "720");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Height"), "510");
    EXPECT_EQ(TProgramSettings::Read("Show", "Bars"), "FTTTFF");

    TRunningBrowser again;
    ASSERT_TRUE(again.Started());
    ExpectWindowRect(again.Window(), {60, 70, 780, 580});
    ExpectLayout(again, {false, true, false, false});
    EXPECT_EQ(again.Close(), 0u);
}

TEST(EndToEndMainWindow, AMaximisedWindowStoresOnlyItsState) {
    TProgramSettings settings("[Show]\r\nMain.Left=5\r\nMain.Top=6\r\nMain.Width=700\r\nMain.Height=500\r\n");
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(IsZoomed(browser.Window()));
    EXPECT_EQ(browser.Close(), 0u);
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.State"), "1");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Left"), "5");
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.Width"), "700");
}

// The tray icon's callback message as the shell sends it; bounded, so a program stuck in the shell's
// tray fails the test instead of hanging the run.
void SendTrayNotification(HWND window, LPARAM mouseMessage) {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(window, WM_USER + 202, 1, mouseMessage, SMTO_ABORTIFHUNG, 10000, &result), 0)
        << "the program did not answer the tray notification " << mouseMessage;
}

TEST(EndToEndMainWindow, MinimisingToTheTrayHidesTheWindowUntilTheIconIsDoubleClicked) {
    TProgramSettings settings(std::string(RestoredWindow) + "[Advanced]\r\nMinimizeToTray=1\r\n");
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    HWND window = browser.Window();
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }));
    EXPECT_TRUE(IsIconic(window));

    for (LPARAM click : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP}) {
        SendTrayNotification(window, click);
        EXPECT_FALSE(IsWindowVisible(window)) << "mouse message " << click;
    }
    SendTrayNotification(window, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(Width(WindowRect(window)), 760);
    EXPECT_EQ(browser.Close(), 0u);
}

TEST(EndToEndMainWindow, MinimisingWithoutTheTraySettingOnlyMinimises) {
    TProgramSettings settings(RestoredWindow);
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    PostMessageW(browser.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(browser.Window()); }));
    PumpMessagesFor(300);
    EXPECT_TRUE(IsWindowVisible(browser.Window()));
    EXPECT_EQ(browser.Close(), 0u);
    EXPECT_EQ(TProgramSettings::Read("Show", "Main.State"), "1");
}

TEST(EndToEndMainWindow, TheAddressEditGetsTheFocusBackAfterDeactivation) {
    TProgramSettings settings(std::string(RestoredWindow) + "[General]\r\nStartup=0\r\n");
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    HWND window = browser.Window();
    HWND edit = reinterpret_cast<HWND>(SendMessageW(window, WM_ADDRESS_EDIT_QUERY, 0, 0));
    SetForegroundWindow(window);
    // The blank start page puts the caret into the address edit.
    ASSERT_TRUE(WaitUntil([&] { return FocusOfThreadOf(window) == edit; }));

    TForegroundThief thief;
    ASSERT_TRUE(thief.Take());
    // The program's thread gives up its focus a few milliseconds after it loses the foreground.
    EXPECT_TRUE(WaitUntil([&] { return FocusOfThreadOf(window) != edit; }));
    SetForegroundWindow(window);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window && FocusOfThreadOf(window) == edit; }));
    EXPECT_EQ(browser.Close(), 0u);
}

TEST(EndToEndMainWindow, AnOptionArgumentWithStartup2ReopensTheLastTabs) {
    TempDir folder;
    const std::wstring first = WritePage(folder.Path(), "first.html", L"第一页");
    const std::wstring second = WritePage(folder.Path(), "second.html", L"第二页");
    TProgramSettings settings(std::string(RestoredWindow) + "[General]\r\nStartup=2\r\n[LastTabs]\r\n0=" +
                              WideToAnsi(first) + "\r\n1=" + WideToAnsi(second) + "\r\n");
    TRunningBrowser browser("-x");
    ASSERT_TRUE(browser.Started());
    EXPECT_TRUE(browser.WaitForCaption(L"第二页")) << browser.Caption();
    EXPECT_EQ(browser.TabControls(), 2);
    EXPECT_EQ(browser.Close(), 0u);
    EXPECT_EQ(AnsiToWide(TProgramSettings::Read("LastTabs", "0")), first);
    EXPECT_EQ(AnsiToWide(TProgramSettings::Read("LastTabs", "1")), second);
}

TEST(EndToEndMainWindow, TheArgumentAddressIsTheStartPage) {
    TempDir folder;
    const std::wstring page = WritePage(folder.Path(), "argument.html", L"参数页");
    TProgramSettings settings(std::string(RestoredWindow) + "[General]\r\nStartup=0\r\n");
    TRunningBrowser browser("\"" + WideToAnsi(page) + "\"");
    ASSERT_TRUE(browser.Started());
    EXPECT_TRUE(browser.WaitForCaption(L"参数页")) << browser.Caption();
    EXPECT_EQ(browser.TabControls(), 1);
    EXPECT_EQ(browser.Close(), 0u);
}

TEST(EndToEndMainWindow, AFirstRunStartsTheFavoritesWithTheInternetExplorerFavorites) {
    char favorites[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, favorites, CSIDL_FAVORITES, TRUE));
    const std::string shortcut = std::string(favorites) + "\\" + WideToAnsi(L"端到端收藏") + ".url";
    ASSERT_TRUE(WriteFileBytes(shortcut, "[InternetShortcut]\r\nURL=http://first-run.test/\r\n"));
    // The test's program folder holds no bookmark.xml yet: this is the program's first run there.
    TProgramSettings settings(RestoredWindow);
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    EXPECT_EQ(browser.Close(), 0u);
    DeleteFileA(shortcut.c_str());

    const std::string stored = ReadFileBytes(ProgramFile("bookmark.xml"));
    EXPECT_NE(stored.find("http://first-run.test/"), std::string::npos) << stored;
    EXPECT_NE(stored.find(WideToUtf8(L"端到端收藏")), std::string::npos) << stored;
}

} // namespace
