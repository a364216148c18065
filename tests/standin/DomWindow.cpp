/*
 * Answers the window interface for a page, keeping only the name and status text itself. Reference
 * counting, location, navigation and recorded scripts all go to the document object it was built
 * with. The properties that lead to another window (self, window, top, parent) and the frames
 * collection all return this same object, each with a new reference that the caller must release.
 */
#include "DomWindow.h"

#include "DomBstr.h"
#include "DomHtmlDocument.h"

namespace standin {

// Both entries can hold the same pointer because IHTMLWindow2 derives from IHTMLFramesCollection2.
DomWindow::DomWindow(DomHtmlDocument& document)
    : document_(document), dispatch_({{&IID_IHTMLWindow2, this}, {&IID_IHTMLFramesCollection2, this}}) {}

HRESULT DomWindow::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // These four interfaces form one inheritance chain, so a single IHTMLWindow2 pointer serves
    // them all. Any other request leaves the output null.
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IHTMLFramesCollection2 && iid != IID_IHTMLWindow2)
        return E_NOINTERFACE;
    *object = static_cast<IHTMLWindow2*>(this);
    AddRef();
    return S_OK;
}

ULONG DomWindow::AddRef() {
    return document_.AddRef();
}
ULONG DomWindow::Release() {
    return document_.Release();
}

HRESULT DomWindow::Self(IHTMLWindow2** result) {
    if (!result) return E_POINTER;
    *result = this;
    AddRef();
    return S_OK;
}

// The page has no frames of its own.
HRESULT DomWindow::item(VARIANT* pvarIndex, VARIANT* pvarResult) {
    // Set to empty even though the call fails, so the caller can clear the result without reading
    // uninitialised memory.
    if (pvarResult) VariantInit(pvarResult);
    return E_INVALIDARG;
}

HRESULT DomWindow::get_length(LONG* p) {
    if (!p) return E_POINTER;
    *p = 0;
    return S_OK;
}

HRESULT DomWindow::get_frames(IHTMLFramesCollection2** p) {
    if (!p) return E_POINTER;
    *p = this;
    AddRef();
    return S_OK;
}

HRESULT DomWindow::put_status(BSTR v) {
    status_ = FromBstr(v);
    return S_OK;
}

HRESULT DomWindow::get_status(BSTR* p) {
    return ReturnBstr(status_, p);
}

HRESULT DomWindow::put_name(BSTR v) {
    name_ = FromBstr(v);
    return S_OK;
}

HRESULT DomWindow::get_name(BSTR* p) {
    return ReturnBstr(name_, p);
}
HRESULT DomWindow::get_location(IHTMLLocation** p) {
    return document_.LocationObject(p);
}

// Detach hands the temporary's reference to the caller, which is why no AddRef follows here,
// unlike in Self.
HRESULT DomWindow::get_document(IHTMLDocument2** p) {
    if (!p) return E_POINTER;
    *p = document_.Document().Detach();
    return S_OK;
}

HRESULT DomWindow::get_self(IHTMLWindow2** p) {
    return Self(p);
}
HRESULT DomWindow::get_window(IHTMLWindow2** p) {
    return Self(p);
}
HRESULT DomWindow::get_top(IHTMLWindow2** p) {
    return Self(p);
}
HRESULT DomWindow::get_parent(IHTMLWindow2** p) {
    return Self(p);
}
HRESULT DomWindow::get_closed(VARIANT_BOOL* p) {
    return ReturnBool(false, p);
}

HRESULT DomWindow::navigate(BSTR url) {
    // The target is resolved by the document before it is requested, so a relative link is
    // accepted. The caller gets S_OK whatever becomes of the request.
    document_.RequestNavigation(document_.Resolve(FromBstr(url)));
    return S_OK;
}

// Recorded, not run: the engine has no script interpreter. The result is empty, as for a
// script statement that yields nothing.
HRESULT DomWindow::execScript(BSTR code, BSTR language, VARIANT* pvarRet) {
    document_.RecordScript(FromBstr(code), FromBstr(language));
    if (pvarRet) VariantInit(pvarRet);
    return S_OK;
}

HRESULT DomWindow::toString(BSTR* String) {
    return ReturnBstr(L"[object Window]", String);
}

} // namespace standin
