// The tab's site-icon and feed jobs. These are the places the tab calls at the right moments (a new
// host, timers 3 to 5, the feed command); the jobs themselves are not built yet, so each does
// nothing: no icon is looked up, no feed is offered. The new-window decision is in tabs/Popup.cpp.
#include "tabs/Explorer.h"

void TExplorer::StartFavicon() {}

void TExplorer::OpenFeed(const std::wstring& address) {}

void TExplorer::DiscoverFeed() {
    // Discovery retries on its timer until the page has a body; with nothing to discover the
    // timer stops at once.
    if (ControlWindow) KillTimer(ControlWindow, TimerFeedDiscovery);
}

void TExplorer::FinishFavicon() {}

void TExplorer::FinishFeedDownload() {}
