// Forms and their controls: the values callers read and set, which controls a form has, and what
// submitting a form navigates to.
#include "DomElement.h"

#include "DomBstr.h"
#include "DomCollection.h"
#include "DomHtmlDocument.h"
#include "HtmlTreeSerializer.h"

namespace standin {
namespace {

// These are compared after the attribute has been lowered, so entries here must be in lower case.
// A type missing from the list reads as "text": type="week" gives "text".
const wchar_t* const kInputTypes[] = {L"text",   L"password", L"checkbox", L"radio",  L"submit", L"reset",
                                      L"file",   L"hidden",   L"image",    L"button", L"email",  L"url",
                                      L"number", L"search",   L"tel",      L"range",  L"color",  L"date"};

// Passing the element to NextInOrder bounds the walk to its subtree. The pieces are joined with no
// separator and no whitespace collapsing, so `<option>a<b>b</b></option>` gives "ab"; callers
// collapse the result where they need to.
std::wstring TextContent(const HtmlNode* element) {
    std::wstring text;
    for (const HtmlNode* node = element->NextInOrder(element); node; node = node->NextInOrder(element))
        if (node->type == HtmlNodeType::Text) text += node->value;
    return text;
}

// application/x-www-form-urlencoded: UTF-8, spaces as '+', everything but letters, digits and
// "*-._" percent-encoded.
std::wstring FormEncode(const std::wstring& text) {
    std::wstring encoded;
    // The first call, with a null buffer, only measures the UTF-8 length. Empty text measures as
    // 0, so the second call is skipped and the result is an empty string.
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                            nullptr);
    const wchar_t* hex = L"0123456789ABCDEF";
    // The unsigned type keeps bytes from 128 up positive, which both isalnum and the index c >> 4
    // need. For example, é is the bytes C3 A9: C3 splits into 12 and 3, giving "%C3", and the
    // whole letter becomes "%C3%A9".
    for (unsigned char c : bytes) {
        if (isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            encoded += static_cast<wchar_t>(c);
        } else if (c == ' ') {
            encoded += L'+';
        } else {
            encoded += L'%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

// Callers may compare the result with lower-case literals directly, because it is a listed type or
// "text", whatever the markup holds.
std::wstring InputTypeOf(const HtmlNode* input) {
    std::wstring type = LowerName(input->AttributeText(L"type"));
    for (const wchar_t* known : kInputTypes)
        if (type == known) return type;
    return L"text";
}

// The search starts at the parent, so a node is not its own ancestor, and the nearest match wins.
HtmlNode* AncestorOf(const HtmlNode* node, const wchar_t* tag) {
    for (HtmlNode* ancestor = node->parent; ancestor; ancestor = ancestor->parent)
        if (ancestor->IsElement(tag)) return ancestor;
    return nullptr;
}

std::vector<HtmlNode*> OptionsOf(DomHtmlDocument& document, const HtmlNode* select) {
    // The guard matters because FindElements with a null root searches the whole document, which
    // would return the options of unrelated lists.
    if (!select) return {};
    return document.FindElements(select, [](const HtmlNode* node) { return node->IsElement(L"option"); });
}

// The last option marked selected, otherwise the first option, as a single-choice list shows it.
HtmlNode* SelectedOptionOf(DomHtmlDocument& document, const HtmlNode* select) {
    std::vector<HtmlNode*> options = OptionsOf(document, select);
    HtmlNode* selected = nullptr;
    for (HtmlNode* option : options)
        if (option->Attribute(L"selected")) selected = option;
    // The fallback to the first option holds for single-choice lists only. A multiple list with
    // nothing marked gives null, as does an empty one.
    if (!selected && !options.empty() && !select->Attribute(L"multiple")) selected = options.front();
    return selected;
}

// A value attribute wins even when it is empty; only an option without one falls back to its text.
std::wstring OptionValue(const HtmlNode* option) {
    return option->Attribute(L"value") ? option->AttributeText(L"value") : CollapseWhitespace(TextContent(option));
}

std::wstring ValueOf(DomHtmlDocument& document, const HtmlNode* control) {
    const HtmlString* value = control->Attribute(L"value");
    if (control->IsElement(L"input")) {
        std::wstring type = InputTypeOf(control);
        // Only a missing value attribute gives "on"; a checkbox with value="" reads as empty.
        if (!value && (type == L"checkbox" || type == L"radio")) return L"on";
    } else if (control->IsElement(L"textarea")) {
        // The text is returned uncollapsed, because line breaks and runs of spaces are part of
        // what was typed.
        return TextContent(control);
    } else if (control->IsElement(L"option")) {
        return OptionValue(control);
    } else if (control->IsElement(L"select")) {
        HtmlNode* selected = SelectedOptionOf(document, control);
        return selected ? OptionValue(selected) : std::wstring();
    }
    return value ? std::wstring(*value) : std::wstring();
}

} // namespace

std::wstring DomElement::InputType() const {
    return InputTypeOf(node_);
}
HtmlNode* DomElement::OwnerForm() const {
    return AncestorOf(node_, L"form");
}
HtmlNode* DomElement::OwnerSelect() const {
    return AncestorOf(node_, L"select");
}
// Works from the select itself or from an option inside it, so an option's index and its list's
// selectedIndex count over the same sequence. An element that is neither gets an empty list.
std::vector<HtmlNode*> DomElement::SelectOptions() const {
    return OptionsOf(document_, Is(L"select") ? node_ : OwnerSelect());
}
std::wstring DomElement::ControlValue() const {
    return ValueOf(document_, node_);
}

HtmlNode* DomElement::SelectedOption() const {
    HtmlNode* select = Is(L"select") ? node_ : OwnerSelect();
    return select ? SelectedOptionOf(document_, select) : nullptr;
}

// The form's controls in document order; image buttons are not counted, as in the classic engine.
std::vector<HtmlNode*> DomElement::FormControls() const {
    // The elements collection, length, item, tags and the submission query all draw on this list,
    // so a change to the filter shifts positions in each of them. Buttons are listed here although
    // the query leaves them out.
    return document_.FindElements(node_, [](const HtmlNode* node) {
        if (node->IsElement(L"input")) return InputTypeOf(node) != L"image";
        return node->IsElement(L"select") || node->IsElement(L"textarea") || node->IsElement(L"button");
    });
}

// A single-choice list loses the mark on its other options first; a multiple list keeps them and
// gains one more. A null choice leaves a single-choice list with no option marked and a multiple
// one as it was.
void DomElement::SelectOption(HtmlNode* chosen) {
    HtmlNode* select = Is(L"select") ? node_ : OwnerSelect();
    bool multiple = select && select->Attribute(L"multiple");
    for (HtmlNode* option : SelectOptions())
        if (option != chosen && !multiple) option->RemoveAttribute(L"selected");
    if (chosen) chosen->SetAttribute(L"selected", L"");
    // The attributes were changed on the nodes directly, so the cached paint lines have to be
    // dropped here.
    document_.ContentChanged();
}

HRESULT DomElement::put_name(BSTR v) {
    return SetAttributeText(L"name", v);
}
HRESULT DomElement::get_name(BSTR* p) {
    return ReturnAttribute(L"name", p);
}
HRESULT DomElement::put_type(BSTR v) {
    return SetAttributeText(L"type", v);
}

HRESULT DomElement::get_type(BSTR* p) {
    if (Is(L"input")) return ReturnBstr(InputType(), p);
    // A select's type comes from its multiple attribute; a type attribute on it is ignored.
    if (Is(L"select")) return ReturnBstr(node_->Attribute(L"multiple") ? L"select-multiple" : L"select-one", p);
    if (Is(L"textarea")) return ReturnBstr(L"textarea", p);
    // Only a button with no type attribute is reported as "submit"; one that has it returns the
    // attribute through the last line.
    if (Is(L"button") && !node_->Attribute(L"type")) return ReturnBstr(L"submit", p);
    return ReturnAttribute(L"type", p);
}

// Where the value goes mirrors where ValueOf reads it: a textarea keeps it in its child text, a
// select in the mark on one option, and other elements in the value attribute.
HRESULT DomElement::put_value(BSTR v) {
    std::wstring value = FromBstr(v);
    if (Is(L"textarea")) {
        std::vector<HtmlNode*> text;
        // An empty value leaves the textarea with no child at all instead of an empty text node.
        if (!value.empty()) text.push_back(document_.Tree().NewNode(HtmlNodeType::Text, value));
        ReplaceChildren(text);
        return S_OK;
    }
    if (Is(L"select")) {
        HtmlNode* match = nullptr;
        for (HtmlNode* option : SelectOptions()) {
            // The comparison is exact, including case, and the first of several options with equal
            // values is taken. Without a match SelectOption receives null.
            if (OptionValue(option) == value) {
                match = option;
                break;
            }
        }
        SelectOption(match);
        return S_OK;
    }
    return SetAttributeText(L"value", v);
}

HRESULT DomElement::get_value(BSTR* p) {
    return ReturnBstr(ControlValue(), p);
}
// Anything but zero counts as true, so a caller passing 1 instead of VARIANT_TRUE (-1) still sets
// the flag.
HRESULT DomElement::put_disabled(VARIANT_BOOL v) {
    return SetFlag(L"disabled", v != VARIANT_FALSE);
}
// Presence of the attribute decides, not its text: disabled="false" still reads as true.
HRESULT DomElement::get_disabled(VARIANT_BOOL* p) {
    return ReturnBool(node_->Attribute(L"disabled"), p);
}
HRESULT DomElement::put_readOnly(VARIANT_BOOL v) {
    return SetFlag(L"readonly", v != VARIANT_FALSE);
}
HRESULT DomElement::get_readOnly(VARIANT_BOOL* p) {
    return ReturnBool(node_->Attribute(L"readonly"), p);
}

HRESULT DomElement::get_form(IHTMLFormElement** p) {
    if (!p) return E_POINTER;
    *p = nullptr;
    HtmlNode* form = OwnerForm();
    // Detach hands the reference to the caller, who must release it. Outside a form the result is
    // null with S_OK.
    if (form) *p = document_.ElementObject(form).As<IHTMLFormElement>().Detach();
    return S_OK;
}

HRESULT DomElement::put_action(BSTR v) {
    return SetAttributeText(L"action", v);
}
HRESULT DomElement::get_action(BSTR* p) {
    return ReturnAttribute(L"action", p);
}
HRESULT DomElement::put_method(BSTR v) {
    return SetAttributeText(L"method", v);
}

// A missing or unknown method reads as "get". submit does not consult this value.
HRESULT DomElement::get_method(BSTR* p) {
    return ReturnBstr(LowerName(AttributeText(L"method")) == L"post" ? L"post" : L"get", p);
}

HRESULT DomElement::get_elements(IDispatch** p) {
    return Collection(FormControls(), p);
}

// Builds the pairs in document order: a field q holding "a b" followed by a field n holding "1&2"
// gives "q=a+b&n=1%262".
std::wstring DomElement::SubmissionQuery() const {
    std::wstring query;
    auto add = [&](const std::wstring& name, const std::wstring& value) {
        // Testing for an empty query is enough to find the first pair, since each pair adds at
        // least its '='.
        if (!query.empty()) query += L'&';
        query += FormEncode(name) + L'=' + FormEncode(value);
    };
    for (HtmlNode* control : FormControls()) {
        const HtmlString* name = control->Attribute(L"name");
        if (!name || name->empty() || control->Attribute(L"disabled")) continue;
        if (control->IsElement(L"input")) {
            std::wstring type = InputTypeOf(control);
            // No button is known to have started the submission, so none of them adds a pair,
            // whatever its name and value.
            if (type == L"submit" || type == L"reset" || type == L"button" || type == L"file") continue;
            if ((type == L"checkbox" || type == L"radio") && !control->Attribute(L"checked")) continue;
        } else if (control->IsElement(L"button")) {
            continue;
        }
        add(std::wstring(*name), ValueOf(document_, control));
    }
    return query;
}

// Submitting navigates to the form's action with its controls in the query, as a GET form does;
// the stand-in engine has no way to post a body.
HRESULT DomElement::submit() {
    if (!Is(L"form")) return E_NOTIMPL;
    std::wstring action = document_.Resolve(AttributeText(L"action"));
    // Only the part before the old query and fragment is kept: "page?x=1#top" with a field q of
    // "a" becomes "page?q=a". Without this the new query would land inside the fragment or after a
    // second '?'.
    size_t hash = action.find(L'#');
    if (hash != std::wstring::npos) action.erase(hash);
    size_t query = action.find(L'?');
    if (query != std::wstring::npos) action.erase(query);
    document_.RequestNavigation(action + L"?" + SubmissionQuery());
    return S_OK;
}

// On a form this counts controls; on a select, or an option inside one, it counts options. item
// and tags make the same choice, so positions agree among the three.
HRESULT DomElement::get_length(LONG* p) {
    if (!p) return E_POINTER;
    *p = static_cast<LONG>(Is(L"form") ? FormControls().size() : SelectOptions().size());
    return S_OK;
}

HRESULT DomElement::item(VARIANT name, VARIANT index, IDispatch** pdisp) {
    return DomCollection::ItemOf(document_, Is(L"form") ? FormControls() : SelectOptions(), name, index, pdisp);
}

HRESULT DomElement::tags(VARIANT tagName, IDispatch** pdisp) {
    return Collection(DomCollection::WithTag(Is(L"form") ? FormControls() : SelectOptions(), VariantText(tagName)),
                      pdisp);
}

// Checking a radio button clears the others of its group: same name, same form.
HRESULT DomElement::put_checked(VARIANT_BOOL v) {
    bool on = v != VARIANT_FALSE;
    if (on && InputType() == L"radio") {
        const HtmlString* name = node_->Attribute(L"name");
        HtmlNode* form = OwnerForm();
        if (name) {
            std::wstring group(*name);
            // Without an owner form the search covers the whole document, and the ancestor test
            // then keeps only radio buttons that are also outside any form. A radio button without
            // a name clears no others.
            for (HtmlNode* other : document_.FindElements(form, [&](const HtmlNode* node) {
                     const HtmlString* otherName = node->Attribute(L"name");
                     return node->IsElement(L"input") && otherName && std::wstring_view(*otherName) == group &&
                            InputTypeOf(node) == L"radio" && AncestorOf(node, L"form") == form;
                 }))
                other->RemoveAttribute(L"checked");
        }
    }
    // This has to come last: the button being checked matches its own group, so the loop above has
    // just cleared it too.
    return SetFlag(L"checked", on);
}

HRESULT DomElement::get_checked(VARIANT_BOOL* p) {
    return ReturnBool(node_->Attribute(L"checked"), p);
}

// The classic engine hands out the select itself as its options collection.
HRESULT DomElement::get_options(IDispatch** p) {
    if (!p) return E_POINTER;
    *p = static_cast<IHTMLSelectElement*>(this);
    // The caller releases the collection like any other object, and here that release falls on
    // this element.
    AddRef();
    return S_OK;
}

HRESULT DomElement::put_selectedIndex(LONG v) {
    std::vector<HtmlNode*> options = SelectOptions();
    // An index outside the list is passed on as null: with three options, 3 is treated like -1.
    SelectOption(v >= 0 && static_cast<size_t>(v) < options.size() ? options[v] : nullptr);
    return S_OK;
}

HRESULT DomElement::get_selectedIndex(LONG* p) {
    if (!p) return E_POINTER;
    std::vector<HtmlNode*> options = SelectOptions();
    // If nothing is selected this is null and matches no option, so the result stays -1.
    HtmlNode* selected = SelectedOption();
    *p = -1;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] == selected) *p = static_cast<LONG>(i);
    return S_OK;
}

HRESULT DomElement::get_multiple(VARIANT_BOOL* p) {
    return ReturnBool(node_->Attribute(L"multiple"), p);
}

// Setting goes through SelectOption so that the siblings in a single-choice list lose their mark;
// clearing touches this option alone.
HRESULT DomElement::put_selected(VARIANT_BOOL v) {
    if (v != VARIANT_FALSE) {
        SelectOption(node_);
        return S_OK;
    }
    return SetFlag(L"selected", false);
}

HRESULT DomElement::get_selected(VARIANT_BOOL* p) {
    HtmlNode* select = OwnerSelect();
    // A single-choice list may show its first option without any mark, so the list is asked
    // instead of the attribute. In a multiple list each option answers for itself.
    if (select && !select->Attribute(L"multiple")) return ReturnBool(SelectedOption() == node_, p);
    return ReturnBool(node_->Attribute(L"selected"), p);
}

// An option that is not inside a select gets 0, not an error.
HRESULT DomElement::get_index(LONG* p) {
    if (!p) return E_POINTER;
    std::vector<HtmlNode*> options = SelectOptions();
    *p = 0;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] == node_) *p = static_cast<LONG>(i);
    return S_OK;
}

HRESULT DomElement::put_text(BSTR v) {
    std::vector<HtmlNode*> text;
    // SysStringLen gives 0 for a null BSTR, so null and empty both just remove the children.
    if (SysStringLen(v) > 0) text.push_back(document_.Tree().NewNode(HtmlNodeType::Text, FromBstr(v)));
    ReplaceChildren(text);
    return S_OK;
}

HRESULT DomElement::get_text(BSTR* p) {
    return ReturnBstr(CollapseWhitespace(TextContent(node_)), p);
}

} // namespace standin
