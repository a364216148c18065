// A site's icon and feed in a real program with the stand-in engine, against a loopback HTTP server
// of the test: the icon is drawn in the page's tab and in the address box, the feed stored in the
// favorites opens as the program's own page under the feed's address, 订阅此页 lights up only on a page
// with a feed, and a server that never answers holds neither the program, nor a tab closed while it
// waits, nor the program's end.
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>
#include <memory>
#include <string>
#include <vector>
#include "base/CommandNumbers.h"
#include "base/TextConvert.h"
#include "chrome/MenuBar.h"
#include "chrome/Menus.h"
#include "shell/HandOver.h"
#include "tests/IconFileBytes.h"
#include "tests/ScreenPixels.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"
#include "tests/standin/tests/StandinLoopbackServer.h"

namespace {

const COLORREF IconColour = RGB(255, 0, 255);
// The page's title and the feed's channel title, which the feed page takes as its own.
const wchar_t PageTitle[] = L"新闻网站";
const wchar_t FeedPageTitle[] = L"新闻频道";

// Pixels of the icon's colour on the screen within a rectangle.
int IconPixelsIn(const RECT& rect) {
    const DWORD wanted = (DWORD(GetRValue(IconColour)) << 16) | (DWORD(GetGValue(IconColour)) << 8) |
                         GetBValue(IconColour);
    int count = 0;
    for (DWORD pixel : ScreenPixels(rect))
        count += (pixel & 0xFFFFFF) == wanted;
    return count;
}

std::string Joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : " ") + path;
    return text;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

class EndToEndSiteJobs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        // The URL cache outlives the run: an icon an earlier run left for this very port would be
        // taken from there, and no request would come.
        DeleteUrlCacheEntryA(WideToAnsi(server.Address("/favicon.ico")).c_str());
        server.Serve("/index.html", "<html><head><meta charset=\"utf-8\"><title>" + WideToUtf8(PageTitle) +
                                        "</title><link rel=\"alternate\" type=\"application/rss+xml\" title=\"News\" "
                                        "href=\"/feed.xml\"></head><body>A page that offers a feed.</body></html>");
        server.Serve("/other.html", "<html><head><title>other</title></head><body>other</body></html>");
        server.Serve("/favicon.ico", IconFileBytes(IconColour), "image/x-icon");
        server.Serve("/feed.xml",
                     "<?xml version=\"1.0\" encoding=\"gb2312\"?><rss version=\"2.0\"><channel><title>\xD0\xC2\xCE\xC5"
                     "\xC6\xB5\xB5\xC0</title><link>/</link><item><title>first</title><link>/1</link></item>"
                     "</channel></rss>",
                     "application/rss+xml");
        ASSERT_TRUE(WriteFileBytes(program.Folder() + "bookmark.xml",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<favorites><feed caption=\"News\" url=\"" +
                                       WideToUtf8(server.Address("/feed.xml")) + "\"/></favorites>"));
        ASSERT_TRUE(program.WriteSettings("[Show]\r\nBars=TTTTTT\r\n[General]\r\nStartup=0\r\nCheckDefault=0\r\n"));
    }
    void TearDown() override {
        if (browser) EXPECT_EQ(0u, browser->Close());
    }

    void Start() {
        browser = std::make_unique<TRunningBrowser>("\"" + WideToAnsi(server.Address("/index.html")) + "\"",
                                                    program.Program());
        ASSERT_TRUE(browser->Started());
        ASSERT_TRUE(browser->WaitForCaption(PageTitle)) << WideToUtf8(browser->Caption());
        addressEdit = reinterpret_cast<HWND>(SendMessageW(browser->Window(), WM_ADDRESS_EDIT_QUERY, 0, 0));
        ASSERT_TRUE(addressEdit);
        GetWindowRect(browser->TabHost(), &page);
        // The tab's icon stands at the left of the first tab, in the bar just above the page area.
        tabRow = {page.left, page.top - 28, page.left + 300, page.top};
    }

    // A click of the left button at a point of the program's bars: posted pointer messages, which
    // reach the bar through the program's own loop.
    static void ClickAt(POINT point) {
        HWND bar = WindowFromPoint(point);
        ASSERT_TRUE(bar);
        ScreenToClient(bar, &point);
        PostMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    // Pixels of dark text in the 收藏 menu as the screen shows it: opened with a click on its title
    // on the menu bar (the topmost of the bars), read once its painting reached the screen, closed.
    int DarkPixelsOfTheFavoritesMenu() {
        HWND container = FindWindowExW(browser->Window(), nullptr, L"toolbar_ostrivo", nullptr);
        HWND menuBar = nullptr;
        LONG top = LONG_MAX;
        for (HWND bar = GetWindow(container, GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
            RECT rect = {};
            GetWindowRect(bar, &rect);
            if (rect.top < top) top = rect.top, menuBar = bar;
        }
        if (!menuBar) return -1;
        const int FavoritesTitle = 4;
        const LPARAM point = MAKELPARAM(MenuBarTitleLeft(FavoritesTitle) + 4, 8);
        PostMessageW(menuBar, WM_MOUSEMOVE, 0, point);
        PostMessageW(menuBar, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(menuBar, WM_LBUTTONUP, 0, point);
        HWND popup = nullptr;
        if (!WaitUntil([&] { return (popup = browser->TopPopupMenu()) != nullptr; }, 5000)) return -1;
        RECT rect = {};
        GetWindowRect(popup, &rect);
        // Wine puts a window's painting on the screen when it flushes the window surface, a few
        // milliseconds after the menu appears: read until two readings agree.
        auto dark = [&] {
            int count = 0;
            for (DWORD pixel : ScreenPixels(rect))
                count += (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 3 * 100;
            return count;
        };
        int last = -1, now = dark();
        WaitUntil([&] {
            last = now;
            PumpMessagesFor(150);
            return (now = dark()) == last && now > 0;
        }, 3000);
        PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(menuBar, WM_KEYDOWN, VK_ESCAPE, 0);
        WaitUntil([&] { return !browser->TopPopupMenu(); }, 5000);
        return now;
    }

    // The favorites bar's first button, the stored feed; the bar lies above the tab bar.
    void ClickTheStoredFeed() { ClickAt({page.left + 10, tabRow.top - 12}); }

    LoopbackHttpServer server;
    TProgramFolder program;
    std::unique_ptr<TRunningBrowser> browser;
    HWND addressEdit = nullptr;
    RECT page = {}, tabRow = {};
};

TEST_F(EndToEndSiteJobs, TheSitesIconShowsInItsTabAndTheAddressBoxAndItsFeedOpensAsTheProgramsPage) {
    Start();
    RECT edit = {};
    GetWindowRect(addressEdit, &edit);
    // The address box's 16-pixel slot lies left of its text.
    const RECT addressSlot = {edit.left - 26, edit.top - 4, edit.left + 4, edit.bottom + 4};
    const int IconArea = 16 * 16;
    ASSERT_TRUE(WaitUntil([&] { return IconPixelsIn(tabRow) * 10 >= IconArea * 9; }, 15000))
        << "tab: " << IconPixelsIn(tabRow) << " pixels of the icon";
    EXPECT_TRUE(WaitUntil([&] { return IconPixelsIn(addressSlot) * 10 >= IconArea * 9; }, 5000))
        << "address box: " << IconPixelsIn(addressSlot) << " pixels of the icon";

    // The feed opens in a tab of its own beside the page's.
    ClickTheStoredFeed();
    ASSERT_TRUE(browser->WaitForCaption(FeedPageTitle, 15000)) << WideToUtf8(browser->Caption());
    EXPECT_EQ(server.Address("/feed.xml"), TextOf(addressEdit)) << "the program's page stands under the feed's address";
    EXPECT_EQ(2, TabControlsOf(browser->Window()));
    EXPECT_TRUE(server.WasRequested("/feed.xml"));
    EXPECT_TRUE(WaitUntil([&] { return IconPixelsIn(tabRow) * 10 >= 2 * IconArea * 9; }, 5000))
        << "both tabs show the site's icon: " << IconPixelsIn(tabRow) << " pixels";
}

TEST_F(EndToEndSiteJobs, SubscribingLightsUpOnAPageWithAFeedOnly) {
    InitMenus(); // the menu bar's title places, measured as the program measures them
    Start();
    PumpMessagesFor(1500); // the page's feed is found once its document is complete
    const int withFeed = DarkPixelsOfTheFavoritesMenu();
    ASSERT_GT(withFeed, 0) << "the 收藏 menu opened";

    const std::wstring other = server.Address("/other.html");
    SendMessageW(addressEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    SendMessageW(addressEdit, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(browser->WaitForCaption(L"other")) << WideToUtf8(browser->Caption());
    PumpMessagesFor(1500);
    const int withoutFeed = DarkPixelsOfTheFavoritesMenu();
    ASSERT_GT(withoutFeed, 0) << "the 收藏 menu opened";
    // The one item that changes is 订阅此页(F): drawn in the text colour when enabled, grey when not.
    EXPECT_GT(withFeed - withoutFeed, 20) << "dark pixels with a feed " << withFeed << ", without " << withoutFeed;
}

TEST_F(EndToEndSiteJobs, AServerThatNeverAnswersHoldsNeitherTheProgramNorItsEnd) {
    server.Hold("/favicon.ico");
    server.Hold("/feed.xml");
    Start();
    ClickTheStoredFeed();
    ASSERT_TRUE(WaitUntil([&] { return server.Waiting("/feed.xml") == 1; }, 10000));
    ASSERT_TRUE(browser->WaitForCaption(server.Address("/feed.xml"))) << WideToUtf8(browser->Caption());

    // The program answers the user meanwhile: a typed address opens beside the waiting tab.
    const std::wstring other = server.Address("/other.html");
    SendMessageW(addressEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    SendMessageW(addressEdit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(browser->WaitForCaption(L"other")) << WideToUtf8(browser->Caption());
    EXPECT_EQ(3, TabControlsOf(browser->Window()));

    // The waiting tab is closed before its server answers: the late answer reaches a worker no tab
    // waits for any more, shows nowhere, and the program goes on.
    ClickAt({page.left + 300, tabRow.top + 14}); // the second tab, the one that waits
    ASSERT_TRUE(browser->WaitForCaption(server.Address("/feed.xml"))) << WideToUtf8(browser->Caption());
    // 关闭 of the 文件 menu: the bars' container hands the program its menus' commands.
    PostMessageW(FindWindowExW(browser->Window(), nullptr, L"toolbar_ostrivo", nullptr), WM_COMMAND, Command::Close, 0);
    ASSERT_TRUE(WaitUntil([&] { return browser->Caption() != CaptionFor(server.Address("/feed.xml")); }, 5000));
    server.Release("/feed.xml");
    ASSERT_TRUE(WaitUntil([&] { return !server.Waiting("/feed.xml"); }, 10000));
    PumpMessagesFor(1000); // the feed timer's ticks after the answer
    browser->Settle();
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(browser->Process(), 0)) << "the program still runs";
    const std::wstring caption = browser->Caption();
    EXPECT_TRUE(caption == CaptionFor(PageTitle) || caption == CaptionFor(L"other")) << WideToUtf8(caption);

    // The icons are still held: the program ends all the same, at once and cleanly. The icon's
    // worker runs at the lowest priority: on a busy machine its request can reach the server well
    // after the feed's.
    ASSERT_TRUE(WaitUntil([&] { return server.Waiting("/favicon.ico") >= 1; }, 15000))
        << "an icon download waits; asked for: " << Joined(server.Requests());
    const ULONGLONG closing = GetTickCount64();
    EXPECT_EQ(0u, browser->Close()) << "the program ends while a download waits";
    EXPECT_LT(GetTickCount64() - closing, 3000u);
    browser.reset();
}

} // namespace
