#include "tests/standin/tests/StandinTestHost.h"

#include <mshtml.h>
#include <mshtmdid.h>
#include <exdispid.h>

#include "TestSupport.h"
#include "base/TextConvert.h"

namespace {

// Copies what a test may want to look at, since the arguments are valid only during the event
// call. One level of by-reference VARIANT is followed: an address passed that way gives VT_BYREF |
// VT_VARIANT as type, VT_BSTR as innerType and the string as text.
RecordedArgument Capture(const VARIANT& value) {
    RecordedArgument argument;
    argument.type = value.vt;
    const VARIANT* inner = &value;
    if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal) {
        inner = value.pvarVal;
        argument.innerType = inner->vt;
    }
    switch (inner->vt) {
    case VT_BSTR:
        argument.text = inner->bstrVal ? inner->bstrVal : L"";
        break;
    case VT_I4:
        argument.number = inner->lVal;
        break;
    case VT_BOOL:
        argument.flag = inner->boolVal != VARIANT_FALSE;
        break;
    // Read before the reaction runs, so the flag is the value the control passed in, not the
    // test's answer.
    case VT_BYREF | VT_BOOL:
        argument.flag = inner->pboolVal && *inner->pboolVal != VARIANT_FALSE;
        break;
    case VT_DISPATCH:
        argument.object = inner->pdispVal;
        break;
    // Other types, such as the by-reference browser pointer of NewWindow2, are recorded by type
    // alone.
    default:
        break;
    }
    return argument;
}

} // namespace

std::vector<DISPID> EventRecorder::Ids() const {
    std::vector<DISPID> ids;
    for (const RecordedEvent& event : events)
        ids.push_back(event.id);
    return ids;
}

int EventRecorder::Count(DISPID id) const {
    int count = 0;
    for (const RecordedEvent& event : events)
        count += event.id == id;
    return count;
}

// Searches from the newest event back. The pointer refers into the events vector, so it is good
// only until another event is recorded or the list is cleared.
const RecordedEvent* EventRecorder::Last(DISPID id) const {
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        if (event->id == id) return &*event;
    return nullptr;
}

HRESULT EventRecorder::QueryInterface(REFIID iid, void** out) {
    // A dispinterface adds no methods to IDispatch, so the same pointer serves the events
    // interface, which a connection point may ask for when the sink is advised.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT EventRecorder::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT EventRecorder::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT EventRecorder::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT EventRecorder::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
    RecordedEvent event{id, {}};
    // rgvarg runs from last to first, and this index turns it round: with two arguments, k = 0
    // reads rgvarg[1]. In the recorded BeforeNavigate2 the address is therefore arguments[1]. Null
    // parameters give an event without arguments.
    for (UINT k = 0; parameters && k < parameters->cArgs; ++k)
        event.arguments.push_back(Capture(parameters->rgvarg[parameters->cArgs - 1 - k]));
    events.push_back(event);
    // Runs after the event is stored, so events the reaction itself causes come later in the list.
    // It gets the live parameters and can write to by-reference ones such as Cancel.
    if (reaction) reaction(id, parameters);
    return S_OK;
}

bool TestSite::Called(const std::string& name) const {
    return IndexOf(name) >= 0;
}

// Gives the position of the first call with that name, or -1, so tests can compare the order of
// two calls.
int TestSite::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == name) return static_cast<int>(i);
    return -1;
}

// Each interface is a different base with its own address, so each needs its own cast. IUnknown
// always gives the IOleClientSite one, as COM requires one identity per object. The security
// manager is not offered here, only through QueryService.
HRESULT TestSite::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IDocHostUIHandler)
        *out = static_cast<IDocHostUIHandler*>(this);
    else if (iid == IID_IOleCommandTarget)
        *out = static_cast<IOleCommandTarget*>(this);
    else if (iid == IID_IDispatch)
        *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IServiceProvider)
        *out = static_cast<IServiceProvider*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT TestSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT TestSite::GetContainer(IOleContainer** container) {
    *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT TestSite::GetWindow(HWND* window) {
    calls.push_back("GetWindow");
    *window = parent;
    // Without a parent window the site reports failure along with the null handle.
    return parent ? S_OK : E_FAIL;
}

HRESULT TestSite::CanInPlaceActivate() {
    calls.push_back("CanInPlaceActivate");
    return S_OK;
}

HRESULT TestSite::OnInPlaceActivate() {
    calls.push_back("OnInPlaceActivate");
    // Runs after the call is logged, letting a test act in the middle of the activation.
    if (onInPlaceActivate) onInPlaceActivate();
    return S_OK;
}

HRESULT TestSite::OnUIActivate() {
    calls.push_back("OnUIActivate");
    return S_OK;
}

// Places the control at bounds with a clip rectangle far larger than any test window, so nothing
// is cut off. Null frame and document pointers say that this host has no frame interface to offer.
HRESULT TestSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                   LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    calls.push_back("GetWindowContext");
    *frame = nullptr;
    *document = nullptr;
    *position = bounds;
    *clip = {0, 0, 32767, 32767};
    info->fMDIApp = FALSE;
    info->hwndFrame = parent;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT TestSite::OnUIDeactivate(BOOL) {
    calls.push_back("OnUIDeactivate");
    return S_OK;
}

HRESULT TestSite::OnInPlaceDeactivate() {
    calls.push_back("OnInPlaceDeactivate");
    return S_OK;
}

HRESULT TestSite::GetHostInfo(DOCHOSTUIINFO* info) {
    calls.push_back("GetHostInfo");
    // The call is logged even when the site is set to decline, so a test can still see that it was
    // asked.
    if (!answerHostInfo) return E_NOTIMPL;
    info->dwFlags = hostFlags;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    if (!hostStyleSheet.empty()) {
        // The extra character is the terminating null: a sheet of 10 characters takes 11 * 2 = 22
        // bytes. The memory comes from the COM allocator because the receiver frees it.
        size_t bytes = (hostStyleSheet.size() + 1) * sizeof(wchar_t);
        info->pchHostCss = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        CopyMemory(info->pchHostCss, hostStyleSheet.c_str(), bytes);
    }
    return S_OK;
}

HRESULT TestSite::GetDropTarget(IDropTarget*, IDropTarget** target) {
    calls.push_back("GetDropTarget");
    *target = dropTarget;
    // The caller receives its own reference. With no target set it gets S_OK and null.
    if (dropTarget) dropTarget->AddRef();
    return S_OK;
}

HRESULT TestSite::GetExternal(IDispatch** external) {
    *external = nullptr;
    return S_FALSE;
}

HRESULT TestSite::FilterDataObject(IDataObject*, IDataObject** result) {
    *result = nullptr;
    return S_FALSE;
}

HRESULT TestSite::Exec(const GUID* group, DWORD command, DWORD, VARIANT* input, VARIANT* output) {
    calls.push_back("Exec");
    lastExecGroup = group ? *group : GUID_NULL;
    lastExecCommand = command;
    // VT_EMPTY stands for a call without input, so the field never keeps the type from an earlier
    // call.
    lastExecInputType = input ? input->vt : static_cast<VARTYPE>(VT_EMPTY);
    // The output is VARIANT_TRUE whatever scriptErrorAnswer says; the old content is cleared first
    // so that nothing it owns leaks.
    if (output) {
        VariantClear(output);
        output->vt = VT_BOOL;
        output->boolVal = VARIANT_TRUE;
    }
    return scriptErrorAnswer;
}

HRESULT TestSite::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT TestSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TestSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    // Only a read of the DLCONTROL property with a value set is answered. Everything else is
    // reported as not found and leaves ambientReads unchanged.
    if (id != DISPID_AMBIENT_DLCONTROL || !(flags & DISPATCH_PROPERTYGET) || !result || !downloadControl)
        return DISP_E_MEMBERNOTFOUND;
    ++ambientReads;
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(*downloadControl);
    return S_OK;
}

HRESULT TestSite::QueryService(REFGUID service, REFIID iid, void** out) {
    *out = nullptr;
    // The security manager is given out only when the test offers it and both the service and the
    // interface match, so by default the control is left without one.
    if (!offerSecurityManager || service != SID_SInternetSecurityManager || iid != IID_IInternetSecurityManager)
        return E_NOINTERFACE;
    *out = static_cast<IInternetSecurityManager*>(this);
    AddRef();
    return S_OK;
}

HRESULT TestSite::GetSecuritySite(IInternetSecurityMgrSite** site) {
    *site = nullptr;
    return INET_E_DEFAULT_ACTION;
}

HRESULT TestSite::MapUrlToZone(LPCWSTR url, DWORD*, DWORD) {
    calls.push_back("MapUrlToZone");
    // The address is kept in a list of its own, because calls holds only the method names.
    securityAddresses.push_back(url ? url : L"");
    return INET_E_DEFAULT_ACTION;
}

HRESULT TestSite::ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE*, DWORD, DWORD,
                                   DWORD) {
    calls.push_back("ProcessUrlAction");
    securityAddresses.push_back(url ? url : L"");
    // Only the question whether scripts may run gets an answer of the test's own; other actions,
    // or no policy set, go back to the default handling.
    if (action != URLACTION_SCRIPT_RUN || !scriptPolicy) return INET_E_DEFAULT_ACTION;
    if (policy && policySize >= sizeof(DWORD)) *reinterpret_cast<DWORD*>(policy) = *scriptPolicy;
    // S_OK means allowed, and S_FALSE stands for any other policy. The policy value itself is
    // written only when the buffer has room for a DWORD.
    return *scriptPolicy == URLPOLICY_ALLOW ? S_OK : S_FALSE;
}

HRESULT TestSite::GetZoneMappings(DWORD, IEnumString** mappings, DWORD) {
    *mappings = nullptr;
    return INET_E_DEFAULT_ACTION;
}

ParentWindow::ParentWindow() {
    static const wchar_t className[] = L"StandinTestParent";
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    // From the second window on this fails because the class already exists, which does no harm:
    // the window is created by class name.
    RegisterClassW(&windowClass);
    // A popup without caption or border has a client area of the full 640 by 480, and without
    // WS_VISIBLE it never appears on the screen.
    window_ = CreateWindowExW(0, className, L"stand-in test", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 640, 480, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
}

ParentWindow::~ParentWindow() {
    DestroyWindow(window_);
}

HostedBrowser::HostedBrowser(TestSite& site, EventRecorder& sink, bool activate) : site_(site), sink_(sink) {
    ComPtr<IOleObject> object;
    // On failure browser_ stays empty, and the destructor then does nothing.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                object.PutVoid())))
        return;
    // The site and the sink are connected before the verb, since activation already asks the site
    // and may fire events.
    object->SetClientSite(&site);
    if (ComPtr<IConnectionPointContainer> points = object.As<IConnectionPointContainer>()) {
        ComPtr<IConnectionPoint> point;
        if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put())))
            point->Advise(static_cast<IDispatch*>(&sink), &cookie_);
    }
    if (activate) object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, site.parent, &site.bounds);
    browser_ = object.As<IWebBrowser2>();
    control_ = object.As<IStandinControl>();
}

// Close comes before Unadvise, so events fired while closing still reach the sink. The site is
// taken away last, leaving the control with no pointer to an object the test is about to destroy.
// A cookie_ of zero means that no sink was connected.
HostedBrowser::~HostedBrowser() {
    if (!browser_) return;
    control_ = nullptr;
    ComPtr<IOleObject> object = browser_.As<IOleObject>();
    object->Close(OLECLOSE_NOSAVE);
    if (cookie_) {
        ComPtr<IConnectionPoint> point;
        ComPtr<IConnectionPointContainer> points = object.As<IConnectionPointContainer>();
        if (points && SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put())))
            point->Unadvise(cookie_);
    }
    object->SetClientSite(nullptr);
}

// The result of GetWindow is ignored: a control that is not active in place leaves or sets the
// handle to null, and null is what the caller gets.
HWND HostedBrowser::Window() const {
    HWND window = nullptr;
    if (ComPtr<IOleInPlaceObject> inPlace = browser_.As<IOleInPlaceObject>()) inPlace->GetWindow(&window);
    return window;
}

HWND HostedBrowser::PageWindow() const {
    HWND window = Window();
    return window ? GetWindow(window, GW_CHILD) : nullptr;
}

HRESULT HostedBrowser::NavigateAndWait(const std::wstring& address, DWORD timeout) {
    // Counted before Navigate, because events can fire inside the call; a count taken afterwards
    // could skip the one that ends the load.
    size_t before = sink_.events.size();
    BSTR url = SysAllocString(address.c_str());
    HRESULT hr = browser_->Navigate(url, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(url);
    if (FAILED(hr)) return hr;
    // S_OK means only that the load ended: a NavigateError counts too, so a test that cares must
    // look in the sink. E_ABORT means the time ran out.
    return WaitForLoadAfter(before, timeout) ? S_OK : E_ABORT;
}

// Counts only events that arrive from now on; a load that has already finished makes it run into
// the timeout.
bool HostedBrowser::WaitForLoad(DWORD timeout) {
    return WaitForLoadAfter(sink_.events.size(), timeout);
}

bool HostedBrowser::WaitForLoadAfter(size_t before, DWORD timeout) {
    bool done = WaitUntil(
        [&] {
            // Goes by index because the vector grows while messages are pumped, which could
            // invalidate iterators.
            for (size_t i = before; i < sink_.events.size(); ++i)
                if (sink_.events[i].id == DISPID_DOCUMENTCOMPLETE || sink_.events[i].id == DISPID_NAVIGATEERROR)
                    return true;
            return false;
        },
        timeout);
    // DownloadComplete comes right after; let it arrive too.
    PumpMessagesFor(50);
    return done;
}

std::wstring HostedBrowser::LocationUrl() const {
    BSTR url = nullptr;
    if (FAILED(browser_->get_LocationURL(&url)) || !url) return L"";
    std::wstring result = url;
    SysFreeString(url);
    return result;
}

// The bracketed texts tell a missing document and an unreadable title apart from a page whose
// title is simply empty.
std::wstring HostedBrowser::DocumentTitle() const {
    ComPtr<IDispatch> dispatch;
    if (browser_->get_Document(dispatch.Put()) != S_OK || !dispatch) return L"<no document>";
    ComPtr<IHTMLDocument2> document = dispatch.As<IHTMLDocument2>();
    BSTR title = nullptr;
    if (!document || FAILED(document->get_title(&title))) return L"<no title>";
    std::wstring result = title ? title : L"";
    SysFreeString(title);
    return result;
}

std::wstring WidePath(const std::string& path) {
    return AnsiToWide(path);
}

// Folder and name are joined as they are, so the folder has to end with a separator.
std::string WritePage(const std::string& folder, const std::string& name, const std::string& html) {
    std::string path = folder + name;
    WriteFileBytes(path, html);
    return path;
}
