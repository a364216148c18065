/*
 * Presents an element's "style" attribute as a COM style object. Nothing is cached: a read parses
 * the attribute text and picks one declaration, and a write through Set rebuilds the text, stores
 * or removes the attribute and tells the document that its content changed. The typed property
 * methods funnel through PutText, GetText, PutVariant and GetVariant, while cssText reads and
 * writes the attribute as a whole. The object holds a reference on the document because its
 * element pointer is a plain one into that document's tree.
 */
#include "DomStyle.h"

#include <cmath>
#include <cwchar>

#include "DomBstr.h"
#include "DomHtmlDocument.h"

namespace standin {
namespace {

// Blank-only text has to return early, since there is no start position to cut from. Whitespace
// inside the text is kept.
std::wstring Trim(const std::wstring& text) {
    size_t start = text.find_first_not_of(L" \t\r\n");
    if (start == std::wstring::npos) return std::wstring();
    size_t end = text.find_last_not_of(L" \t\r\n");
    return text.substr(start, end - start + 1);
}

// "backgroundColor" is the script name of "background-color".
std::wstring CssName(const std::wstring& scriptName) {
    std::wstring css;
    for (wchar_t c : scriptName) {
        // Only ASCII capitals are translated: "fontSize" gives "font-size". A name already in CSS
        // form, such as "font-size", passes through unchanged.
        if (c >= L'A' && c <= L'Z') {
            css += L'-';
            css += static_cast<wchar_t>(c + (L'a' - L'A'));
        } else {
            css += c;
        }
    }
    return css;
}

// Splits at semicolons, then at the first colon of each piece, so a value may contain further
// colons. Pieces without a colon are skipped, which covers the blank piece after a trailing
// semicolon. In "color: red; zoom: 125%" the first piece ends at index 10 and the next starts at
// 11; the last has no semicolon and runs to the end.
template <typename Visit> void ForEachDeclaration(std::wstring_view style, Visit visit) {
    size_t start = 0;
    while (start < style.size()) {
        size_t end = style.find(L';', start);
        if (end == std::wstring::npos) end = style.size();
        std::wstring declaration(style.substr(start, end - start));
        size_t colon = declaration.find(L':');
        if (colon != std::wstring::npos)
            visit(LowerName(Trim(declaration.substr(0, colon))), Trim(declaration.substr(colon + 1)));
        start = end + 1;
    }
}

} // namespace

DomStyle::DomStyle(DomHtmlDocument& document, HtmlNode* element)
    : document_(document), element_(element), dispatch_({{&IID_IHTMLStyle, static_cast<IHTMLStyle*>(this)},
                                                         {&__uuidof(IHTMLStyle3), static_cast<IHTMLStyle3*>(this)}}) {
    document_.AddRef();
}

DomStyle::~DomStyle() {
    document_.Release();
}

// The new object starts with a count of 1, and that reference passes to the caller.
HRESULT DomStyle::Create(DomHtmlDocument& document, HtmlNode* element, IHTMLStyle** result) {
    if (!result) return E_POINTER;
    *result = new DomStyle(document, element);
    return S_OK;
}

std::wstring DomStyle::Declaration(std::wstring_view style, const std::wstring& property) {
    std::wstring found;
    ForEachDeclaration(style, [&](const std::wstring& name, const std::wstring& value) {
        // No early stop, so the last of several equal names wins: "zoom: 1; zoom: 2" yields "2".
        if (name == property) found = value;
    });
    return found;
}

std::wstring DomStyle::WithDeclaration(std::wstring_view style, const std::wstring& property,
                                       const std::wstring& value) {
    std::wstring result;
    bool replaced = false;
    auto append = [&](const std::wstring& name, const std::wstring& text) {
        if (!result.empty()) result += L"; ";
        result += name + L": " + text;
    };
    // The new value takes the place of the first match and later duplicates are dropped. With zoom
    // set to 125%, "color: red; zoom: 1; zoom: 2" becomes "color: red; zoom: 125%". An empty value
    // drops all matches.
    ForEachDeclaration(style, [&](const std::wstring& name, const std::wstring& text) {
        if (name != property)
            append(name, text);
        else if (!replaced && !value.empty())
            append(name, value);
        replaced = replaced || name == property;
    });
    if (!replaced && !value.empty()) append(property, value);
    return result;
}

int DomStyle::ZoomPercent(const std::wstring& zoom) {
    std::wstring text = LowerName(Trim(zoom));
    if (text.empty() || text == L"normal") return 100;
    bool percent = text.back() == L'%';
    if (percent) text.pop_back();
    wchar_t* end = nullptr;
    double number = wcstod(text.c_str(), &end);
    // The empty test catches a lone "%", and *end catches trailing text such as "125px". Writing
    // !(number >= 0) refuses NaN as well as negatives. The upper limit keeps the product below
    // within int: at most 1e6 * 100 = 1e8.
    if (text.empty() || *end != 0 || !(number >= 0) || number > 1e6) return -1;
    return static_cast<int>(std::lround(percent ? number : number * 100));
}

HRESULT DomStyle::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLStyle)
        *object = static_cast<IHTMLStyle*>(this);
    else if (iid == __uuidof(IHTMLStyle3))
        *object = static_cast<IHTMLStyle3*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG DomStyle::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG DomStyle::Release() {
    // The count is kept in a local because the member is gone once the object deletes itself.
    ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

std::wstring DomStyle::Get(const std::wstring& property) const {
    const HtmlString* style = element_->Attribute(L"style");
    return style ? Declaration(*style, property) : std::wstring();
}

void DomStyle::Set(const std::wstring& property, const std::wstring& value) {
    const HtmlString* style = element_->Attribute(L"style");
    std::wstring updated =
        WithDeclaration(style ? std::wstring_view(*style) : std::wstring_view(), property, Trim(value));
    // Removing the last declaration removes the attribute too, so no empty style="" is left
    // behind.
    if (updated.empty())
        element_->RemoveAttribute(L"style");
    else
        element_->SetAttribute(L"style", updated);
    document_.ContentChanged();
}

HRESULT DomStyle::PutText(const wchar_t* property, BSTR value) {
    Set(property, FromBstr(value));
    return S_OK;
}

HRESULT DomStyle::GetText(const wchar_t* property, BSTR* out) const {
    return ReturnBstr(Get(property), out);
}

HRESULT DomStyle::PutVariant(const wchar_t* property, const VARIANT& value) {
    Set(property, VariantText(value));
    return S_OK;
}

HRESULT DomStyle::GetVariant(const wchar_t* property, VARIANT* out) const {
    if (!out) return E_POINTER;
    // The caller's VARIANT is treated as uninitialised output: VariantInit does not free what it
    // held before. An absent property still comes back as a VT_BSTR.
    VariantInit(out);
    out->vt = VT_BSTR;
    return ReturnBstr(Get(property), &out->bstrVal);
}

HRESULT DomStyle::put_fontFamily(BSTR v) {
    return PutText(L"font-family", v);
}
HRESULT DomStyle::get_fontFamily(BSTR* p) {
    return GetText(L"font-family", p);
}
HRESULT DomStyle::put_fontSize(VARIANT v) {
    return PutVariant(L"font-size", v);
}
HRESULT DomStyle::get_fontSize(VARIANT* p) {
    return GetVariant(L"font-size", p);
}
HRESULT DomStyle::put_color(VARIANT v) {
    return PutVariant(L"color", v);
}
HRESULT DomStyle::get_color(VARIANT* p) {
    return GetVariant(L"color", p);
}
HRESULT DomStyle::put_backgroundColor(VARIANT v) {
    return PutVariant(L"background-color", v);
}
HRESULT DomStyle::get_backgroundColor(VARIANT* p) {
    return GetVariant(L"background-color", p);
}
HRESULT DomStyle::put_width(VARIANT v) {
    return PutVariant(L"width", v);
}
HRESULT DomStyle::get_width(VARIANT* p) {
    return GetVariant(L"width", p);
}
HRESULT DomStyle::put_height(VARIANT v) {
    return PutVariant(L"height", v);
}
HRESULT DomStyle::get_height(VARIANT* p) {
    return GetVariant(L"height", p);
}
HRESULT DomStyle::put_display(BSTR v) {
    return PutText(L"display", v);
}
HRESULT DomStyle::get_display(BSTR* p) {
    return GetText(L"display", p);
}
HRESULT DomStyle::put_visibility(BSTR v) {
    return PutText(L"visibility", v);
}
HRESULT DomStyle::get_visibility(BSTR* p) {
    return GetText(L"visibility", p);
}

// Stored as written apart from the trimming; the declarations are not parsed or reordered here.
HRESULT DomStyle::put_cssText(BSTR v) {
    std::wstring text = Trim(FromBstr(v));
    if (text.empty())
        element_->RemoveAttribute(L"style");
    else
        element_->SetAttribute(L"style", text);
    document_.ContentChanged();
    return S_OK;
}

HRESULT DomStyle::get_cssText(BSTR* p) {
    return ReturnBstr(element_->AttributeText(L"style"), p);
}

HRESULT DomStyle::setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) {
    std::wstring name = CssName(FromBstr(strAttributeName));
    // Without this check an empty name would be written as a declaration with nothing before its
    // colon.
    if (name.empty()) return E_INVALIDARG;
    return PutVariant(name.c_str(), AttributeValue);
}

HRESULT DomStyle::getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) {
    return GetVariant(CssName(FromBstr(strAttributeName)).c_str(), AttributeValue);
}

HRESULT DomStyle::removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) {
    std::wstring name = CssName(FromBstr(strAttributeName));
    // Presence means a non-empty value. When there is none, the attribute stays untouched and the
    // document is not notified. The success pointer may be null.
    bool present = !Get(name).empty();
    if (present) Set(name, std::wstring());
    return pfSuccess ? ReturnBool(present, pfSuccess) : S_OK;
}

HRESULT DomStyle::toString(BSTR* String) {
    return ReturnBstr(L"[object]", String);
}

// The zoom is taken as the page gives it ("125%", "1.25", "normal" or a number); anything else is
// refused, so that a caller's typo does not silently reset the zoom.
HRESULT DomStyle::put_zoom(VARIANT v) {
    LONG number = 0;
    // VariantIndex serves only as a test that a non-string value is numeric; its number is not
    // used, and the text form is what gets checked and stored.
    if (v.vt != VT_BSTR && !VariantIndex(v, &number)) return E_INVALIDARG;
    std::wstring text = VariantText(v);
    if (ZoomPercent(text) < 0) return E_INVALIDARG;
    Set(L"zoom", text);
    return S_OK;
}

HRESULT DomStyle::get_zoom(VARIANT* p) {
    return GetVariant(L"zoom", p);
}

} // namespace standin
