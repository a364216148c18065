// The user-interface thread's share of a tab's site jobs, per page: feed discovery over the page's
// LINK elements, and the start of the site-icon job, both when the URL cache knows the icon and
// when a worker has to be started for it. The downloads themselves run on workers and are not
// counted here.
#include "Bench.h"
#include "MedianTime.h"

#include <windows.h>
#include <wininet.h>
#include <memory>
#include <string>
#include <vector>
#include "base/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/SiteDownloads.h"
#include "tabs/SiteJobs.h"
#include "tabs/TabList.h"

namespace {

constexpr int Runs = 200;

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
    PrintFigure("site jobs: icon job started on a worker (UI thread)", Median(started), "ms");
    DeleteUrlCacheEntryA(FaviconAddress(cachedHost).c_str());
    for (int i = 0; i < 500 && RunningSiteWorkers() > 0; ++i)
        PumpFor(20);
    tabs.reset();
    DestroyWindow(host);
}
