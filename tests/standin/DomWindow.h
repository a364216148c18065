// The page's window (document.parentWindow): part of the document object, sharing its reference
// count. execScript only records what it is given: the stand-in engine runs no script.
#pragma once

#include <string>

#include "DomDispatch.h"
#include "DomUnimplemented.h"

namespace standin {

// A forward declaration is enough, as this header only holds a reference to the document.
class DomHtmlDocument;

// Overrides just the members that have behaviour here; the base class supplies the rest of the
// interface.
class DomWindow final : public UnimplementedHTMLWindow2 {
public:
    // The document must outlive the window, since even AddRef and Release go through it.
    explicit DomWindow(DomHtmlDocument& document);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    HRESULT STDMETHODCALLTYPE item(VARIANT* pvarIndex, VARIANT* pvarResult) override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override;
    HRESULT STDMETHODCALLTYPE get_frames(IHTMLFramesCollection2** p) override;
    HRESULT STDMETHODCALLTYPE put_status(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_status(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_location(IHTMLLocation** p) override;
    HRESULT STDMETHODCALLTYPE get_document(IHTMLDocument2** p) override;
    HRESULT STDMETHODCALLTYPE get_self(IHTMLWindow2** p) override;
    HRESULT STDMETHODCALLTYPE get_window(IHTMLWindow2** p) override;
    HRESULT STDMETHODCALLTYPE get_top(IHTMLWindow2** p) override;
    HRESULT STDMETHODCALLTYPE get_parent(IHTMLWindow2** p) override;
    HRESULT STDMETHODCALLTYPE get_closed(VARIANT_BOOL* p) override;
    HRESULT STDMETHODCALLTYPE navigate(BSTR url) override;
    HRESULT STDMETHODCALLTYPE execScript(BSTR code, BSTR language, VARIANT* pvarRet) override;
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override;

private:
    // Shared by the four getters that return this window; adds a reference on success and gives
    // E_POINTER for a null result.
    HRESULT Self(IHTMLWindow2** result);

    // Not counted: a reference taken here would land on the document's own count and keep it from
    // ever reaching zero.
    DomHtmlDocument& document_;
    DomDispatch dispatch_;
    // Name and status are empty until a put, and then read back what was stored.
    std::wstring name_;
    std::wstring status_;
};

} // namespace standin
