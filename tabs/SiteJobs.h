// The records of a tab's background jobs (site icon, feed download) and the threads that run them.
//
// A record is shared by the tab that started the job and the worker that runs it: it holds copies
// of the job's inputs, made on the user-interface thread when the job starts, the results the
// worker leaves, and the busy flag. The worker touches nothing but its record, so a tab closed
// while its job runs simply lets go of its share and the worker's share frees the record later.
// The worker stores its results and then clears Busy with release order; the tab's timer loads
// Busy with acquire order and reads the results only once it is clear.
#pragma once

#include <windows.h>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include "base/IconHandle.h"

struct TSiteIconJob {
    std::string Host;       // the page's host whose favicon.ico is fetched
    std::string EngineHost; // a search engine's host that also wants an icon; empty when none
    int Engine = -1;        // that engine's index
    TIconHandle Icon;       // results, owned by the record until the tab takes them
    TIconHandle EngineIcon;
    std::atomic<bool> Busy{true};
};

struct TFeedJob {
    std::wstring Address; // the feed downloaded, and the only address its page may be shown under
    std::string Document;
    std::string Charset;  // from the server's answer; empty when it named none
    std::atomic<bool> Busy{true};
};

enum class TWorkerPriority { Lowest, Normal };

// Starts the work on a thread of its own; false when no thread could be created. The default
// creates a real thread; tests put a refusing one in its place to see the tab cope.
using TWorkerStarter = std::function<bool(std::function<void()> work, TWorkerPriority priority)>;
TWorkerStarter& SiteJobStarter();
bool StartThreadWorker(std::function<void()> work, TWorkerPriority priority);

// Workers started by SiteJobStarter's default that have not ended yet, in the whole process.
int RunningSiteWorkers();

// The jobs as the workers run them: download, store into the record, clear Busy.
void RunSiteIconJob(const std::shared_ptr<TSiteIconJob>& job);
void RunFeedJob(const std::shared_ptr<TFeedJob>& job);

// Start-up: the search engines' icons from the URL cache, where earlier search tabs left them.
void LoadSearchEngineIconsFromCache();
