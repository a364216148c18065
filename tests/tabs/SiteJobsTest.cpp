// A tab's site icon, feed discovery and feed display on the stand-in engine, against a loopback
// HTTP server of the test: pages reach the engine through the program's file-type filter and the
// platform's http protocol, icons and feeds come over WinInet as in the program.
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>
#include <algorithm>
#include <memory>
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "host/FileTypeFilter.h"
#include "tabs/Explorer.h"
#include "tabs/SiteDownloads.h"
#include "tabs/SiteJobs.h"
#include "tabs/TabList.h"
#include "tests/IconFileBytes.h"
#include "tests/ProcessMemory.h"
#include "tests/standin/tests/StandinLoopbackServer.h"
#include "tests/TestSupport.h"
#include "tests/host/BrowserTestSupport.h"
#include "tests/tabs/RecordingChrome.h"

namespace {

// Left, top, right, bottom: a host 640 wide and 480 high, starting 40 pixels down so that it stays
// clear of the 24-pixel edit box SetUp puts at the top of the same window.
const RECT HostBounds = {0, 40, 640, 520};

// Title and links go into the markup as they are, without escaping, so callers pass text that is
// already valid HTML.
std::string PageWithLinks(const std::string& title, const std::string& links) {
    return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title>" + links +
           "</head><body><p>page</p></body></html>";
}

// The title is not escaped either, so it must hold no "<" or "&". The ending matters too: the
// tests of oversized feeds insert a further item just before the closing "</channel></rss>", which
// they find by its length from the end.
std::string RssFeed(const std::string& title) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel><title>" + title +
           "</title><link>http://example.org/</link><item><title>first item</title><link>http://example.org/1</link>"
           "</item></channel></rss>";
}

// Counts exact matches in the server's request list, so a path that also carries a query string
// would count as another path.
int RequestsOf(LoopbackHttpServer& server, const std::string& path) {
    const std::vector<std::string> requests = server.Requests();
    return static_cast<int>(std::count(requests.begin(), requests.end(), path));
}

// GetIconInfo fails on a handle that is null or already destroyed, which is what the tests want to
// tell apart. On success it hands over copies of the bitmaps that the caller must delete; the
// colour bitmap is null for a monochrome icon.
bool IsValidIcon(HICON icon) {
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
}

class SiteJobs : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on the filter,
    // the server and the tab host being there.
    void SetUp() override {
        ASSERT_TRUE(StandinEngine()) << "the site-job tests drive the stand-in engine (ENGINE=standin)";
        ASSERT_TRUE(RegisterFileTypeFilter());
        ASSERT_TRUE(server.Running());
        chrome.Edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 400, 24,
                                      main.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
        tabs = std::make_unique<TTabList>();
        tabs->SetChrome(&chrome);
        tabs->CreateTabHost(main.Handle());
        tabs->SetTabHostBounds(HostBounds);
    }
    // The tabs go first, while the window, chrome and server they use still exist. The rest is
    // state that outlives a test: the worker starter, the prepared feed page and the icon in the
    // URL cache, which would otherwise be found by a later test whose server got the same address.
    void TearDown() override {
        tabs.reset();
        SiteJobStarter() = StartThreadWorker;
        InjectUrl.clear();
        InjectContent.clear();
        DeleteUrlCacheEntryA(FaviconAddress(Host()).c_str());
    }

    std::string Host() const { return WideToAnsi(server.Address("")).substr(7); }

    // Opens the page in a new selected tab at the end of the list. It returns a reference, so a
    // fatal ASSERT cannot be used inside; a page that does not arrive is reported and the test
    // goes on. The list owns the tab, and the reference ends with it.
    TExplorer& OpenPage(const std::string& path) {
        TExplorer* tab = tabs->OpenTab(true, tabs->TabCount(), server.Address(path));
        EXPECT_TRUE(WaitForLocation(*tab, server.Address(path))) << path;
        return *tab;
    }
    // The address has to match exactly and PendingUrl has to be empty, so a navigation that has
    // been asked for but not completed does not count as arrived.
    static bool WaitForLocation(TExplorer& tab, const std::wstring& address, DWORD timeout = 10000) {
        return WaitUntil([&] { return tab.GetLocationUrl() == address && tab.PendingUrl.empty(); }, timeout);
    }
    // An empty FaviconJob means finished, refused or not started at all, so callers also look at
    // the icon or at the number of requests.
    static bool WaitForIconJob(TExplorer& tab) {
        return WaitUntil([&] { return !tab.FaviconJob; }, 15000);
    }
    // Asks the engine's document and not TExplorer::Title, which for a feed is set to the address
    // before anything has loaded. A null BSTR is a valid empty string, and SysFreeString accepts
    // it.
    static std::wstring DocumentTitle(TExplorer& tab) {
        ComPtr<IHTMLDocument2> document = tab.GetDocument();
        if (!document) return {};
        BSTR title = nullptr;
        document->get_title(&title);
        std::wstring text = title ? title : L"";
        SysFreeString(title);
        return text;
    }
    int FaviconRequests() { return RequestsOf(server, "/favicon.ico"); }

    // Members are destroyed in reverse order, so the tab list, declared last, goes before the
    // server, the chrome it points to and the window that holds its host.
    THostWindow main;
    TRecordingChrome chrome;
    LoopbackHttpServer server;
    std::unique_ptr<TTabList> tabs;
};

// The one flag drives three checks: a valid icon in the tab, an entry in the URL cache and, when
// true, a repaint of the tab bar.
struct IconCase {
    const char* label;
    std::string body;
    bool accepted;
};

// Both limits are exclusive: 257 and 4,095 bytes pass, 256 and 4,096 do not. The last row has a
// fitting size of 1,000 bytes but does not decode as an icon, so size alone is not enough.
TEST_F(SiteJobs, OnlyIconsOfMoreThan256AndFewerThan4096BytesAreShownAndCached) {
    const IconCase cases[] = {
        {"257 bytes", IconFileBytes(RGB(255, 0, 255), 257, true), true},
        {"4,095 bytes", IconFileBytes(RGB(255, 0, 255), 4095), true},
        {"1,150 bytes", IconFileBytes(RGB(0, 128, 255)), true},
        {"256 bytes", IconFileBytes(RGB(255, 0, 255), 256, true), false},
        {"4,096 bytes", IconFileBytes(RGB(255, 0, 255), 4096), false},
        {"10 MB", IconFileBytes(RGB(255, 0, 255), 10u << 20), false},
        {"0 bytes", "", false},
        {"not an icon", std::string(1000, 'x'), false},
    };
    for (const IconCase& row : cases) {
        SCOPED_TRACE(row.label);
        // A server for each row gives it a host of its own, so no icon cached for an earlier row
        // is found and the request count starts at zero.
        LoopbackHttpServer site;
        ASSERT_TRUE(site.Running());
        site.Serve("/page", PageWithLinks("page", ""));
        site.Serve("/favicon.ico", row.body, "image/x-icon");
        const std::string host = WideToAnsi(site.Address("")).substr(7);
        const int repaints = chrome.TabBarRepaints;
        TExplorer* tab = tabs->OpenTab(true, tabs->TabCount(), site.Address("/page"));
        ASSERT_TRUE(WaitForLocation(*tab, site.Address("/page")));
        ASSERT_TRUE(WaitForIconJob(*tab));
        EXPECT_EQ(row.accepted, IsValidIcon(tab->Favicon.Get()));
        // One request even for a refused icon: the tab does not ask again after turning a body
        // down.
        EXPECT_EQ(1, RequestsOf(site, "/favicon.ico"));
        HICON cached = GetCachedUrlIcon(FaviconAddress(host));
        EXPECT_EQ(row.accepted, cached != nullptr) << "only an accepted icon goes into the URL cache";
        // GetCachedUrlIcon gives the caller an icon of its own, which has to be destroyed here.
        if (cached) DestroyIcon(cached);
        if (row.accepted) EXPECT_LT(repaints, chrome.TabBarRepaints);
        // TearDown removes the cache entry of the fixture's server only, so the row removes the
        // one for its own host.
        DeleteUrlCacheEntryA(FaviconAddress(host).c_str());
        // Closed tabs are destroyed from the message loop. Pumping here lets that happen before
        // the row's server goes at the end of the loop body.
        tabs->CloseAllTabs();
        PumpMessagesFor(100);
    }
}

TEST_F(SiteJobs, ASecondVisitTakesTheIconFromTheCacheWithoutADownload) {
    server.Serve("/page", PageWithLinks("page", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(0, 200, 0)), "image/x-icon");
    TExplorer& first = OpenPage("/page");
    ASSERT_TRUE(WaitForIconJob(first));
    ASSERT_TRUE(first.Favicon);
    ASSERT_EQ(1, FaviconRequests());

    TExplorer& second = OpenPage("/page");
    ASSERT_TRUE(WaitForIconJob(second));
    EXPECT_TRUE(second.Favicon) << "the worker found the icon in the cache";
    // Leaves time for a late download to reach the server; without the wait the count could be
    // right merely because it was read too early.
    PumpMessagesFor(600);
    EXPECT_EQ(1, FaviconRequests());
    EXPECT_NE(first.Favicon.Get(), second.Favicon.Get()) << "each tab owns its own icon";
}

// The page address is https, but the test server speaks plain HTTP, so a request that arrives and
// brings a usable icon shows that the icon was asked for over http.
TEST_F(SiteJobs, ASecurePageGetsItsIconOverHttp) {
    server.Serve("/favicon.ico", IconFileBytes(RGB(0, 0, 200)), "image/x-icon");
    TExplorer tab; // no control: the address is the one being opened
    tab.PendingUrl = L"https://" + AnsiToWide(Host()) + L"/secure";
    // No navigation takes place that would fill in the host, so the test sets it before
    // StartFavicon.
    tab.Host = Host();
    tab.StartFavicon();
    ASSERT_TRUE(tab.FaviconJob);
    // Without a control window there is no timer to collect the result, so the test calls
    // FinishFavicon itself until it takes the worker's answer and drops the job.
    ASSERT_TRUE(WaitUntil([&] {
        tab.FinishFavicon();
        return !tab.FaviconJob;
    }, 15000));
    EXPECT_TRUE(IsValidIcon(tab.Favicon.Get()));
    EXPECT_EQ(1, FaviconRequests());
}

TEST_F(SiteJobs, ANavigationWithinTheHostStartsNoSecondIconJob) {
    server.Serve("/a", PageWithLinks("a", ""));
    server.Serve("/b", PageWithLinks("b", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(200, 0, 0)), "image/x-icon");
    TExplorer& tab = OpenPage("/a");
    ASSERT_TRUE(WaitForIconJob(tab));
    HICON icon = tab.Favicon.Get();
    tab.Navigate(server.Address("/b"));
    ASSERT_TRUE(WaitForLocation(tab, server.Address("/b")));
    // The same handle, not just some icon: the move from /a to /b neither drops the icon nor loads
    // it anew.
    EXPECT_EQ(icon, tab.Favicon.Get());
    EXPECT_EQ(1, FaviconRequests());
}

TEST_F(SiteJobs, ATabClosedWhileItsIconDownloadsLeavesTheWorkerNothingOfItsOwn) {
    server.Serve("/page", PageWithLinks("page", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(255, 0, 255)), "image/x-icon");
    // Hold keeps the answer back until Release, which fixes the order: the tab is closed while the
    // worker is certainly still waiting for the icon.
    server.Hold("/favicon.ico");
    // A baseline instead of zero, since a worker started by an earlier test may still be running.
    const int workersBefore = RunningSiteWorkers();
    TExplorer& tab = OpenPage("/page");
    ASSERT_TRUE(WaitUntil([&] { return server.Waiting("/favicon.ico") == 1; }, 10000));
    // A weak pointer watches the record without owning a share. A shared pointer here would keep
    // the record alive and make the last check fail.
    std::weak_ptr<TSiteIconJob> job = tab.FaviconJob;
    tabs->CloseAllTabs();
    PumpMessagesFor(300); // the tab is destroyed from the message loop
    EXPECT_FALSE(job.expired()) << "the worker keeps its record after the tab is gone";

    server.Release("/favicon.ico");
    // The worker gives up its share before it stops being counted, which is why the record can be
    // checked right after this wait.
    ASSERT_TRUE(WaitUntil([&] { return RunningSiteWorkers() == workersBefore; }, 15000));
    EXPECT_TRUE(job.expired()) << "the record goes with the worker's share, its icon with it";
    // Run under WINEDEBUG=warn+heap (ctest's site_jobs_heap), freed blocks are filled and checked here.
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}

// Neither the icon nor the feed is answered while the test runs. Navigating, reading the page and
// closing the tab must all work with both downloads outstanding.
TEST_F(SiteJobs, ASilentServerLeavesTheTabUsable) {
    server.Serve("/page", PageWithLinks("page", ""));
    server.Serve("/other", PageWithLinks("other", ""));
    server.Hold("/favicon.ico");
    server.Hold("/feed.xml");
    TExplorer& tab = OpenPage("/page");
    tab.OpenFeed(server.Address("/feed.xml"));
    // Waits until the feed request is really at the server, so that the navigation below meets a
    // running download and not one about to start.
    ASSERT_TRUE(WaitUntil([&] { return server.Waiting("/feed.xml") == 1; }, 10000));
    tab.Navigate(server.Address("/other"));
    EXPECT_TRUE(WaitForLocation(tab, server.Address("/other")));
    EXPECT_EQ(L"other", DocumentTitle(tab));
    tabs->CloseAllTabs();
    PumpMessagesFor(200);
    // Closing all tabs leaves one new blank tab, hence 1 and not 0.
    EXPECT_EQ(1, tabs->TabCount());
}

// feedTitle is the name the tab should offer for the page's feed; an empty one means that no feed
// is offered.
struct DiscoveryCase {
    const char* label;
    const char* links;
    const wchar_t* feedTitle;
};

// A single RSS link with a title gives that title. An untitled link, or more than one, gives the
// page's title, "Site". Atom links do not count, and the type is compared without regard to case.
TEST_F(SiteJobs, DiscoveryNamesTheFeedOfThePage) {
    const DiscoveryCase cases[] = {
        {"one titled RSS link", "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"News\" href=\"/f\">",
         L"News"},
        {"type in other case", "<link rel=\"alternate\" type=\"Application/RSS+XML\" title=\"News\" href=\"/f\">",
         L"News"},
        {"untitled RSS link", "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"/f\">", L"Site"},
        {"two RSS links", "<link type=\"application/rss+xml\" title=\"A\" href=\"/a\">"
                          "<link type=\"application/rss+xml\" title=\"B\" href=\"/b\">",
         L"Site"},
        {"Atom link only", "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"A\" href=\"/a\">", L""},
        {"no link", "<link rel=\"stylesheet\" href=\"/s.css\">", L""},
    };
    int number = 0;
    for (const DiscoveryCase& row : cases) {
        SCOPED_TRACE(row.label);
        // A path for each row, /page0, /page1 and so on, so that OpenPage cannot be satisfied by
        // the page of an earlier row.
        const std::string path = "/page" + std::to_string(number++);
        server.Serve(path, PageWithLinks("Site", row.links));
        TExplorer& tab = OpenPage(path);
        // For the rows that expect no feed, FeedTitle is already empty before discovery has run.
        // That is why the page title is waited for as well and the answer is checked a second time
        // after a pause.
        ASSERT_TRUE(WaitUntil([&] { return tab.FeedTitle == row.feedTitle && tab.Title == L"Site"; }, 5000))
            << WideToUtf8(tab.FeedTitle);
        PumpMessagesFor(600); // discovery has ended and stays with its answer
        EXPECT_EQ(row.feedTitle, tab.FeedTitle);
    }
}

TEST_F(SiteJobs, AFeedOpensAsTheProgramsPageUnderItsOwnAddressAndBackReturns) {
    server.Serve("/page", PageWithLinks("Site", "<link type=\"application/rss+xml\" title=\"News\" href=\"/feed.xml\">"));
    server.Serve("/feed.xml", RssFeed("Feed title"), "application/rss+xml");
    TExplorer& tab = OpenPage("/page");
    ASSERT_TRUE(WaitUntil([&] { return tab.FeedTitle == L"News"; }));

    tab.OpenFeed(server.Address("/feed.xml"));
    // The address becomes the title at once, before the download has brought anything.
    EXPECT_EQ(server.Address("/feed.xml"), tab.Title);
    ASSERT_TRUE(WaitForLocation(tab, server.Address("/feed.xml")));
    EXPECT_EQ(L"Feed title", DocumentTitle(tab));
    // The one request is the worker's download. A second would mean that the engine had fetched
    // the address by itself.
    EXPECT_EQ(1, RequestsOf(server, "/feed.xml"))
        << "the engine got the prepared page, not the raw document";
    EXPECT_TRUE(tab.FeedTitle.empty()) << "the feed page offers no feed of its own";

    // CanGoBack follows the engine's own report, so going back has to wait for it.
    ASSERT_TRUE(WaitUntil([&] { return tab.CanGoBack; }));
    tab.GetBrowser()->GoBack();
    EXPECT_TRUE(WaitForLocation(tab, server.Address("/page")));
}

// The label serves twice, as the trace of the row and as the title of the feed served for it.
struct FeedAddressCase {
    const char* label;
    const wchar_t* path;
};

// The tab must show the full wide address even where the request on the wire cannot carry it, so
// what is compared is the original address and not the path that was sent.
TEST_F(SiteJobs, AFeedShowsUnderTheVeryAddressItWasOpenedWith) {
    const FeedAddressCase cases[] = {
        {"ASCII", L"/news.xml"},
        {"Chinese, which the ANSI code page holds", L"/\x65b0\x95fb.xml"},
        {"Korean, which it does not", L"/\xd53c\xb4dc.xml"},
        {"an emoji, outside the BMP", L"/\xd83d\xdcf0.xml"},
    };
    server.Serve("/page", PageWithLinks("Site", ""));
    TExplorer& tab = OpenPage("/page");
    for (const FeedAddressCase& row : cases) {
        SCOPED_TRACE(row.label);
        // Wine's WinInet sends the path of a wide address in the ANSI code page, a character that
        // has no ANSI form as "?": the server is asked for that.
        const std::string sentPath = WideToAnsi(row.path);
        server.Serve(sentPath, RssFeed(row.label), "application/rss+xml");
        const std::wstring address = server.Address("") + row.path;
        // Characters without an ANSI form all turn into "?", so two rows can end up asking for the
        // same path. Comparing with the count from before the row keeps them apart.
        const int sentBefore = RequestsOf(server, sentPath);
        tab.OpenFeed(address);
        ASSERT_TRUE(WaitForLocation(tab, address)) << WideToUtf8(tab.GetLocationUrl());
        EXPECT_EQ(Utf8ToWide(row.label), DocumentTitle(tab));
        EXPECT_EQ(sentBefore + 1, RequestsOf(server, sentPath)) << "the engine got the prepared page";
        // Going back to the plain page gives each row the same starting point, so the next feed
        // has to arrive from there.
        tab.Navigate(server.Address("/page"));
        ASSERT_TRUE(WaitForLocation(tab, server.Address("/page")));
    }
}

// Feed A is held back until B is on screen, so the download asked for first ends last. The latest
// OpenFeed decides what the tab shows.
TEST_F(SiteJobs, TwoFeedsOpenedInARowEachShowUnderTheirOwnAddress) {
    server.Serve("/page", PageWithLinks("Site", ""));
    server.Serve("/a.xml", RssFeed("Feed A"), "application/rss+xml");
    server.Serve("/b.xml", RssFeed("Feed B"), "application/rss+xml");
    server.Hold("/a.xml");
    TExplorer& tab = OpenPage("/page");
    tab.OpenFeed(server.Address("/a.xml"));
    ASSERT_TRUE(WaitUntil([&] { return server.Waiting("/a.xml") == 1; }, 10000));
    tab.OpenFeed(server.Address("/b.xml"));
    ASSERT_TRUE(WaitForLocation(tab, server.Address("/b.xml")));
    EXPECT_EQ(L"Feed B", DocumentTitle(tab));

    server.Release("/a.xml");
    // Both conditions are needed: the server has let A's request go, and the worker that received
    // it has ended. The pause that follows gives a result still on its way the chance to do harm.
    ASSERT_TRUE(WaitUntil([&] { return !server.Waiting("/a.xml") && RunningSiteWorkers() == 0; }, 15000));
    PumpMessagesFor(600);
    EXPECT_EQ(server.Address("/b.xml"), tab.GetLocationUrl());
    EXPECT_EQ(L"Feed B", DocumentTitle(tab)) << "feed A arrived late and must not replace B";
    // An address left here would mean that a prepared page was still waiting for the engine to ask
    // for it.
    EXPECT_EQ("", InjectUrl);

    // Being overtaken once does not bar a feed: opened again, A is shown like any other.
    tab.OpenFeed(server.Address("/a.xml"));
    ASSERT_TRUE(WaitForLocation(tab, server.Address("/a.xml")));
    EXPECT_EQ(L"Feed A", DocumentTitle(tab));
}

// Nothing is served under the address, so the job ends without a feed. The title set by OpenFeed
// stays, while the engine remains on the page it had.
TEST_F(SiteJobs, AFeedThatBringsNothingLeavesTheTabTitledWithItsAddress) {
    server.Serve("/page", PageWithLinks("Site", ""));
    TExplorer& tab = OpenPage("/page");
    tab.OpenFeed(server.Address("/missing.xml"));
    ASSERT_TRUE(WaitUntil([&] { return !tab.FeedJob; }, 15000));
    PumpMessagesFor(500);
    EXPECT_EQ(server.Address("/missing.xml"), tab.Title);
    BSTR location = nullptr;
    // The engine is asked directly, because GetLocationUrl can report the address a tab was told
    // to open instead of the page it is on.
    tab.GetBrowser()->get_LocationURL(&location);
    EXPECT_EQ(server.Address("/page"), std::wstring(location ? location : L"")) << "no navigation happened";
    SysFreeString(location);
    EXPECT_EQ("", InjectUrl);
}

TEST_F(SiteJobs, AFeedLargerThanSixteenMegabytesIsNotShown) {
    server.Serve("/page", PageWithLinks("Site", ""));
    std::string huge = RssFeed("Huge");
    // The description alone is as large as the limit, so the surrounding markup takes the feed
    // over it. Inserting before the closing tags keeps the document well-formed, which leaves its
    // size as the only reason to refuse it.
    huge.insert(huge.size() - std::string("</channel></rss>").size(),
                "<item><description>" + std::string(FeedLimitBytes, 'x') + "</description></item>");
    server.Serve("/huge.xml", huge, "application/rss+xml");
    TExplorer& tab = OpenPage("/page");
    tab.OpenFeed(server.Address("/huge.xml"));
    ASSERT_TRUE(WaitUntil([&] { return !tab.FeedJob; }, 30000));
    PumpMessagesFor(500);
    EXPECT_EQ("", InjectUrl) << "no page was prepared";
    EXPECT_EQ(server.Address("/huge.xml"), tab.Title);
}

struct BadFeedCase {
    const char* label;
    std::string body;
    const wchar_t* shownTitle; // the feed page's title when the feed is shown as the program's page, else null
};

// Each level adds 7 bytes, so 10,000 levels make about 70,000: far below the size limit, so that
// the depth is what the row tries.
std::string NestedFeed(int depth) {
    std::string feed = "<rss><channel><title>Deep</title><item>";
    for (int i = 0; i < depth; ++i)
        feed += "<x>";
    for (int i = 0; i < depth; ++i)
        feed += "</x>";
    return feed + "</item></channel></rss>";
}

// Just the UTF-16 feed with its mark is expected as the program's page. For the other rows the
// test asks only that the download ends, the tab can move on to two further pages and the memory
// comes back.
TEST_F(SiteJobs, FeedsAsABrokenOrHostileServerSendsThemLeaveTheTabUsableAndTheMemoryFree) {
    std::string fiftyMegabytes = RssFeed("Fifty");
    fiftyMegabytes.insert(fiftyMegabytes.size() - std::string("</channel></rss>").size(),
                          "<item><description>" + std::string(50u << 20, 'x') + "</description></item>");
    const std::string whole = RssFeed("Whole");
    const BadFeedCase cases[] = {
        {"UTF-16 with its mark (zero bytes in every character)",
         Utf16LittleEndianWithMark(L"<?xml version=\"1.0\" encoding=\"utf-16\"?><rss version=\"2.0\"><channel>"
                                   L"<title>\x65b0\x95fb UTF-16</title></channel></rss>"),
         L"\x65b0\x95fb UTF-16"},
        {"binary", RandomBytes(64 * 1024, 5), nullptr},
        {"cut off in the middle", whole.substr(0, whole.size() / 2), nullptr},
        {"nested 10,000 deep", NestedFeed(10000), nullptr},
        {"gb2312 declared, UTF-8 bytes",
         "<?xml version=\"1.0\" encoding=\"gb2312\"?><rss><channel><title>\xe6\x96\xb0\xe9\x97\xbb</title>"
         "</channel></rss>",
         nullptr},
        {"utf-16 declared, single bytes", "<?xml version=\"1.0\" encoding=\"utf-16\"?><rss><channel><title>T"
                                          "</title></channel></rss>",
         nullptr},
        {"50 MB", fiftyMegabytes, nullptr},
    };
    server.Serve("/page", PageWithLinks("Site", ""));
    server.Serve("/other", PageWithLinks("other", ""));
    int number = 0;
    for (const BadFeedCase& row : cases)
        server.Serve("/feed" + std::to_string(number++) + ".xml", row.body, "application/rss+xml");
    // The rows and the server have their copies by now. Dropping this one before the baseline is
    // read keeps 50 MB of the test's own out of the comparison.
    fiftyMegabytes.clear();
    fiftyMegabytes.shrink_to_fit();
    TExplorer& tab = OpenPage("/page");
    // Read after the feeds are handed to the server and the first page is open, so that neither is
    // counted as memory taken by the feeds.
    const size_t before = PrivateBytesNow();
    ASSERT_GT(before, 0u);

    // Numbering starts over, so row 0 asks for /feed0.xml again, the path it was served under
    // above.
    number = 0;
    for (const BadFeedCase& row : cases) {
        SCOPED_TRACE(row.label);
        const std::wstring address = server.Address("/feed" + std::to_string(number++) + ".xml");
        tab.OpenFeed(address);
        ASSERT_TRUE(WaitUntil([&] { return !tab.FeedJob; }, 60000)) << "the download ends";
        // A feed the program cannot show is left to the engine, which gets its address; either way
        // the tab settles on a page.
        ASSERT_TRUE(WaitUntil([&] { return tab.PendingUrl.empty() || tab.PendingUrl == address; }, 15000));
        PumpMessagesFor(300);
        if (row.shownTitle) {
            EXPECT_TRUE(WaitForLocation(tab, address));
            EXPECT_EQ(row.shownTitle, DocumentTitle(tab));
        }
        tab.Navigate(server.Address("/other"));
        EXPECT_TRUE(WaitForLocation(tab, server.Address("/other"), 20000)) << "the tab goes on to the next page";
        EXPECT_EQ(L"other", DocumentTitle(tab));
        tab.Navigate(server.Address("/page"));
        ASSERT_TRUE(WaitForLocation(tab, server.Address("/page"), 20000));
    }
    // The 64 MB are the allowance for all seven rows together, not for each one.
    EXPECT_LT(PrivateBytesNow(), before + (64u << 20)) << "what the feeds took is given back";
}

TEST_F(SiteJobs, AtStartTheSearchEnginesTakeTheirIconsFromTheCacheWithoutADownload) {
    server.Serve("/page", PageWithLinks("page", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(0, 0, 255)), "image/x-icon");
    TExplorer& tab = OpenPage("/page"); // the visit leaves the host's icon in the URL cache
    ASSERT_TRUE(WaitForIconJob(tab));
    ASSERT_EQ(1, FaviconRequests());

    // The engine table is shared by the whole program, so the two entries the test changes are put
    // back at the end. The checks in between are non-fatal, so a failing one still reaches the
    // restoring lines.
    const TSearchEngine saved[2] = {SearchEngines[0], SearchEngines[1]};
    SearchEngines[0].Url = WideToAnsi(server.Address("/search?q=%s"));
    SearchEngines[0].Icon = nullptr;
    // Names under .invalid are reserved and do not resolve, so no cache entry can exist for this
    // host.
    SearchEngines[1].Url = "http://never-visited.invalid/?q=%s";
    SearchEngines[1].Icon = nullptr;
    LoadSearchEngineIconsFromCache();
    EXPECT_TRUE(IsValidIcon(SearchEngines[0].Icon)) << "the visited host's engine has its icon";
    EXPECT_NE(tab.Favicon.Get(), SearchEngines[0].Icon);
    EXPECT_EQ(nullptr, SearchEngines[1].Icon) << "a host never visited has none, and nothing is downloaded";
    PumpMessagesFor(300);
    EXPECT_EQ(1, FaviconRequests());
    // The loaded icon is destroyed before the saved entry overwrites the only handle to it.
    if (SearchEngines[0].Icon) DestroyIcon(SearchEngines[0].Icon);
    SearchEngines[0] = saved[0];
    SearchEngines[1] = saved[1];
}

TEST_F(SiteJobs, AWorkerThatCannotStartLeavesNoJobAndNoTimer) {
    server.Serve("/page", PageWithLinks("Site", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(255, 0, 0)), "image/x-icon");
    // Reports failure without running the function it was given, as if no thread could be created.
    SiteJobStarter() = [](std::function<void()>, TWorkerPriority) { return false; };
    TExplorer& tab = OpenPage("/page");
    EXPECT_FALSE(tab.FaviconJob);
    // KillTimer succeeds only if the timer exists, so a false result shows that none was left
    // running.
    EXPECT_FALSE(KillTimer(tab.GetControlWindow(), TimerFaviconDone)) << "the icon timer was stopped";
    tab.OpenFeed(server.Address("/feed.xml"));
    EXPECT_FALSE(tab.FeedJob);
    EXPECT_FALSE(KillTimer(tab.GetControlWindow(), TimerFeedDownloadDone)) << "the feed timer was stopped";

    SiteJobStarter() = StartThreadWorker;
    // A navigation within the same host starts no new icon job. Passing through about:blank leaves
    // the host, so the return to /page asks for the icon again.
    tab.Navigate(L"about:blank");
    ASSERT_TRUE(WaitForLocation(tab, L"about:blank"));
    tab.Navigate(server.Address("/page"));
    ASSERT_TRUE(WaitForLocation(tab, server.Address("/page")));
    ASSERT_TRUE(WaitForIconJob(tab));
    EXPECT_TRUE(tab.Favicon) << "a later job of the same tab runs";
}

TEST_F(SiteJobs, ASearchTabGivesItsEngineAnIconOfItsOwn) {
    server.Serve("/search", PageWithLinks("results", ""));
    server.Serve("/favicon.ico", IconFileBytes(RGB(0, 255, 0)), "image/x-icon");
    TSearchEngine saved = SearchEngines[0];
    SearchEngines[0].Url = WideToAnsi(server.Address("/search?q=%s"));
    SearchEngines[0].Icon = nullptr;
    TExplorer* tab = tabs->OpenTab(true, 0, L"");
    // Set before the navigation, so the tab already counts as engine 0's results page when its
    // icon arrives.
    tab->ResultsEngine = 0;
    tab->Navigate(server.Address("/search"));
    ASSERT_TRUE(WaitForLocation(*tab, server.Address("/search")));
    ASSERT_TRUE(WaitForIconJob(*tab));
    ASSERT_TRUE(tab->Favicon);
    HICON engineIcon = SearchEngines[0].Icon;
    EXPECT_TRUE(engineIcon);
    // Two separate handles, because the tab destroys its own icon when it goes, while the engine's
    // must remain usable.
    EXPECT_NE(tab->Favicon.Get(), engineIcon);
    EXPECT_LT(0, chrome.ButtonBarRepaints);
    tabs.reset();
    EXPECT_TRUE(IsValidIcon(engineIcon)) << "the engine's icon outlives the tab";
    DestroyIcon(engineIcon);
    SearchEngines[0] = saved;
}

} // namespace
