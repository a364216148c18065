// IHTMLElementCollection over a list of elements taken when the collection was asked for
// (document.all, tags(), children, a form's controls). Items are found by position or by id
// and name, as the classic engine's collections do.
#pragma once

#include <vector>

#include "DomDispatch.h"
#include "DomUnimplemented.h"
#include "HtmlTree.h"

namespace standin {

class DomHtmlDocument;

class DomCollection final : public UnimplementedHTMLElementCollection {
public:
    static HRESULT Create(DomHtmlDocument& document, std::vector<HtmlNode*> nodes, IHTMLElementCollection** result);

    // item (name, index) over any list of elements: a number picks by position; a text picks the
    // elements whose id or name equals it, the one element when there is one, a collection of
    // them when there are several, or the index-th of them when an index is given. Nothing
    // found is S_OK with a null result.
    static HRESULT ItemOf(DomHtmlDocument& document, const std::vector<HtmlNode*>& nodes, const VARIANT& name,
                          const VARIANT& index, IDispatch** result);
    // The elements of the list whose tag name equals the text, in any case.
    static std::vector<HtmlNode*> WithTag(const std::vector<HtmlNode*>& nodes, const std::wstring& tag);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override;
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** pdisp) override;
    HRESULT STDMETHODCALLTYPE tags(VARIANT tagName, IDispatch** pdisp) override;

private:
    DomCollection(DomHtmlDocument& document, std::vector<HtmlNode*> nodes);
    ~DomCollection();

    LONG references_ = 1;
    DomHtmlDocument& document_;
    std::vector<HtmlNode*> nodes_;
    DomDispatch dispatch_;
};

} // namespace standin
