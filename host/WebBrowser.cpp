// Creation, destruction and the operations of the browser container. The COM interfaces it answers
// are in the WebBrowser*.cpp files of each interface group.
#include "host/WebBrowser.h"

#include <mshtmdid.h>
#include <ocidl.h>
#include <olectl.h>
#include "host/EventDispatch.h"
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"

TWebBrowser::TWebBrowser() : EventSink(std::make_unique<TEventDispatch>(this)) {
    // A machine without a usable engine leaves the container inert rather than half-made: every
    // operation below checks OleObject.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                OleObject.PutVoid()))) {
        OleObject.Reset();
        return;
    }
    OleObject->SetClientSite(static_cast<IOleClientSite*>(this));
    // Without the connection point the container works, only without events.
    if (ComPtr<IConnectionPoint> point = FindEventConnectionPoint()) {
        DWORD cookie = 0;
        if (SUCCEEDED(point->Advise(static_cast<IDispatch*>(EventSink.get()), &cookie))) AdviseCookie = cookie;
    }
}

TWebBrowser::~TWebBrowser() {
    CloseControl();
    if (AdviseCookie != 0) {
        if (ComPtr<IConnectionPoint> point = FindEventConnectionPoint()) {
            if (SUCCEEDED(point->Unadvise(AdviseCookie))) AdviseCookie = 0;
        }
    }
    // A control that keeps its window after Close must not route messages to a freed container.
    RemoveControlWindowSubclass();
    InPlaceObject.Reset();
    Browser.Reset();
    if (OleObject) {
        OleObject->SetClientSite(nullptr);
        OleObject.Reset();
    }
}

void TWebBrowser::CloseControl() {
    if (ControlClosed || !OleObject) return;
    ControlClosed = true;
    OleObject->Close(OLECLOSE_NOSAVE);
}

ComPtr<IConnectionPoint> TWebBrowser::FindEventConnectionPoint() const {
    ComPtr<IConnectionPoint> point;
    ComPtr<IConnectionPointContainer> points;
    if (OleObject && SUCCEEDED(OleObject.As(&points)))
        points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put());
    return point;
}

void TWebBrowser::HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) {}

VARIANT* TWebBrowser::EventArgument(DISPPARAMS& parameters, const LONG* argumentMap, UINT k) {
    if (!argumentMap || !parameters.rgvarg || k >= parameters.cArgs) return nullptr;
    LONG position = argumentMap[k];
    if (position < 0 || static_cast<UINT>(position) >= parameters.cArgs) return nullptr;
    return &parameters.rgvarg[position];
}

ComPtr<IWebBrowser2> TWebBrowser::GetBrowser() {
    if (!Browser) {
        if (!OleObject) throw TOleError(E_NOINTERFACE);
        OleCheck(OleObject.As(&Browser));
    }
    return Browser;
}

void TWebBrowser::SetDownloadControl(DWORD flags) {
    if (flags == DownloadControl) return;
    DownloadControl = flags;
    if (!OleObject) return;
    ComPtr<IDispatch> application;
    OleCheck(GetBrowser()->get_Application(application.Put()));
    // The control reads the ambient property again when told it changed.
    if (ComPtr<IOleControl> control = application.As<IOleControl>()) {
        control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
    }
}

void TWebBrowser::SetParentWindow(HWND window) {
    if (window == ParentWindow) return;
    ParentWindow = window;
    Bounds = {};
    if (!OleObject) return;
    OleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, window, &Bounds);
}

void TWebBrowser::SetBounds(const RECT& bounds) {
    Bounds = bounds;
    if (!ControlWindow) return;
    // No SWP_NOZORDER: the page goes on top of its siblings in the host window.
    const UINT flags = SWP_NOACTIVATE | SWP_NOCOPYBITS | (Visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    SetWindowPos(ControlWindow, HWND_TOP, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                 Bounds.bottom - Bounds.top, flags);
}

void TWebBrowser::SetVisible(bool visible) {
    Visible = visible;
    SetBounds(Bounds);
}

void TWebBrowser::Navigate(const std::wstring& url) {
    if (!OleObject) return;
    TBstr address(url);
    OleCheck(GetBrowser()->Navigate(address.Get(), EmptyParam(), EmptyParam(), EmptyParam(), EmptyParam()));
}

void TWebBrowser::ExecDocumentCommand(DWORD command, DWORD option) {
    if (!OleObject) return;
    ComPtr<IDispatch> document;
    OleCheck(GetBrowser()->get_Document(document.Put()));
    if (!document) return;
    if (ComPtr<IOleCommandTarget> target = document.As<IOleCommandTarget>()) {
        target->Exec(&CommandGroupWebBrowser, command, option, EmptyParam(), EmptyParam());
    }
}

const TInterfaceTable<TWebBrowser>& TWebBrowser::ClassInterfaces() {
    static const TInterfaceEntry<TWebBrowser> entries[] = {
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IDocHostUIHandler>(),
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IOleCommandTarget>(),
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IOleInPlaceSite>(),
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IOleClientSite>(),
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IDocHostUIHandler>(IID_IUnknown),
        MakeInterfaceEntry<TWebBrowser, TWebBrowser, IDispatch>(),
    };
    static const TInterfaceTable<TWebBrowser> table(nullptr, entries);
    return table;
}

HRESULT TWebBrowser::QueryInterface(REFIID iid, void** out) {
    return Interfaces().Lookup(this, iid, out);
}

// The count is bookkeeping only: the owner destroys the container, whatever the control still holds.
ULONG TWebBrowser::AddRef() {
    return static_cast<ULONG>(++ContainerRefs);
}

ULONG TWebBrowser::Release() {
    return static_cast<ULONG>(--ContainerRefs);
}
