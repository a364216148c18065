// An element's inline style (element.style): IHTMLStyle for the common properties and cssText,
// IHTMLStyle3 for zoom. The declarations live in the element's "style" attribute, so a zoom set
// here is what the page reports and what the engine's window applies.
#pragma once

#include <string>

#include "DomDispatch.h"
#include "DomUnimplemented.h"
#include "HtmlTree.h"

namespace standin {

class DomHtmlDocument;

class DomStyle final : public UnimplementedHTMLStyle, public UnimplementedHTMLStyle3 {
public:
    static HRESULT Create(DomHtmlDocument& document, HtmlNode* element, IHTMLStyle** result);

    // The value of one declaration in a style attribute ("zoom" in "color: red; zoom: 125%"),
    // empty when it is not there.
    static std::wstring Declaration(std::wstring_view style, const std::wstring& property);
    // The style attribute with the declaration replaced, added, or removed when value is empty.
    static std::wstring WithDeclaration(std::wstring_view style, const std::wstring& property,
                                        const std::wstring& value);
    // A zoom value as percent: "125%", "1.25" and 1.25 are 125; "normal" and "" are 100; -1 when
    // the text is not a zoom value.
    static int ZoomPercent(const std::wstring& zoom);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    // IHTMLStyle
    HRESULT STDMETHODCALLTYPE put_fontFamily(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_fontFamily(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_fontSize(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_fontSize(VARIANT* p) override;
    HRESULT STDMETHODCALLTYPE put_color(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_color(VARIANT* p) override;
    HRESULT STDMETHODCALLTYPE put_backgroundColor(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_backgroundColor(VARIANT* p) override;
    HRESULT STDMETHODCALLTYPE put_width(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_width(VARIANT* p) override;
    HRESULT STDMETHODCALLTYPE put_height(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_height(VARIANT* p) override;
    HRESULT STDMETHODCALLTYPE put_display(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_display(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_visibility(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_visibility(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_cssText(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_cssText(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) override;
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) override;
    HRESULT STDMETHODCALLTYPE removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) override;
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override;

    // IHTMLStyle3
    HRESULT STDMETHODCALLTYPE put_zoom(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_zoom(VARIANT* p) override;

private:
    DomStyle(DomHtmlDocument& document, HtmlNode* element);
    ~DomStyle();

    std::wstring Get(const std::wstring& property) const;
    void Set(const std::wstring& property, const std::wstring& value);
    HRESULT PutText(const wchar_t* property, BSTR value);
    HRESULT GetText(const wchar_t* property, BSTR* out) const;
    HRESULT PutVariant(const wchar_t* property, const VARIANT& value);
    HRESULT GetVariant(const wchar_t* property, VARIANT* out) const;

    LONG references_ = 1;
    DomHtmlDocument& document_;
    HtmlNode* element_;
    DomDispatch dispatch_;
};

} // namespace standin
