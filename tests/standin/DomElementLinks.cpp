// A and LINK elements: their address, resolved against the page as the classic engine reports
// it, and its parts.
#include "DomElement.h"

#include "DomBstr.h"
#include "DomHtmlDocument.h"
#include "DomUrl.h"

namespace standin {

// An element without href yields an empty address, whereas href="" is still passed to Resolve.
// Resolution uses the document's base address, which a base element can change.
std::wstring DomElement::ResolvedHref() const {
    const HtmlString* href = node_->Attribute(L"href");
    return href ? document_.Resolve(*href) : std::wstring();
}

HRESULT DomElement::put_href(BSTR v) {
    return SetAttributeText(L"href", v);
}
// Setting stores the text as given but reading returns it resolved, so the two can differ for a
// relative address.
HRESULT DomElement::get_href(BSTR* p) {
    return ReturnBstr(ResolvedHref(), p);
}
HRESULT DomElement::put_target(BSTR v) {
    return SetAttributeText(L"target", v);
}
HRESULT DomElement::get_target(BSTR* p) {
    return ReturnAttribute(L"target", p);
}
HRESULT DomElement::put_rel(BSTR v) {
    return SetAttributeText(L"rel", v);
}
HRESULT DomElement::get_rel(BSTR* p) {
    return ReturnAttribute(L"rel", p);
}
HRESULT DomElement::put_media(BSTR v) {
    return SetAttributeText(L"media", v);
}
HRESULT DomElement::get_media(BSTR* p) {
    return ReturnAttribute(L"media", p);
}

// The address is resolved and split again on each call here and in the other part getters; nothing
// is cached, so a new href shows at once.
HRESULT DomElement::get_protocol(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).protocol, p);
}
HRESULT DomElement::get_host(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).host, p);
}
HRESULT DomElement::get_hostname(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).hostname, p);
}
HRESULT DomElement::get_pathname(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).pathname, p);
}
HRESULT DomElement::get_search(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).search, p);
}
HRESULT DomElement::get_hash(BSTR* p) {
    return ReturnBstr(DomSplitUrl(ResolvedHref()).hash, p);
}

} // namespace standin
