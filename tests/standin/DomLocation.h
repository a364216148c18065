// The page's location object: the parts of the page address, and navigation when a caller sets
// href or calls assign, replace or reload. Part of the document object, sharing its reference count.
#pragma once

#include "DomDispatch.h"
#include "DomUnimplemented.h"

namespace standin {

class DomHtmlDocument;

class DomLocation final : public UnimplementedHTMLLocation {
public:
    explicit DomLocation(DomHtmlDocument& document);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    HRESULT STDMETHODCALLTYPE put_href(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_href(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_host(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_hostname(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_port(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_pathname(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_search(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_hash(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE reload(VARIANT_BOOL flag) override;
    HRESULT STDMETHODCALLTYPE replace(BSTR bstr) override;
    HRESULT STDMETHODCALLTYPE assign(BSTR bstr) override;
    HRESULT STDMETHODCALLTYPE toString(BSTR* string) override;

private:
    DomHtmlDocument& document_;
    DomDispatch dispatch_;
};

} // namespace standin
