// The worker threads of the site-icon and feed jobs.
#include "tabs/SiteJobs.h"

#include <system_error>
#include <thread>
#include "tabs/SiteDownloads.h"

namespace {

std::atomic<int> runningWorkers{0};

} // namespace

TWorkerStarter& SiteJobStarter() {
    static TWorkerStarter starter = StartThreadWorker;
    return starter;
}

bool StartThreadWorker(std::function<void()> work, TWorkerPriority priority) {
    ++runningWorkers;
    try {
        // Detached: nobody waits for a download, and the worker owns a share of its record.
        std::thread([work = std::move(work), priority]() mutable {
            if (priority == TWorkerPriority::Lowest) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
            {
                // The work and its share of the record go before the worker counts as ended.
                std::function<void()> job = std::move(work);
                job();
            }
            --runningWorkers;
        }).detach();
    } catch (const std::system_error&) {
        --runningWorkers;
        return false;
    }
    return true;
}

int RunningSiteWorkers() {
    return runningWorkers.load();
}

void RunSiteIconJob(const std::shared_ptr<TSiteIconJob>& job) {
    job->Icon.Reset(FindFavicon(job->Host));
    if (!job->EngineHost.empty()) job->EngineIcon.Reset(FindFavicon(job->EngineHost));
    job->Busy.store(false, std::memory_order_release);
}

void RunFeedJob(const std::shared_ptr<TFeedJob>& job) {
    TFeedDownload feed = DownloadFeed(job->Address);
    job->Document = std::move(feed.Document);
    job->Charset = std::move(feed.Charset);
    job->Busy.store(false, std::memory_order_release);
}
