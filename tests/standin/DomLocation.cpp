/*
 * Answers questions about the page address by splitting the document's current URL afresh on each
 * call, and turns writes into navigation requests on the document. No address is stored here, so a
 * read follows whatever PageUrl returns at that moment. Setting href, replace and assign share one
 * path: the text is resolved by the document, then passed to RequestNavigation.
 */
#include "DomLocation.h"

#include "DomBstr.h"
#include "DomHtmlDocument.h"
#include "DomUrl.h"

namespace standin {

DomLocation::DomLocation(DomHtmlDocument& document) : document_(document), dispatch_({{&IID_IHTMLLocation, this}}) {}

HRESULT DomLocation::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IHTMLLocation) return E_NOINTERFACE;
    *object = static_cast<IHTMLLocation*>(this);
    AddRef();
    return S_OK;
}

// The count is the document's because this object is a member of it: a caller holding only the
// location must still keep the whole document alive, and the last Release can end both.
ULONG DomLocation::AddRef() {
    return document_.AddRef();
}
ULONG DomLocation::Release() {
    return document_.Release();
}

HRESULT DomLocation::put_href(BSTR v) {
    return assign(v);
}
HRESULT DomLocation::get_href(BSTR* p) {
    return ReturnBstr(document_.PageUrl(), p);
}
HRESULT DomLocation::get_protocol(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).protocol, p);
}
HRESULT DomLocation::get_host(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).host, p);
}
HRESULT DomLocation::get_hostname(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).hostname, p);
}
HRESULT DomLocation::get_port(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).port, p);
}
HRESULT DomLocation::get_pathname(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).pathname, p);
}
HRESULT DomLocation::get_search(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).search, p);
}
HRESULT DomLocation::get_hash(BSTR* p) {
    return ReturnBstr(DomSplitUrl(document_.PageUrl()).hash, p);
}

// The flag is not consulted. The address is already the page's own, so it skips Resolve.
HRESULT DomLocation::reload(VARIANT_BOOL flag) {
    document_.RequestNavigation(document_.PageUrl());
    return S_OK;
}

HRESULT DomLocation::replace(BSTR bstr) {
    return assign(bstr);
}

HRESULT DomLocation::assign(BSTR bstr) {
    document_.RequestNavigation(document_.Resolve(FromBstr(bstr)));
    return S_OK;
}

HRESULT DomLocation::toString(BSTR* string) {
    return get_href(string);
}

} // namespace standin
