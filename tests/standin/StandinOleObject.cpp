// The OLE control side of the stand-in browser: client site, in-place activation, the in-place
// window's placement and the ambient download-control flags.
#include "tests/standin/StandinBrowser.h"

#include <exdisp.h>
#include <mshtmdid.h>
#include <olectl.h>

namespace standin {

// Takes the control from having a site, through in-place activation, to deactivation and close.
// SetClientSite supplies the site that activation falls back on; ActivateInPlace, reached through
// DoVerb, builds the window pair and fills pageWindow_, controlWindow_ and inPlaceSite_. Several
// methods take a non-null pageWindow_ to mean active, and uiActive_ marks the further UI-active
// state. InPlaceDeactivate undoes these in reverse order; Close and a null site both go through
// it. The download-control flags are read when a site is set, at activation and when the host
// announces a change.
HRESULT StandinBrowser::SetClientSite(IOleClientSite* site) {
    // The window goes before the site does: InPlaceDeactivate still needs inPlaceSite_ for its
    // notifications, and the lines below drop it.
    if (!site && pageWindow_) InPlaceDeactivate();
    site_ = ComPtr<IOleClientSite>(site);
    inPlaceSite_ = nullptr;
    if (site_) ReadDownloadControl();
    return S_OK;
}

HRESULT StandinBrowser::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = site_.Get();
    if (*site) (*site)->AddRef();
    return S_OK;
}

HRESULT StandinBrowser::SetHostNames(LPCOLESTR, LPCOLESTR) {
    return S_OK;
}

// Close ends the page for good: no more loading, no window, no more events to the sinks.
HRESULT StandinBrowser::Close(DWORD) {
    ComPtr<IUnknown> keepAlive(Identity());
    // The page's unload handler runs first, while the page and the sinks are still there.
    if (!closed_ && document_) {
        // std::exchange empties the member before the first address is followed, so a nested Close
        // does not follow the same addresses again.
        for (const std::wstring& address : std::exchange(unloadNavigations_, {})) NavigateFromPage(address);
    }
    // Set before the load is cancelled and the window goes, so that a host calling back from
    // OnInPlaceDeactivate gets E_UNEXPECTED from Navigate and ActivateInPlace.
    closed_ = true;
    CancelLoad();
    tasks_.clear();
    if (pageWindow_) InPlaceDeactivate();
    return S_OK;
}

HRESULT StandinBrowser::SetMoniker(DWORD, IMoniker*) {
    return E_NOTIMPL;
}

HRESULT StandinBrowser::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT StandinBrowser::InitFromData(IDataObject*, BOOL, DWORD) {
    return E_NOTIMPL;
}

HRESULT StandinBrowser::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

HRESULT StandinBrowser::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) {
    switch (verb) {
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_SHOW:
        return ActivateInPlace(site, parent, position);
    case OLEIVERB_UIACTIVATE: {
        HRESULT hr = ActivateInPlace(site, parent, position);
        if (FAILED(hr)) return hr;
        // The flag is set before the site is told, so a second UIACTIVATE from inside OnUIActivate
        // does not notify again.
        if (!uiActive_ && inPlaceSite_) {
            uiActive_ = true;
            inPlaceSite_->OnUIActivate();
        }
        // Tested again because the site can deactivate the control from within OnUIActivate.
        if (pageWindow_) SetFocus(pageWindow_);
        return S_OK;
    }
    case OLEIVERB_HIDE:
        if (controlWindow_) ShowWindow(controlWindow_, SW_HIDE);
        return S_OK;
    default:
        return OLEOBJ_S_INVALIDVERB;
    }
}

// Wine's control asks the site for its window, whether it may activate, and for the window again;
// it makes its own window before it tells the site of the activation, since the site may subclass
// that window from OnInPlaceActivate; then it takes its place from the window context.
HRESULT StandinBrowser::ActivateInPlace(IOleClientSite* site, HWND, LPCRECT requested) {
    if (closed_) return E_UNEXPECTED;
    // An active control answers success without asking the site again, so a repeated verb does not
    // create a second pair of windows.
    if (pageWindow_) return S_OK;
    // A site passed with the verb takes precedence for this activation but does not replace site_.
    ComPtr<IOleClientSite> activeSite(site ? site : site_.Get());
    if (!activeSite) return E_UNEXPECTED;
    ComPtr<IOleInPlaceSite> inPlaceSite = activeSite.As<IOleInPlaceSite>();
    if (!inPlaceSite) return E_NOINTERFACE;
    HWND parent = nullptr;
    if (FAILED(inPlaceSite->GetWindow(&parent)) || !parent) return E_FAIL;
    // S_FALSE is the site's way of refusing, and SUCCEEDED would take it for consent.
    if (inPlaceSite->CanInPlaceActivate() != S_OK) return E_FAIL;
    if (FAILED(inPlaceSite->GetWindow(&parent)) || !parent) return E_FAIL;
    ReadDownloadControl();
    // Without a rectangle the windows start empty at 0, 0 and get their size from the window
    // context below.
    RECT position = requested ? *requested : RECT{};
    pageWindow_ = CreatePageWindow(parent, position);
    if (!pageWindow_) return E_OUTOFMEMORY;
    // Stored only once the window exists, so a failed activation leaves no trace, and before the
    // notification, so that an InPlaceDeactivate called from within it finds the site to answer.
    inPlaceSite_ = inPlaceSite;
    inPlaceSite->OnInPlaceActivate();
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo};
    // OnInPlaceActivate runs host code that may already have deactivated the control, hence the
    // new test of pageWindow_.
    if (pageWindow_ &&
        SUCCEEDED(inPlaceSite->GetWindowContext(frame.Put(), document.Put(), &position, &clip, &frameInfo)))
        SetObjectRects(&position, &clip);
    // The host may give the page a drop target of its own in place of the engine's.
    ComPtr<IDocHostUIHandler> handler = activeSite.As<IDocHostUIHandler>();
    ComPtr<IDropTarget> dropTarget;
    // The registration lasts until DestroyPageWindow revokes it. If the host fails or gives no
    // target, the window simply has none and activation still succeeds.
    if (pageWindow_ && handler && SUCCEEDED(handler->GetDropTarget(nullptr, dropTarget.Put())) && dropTarget)
        RegisterDragDrop(pageWindow_, dropTarget.Get());
    return S_OK;
}

// Asks the site's IDispatch for the ambient property and converts the answer to a 32-bit integer.
// With no site, no IDispatch, a failed call or a value that cannot be converted, downloadControl_
// keeps its previous value.
void StandinBrowser::ReadDownloadControl() {
    ComPtr<IDispatch> ambient = site_ ? site_.As<IDispatch>() : nullptr;
    if (!ambient) return;
    DISPPARAMS none = {};
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                 &value, nullptr, nullptr);
    if (SUCCEEDED(hr) && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_I4))) downloadControl_ = value.lVal;
    VariantClear(&value);
}

// Both members are cleared first, so calls that arrive during the destruction find the control
// inactive. The page window is a child of the control window and is destroyed along with it.
void StandinBrowser::DestroyPageWindow() {
    if (!pageWindow_) return;
    HWND window = std::exchange(pageWindow_, nullptr);
    HWND control = std::exchange(controlWindow_, nullptr);
    // This has to come before DestroyWindow, since OLE needs a live window to release its drop
    // target. With no target registered it only returns an error, which is ignored.
    RevokeDragDrop(window);
    // With the pointer gone, PageWindowProc gives the window's last messages default handling
    // instead of calling into the browser.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(control);
}

HRESULT StandinBrowser::EnumVerbs(IEnumOLEVERB** verbs) {
    if (verbs) *verbs = nullptr;
    return OLEOBJ_E_NOVERBS;
}

HRESULT StandinBrowser::Update() {
    return S_OK;
}
HRESULT StandinBrowser::IsUpToDate() {
    return S_OK;
}

HRESULT StandinBrowser::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_WebBrowser;
    return S_OK;
}

HRESULT StandinBrowser::GetUserType(DWORD, LPOLESTR* type) {
    if (type) *type = nullptr;
    return OLE_S_USEREG;
}

HRESULT StandinBrowser::SetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    extent_ = *size;
    return S_OK;
}

// Until the host sets an extent, the control reports its window's size, in HIMETRIC as OLE wants.
HRESULT StandinBrowser::GetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    *size = extent_;
    if ((extent_.cx == 0 && extent_.cy == 0) && pageWindow_) {
        RECT area;
        GetClientRect(pageWindow_, &area);
        HDC screen = GetDC(nullptr);
        // HIMETRIC has 2540 units to the inch: 960 pixels at 96 pixels per inch give 960 * 2540 /
        // 96 = 25400.
        size->cx = MulDiv(area.right, 2540, GetDeviceCaps(screen, LOGPIXELSX));
        size->cy = MulDiv(area.bottom, 2540, GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    }
    return S_OK;
}

HRESULT StandinBrowser::Advise(IAdviseSink*, DWORD* connection) {
    if (connection) *connection = 0;
    return E_NOTIMPL;
}

HRESULT StandinBrowser::Unadvise(DWORD) {
    return E_NOTIMPL;
}

HRESULT StandinBrowser::EnumAdvise(IEnumSTATDATA** advises) {
    if (advises) *advises = nullptr;
    return E_NOTIMPL;
}

// OLEMISC_SETCLIENTSITEFIRST asks the container to call SetClientSite before it initialises the
// control, so the site's download-control flags are read early.
HRESULT StandinBrowser::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
              OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}

HRESULT StandinBrowser::SetColorScheme(LOGPALETTE*) {
    return E_NOTIMPL;
}

HRESULT StandinBrowser::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = controlWindow_;
    return controlWindow_ ? S_OK : E_FAIL;
}

HRESULT StandinBrowser::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

// Deactivation runs in a fixed order: the UI state first, while inPlaceSite_ can still be told,
// then the windows, and OnInPlaceDeactivate last, when both are gone.
HRESULT StandinBrowser::InPlaceDeactivate() {
    if (!pageWindow_) return S_OK;
    ComPtr<IUnknown> keepAlive(Identity());
    UIDeactivate();
    DestroyPageWindow();
    if (ComPtr<IOleInPlaceSite> site = std::exchange(inPlaceSite_, nullptr)) site->OnInPlaceDeactivate();
    return S_OK;
}

HRESULT StandinBrowser::UIDeactivate() {
    if (!uiActive_) return S_OK;
    // Cleared before the call, so that a nested UIDeactivate returns at once and the site is told
    // only once.
    uiActive_ = false;
    if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
    return S_OK;
}

// Moves only the outer window, whose WM_SIZE handler then stretches the page window. The rectangle
// holds edges, not a size: {10, 20, 410, 320} makes a window of 400 by 300 at 10, 20. The clip
// rectangle is ignored.
HRESULT StandinBrowser::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    position_ = *position;
    if (controlWindow_)
        SetWindowPos(controlWindow_, nullptr, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

HRESULT StandinBrowser::ReactivateAndUndo() {
    return E_NOTIMPL;
}

// The page takes no accelerators of its own; keys reach its window as ordinary messages.
HRESULT StandinBrowser::TranslateAccelerator(LPMSG message) {
    return message ? S_FALSE : E_POINTER;
}

HRESULT StandinBrowser::OnFrameWindowActivate(BOOL) {
    return S_OK;
}
HRESULT StandinBrowser::OnDocWindowActivate(BOOL) {
    return S_OK;
}
HRESULT StandinBrowser::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return S_OK;
}
HRESULT StandinBrowser::EnableModeless(BOOL) {
    return S_OK;
}

HRESULT StandinBrowser::GetControlInfo(CONTROLINFO*) {
    return E_NOTIMPL;
}
HRESULT StandinBrowser::OnMnemonic(MSG*) {
    return E_NOTIMPL;
}

HRESULT StandinBrowser::OnAmbientPropertyChange(DISPID property) {
    // DISPID_UNKNOWN is how a host reports a change without naming a single property, so the flags
    // are read again then too.
    if (property == DISPID_AMBIENT_DLCONTROL || property == DISPID_UNKNOWN) ReadDownloadControl();
    return S_OK;
}

HRESULT StandinBrowser::FreezeEvents(BOOL) {
    return S_OK;
}

} // namespace standin
