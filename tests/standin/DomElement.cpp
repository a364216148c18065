// The parts of an element that every kind shares: attributes, identity, text and markup,
// position in the page, focus and click.
#include "DomElement.h"

#include "DomBstr.h"
#include "DomCollection.h"
#include "DomHtmlDocument.h"
#include "DomStyle.h"
#include "HtmlTreeSerializer.h"

namespace standin {

// Puts the COM methods of an element directly over its node in the parsed tree. Getters read the
// node and setters write to it, so the object caches no page state and a change made here shows in
// the markup read back later. Attribute changes are followed by a ContentChanged call on the
// document, while replaced children are reported as a structure change as well. Focus, navigation,
// address resolution and source indexes are left to the document, which each element object holds
// a reference to for its whole life.
const IID IID_StandinDomElement = {0x5b7f8e2a, 0x3c41, 0x4d9b, {0x9e, 0x5a, 0x7a, 0x1c, 0x2d, 0x3e, 0x4f, 0x50}};

namespace {

// Attributes whose value is their presence; the classic engine reports them as booleans.
bool IsBooleanAttribute(const std::wstring& name) {
    // The comparison is case-sensitive, so the name must already be in lower case; setAttribute
    // and getAttribute pass it through AttributeName first.
    for (const wchar_t* flag : {L"checked", L"selected", L"disabled", L"readonly", L"multiple", L"noshade", L"nowrap",
                                L"compact", L"defer", L"ismap", L"declare", L"noresize"})
        if (name == flag) return true;
    return false;
}

// The classic engine keeps the markup of these fixed: their content is only ever what the parser
// made of the page (a table's parts, the page's head), so assigning it fails.
bool HasFixedContent(std::wstring_view tag) {
    // put_innerHTML and put_innerText both check this list and answer E_FAIL, which keeps it
    // distinct from the E_INVALIDARG they give for void elements.
    for (const wchar_t* fixed : {L"col", L"colgroup", L"frameset", L"html", L"head", L"style", L"table", L"tbody",
                                 L"tfoot", L"thead", L"title", L"tr"})
        if (tag == fixed) return true;
    return false;
}

// Matters only for reading: getAttribute resolves these values on request, while setAttribute
// stores them as written.
bool IsUrlAttribute(const std::wstring& name) {
    return name == L"href" || name == L"src" || name == L"action";
}

// The attribute a script property name stands for in getAttribute and setAttribute.
std::wstring AttributeName(BSTR name) {
    // Lowering comes first so that any spelling matches: "className" becomes "classname" and then
    // "class", the name the markup uses.
    std::wstring lower = LowerName(FromBstr(name));
    if (lower == L"classname") return L"class";
    if (lower == L"htmlfor") return L"for";
    return lower;
}

// Turns a script value into an on/off state, trying the boolean type, then empty and null, then a
// number, then text. Text that is not taken as a number counts as true unless it reads "false" in
// any case, so "checked" switches a flag on.
bool VariantIsTrue(const VARIANT& value) {
    if (value.vt == VT_BOOL) return value.boolVal != VARIANT_FALSE;
    // Has to come before the text rule below, under which whatever does not read "false" is true.
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
    LONG number = 0;
    if (VariantIndex(value, &number)) return number != 0;
    std::wstring text = LowerName(VariantText(value));
    return text != L"false";
}

} // namespace

// The new object starts with one reference, which belongs to its creator. The dispatch table is
// built from the node parameter rather than node_, so it does not depend on the order of the
// members.
DomElement::DomElement(DomHtmlDocument& document, HtmlNode* node)
    : document_(document), node_(node), dispatch_(DispatchFor(this, node)) {
    // The node belongs to the document's tree, so a caller holding nothing but this element must
    // still keep the document alive.
    document_.AddRef();
}

DomElement::~DomElement() {
    // Must precede the Release below: that may drop the document's last reference, and
    // ForgetElement would then run on a destroyed object.
    document_.ForgetElement(node_);
    document_.Release();
}

// Lists the interfaces that late-bound names are looked up in. The class inherits the interfaces
// of all kinds, so only the one matching the tag is listed. Order decides names that occur twice:
// focus on an A is found in IHTMLAnchorElement before IHTMLElement2.
DomDispatch DomElement::DispatchFor(DomElement* element, const HtmlNode* node) {
    // IDispatch is a base many times over, so the conversion has to go through one named interface
    // to be unambiguous.
    IDispatch* base = static_cast<IHTMLElement*>(element);
    IDispatch* second = static_cast<IHTMLElement2*>(element);
    if (node->IsElement(L"a"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLAnchorElement, static_cast<IHTMLAnchorElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"link"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLLinkElement, static_cast<IHTMLLinkElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"form"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLFormElement, static_cast<IHTMLFormElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"input"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLInputElement, static_cast<IHTMLInputElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"select"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLSelectElement, static_cast<IHTMLSelectElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"textarea"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLTextAreaElement, static_cast<IHTMLTextAreaElement*>(element)},
                {&IID_IHTMLElement2, second}};
    if (node->IsElement(L"option"))
        return {{&IID_IHTMLElement, base},
                {&IID_IHTMLOptionElement, static_cast<IHTMLOptionElement*>(element)},
                {&IID_IHTMLElement2, second}};
    return {{&IID_IHTMLElement, base}, {&IID_IHTMLElement2, second}};
}

// Asks for the private IID, which yields a DomElement pointer, and drops the added reference once
// the node is read. The node is borrowed: it is only good while something keeps the document
// alive.
HtmlNode* DomElement::NodeOf(IUnknown* object) {
    if (!object) return nullptr;
    DomElement* element = nullptr;
    if (FAILED(object->QueryInterface(IID_StandinDomElement, reinterpret_cast<void**>(&element)))) return nullptr;
    HtmlNode* node = element->node_;
    element->Release();
    return node;
}

// IUnknown and IDispatch are answered with the IHTMLElement pointer, so identity comparisons by
// callers hold. A kind's interface is refused unless the tag matches, although the class
// implements them all. The private IID returns the DomElement itself, so the result must be read
// as that type, as NodeOf does.
HRESULT DomElement::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElement) {
        *object = static_cast<IHTMLElement*>(this);
    } else if (iid == IID_IHTMLElement2) {
        *object = static_cast<IHTMLElement2*>(this);
    } else if (iid == IID_StandinDomElement) {
        *object = this;
    } else if (iid == IID_IHTMLAnchorElement && Is(L"a")) {
        *object = static_cast<IHTMLAnchorElement*>(this);
    } else if (iid == IID_IHTMLLinkElement && Is(L"link")) {
        *object = static_cast<IHTMLLinkElement*>(this);
    } else if (iid == IID_IHTMLFormElement && Is(L"form")) {
        *object = static_cast<IHTMLFormElement*>(this);
    } else if (iid == IID_IHTMLInputElement && Is(L"input")) {
        *object = static_cast<IHTMLInputElement*>(this);
    } else if (iid == IID_IHTMLSelectElement && Is(L"select")) {
        *object = static_cast<IHTMLSelectElement*>(this);
    } else if (iid == IID_IHTMLTextAreaElement && Is(L"textarea")) {
        *object = static_cast<IHTMLTextAreaElement*>(this);
    } else if (iid == IID_IHTMLOptionElement && Is(L"option")) {
        *object = static_cast<IHTMLOptionElement*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG DomElement::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG DomElement::Release() {
    // The count is kept in a local because references_ no longer exists after the delete.
    ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

std::wstring DomElement::AttributeText(const wchar_t* name) const {
    return node_->AttributeText(name);
}

HRESULT DomElement::ReturnAttribute(const wchar_t* name, BSTR* out) const {
    return ReturnBstr(AttributeText(name), out);
}

HRESULT DomElement::SetAttributeText(const wchar_t* name, BSTR value) {
    node_->SetAttribute(name, FromBstr(value));
    document_.ContentChanged();
    return S_OK;
}

HRESULT DomElement::SetFlag(const wchar_t* name, bool on) {
    // Presence alone means on, so the stored text is empty; getAttribute and click test whether
    // the attribute exists, not what it says.
    if (on)
        node_->SetAttribute(name, L"");
    else
        node_->RemoveAttribute(name);
    document_.ContentChanged();
    return S_OK;
}

HRESULT DomElement::setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) {
    std::wstring name = AttributeName(strAttributeName);
    if (name.empty()) return E_INVALIDARG;
    if (IsBooleanAttribute(name)) {
        // Takes the same path as click(), so ticking a box by script and by click have the same
        // effect.
        if (name == L"checked" && Is(L"input"))
            return put_checked(VariantIsTrue(AttributeValue) ? VARIANT_TRUE : VARIANT_FALSE);
        // Setting disabled to false removes the attribute; storing the text "false" would leave
        // the element disabled, since presence counts.
        return SetFlag(name.c_str(), VariantIsTrue(AttributeValue));
    }
    node_->SetAttribute(name, VariantText(AttributeValue));
    document_.ContentChanged();
    return S_OK;
}

HRESULT DomElement::getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) {
    if (!AttributeValue) return E_POINTER;
    // VariantInit does not free what the VARIANT held before, so the caller must pass one that
    // owns nothing.
    VariantInit(AttributeValue);
    std::wstring name = AttributeName(strAttributeName);
    const HtmlString* value = node_->Attribute(name);
    // Checked before the missing-value case: an absent flag reads as VARIANT_FALSE, whereas any
    // other absent attribute reads as VT_NULL.
    if (IsBooleanAttribute(name)) {
        AttributeValue->vt = VT_BOOL;
        AttributeValue->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (!value) {
        AttributeValue->vt = VT_NULL;
        return S_OK;
    }
    // Without flag 2 the classic engine reports addresses resolved against the page.
    std::wstring text = IsUrlAttribute(name) && !(lFlags & 2) ? document_.Resolve(*value) : std::wstring(*value);
    AttributeValue->vt = VT_BSTR;
    return ReturnBstr(text, &AttributeValue->bstrVal);
}

HRESULT DomElement::removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) {
    bool removed = node_->RemoveAttribute(AttributeName(strAttributeName));
    // Removing an attribute that is not there still succeeds, with VARIANT_FALSE in pfSuccess if
    // given, and causes no repaint notice.
    if (removed) document_.ContentChanged();
    return pfSuccess ? ReturnBool(removed, pfSuccess) : S_OK;
}

HRESULT DomElement::put_className(BSTR v) {
    return SetAttributeText(L"class", v);
}
HRESULT DomElement::get_className(BSTR* p) {
    return ReturnAttribute(L"class", p);
}
HRESULT DomElement::put_id(BSTR v) {
    return SetAttributeText(L"id", v);
}
HRESULT DomElement::get_id(BSTR* p) {
    return ReturnAttribute(L"id", p);
}
HRESULT DomElement::put_title(BSTR v) {
    return SetAttributeText(L"title", v);
}
HRESULT DomElement::get_title(BSTR* p) {
    return ReturnAttribute(L"title", p);
}
HRESULT DomElement::put_lang(BSTR v) {
    return SetAttributeText(L"lang", v);
}
HRESULT DomElement::get_lang(BSTR* p) {
    return ReturnAttribute(L"lang", p);
}

HRESULT DomElement::get_tagName(BSTR* p) {
    return ReturnBstr(UpperName(node_->Value()), p);
}

HRESULT DomElement::get_parentElement(IHTMLElement** p) {
    if (!p) return E_POINTER;
    // The outermost element has no element above it; that gives null with S_OK, not an error.
    // Otherwise the caller receives the reference and must release it.
    HtmlNode* parent = node_->parent;
    *p = parent && parent->IsElement() ? document_.ElementObject(parent).Detach() : nullptr;
    return S_OK;
}

HRESULT DomElement::get_style(IHTMLStyle** p) {
    return DomStyle::Create(document_, node_, p);
}

HRESULT DomElement::get_document(IDispatch** p) {
    return document_.DocumentDispatch(p);
}

HRESULT DomElement::contains(IHTMLElement* pChild, VARIANT_BOOL* pfResult) {
    HtmlNode* child = DomElement::NodeOf(pChild);
    bool inside = false;
    // Walks up from the child, starting with the child itself, so an element contains itself. A
    // null or foreign object has no node and gives false.
    for (HtmlNode* node = child; node && !inside; node = node->parent)
        inside = node == node_;
    return ReturnBool(inside, pfResult);
}

HRESULT DomElement::get_sourceIndex(LONG* p) {
    if (!p) return E_POINTER;
    *p = document_.SourceIndex(node_);
    return S_OK;
}

HRESULT DomElement::put_innerHTML(BSTR v) {
    // Both refusals come before parsing, so a failed call leaves the children untouched.
    if (IsVoidElement(node_->Value())) return E_INVALIDARG;
    if (HasFixedContent(node_->Value())) return E_FAIL;
    ReplaceChildren(document_.Tree().ParseFragment(FromBstr(v), node_));
    return S_OK;
}

HRESULT DomElement::get_innerHTML(BSTR* p) {
    return ReturnBstr(InnerHtml(node_), p);
}

// Line breaks in the new text become BR elements, as in the classic engine.
HRESULT DomElement::put_innerText(BSTR v) {
    if (IsVoidElement(node_->Value())) return E_INVALIDARG;
    if (HasFixedContent(node_->Value())) return E_FAIL;
    // The text is never parsed, so "<b>" stays literal characters. An empty string yields no nodes
    // and simply clears the element.
    std::wstring text = FromBstr(v);
    std::vector<HtmlNode*> nodes;
    HtmlTree& tree = document_.Tree();
    size_t start = 0;
    // After a trailing break start equals the size; that last pass finds an empty line, adds
    // nothing and leaves the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        std::wstring_view line(text.data() + start, (end == std::wstring::npos ? text.size() : end) - start);
        // Empty lines add no text node but keep their breaks: "a\n\nb" becomes a, BR, BR, b.
        if (!line.empty()) nodes.push_back(tree.NewNode(HtmlNodeType::Text, line));
        if (end == std::wstring::npos) break;
        nodes.push_back(tree.NewNode(HtmlNodeType::Element, L"br"));
        // A CR LF pair counts as one break: in "a\r\nb" end is 1 and start moves to 3. A lone CR
        // or LF moves it by one.
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
    ReplaceChildren(nodes);
    return S_OK;
}

HRESULT DomElement::get_innerText(BSTR* p) {
    return ReturnBstr(InnerText(node_), p);
}
HRESULT DomElement::get_outerHTML(BSTR* p) {
    return ReturnBstr(OuterHtml(node_), p);
}
HRESULT DomElement::get_outerText(BSTR* p) {
    return get_innerText(p);
}

void DomElement::ReplaceChildren(const std::vector<HtmlNode*>& nodes) {
    // Detach unlinks the child from this node, which is what moves firstChild on and ends the
    // loop.
    while (HtmlNode* child = node_->firstChild)
        child->Detach();
    for (HtmlNode* node : nodes)
        node_->AppendChild(node);
    // New children shift the source indexes of elements, which attribute changes do not, so the
    // structure is reported first and the content after it.
    document_.StructureChanged();
    document_.ContentChanged();
}

// What a user's click does: follows a link, ticks a box, picks a radio button.
HRESULT DomElement::click() {
    // The link may be an enclosing A, so clicking an element inside a link navigates too. It also
    // wins over the input handling below.
    std::wstring link = document_.FollowLink(document_.SourceIndex(node_));
    if (!link.empty()) {
        document_.RequestNavigation(link);
        return S_OK;
    }
    if (Is(L"input") && !node_->Attribute(L"disabled")) {
        std::wstring type = InputType();
        // A checkbox flips with each click, while a radio button is only ever turned on; other
        // input types do nothing here and still return S_OK.
        if (type == L"checkbox") return put_checked(node_->Attribute(L"checked") ? VARIANT_FALSE : VARIANT_TRUE);
        if (type == L"radio") return put_checked(VARIANT_TRUE);
    }
    return S_OK;
}

HRESULT DomElement::toString(BSTR* String) {
    if (Is(L"a") && node_->Attribute(L"href")) return ReturnBstr(ResolvedHref(), String);
    return ReturnBstr(L"[object]", String);
}

HRESULT DomElement::Collection(std::vector<HtmlNode*> nodes, IDispatch** result) {
    if (!result) return E_POINTER;
    IHTMLElementCollection* collection = nullptr;
    HRESULT hr = DomCollection::Create(document_, std::move(nodes), &collection);
    *result = collection;
    return hr;
}

HRESULT DomElement::get_children(IDispatch** p) {
    std::vector<HtmlNode*> children;
    // Only direct children count, and text nodes are skipped.
    for (HtmlNode* child = node_->firstChild; child; child = child->nextSibling)
        if (child->IsElement()) children.push_back(child);
    return Collection(std::move(children), p);
}

HRESULT DomElement::get_all(IDispatch** p) {
    return Collection(document_.FindElements(node_, [](const HtmlNode*) { return true; }), p);
}

HRESULT DomElement::focus() {
    document_.Focus(node_);
    return S_OK;
}

HRESULT DomElement::blur() {
    // Without this test, blurring an unfocused element would take the focus away from another one.
    // Focus falls back to the body.
    if (document_.ActiveElement() == document_.SourceIndex(node_)) document_.Focus(document_.Tree().Body());
    return S_OK;
}

HRESULT DomElement::get_canHaveChildren(VARIANT_BOOL* p) {
    // Judged by void tags alone: a TABLE reports true even though put_innerHTML refuses it.
    return ReturnBool(!IsVoidElement(node_->Value()), p);
}

HRESULT DomElement::getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) {
    // Tag names in the tree are in lower case, so "DIV" has to be lowered to match; "*" matches
    // every element.
    std::wstring tag = LowerName(FromBstr(v));
    return DomCollection::Create(
        document_,
        document_.FindElements(node_, [&](const HtmlNode* node) { return tag == L"*" || node->Value() == tag; }),
        pelColl);
}

} // namespace standin
