// Pages that open windows, in a real program with the stand-in engine: a click of the user's on a
// target=_blank link opens a tab and no notice, while a window no user asked for is blocked and
// its notice strip is painted and answers clicks at once.
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

// The line of the link: the stand-in draws the title first and the link on the next line.
const LPARAM LinkPoint = MAKELPARAM(20, 30);
const int NoticeHeight = 20;

const char LinkPage[] = "<html><head><meta charset=\"utf-8\"><title>\xE9\x93\xBE\xE6\x8E\xA5\xE9\xA1\xB5</title></head>"
                        "<body><a href=\"next.html\" target=\"_blank\">open</a></body></html>";

// The shown page window of the active tab.
HWND ShownPageWindow(HWND mainWindow) {
    struct TSearch {
        HWND Found = nullptr;
    } search;
    EnumChildWindows(
        mainWindow,
        [](HWND window, LPARAM parameter) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (lstrcmpW(name, L"StandinEngine_Page") != 0 || !IsWindowVisible(window)) return TRUE;
            reinterpret_cast<TSearch*>(parameter)->Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

class EndToEndPopup : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(folder.File("links.html"), LinkPage);
        WriteFileBytes(folder.File("next.html"), "<html><head><title>next</title></head><body>next</body></html>");
        ASSERT_TRUE(program.WriteSettings("[General]\r\nStartup=0\r\n[Security]\r\nBlockPopup=1\r\n"));
        browser = std::make_unique<TRunningBrowser>("\"" + WideToAnsi(FileAddress(folder.File("links.html"))) + "\"",
                                                    program.Program());
        ASSERT_TRUE(browser->Started());
        ASSERT_TRUE(browser->WaitForCaption(L"链接页")) << browser->Caption();
        page = ShownPageWindow(browser->Window());
        ASSERT_TRUE(page);
    }
    void TearDown() override {
        if (browser) EXPECT_EQ(0u, browser->Close());
    }

    // The page's top edge in the tab host: 20 pixels down while the notice strip shows.
    int PageTop() const {
        RECT rect = {};
        GetWindowRect(GetParent(page), &rect);
        MapWindowPoints(nullptr, browser->TabHost(), reinterpret_cast<POINT*>(&rect), 2);
        return rect.top;
    }

    TempDir folder;
    TProgramFolder program;
    std::unique_ptr<TRunningBrowser> browser;
    HWND page = nullptr;
};

TEST_F(EndToEndPopup, AUsersClickOnATargetBlankLinkOpensATabWithoutANotice) {
    // Posted, the click goes through the program's message loop as the user's own would.
    PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, LinkPoint);
    PostMessageW(page, WM_LBUTTONUP, 0, LinkPoint);
    EXPECT_TRUE(browser->WaitForCaption(L"next")) << browser->Caption();
    EXPECT_EQ(2, browser->TabControls());
    browser->Settle();
    EXPECT_EQ(0, PageTop()) << "no notice strip above the page";
}

TEST_F(EndToEndPopup, ABlockedWindowsNoticeIsShownAtOnceAndAnswersClicks) {
    // Sent straight to the page, the click passes no message loop: a window no user asked for.
    SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, LinkPoint);
    SendMessageW(page, WM_LBUTTONUP, 0, LinkPoint);
    EXPECT_EQ(1, browser->TabControls()) << "the window was blocked";
    EXPECT_EQ(NoticeHeight, PageTop());

    // The band is on the screen at once: Wine shows a window's painting when it flushes the
    // window's surface, a few milliseconds later, so the screen is read until then.
    RECT host = {};
    GetWindowRect(browser->TabHost(), &host);
    COLORREF band = 0, line = 0;
    const bool painted = WaitUntil(
        [&] {
            HDC screen = GetDC(nullptr);
            band = GetPixel(screen, host.left + 300, host.top + 4);
            line = GetPixel(screen, host.left + 300, host.top + NoticeHeight - 1);
            ReleaseDC(nullptr, screen);
            return band == GetSysColor(COLOR_INFOBK) && line == RGB(204, 204, 204);
        },
        500);
    EXPECT_TRUE(painted) << std::hex << "band " << band << ", line " << line;

    // A click on the band opens its menu now, not after a tab change.
    PostMessageW(browser->TabHost(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 10));
    HWND menu = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); }, 3000));
    // The menu's tracking loop reads the keys posted to it.
    if (menu) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(FindWindowW(L"#32768", nullptr)); }, 3000));
}

} // namespace
