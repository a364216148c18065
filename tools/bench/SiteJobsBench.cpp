// The user-interface thread's share of a tab's site jobs, per page: feed discovery over the page's
// LINK elements, and the start of the site-icon job, both when the URL cache knows the icon and
// when a worker has to be started for it. The downloads themselves run on workers and are not
// counted in those. Beside the share, the tab list's part of the wait for an icon the URL cache
// knows: from the page's arrival to the tab bar's repaint asked with the icon in place, with pages
// of two loopback sites. No tab bar is drawn here (the chrome is the do-nothing one), so the
// painting itself is not in that figure.
#include "Bench.h"
#include "MedianTime.h"

#include <windows.h>
#include <wininet.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "base/TextConvert.h"
#include "host/FileTypeFilter.h"
#include "tabs/Explorer.h"
#include "tabs/SiteDownloads.h"
#include "tabs/SiteJobs.h"
#include "tabs/TabChrome.h"
#include "tabs/TabList.h"
#include "tests/standin/tests/StandinLoopbackServer.h"

namespace {

constexpr int Runs = 200;
// Each wait includes a poll of the tab's icon timer: fewer runs.
constexpr int WaitRuns = 20;

void PumpFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG message;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(5);
    }
}

// A page of an ordinary size with stylesheet, icon and two feed links in its head.
std::wstring WriteLinkPage(const std::string& folder) {
    std::string page = "<html><head><title>Bench page</title>"
                       "<link rel=\"stylesheet\" href=\"a.css\"><link rel=\"icon\" href=\"/i.ico\">"
                       "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"Atom\" href=\"/atom\">"
                       "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"RSS\" href=\"/rss\">"
                       "</head><body>";
    for (int i = 0; i < 300; ++i)
        page += "<p>Paragraph " + std::to_string(i) + " with <a href=\"/x" + std::to_string(i) + "\">a link</a></p>";
    page += "</body></html>";
    const std::string path = folder + "links.html";
    WriteWholeFile(path, page);
    return L"file:///" + AnsiToWide(path);
}

// An icon in the URL cache under the host's favicon address, as an earlier visit leaves it.
bool CacheIconFor(const std::string& host) {
    std::string icon(6 + 16 + 40 + 1024 + 64, '\0');
    const unsigned char header[] = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0x68, 4, 0, 0, 22, 0, 0, 0,
                                    40, 0, 0, 0, 16, 0, 0, 0, 32, 0, 0, 0, 1, 0, 32, 0};
    icon.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
    const std::string address = FaviconAddress(host);
    char file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryA(address.c_str(), static_cast<DWORD>(icon.size()), "ico", file, 0)) return false;
    WriteWholeFile(file, icon);
    FILETIME never = {};
    return CommitUrlCacheEntryA(address.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, "ico", nullptr);
}

// Pumps this thread's messages, waking for each as it comes, until the condition holds or the
// time runs out.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeout) {
    const DWORD end = GetTickCount() + timeout;
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        if (condition()) return true;
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The tab bar's repaints, each with the time and whether the watched tab had an icon then.
class TIconWatch : public TTabChrome {
public:
    const TExplorer* Tab = nullptr;
    std::vector<std::pair<double, bool>> Repaints;

    void RepaintTabBar() override { Repaints.push_back({NowMilliseconds(), Tab && Tab->Favicon.Get()}); }
    // From the repaint that took the previous site's icon away, which the new page's
    // NavigateComplete makes as it starts the icon job, to the first repaint with the new icon;
    // negative until both happened.
    double IconWait() const {
        size_t cleared = 0;
        while (cleared < Repaints.size() && Repaints[cleared].second)
            ++cleared;
        for (size_t i = cleared + 1; i < Repaints.size(); ++i)
            if (Repaints[i].second) return Repaints[i].first - Repaints[cleared].first;
        return -1;
    }
};

// One tab going back and forth between the pages of two sites whose icons the URL cache holds:
// the median wait for each new site's icon, or a negative figure when the pages or icons never
// came.
double CachedIconWait(HWND host) {
    RegisterFileTypeFilter();
    LoopbackHttpServer sites[2];
    std::wstring pages[2];
    std::string hosts[2];
    for (int i = 0; i < 2; ++i) {
        if (!sites[i].Running()) return -1;
        sites[i].Serve("/page", "<html><head><title>Bench page</title></head><body><p>page</p></body></html>");
        pages[i] = sites[i].Address("/page");
        hosts[i] = TExplorer::HostOf(pages[i]);
        CacheIconFor(hosts[i]);
    }
    TIconWatch watch;
    auto tabs = std::make_unique<TTabList>();
    tabs->SetChrome(&watch);
    tabs->CreateTabHost(host);
    tabs->SetTabHostBounds({0, 0, 800, 600});
    TExplorer* tab = tabs->OpenTab(true, 0, pages[0]);
    watch.Tab = tab;
    std::vector<double> waits;
    if (PumpUntil([&] { return tab->Favicon.Get() != nullptr; }, 10000)) {
        for (int run = 0; run < WaitRuns; ++run) {
            watch.Repaints.clear();
            tab->Navigate(pages[(run + 1) % 2]);
            if (!PumpUntil([&] { return watch.IconWait() >= 0; }, 10000)) break;
            waits.push_back(watch.IconWait());
        }
    }
    tabs.reset();
    for (const std::string& site : hosts)
        DeleteUrlCacheEntryA(FaviconAddress(site).c_str());
    return waits.size() == WaitRuns ? Median(waits) : -1;
}

} // namespace

BENCHMARK_CASE(SiteJobs) {
    HWND host = CreateBenchHost();
    auto tabs = std::make_unique<TTabList>();
    tabs->CreateTabHost(host);
    tabs->SetTabHostBounds({0, 0, 800, 600});
    const std::wstring page = WriteLinkPage(ScratchFolder("sitejobs"));
    TExplorer* tab = tabs->OpenTab(true, 0, page);
    for (int i = 0; i < 200 && !tab->GetDocument(); ++i)
        PumpFor(20);
    PumpFor(700); // the tab's own discovery has run

    std::vector<double> discovery;
    for (int i = 0; i < Runs; ++i) {
        tab->FeedTitle.clear();
        const double start = NowMilliseconds();
        tab->DiscoverFeed();
        discovery.push_back(NowMilliseconds() - start);
    }
    PrintFigure("site jobs: feed discovery per page (UI thread)", Median(discovery), "ms");

    const std::string cachedHost = "cached-icon.bench.test";
    CacheIconFor(cachedHost);
    std::vector<double> cached, started;
    for (int i = 0; i < Runs; ++i) {
        // The UI thread's share of a known host's icon: starting the job, and taking the finished
        // icon on the timer tick; the worker's cache look-up and decoding are not counted.
        TExplorer blank; // no control: the address is the one being opened
        blank.Host = cachedHost;
        blank.PendingUrl = AnsiToWide("http://" + cachedHost + "/page");
        double start = NowMilliseconds();
        blank.StartFavicon();
        double share = NowMilliseconds() - start;
        while (blank.FaviconJob && blank.FaviconJob->Busy.load(std::memory_order_acquire))
            Sleep(1);
        start = NowMilliseconds();
        blank.FinishFavicon();
        cached.push_back(share + NowMilliseconds() - start);

        TExplorer fresh;
        fresh.Host = "127.0.0.1:1"; // nothing listens: the worker ends at once
        fresh.PendingUrl = L"http://127.0.0.1:1/page";
        start = NowMilliseconds();
        fresh.StartFavicon();
        started.push_back(NowMilliseconds() - start);
    }
    PrintFigure("site jobs: icon from the URL cache (UI thread: start and take)", Median(cached), "ms");
    PrintFigure("site jobs: icon from the URL cache, page arrived to the tab bar's repaint asked with the icon",
                CachedIconWait(host), "ms");
    PrintFigure("site jobs: icon job started on a worker (UI thread)", Median(started), "ms");
    DeleteUrlCacheEntryA(FaviconAddress(cachedHost).c_str());
    for (int i = 0; i < 500 && RunningSiteWorkers() > 0; ++i)
        PumpFor(20);
    tabs.reset();
    DestroyWindow(host);
}
