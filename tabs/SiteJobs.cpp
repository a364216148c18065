// The tab's side of its background jobs: starting them with copies of their inputs, and taking
// their results on the tab's timers (4: site icon, 5: feed download); and feed discovery among the
// page's LINK elements (timer 3). The workers and their records are in tabs/SiteJobWorkers.cpp.
#include "tabs/Explorer.h"

#include "base/OleCheck.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "feed/FeedRenderer.h"
#include "host/FileTypeFilter.h"
#include "tabs/PageFeedLinks.h"
#include "tabs/SiteDownloads.h"
#include "tabs/TabChrome.h"

namespace {

constexpr UINT FaviconPollMs = 500;
constexpr UINT FeedPollMs = 250;

bool IsEngineIndex(int index) {
    return index >= 0 && index < SearchEngineCount;
}

} // namespace

void TExplorer::ShowFavicon() {
    Chrome().RepaintTabBar();
    if (IsActiveTab()) Chrome().DrawAddressBox();
}

void LoadSearchEngineIconsFromCache() {
    for (TSearchEngine& engine : SearchEngines)
        if (!engine.Icon) engine.Icon = GetCachedUrlIcon(FaviconAddress(TExplorer::HostOf(AnsiToWide(engine.Url))));
}

void TExplorer::StartFavicon() {
    bool changed = false;
    if (FaviconJob && FaviconJob->Host != Host) {
        // A job of the previous host still running is left to end on its own; its icon is not wanted.
        FaviconJob.reset();
        if (ControlWindow) KillTimer(ControlWindow, TimerFaviconDone);
    }
    if (Favicon) {
        Favicon.Reset();
        changed = true;
    }
    // https pages too: the icon is always looked for over http. The worker looks in the URL cache
    // before it downloads, and makes the icon: this thread only takes the finished handle.
    if (GetLocationUrl().compare(0, 4, L"http") == 0) {
        if (FaviconJob && FaviconJob->Host == Host) {
            // The running job fetches this very host: its result is taken.
            if (ControlWindow) SetTimer(ControlWindow, TimerFaviconDone, FaviconPollMs, nullptr);
        } else {
            auto job = std::make_shared<TSiteIconJob>();
            job->Host = Host;
            if (IsEngineIndex(ResultsEngine) && !SearchEngines[ResultsEngine].Icon) {
                const std::string engineHost = HostOf(AnsiToWide(SearchEngines[ResultsEngine].Url));
                job->Engine = ResultsEngine;
                if (engineHost != Host) job->EngineHost = engineHost;
            }
            FaviconJob = job;
            if (ControlWindow) SetTimer(ControlWindow, TimerFaviconDone, FaviconPollMs, nullptr);
            if (!SiteJobStarter()([job] { RunSiteIconJob(job); }, TWorkerPriority::Lowest)) {
                FaviconJob.reset();
                if (ControlWindow) KillTimer(ControlWindow, TimerFaviconDone);
            }
        }
    }
    if (changed) ShowFavicon();
}

void TExplorer::GiveIconToEngine(TSiteIconJob& job) {
    if (!IsEngineIndex(job.Engine) || job.Engine != ResultsEngine) return;
    TSearchEngine& engine = SearchEngines[job.Engine];
    if (engine.Icon) return;
    // Tab and engine each own their own handle: closing the tab must not take the search box's icon.
    if (job.EngineIcon)
        engine.Icon = job.EngineIcon.Release();
    else if (job.EngineHost.empty() && Favicon)
        engine.Icon = CopyIcon(Favicon.Get());
    if (engine.Icon) Chrome().RepaintButtonBar();
}

void TExplorer::FinishFavicon() {
    std::shared_ptr<TSiteIconJob> job = FaviconJob;
    if (job && job->Busy.load(std::memory_order_acquire)) return;
    if (ControlWindow) KillTimer(ControlWindow, TimerFaviconDone);
    FaviconJob.reset();
    if (!job || job->Host != Host) return;
    if (job->Icon) {
        Favicon = std::move(job->Icon);
        ShowFavicon();
    }
    GiveIconToEngine(*job);
}

void TExplorer::OpenFeed(const std::wstring& address) {
    PendingUrl = address;
    SetTitle(address);
    if (FeedJob && FeedJob->Address == address) {
        // The same feed is on its way: its download is taken.
        if (ControlWindow) SetTimer(ControlWindow, TimerFeedDownloadDone, FeedPollMs, nullptr);
        return;
    }
    auto job = std::make_shared<TFeedJob>();
    job->Address = address;
    FeedJob = job;
    if (ControlWindow) SetTimer(ControlWindow, TimerFeedDownloadDone, FeedPollMs, nullptr);
    if (!SiteJobStarter()([job] { RunFeedJob(job); }, TWorkerPriority::Normal)) {
        FeedJob.reset();
        if (ControlWindow) KillTimer(ControlWindow, TimerFeedDownloadDone);
    }
}

void TExplorer::FinishFeedDownload() {
    std::shared_ptr<TFeedJob> job = FeedJob;
    if (job && job->Busy.load(std::memory_order_acquire)) return;
    if (ControlWindow) KillTimer(ControlWindow, TimerFeedDownloadDone);
    FeedJob.reset();
    // The page goes under the address that was downloaded, and only while the tab still waits for
    // it: a tab that moved on (another feed, a page that completed) keeps what it shows.
    if (!job || job->Document.empty() || PendingUrl != job->Address) return;
    // The filter knows the prepared page by the ANSI form of the address and compares each request
    // in that form; the tab itself goes to the address as it is, since an address with characters
    // the ANSI code page lacks (Korean, an emoji) would come back from ANSI as another one.
    InjectPage(WideToAnsi(job->Address), RenderFeedPage(job->Document, job->Charset, job->Address));
    Navigate(job->Address);
}

void TExplorer::DiscoverFeed() {
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document) return;
    ComPtr<IHTMLElement> body;
    if (FAILED(document->get_body(body.Put())) || !body) return; // not yet: the timer fires again
    if (ControlWindow) KillTimer(ControlWindow, TimerFeedDiscovery);

    const std::vector<TPageLink> feeds = PageFeedLinks(document.Get());
    if (feeds.empty()) return;
    // Several feeds on one page: the page's own title names them.
    const std::wstring& ownTitle = feeds.front().Title;
    FeedTitle = feeds.size() == 1 && !ownTitle.empty() ? ownTitle : Title;
}
