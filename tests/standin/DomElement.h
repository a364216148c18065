// One element of the stand-in page as a COM object: IHTMLElement and IHTMLElement2 for every
// element, plus the interface of its kind (A, LINK, FORM, INPUT, SELECT, TEXTAREA, OPTION).
// The object keeps its document alive; the document keeps one object per element while any
// caller holds it, so the same element always comes back as the same object.
//
// Form state lives in the markup: an input's current value is its "value" attribute and its
// checked state the "checked" attribute, so what a caller sets shows in innerHTML too.
#pragma once

#include "DomDispatch.h"
#include "DomUnimplemented.h"
#include "HtmlTree.h"

namespace standin {

class DomHtmlDocument;

// {5B7F8E2A-3C41-4D9B-9E5A-7A1C2D3E4F50}: answered by the document model's own element objects
// only, so that an IHTMLElement handed back to the document can be mapped to its node.
extern const IID IID_StandinDomElement;

class DomElement final : public UnimplementedHTMLElement,
                         public UnimplementedHTMLElement2,
                         public UnimplementedHTMLAnchorElement,
                         public UnimplementedHTMLLinkElement,
                         public UnimplementedHTMLFormElement,
                         public UnimplementedHTMLInputElement,
                         public UnimplementedHTMLSelectElement,
                         public UnimplementedHTMLTextAreaElement,
                         public UnimplementedHTMLOptionElement {
public:
    DomElement(DomHtmlDocument& document, HtmlNode* node);
    ~DomElement();
    DomElement(const DomElement&) = delete;
    DomElement& operator=(const DomElement&) = delete;

    HtmlNode* Node() const { return node_; }
    // The node behind an element object of this document model; null for any other object.
    static HtmlNode* NodeOf(IUnknown* object);

    // IUnknown, IDispatch
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    // IHTMLElement
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) override;
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) override;
    HRESULT STDMETHODCALLTYPE removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) override;
    HRESULT STDMETHODCALLTYPE put_className(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_className(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_id(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_id(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_parentElement(IHTMLElement** p) override;
    HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** p) override;
    HRESULT STDMETHODCALLTYPE get_document(IDispatch** p) override;
    HRESULT STDMETHODCALLTYPE put_title(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_title(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_lang(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_lang(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE contains(IHTMLElement* pChild, VARIANT_BOOL* pfResult) override;
    HRESULT STDMETHODCALLTYPE get_sourceIndex(LONG* p) override;
    HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_innerText(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_innerText(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_outerHTML(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_outerText(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE click() override;
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override;
    HRESULT STDMETHODCALLTYPE get_children(IDispatch** p) override;
    HRESULT STDMETHODCALLTYPE get_all(IDispatch** p) override;

    // IHTMLElement2 (and the anchor's focus and blur)
    HRESULT STDMETHODCALLTYPE focus() override;
    HRESULT STDMETHODCALLTYPE blur() override;
    HRESULT STDMETHODCALLTYPE get_canHaveChildren(VARIANT_BOOL* p) override;
    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) override;

    // IHTMLAnchorElement and IHTMLLinkElement
    HRESULT STDMETHODCALLTYPE put_href(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_href(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_target(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_target(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_rel(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_rel(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_host(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_hostname(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_pathname(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_search(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_hash(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_media(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_media(BSTR* p) override;

    // The name, type, value, disabled and form of the form controls, and the form's own
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_type(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_type(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_value(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_value(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_disabled(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_disabled(VARIANT_BOOL* p) override;
    HRESULT STDMETHODCALLTYPE put_readOnly(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_readOnly(VARIANT_BOOL* p) override;
    HRESULT STDMETHODCALLTYPE get_form(IHTMLFormElement** p) override;

    // IHTMLFormElement (and the select's length and item)
    HRESULT STDMETHODCALLTYPE put_action(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_action(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_method(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_method(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_elements(IDispatch** p) override;
    HRESULT STDMETHODCALLTYPE submit() override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override;
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** pdisp) override;
    HRESULT STDMETHODCALLTYPE tags(VARIANT tagName, IDispatch** pdisp) override;

    // IHTMLInputElement
    HRESULT STDMETHODCALLTYPE put_checked(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_checked(VARIANT_BOOL* p) override;

    // IHTMLSelectElement
    HRESULT STDMETHODCALLTYPE get_options(IDispatch** p) override;
    HRESULT STDMETHODCALLTYPE put_selectedIndex(LONG v) override;
    HRESULT STDMETHODCALLTYPE get_selectedIndex(LONG* p) override;
    HRESULT STDMETHODCALLTYPE get_multiple(VARIANT_BOOL* p) override;

    // IHTMLOptionElement
    HRESULT STDMETHODCALLTYPE put_selected(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_selected(VARIANT_BOOL* p) override;
    HRESULT STDMETHODCALLTYPE get_index(LONG* p) override;
    HRESULT STDMETHODCALLTYPE put_text(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_text(BSTR* p) override;

private:
    bool Is(const wchar_t* tag) const { return node_->IsElement(tag); }
    std::wstring AttributeText(const wchar_t* name) const;
    HRESULT ReturnAttribute(const wchar_t* name, BSTR* out) const;
    HRESULT SetAttributeText(const wchar_t* name, BSTR value);
    HRESULT SetFlag(const wchar_t* name, bool on);
    std::wstring ResolvedHref() const;
    std::wstring InputType() const;
    std::wstring ControlValue() const;
    HtmlNode* OwnerForm() const;
    HtmlNode* OwnerSelect() const;
    std::vector<HtmlNode*> FormControls() const;
    std::vector<HtmlNode*> SelectOptions() const;
    HtmlNode* SelectedOption() const;
    std::wstring SubmissionQuery() const;
    void SelectOption(HtmlNode* option);
    void ReplaceChildren(const std::vector<HtmlNode*>& nodes);
    HRESULT Collection(std::vector<HtmlNode*> nodes, IDispatch** result);

    static DomDispatch DispatchFor(DomElement* element, const HtmlNode* node);

    LONG references_ = 1;
    DomHtmlDocument& document_;
    HtmlNode* node_;
    DomDispatch dispatch_;
};

} // namespace standin
