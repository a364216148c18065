// Loading a page in the stand-in browser and the events of a navigation, in the real control's
// order: BeforeNavigate2 (Cancel honoured) and DownloadBegin inside the Navigate call, then on the
// message loop the download, NavigateComplete2, TitleChange, CommandStateChange for back and
// forward, StatusTextChange, ProgressChange, the page's images and scripts as the download-control
// flags allow, DocumentComplete and DownloadComplete. A failed download fires NavigateError and
// keeps the page shown before.
//
// Every event may start another navigation, close the control or release it; the serial number of
// the navigation tells the later steps that they are moot.
#include "tests/standin/StandinBrowser.h"

#include <exdispid.h>
#include <mshtmdid.h>
#include <urlmon.h>

#include "tests/standin/PageAddress.h"
#include "tests/standin/PageText.h"

namespace standin {
namespace {

// A VARIANT that owns its value and is cleared afterwards, whatever a sink put into it.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { VariantInit(&value); }
    // An empty text still becomes a real zero-length BSTR, so a sink sees VT_BSTR and not
    // VT_EMPTY.
    explicit OwnedVariant(const std::wstring& text) : OwnedVariant() {
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    explicit OwnedVariant(LONG number) : OwnedVariant() {
        value.vt = VT_I4;
        value.lVal = number;
    }
    ~OwnedVariant() { VariantClear(&value); }
    // A copy would hold the same BSTR, and both destructors would free it.
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
};

// Covers the whole about scheme. StartLoad skips the download for such an address.
bool IsBlankAddress(const std::wstring& address) {
    return HasScheme(address, L"about");
}

} // namespace

// A cancelled navigation leaves the load under way alone, because AbandonLoad runs only after the
// sink has agreed. The extra reference keeps the members readable when a sink drops the last
// outside one inside an event.
bool StandinBrowser::BeginNavigation(const std::wstring& address, HistoryMove move, int travelPosition) {
    ComPtr<IUnknown> keepAlive(Identity());
    if (!FireBeforeNavigate2(address) || closed_) return false;
    // The stand-in runs no script: a script address ends with its BeforeNavigate2.
    if (HasScheme(address, L"javascript")) return false;
    AbandonLoad();
    // AbandonLoad may have fired DownloadComplete, and its sink can close the control.
    if (closed_) return false;
    pendingAddress_ = address;
    pendingMove_ = move;
    pendingTravelPosition_ = travelPosition;
    // Settled once per navigation, before the download; LoadSubresources reads the answer when it
    // picks script files.
    pendingScriptsAllowed_ = ScriptsAllowed(address);
    StartDownloadSoon();
    return true;
}

// DownloadBegin comes inside the call that starts the navigation, as Wine's control fires it; the
// download itself starts from the message loop.
void StandinBrowser::StartDownloadSoon() {
    busy_ = true;
    readyState_ = READYSTATE_LOADING;
    unsigned serial = ++navigationSerial_;
    // Set before the event, so that a navigation started by the DownloadBegin sink finds it in
    // AbandonLoad and pairs this DownloadBegin with a DownloadComplete.
    downloadBegun_ = true;
    FireSimple(DISPID_DOWNLOADBEGIN);
    // Example: this navigation took serial 5 and the sink navigates again. CancelLoad makes it 6
    // and the inner StartDownloadSoon 7, so the outer call stops here and posts nothing.
    if (serial != navigationSerial_ || closed_) return;
    Post([this, serial] { StartLoad(serial); });
}

void StandinBrowser::StartLoad(unsigned serial) {
    if (serial != navigationSerial_ || closed_) return;
    if (IsBlankAddress(pendingAddress_)) {
        // Posted rather than called, so a blank page also finishes in a later task and goes
        // through the same steps as a downloaded one.
        Post([this, serial] { FinishLoad(serial, DownloadResult{}); });
        return;
    }
    // The callback only queues the result. FinishLoad then runs as a task of its own and can drop
    // download_ without being inside that object's callback.
    download_ = PageDownload::Start(pendingAddress_, [this, serial](DownloadResult result) {
        Post([this, serial, result] { FinishLoad(serial, result); });
    });
}

// Everything that can fail comes before document_ is replaced, which is how a failed load keeps
// the old page, address and history. After that, the serial is checked again between groups of
// events, since a sink may have navigated or closed the control.
void StandinBrowser::FinishLoad(unsigned serial, DownloadResult result) {
    if (serial != navigationSerial_ || closed_) return;
    download_ = nullptr;
    if (FAILED(result.status)) {
        FailLoad(result.status);
        return;
    }
    // urlmon delivers a server's error page as data; the real control reports the HTTP status.
    if (result.httpStatus >= 400) {
        // A status such as 404 is a positive number that FAILED() does not catch, hence the
        // separate test. It is passed on unchanged as 404.
        FailLoad(static_cast<HRESULT>(result.httpStatus));
        return;
    }
    std::wstring source = DecodePage(result.bytes);
    if (_wcsicmp(result.mimeType.c_str(), L"text/plain") == 0) source = PlainTextAsHtml(source);
    ComPtr<DomDocument> document = CreateDomDocument(source, pendingAddress_, this);
    if (!document) {
        FailLoad(E_FAIL);
        return;
    }
    // The states set by a test outlive the document, so each new one gets them before it is shown.
    for (const auto& [name, state] : editCommandStates_)
        document->SetCommandState(name, state.supported, state.enabled);
    // A caller may still hold the old document, so it is cut off from this control before being
    // replaced.
    if (document_) document_->DetachHost();
    document_ = document;
    unloadNavigations_.clear();
    locationUrl_ = pendingAddress_;
    AskHostInfo();
    readyState_ = READYSTATE_INTERACTIVE;
    // TitleShown falls back to locationUrl_, so both document_ and locationUrl_ must be set by
    // now. A reload keeps its history entry and updates only the title; a travel passes its target
    // position, a new entry -1.
    if (pendingMove_ == HistoryMove::Reload)
        history_.SetCurrentTitle(TitleShown());
    else
        history_.Commit(pendingMove_ == HistoryMove::Travel ? pendingTravelPosition_ : -1, locationUrl_, TitleShown());
    DomContentChanged();

    // A reload skips NavigateComplete2, CommandStateChange and later DocumentComplete, but still
    // fires TitleChange and the download events.
    if (pendingMove_ != HistoryMove::Reload) {
        FireWithAddress(DISPID_NAVIGATECOMPLETE2, locationUrl_);
        if (serial != navigationSerial_ || closed_) return;
    }
    FireTitleChange();
    if (pendingMove_ != HistoryMove::Reload) FireCommandStates();
    if (serial != navigationSerial_ || closed_) return;
    OwnedVariant empty(std::wstring{});
    events_.Fire(DISPID_STATUSTEXTCHANGE, {empty.value});
    LONG size = static_cast<LONG>(result.bytes.size());
    // Progress is reported once, as finished: a page of 2048 bytes gives 2048 of 2048.
    events_.Fire(DISPID_PROGRESSCHANGE, {LongArgument(size), LongArgument(size)});
    if (serial != navigationSerial_ || closed_) return;
    LoadSubresources();
}

// status: a failure HRESULT, or an HTTP status code of 400 and above, as NavigateError reports it.
void StandinBrowser::FailLoad(HRESULT status) {
    // The control is already idle when NavigateError fires, so a sink that asks for the state or
    // navigates again does not meet a load still in progress.
    busy_ = false;
    readyState_ = READYSTATE_COMPLETE;
    unsigned serial = navigationSerial_;
    FireNavigateError(pendingAddress_, status);
    if (serial != navigationSerial_ || closed_) return;
    if (downloadBegun_) {
        // Cleared before the event: a sink that navigates from DownloadComplete sets the flag
        // again for its own download, and clearing it afterwards would lose that.
        downloadBegun_ = false;
        FireSimple(DISPID_DOWNLOADCOMPLETE);
    }
}

// Images load only with DLCTL_DLIMAGES; script files only without DLCTL_NO_SCRIPTS and when the
// security manager lets scripts run for the page. The stand-in fetches them and runs nothing, so
// what the flags change is visible to whoever serves the page.
void StandinBrowser::LoadSubresources() {
    std::vector<std::wstring> addresses;
    bool images = (downloadControl_ & DLCTL_DLIMAGES) != 0;
    bool scripts = (downloadControl_ & DLCTL_NO_SCRIPTS) == 0 && pendingScriptsAllowed_;
    // Element indexes run until TagName returns an empty text. With DLCTL_DLIMAGES and
    // DLCTL_NO_SCRIPTS both set, only IMG elements pass; with neither kind wanted, the loop does
    // not start.
    for (int element = 0; images || scripts; ++element) {
        std::wstring tag = document_->TagName(element);
        if (tag.empty()) break;
        if (!(images && tag == L"IMG") && !(scripts && tag == L"SCRIPT")) continue;
        ComPtr<IHTMLElement> object = document_->Element(element);
        VARIANT source;
        VariantInit(&source);
        Bstr name(L"src");
        // Flag 2 asks for the attribute as written in the page, so it is resolved here. Elements
        // without a src, such as inline scripts, are passed over; an address used twice is fetched
        // twice.
        if (object && SUCCEEDED(object->getAttribute(name.Get(), 2, &source)) && source.vt == VT_BSTR &&
            source.bstrVal && *source.bstrVal)
            addresses.push_back(CanonicalAddress(ResolveAddress(locationUrl_, source.bstrVal)));
        VariantClear(&source);
    }
    unsigned serial = navigationSerial_;
    // The full count is set before the first download starts, so an early answer cannot bring it
    // to zero while others are still to be started. The result is ignored: a failed image counts
    // as done.
    subresourcesLeft_ = addresses.size();
    for (const std::wstring& address : addresses)
        subresources_.push_back(PageDownload::Start(
            address, [this, serial](DownloadResult) { Post([this, serial] { SubresourceDone(serial); }); }));
    if (addresses.empty()) CompleteNavigation();
}

void StandinBrowser::SubresourceDone(unsigned serial) {
    // The zero test keeps the unsigned count from wrapping around. With three subresources it goes
    // 2, 1, 0, and the third answer completes the navigation.
    if (serial != navigationSerial_ || closed_ || subresourcesLeft_ == 0) return;
    if (--subresourcesLeft_ == 0) CompleteNavigation();
}

void StandinBrowser::CompleteNavigation() {
    subresources_.clear();
    busy_ = false;
    readyState_ = READYSTATE_COMPLETE;
    unsigned serial = navigationSerial_;
    if (pendingMove_ != HistoryMove::Reload) {
        FireWithAddress(DISPID_DOCUMENTCOMPLETE, locationUrl_);
        // When the DocumentComplete sink navigated, its AbandonLoad saw downloadBegun_ still set
        // and has already fired DownloadComplete for this load.
        if (serial != navigationSerial_ || closed_) return;
    }
    if (downloadBegun_) {
        downloadBegun_ = false;
        FireSimple(DISPID_DOWNLOADCOMPLETE);
    }
}

void StandinBrowser::AbandonLoad() {
    // Read before CancelLoad, which resets busy_. The two flags can differ: during
    // DocumentComplete busy_ is already false while the download still awaits its
    // DownloadComplete.
    bool wasLoading = busy_;
    bool downloadWasRunning = downloadBegun_;
    CancelLoad();
    if (wasLoading) readyState_ = READYSTATE_COMPLETE;
    if (downloadWasRunning) {
        downloadBegun_ = false;
        FireSimple(DISPID_DOWNLOADCOMPLETE);
    }
}

void StandinBrowser::CancelLoad() {
    // The member is emptied before Cancel runs, so a call that comes back in finds no download to
    // cancel again.
    if (ComPtr<PageDownload> download = std::exchange(download_, nullptr)) download->Cancel();
    for (const ComPtr<PageDownload>& download : subresources_)
        download->Cancel();
    subresources_.clear();
    subresourcesLeft_ = 0;
    // Cancel cannot take back tasks already in the queue; the new serial makes them return without
    // effect.
    ++navigationSerial_;
    busy_ = false;
}

bool StandinBrowser::FireBeforeNavigate2(const std::wstring& address) {
    OwnedVariant url(AddressForBeforeNavigate(address));
    OwnedVariant flags(LONG{0});
    OwnedVariant frame(std::wstring{});
    OwnedVariant postData;
    OwnedVariant headers(std::wstring{});
    VARIANT_BOOL cancel = VARIANT_FALSE;
    events_.Fire(DISPID_BEFORENAVIGATE2,
                 {DispatchArgument(BrowserDispatch()), ByRefVariant(&url.value), ByRefVariant(&flags.value),
                  ByRefVariant(&frame.value), ByRefVariant(&postData.value), ByRefVariant(&headers.value),
                  ByRefBool(&cancel)});
    // Only cancel is read back; a sink's changes to the other arguments do not alter the
    // navigation. Any nonzero value cancels, so a sink that writes 1 instead of VARIANT_TRUE is
    // honoured too.
    return cancel == VARIANT_FALSE;
}

void StandinBrowser::FireNavigateError(const std::wstring& address, HRESULT status) {
    OwnedVariant url(address);
    OwnedVariant frame(std::wstring{});
    OwnedVariant statusCode(static_cast<LONG>(status));
    VARIANT_BOOL cancel = VARIANT_FALSE;
    events_.Fire(DISPID_NAVIGATEERROR,
                 {DispatchArgument(BrowserDispatch()), ByRefVariant(&url.value), ByRefVariant(&frame.value),
                  ByRefVariant(&statusCode.value), ByRefBool(&cancel)});
}

void StandinBrowser::FireWithAddress(DISPID event, const std::wstring& address) {
    OwnedVariant url(address);
    events_.Fire(event, {DispatchArgument(BrowserDispatch()), ByRefVariant(&url.value)});
}

void StandinBrowser::FireTitleChange() {
    OwnedVariant title(TitleShown());
    // The argument shares the BSTR with title, which frees it only after Fire has returned.
    events_.Fire(DISPID_TITLECHANGE, {title.value});
}

void StandinBrowser::FireCommandStates() {
    // Relies on FinishLoad having committed the history entry first. Both states are sent each
    // time, changed or not.
    events_.Fire(DISPID_COMMANDSTATECHANGE, {LongArgument(CSC_NAVIGATEBACK), BoolArgument(history_.CanGoBack())});
    events_.Fire(DISPID_COMMANDSTATECHANGE, {LongArgument(CSC_NAVIGATEFORWARD), BoolArgument(history_.CanGoForward())});
}

void StandinBrowser::FireSimple(DISPID event) {
    events_.Fire(event, {});
}

bool StandinBrowser::FireNewWindow2(ComPtr<IDispatch>* browser) {
    // Starts as null, so a sink that leaves it alone hands back no browser. A pointer it does
    // write carries a reference, which the caller's ComPtr takes over even when the sink also
    // cancels.
    IDispatch* handedBack = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANTARG target;
    VariantInit(&target);
    target.vt = VT_BYREF | VT_DISPATCH;
    target.ppdispVal = &handedBack;
    events_.Fire(DISPID_NEWWINDOW2, {target, ByRefBool(&cancel)});
    *browser = ComPtr<IDispatch>::Attach(handedBack);
    return cancel == VARIANT_FALSE && handedBack;
}

bool StandinBrowser::OpenNewWindow(const std::wstring& link) {
    ComPtr<IUnknown> keepAlive(Identity());
    // Resolved before NewWindow2 fires, so the address refers to the page that asked, whatever the
    // sink does to this control.
    std::wstring address = CanonicalAddress(ResolveAddress(locationUrl_, link));
    if (address.empty()) return false;
    ComPtr<IDispatch> handedBack;
    if (!FireNewWindow2(&handedBack)) return false;
    ComPtr<IWebBrowser2> browser = handedBack.As<IWebBrowser2>();
    if (!browser) return false;
    Bstr url(address);
    return SUCCEEDED(browser->Navigate(url.Get(), nullptr, nullptr, nullptr, nullptr));
}

void StandinBrowser::NavigateFromPage(const std::wstring& link) {
    if (closed_) return;
    // A script address is not relative to the page and goes on as written; BeginNavigation ends it
    // after BeforeNavigate2.
    std::wstring address = HasScheme(link, L"javascript") ? link : CanonicalAddress(ResolveAddress(locationUrl_, link));
    if (!address.empty()) BeginNavigation(address, HistoryMove::NewEntry, -1);
}

bool StandinBrowser::ScriptsAllowed(const std::wstring& address) {
    ComPtr<IInternetSecurityManager> hostManager;
    if (ComPtr<IServiceProvider> services = site_.As<IServiceProvider>())
        services->QueryService(SID_SInternetSecurityManager, IID_IInternetSecurityManager, hostManager.PutVoid());
    ComPtr<IInternetSecurityManager> systemManager;
    auto ask = [&](auto question) {
        // Without a manager from the site, the answer starts as INET_E_DEFAULT_ACTION, so the
        // question falls through to the system's manager. That one is created on first need and
        // kept for the second question.
        HRESULT hr = hostManager ? question(hostManager.Get()) : INET_E_DEFAULT_ACTION;
        if (hr != INET_E_DEFAULT_ACTION) return hr;
        if (!systemManager && FAILED(CoInternetCreateSecurityManager(nullptr, systemManager.Put(), 0))) return hr;
        return question(systemManager.Get());
    };
    DWORD zone = URLZONE_INVALID;
    ask([&](IInternetSecurityManager* manager) { return manager->MapUrlToZone(address.c_str(), &zone, 0); });
    // Starts as allow, so a manager that returns S_OK without writing a policy permits scripts.
    // PUAF_NOUI keeps the question from opening a prompt.
    DWORD policy = URLPOLICY_ALLOW;
    HRESULT hr = ask([&](IInternetSecurityManager* manager) {
        return manager->ProcessUrlAction(address.c_str(), URLACTION_SCRIPT_RUN, reinterpret_cast<BYTE*>(&policy),
                                         sizeof policy, nullptr, 0, PUAF_NOUI, 0);
    });
    if (hr == S_FALSE || hr == E_ACCESSDENIED) return false;
    // The permission bits are compared, not the whole value. S_OK with a query policy therefore
    // counts as allowed, and so do failures other than E_ACCESSDENIED.
    return !(hr == S_OK && GetUrlPolicyPermissions(policy) == URLPOLICY_DISALLOW);
}

void StandinBrowser::AskHostInfo() {
    ComPtr<IDocHostUIHandler> handler = site_.As<IDocHostUIHandler>();
    if (!handler) return;
    DOCHOSTUIINFO info = {};
    info.cbSize = sizeof info;
    if (FAILED(handler->GetHostInfo(&info))) return;
    hostInfoReceived_ = true;
    hostFlags_ = info.dwFlags;
    // Copied before the frees below: the host allocates both strings with the COM task allocator
    // and the caller must release them. CoTaskMemFree accepts null.
    hostStyleSheet_ = info.pchHostCss ? info.pchHostCss : L"";
    CoTaskMemFree(info.pchHostCss);
    CoTaskMemFree(info.pchHostNS);
}

// Used for both the history entry and TitleChange, so a page without a title appears under its
// address in both.
std::wstring StandinBrowser::TitleShown() const {
    std::wstring title = document_ ? document_->Title() : std::wstring{};
    return title.empty() ? locationUrl_ : title;
}

} // namespace standin
