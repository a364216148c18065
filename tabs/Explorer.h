// TExplorer is one browser tab: a WebBrowser container that also keeps what the chrome shows for
// the tab (title, site host, site icon, back and forward availability, pop-up notice, zoom, the
// page's feed) and reacts to the control's events. It carries the tab's URL security manager.
//
// Tabs are created, ordered, activated and closed by their tab list (tabs/TabList.h), which the tab
// asks whether it is the active tab and through which it reaches the chrome. A tab outside any
// list (Owner nullptr) behaves as a background tab.
//
// The title "空白页" marks a tab that shows nothing; other modules compare titles with
// BlankPageTitle exactly.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <tlogstg.h>
#include <atomic>
#include <string>
#include <memory>
#include "base/ComPtr.h"
#include "base/CommandNumbers.h"
#include "base/IconHandle.h"
#include "host/WebBrowser.h"
#include "tabs/SecurityManager.h"
#include "tabs/SiteJobs.h"

class TTabChrome;
class TTabList;

inline const wchar_t BlankPageTitle[] = L"空白页";
// The title of a tab into which a caller is about to load something other than an address.
inline const wchar_t LoadingTitle[] = L"Loading...";

// Timers of the tab's control window.
enum TExplorerTimer : UINT_PTR {
    TimerAutoRefresh = 1,
    TimerFeedDiscovery = 3,
    TimerFaviconDone = 4,
    TimerFeedDownloadDone = 5,
};

enum class TTravelDirection { Back, Forward };

// The main window's caption for a tab title: the title and the product name, or the product name
// alone for an empty title.
std::wstring MainCaption(const std::wstring& title);

// First command numbers of the back and forward history menus; ten of each.
constexpr UINT FirstBackCommand = Command::FirstBackStep;
constexpr UINT FirstForwardCommand = Command::FirstForwardStep;
constexpr int TravelMenuLength = 10;
static_assert(TravelMenuLength == Command::LastBackStep - Command::FirstBackStep + 1 &&
                  TravelMenuLength == Command::LastForwardStep - Command::FirstForwardStep + 1,
              "each history menu entry has a command");

class TExplorer : public TAddInterfaces<TWebBrowser, TContentSecurityManager> {
public:
    // The inherited creation, then the script error dialogs as the settings want them.
    explicit TExplorer(TTabList* owner = nullptr);
    ~TExplorer() override;

    void HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) override;
    void WndProc(TMessage& message) override;

    const TInterfaceTable<TWebBrowser>& Interfaces() const override { return ClassInterfaces(); }
    static const TInterfaceTable<TWebBrowser>& ClassInterfaces();

    // The page's HTML document, nullptr when there is none (yet).
    ComPtr<IHTMLDocument2> GetDocument();
    // The control's address, or the address being opened while the control reports none.
    std::wstring GetLocationUrl();
    // A new title repaints the tab bar and, for the active tab, the main window's caption.
    void SetTitle(const std::wstring& title);
    // Zooms the page's body; below 1 % counts as 1 %. Nothing when the page offers no style to zoom.
    void SetZoom(int percent);
    // The control's text size, 0 (smallest) to 4 (largest).
    void SetTextSize(int level);
    // Reloads the page every so many seconds; 0 stops it.
    void SetRefreshInterval(int seconds);
    // Turns one DLCTL flag of this tab on or off and reloads the page to apply it.
    void ToggleDownloadFlag(DWORD flag);
    // Gives the keyboard focus to the page.
    void FocusPage();
    // The nearest ten entries of the back or forward history as a pop-up menu (commands from
    // FirstBackCommand or FirstForwardCommand); empty when the control keeps no travel log.
    HMENU BuildTravelMenu(TTravelDirection direction);
    // Moves through the history the last travel menu was built from: negative back, positive forward.
    void TravelBy(int offset);

    // Whether this tab is its list's active tab.
    bool IsActiveTab() const;
    // The chrome of the tab's list; one that tells nobody for a tab in no list.
    TTabChrome& Chrome() const;

    // The site icon of the page's host: from the URL cache, else downloaded by a worker whose
    // result timer 4 takes (tabs/SiteJobs.cpp). Run on a change of host.
    void StartFavicon();
    // Downloads the feed at the address on a worker; timer 5 shows it as the program's feed page
    // under that address.
    void OpenFeed(const std::wstring& address);
    // Timer 3: once the page has a body, whether it links an RSS feed, and the feed's name.
    void DiscoverFeed();
    void FinishFavicon();
    void FinishFeedDownload();
    // A page asked for a new window (NewWindow2): blocked as a pop-up, or opened as a new tab
    // (tabs/Popup.h).
    void HandleNewWindow(DISPPARAMS& parameters, const LONG* argumentMap);

    // The host part of an address: after the first "://" up to the next "/", port and user
    // included; empty without "://".
    static std::string HostOf(const std::wstring& address);

    TTabList* Owner;

    // The running or last unfinished job of each kind; nullptr when none is pending.
    std::shared_ptr<TSiteIconJob> FaviconJob;
    std::shared_ptr<TFeedJob> FeedJob;
    std::wstring FeedTitle;
    std::wstring Title;
    std::string Host;
    int ResultsEngine = -1;
    std::wstring PendingUrl;
    int Zoom = 100;
    std::string PopupNotice;
    bool AllowPopupsNow = false;
    ComPtr<ITravelLogStg> TravelLog;
    bool CanGoBack = false;
    bool CanGoForward = false;
    int RefreshInterval = 0;
    TIconHandle Favicon;

private:
    void OnCommandStateChange(DISPPARAMS& parameters, const LONG* argumentMap);
    void OnTitleChange(DISPPARAMS& parameters, const LONG* argumentMap);
    void OnNavigateComplete(DISPPARAMS& parameters, const LONG* argumentMap);
    // Whether the event's pDisp is this tab's own control (the top-level page, not a frame).
    bool IsOwnBrowser(VARIANT* dispatch);
    // The site changed: what was allowed or noticed for the old site goes.
    void ResetSiteState();
    void ShowAddressAfterNavigation();
    // The site icon changed: the tab bar and, for the active tab, the address box show it.
    void ShowFavicon();
    // A search engine without an icon takes this tab's, when the tab shows its results.
    void GiveIconToEngine(TSiteIconJob& job);
};
