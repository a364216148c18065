/*
 * Holds one parsed HTML page and serves it two ways: through COM document interfaces, and through
 * plain C++ calls that name elements by their position in source order. Nodes live in the tree,
 * and element objects are made for them on demand. Source order and paint lines are cached, so
 * code that alters the page must mark them stale before anyone reads them. Navigation requests,
 * content changes and title changes go to the host, which may be null. Commands are recorded first
 * and then answered from a table of states that can be set from outside.
 */
#include "DomHtmlDocument.h"

#include "DomBstr.h"
#include "DomCollection.h"
#include "DomElement.h"
#include "DomStyle.h"
#include "DomUrl.h"
#include "HtmlTreeSerializer.h"

namespace standin {
namespace {

// {ED016940-BD5B-11CF-BA4E-00C04FD70816}: the browser's own command group (find, view source,
// Internet options).
const GUID kCommandGroupWebBrowser = {0xed016940, 0xbd5b, 0x11cf, {0xba, 0x4e, 0x00, 0xc0, 0x4f, 0xd7, 0x08, 0x16}};

// Upper case, because the state table is keyed by UpperName. EditCommandName returns the same
// spellings, so ids and names reach the same entry.
const wchar_t* const kEditCommands[] = {L"UNDO", L"REDO", L"CUT", L"COPY", L"PASTE", L"SELECTALL", L"DELETE"};

// The standard OLE command ids of the edit commands, for Exec and QueryStatus without a group.
const wchar_t* EditCommandName(DWORD id) {
    switch (id) {
    case OLECMDID_CUT:
        return L"CUT";
    case OLECMDID_COPY:
        return L"COPY";
    case OLECMDID_PASTE:
        return L"PASTE";
    case OLECMDID_UNDO:
        return L"UNDO";
    case OLECMDID_REDO:
        return L"REDO";
    case OLECMDID_SELECTALL:
        return L"SELECTALL";
    case OLECMDID_DELETE:
        return L"DELETE";
    default:
        // Null tells QueryStatus and Exec that the id is not an edit command.
        return nullptr;
    }
}

// Text size levels run from 0 to this value. Exec rejects others and reports the same bound as the
// top of the zoom range.
constexpr int kLargestTextSize = 4;

std::wstring TextOf(const HtmlNode* element) {
    std::wstring text;
    for (const HtmlNode* node = element->NextInOrder(element); node; node = node->NextInOrder(element))
        if (node->type == HtmlNodeType::Text) text += node->Value();
    return text;
}

// What a click on text focuses: the link, button or label the text is in, as in the classic
// engine, otherwise the element that holds the text.
const HtmlNode* ClickTarget(const HtmlNode* text) {
    // The nearest match wins. Text in a bold element inside a link gives the link, while an anchor
    // without href or tabindex is passed over and the walk goes on upwards.
    for (const HtmlNode* node = text->parent; node && node->IsElement(); node = node->parent) {
        if (((node->IsElement(L"a") || node->IsElement(L"area")) && node->Attribute(L"href")) ||
            node->IsElement(L"button") || node->IsElement(L"label") || node->Attribute(L"tabindex"))
            return node;
    }
    return text->parent;
}

// BuildPaintLines skips the whole subtree of such an element, so its text never becomes a line.
bool IsHiddenFromPaint(const HtmlNode* node) {
    for (const wchar_t* tag : {L"head", L"script", L"style", L"title", L"template", L"noframes"})
        if (node->IsElement(tag)) return true;
    return false;
}

} // namespace

// Attach adopts the reference the new object starts with; adding another would keep the document
// alive for good.
ComPtr<DomDocument> CreateDomDocument(std::wstring_view source, const std::wstring& url, DomHost* host) {
    return ComPtr<DomDocument>::Attach(new DomHtmlDocument(source, url, host));
}

DomHtmlDocument::DomHtmlDocument(std::wstring_view source, const std::wstring& url, DomHost* host)
    : dispatch_({{&IID_IHTMLDocument2, static_cast<IHTMLDocument2*>(this)},
                 {&IID_IHTMLDocument3, static_cast<IHTMLDocument3*>(this)}}),
      tree_(source), url_(DomPageUrl(url)), host_(host), window_(*this), location_(*this) {
    // Focus starts on the body.
    active_ = tree_.Body();
    baseUrl_ = url_;
    // Only the first base element with an href counts, and its address is itself resolved against
    // the page's, since it may be relative. Until then baseUrl_ equals the page address.
    std::vector<HtmlNode*> bases = FindElements(
        nullptr, [](const HtmlNode* node) { return node->IsElement(L"base") && node->Attribute(L"href"); });
    if (!bases.empty()) baseUrl_ = DomResolveUrl(url_, *bases.front()->Attribute(L"href"));
    // Each edit command starts out supported but disabled, and only SELECTALL is enabled at first.
    // SetCommandState changes this later.
    for (const wchar_t* command : kEditCommands)
        commandStates_[command] = {true, false};
    commandStates_[L"SELECTALL"].enabled = true;
}

HRESULT DomHtmlDocument::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown and IDispatch are both reachable through several bases, so one of them is fixed as
    // the answer. COM compares IUnknown pointers for identity, so the same one must come back each
    // time.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument || iid == IID_IHTMLDocument2)
        *object = static_cast<IHTMLDocument2*>(this);
    else if (iid == IID_IHTMLDocument3)
        *object = static_cast<IHTMLDocument3*>(this);
    else if (iid == __uuidof(IOleCommandTarget))
        *object = static_cast<IOleCommandTarget*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG DomHtmlDocument::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG DomHtmlDocument::Release() {
    // The count is kept in a local because members cannot be read once the object has deleted
    // itself.
    ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

// One object is kept per node, so two requests for the same node give the same pointer and callers
// can compare them. Null and text nodes give null.
ComPtr<IHTMLElement> DomHtmlDocument::ElementObject(HtmlNode* node) {
    if (!node || !node->IsElement()) return nullptr;
    auto found = elements_.find(node);
    if (found != elements_.end()) return ComPtr<IHTMLElement>(found->second);
    IHTMLElement* element = static_cast<IHTMLElement*>(new DomElement(*this, node));
    elements_[node] = element;
    return ComPtr<IHTMLElement>::Attach(element);
}

// A node without an object is not an error: the result is null with S_OK.
HRESULT DomHtmlDocument::ElementDispatch(HtmlNode* node, IDispatch** result) {
    if (!result) return E_POINTER;
    *result = ElementObject(node).Detach();
    return S_OK;
}

const std::vector<HtmlNode*>& DomHtmlDocument::ElementsInOrder() {
    // Rebuilding also stamps each node with its position, so SourceIndex needs no search. The
    // returned reference is the cache itself, so it should not be held across a change to the
    // tree's structure.
    if (!orderValid_) {
        order_ = FindElements(nullptr, [](const HtmlNode*) { return true; });
        for (size_t i = 0; i < order_.size(); ++i)
            order_[i]->orderIndex = static_cast<int>(i);
        orderValid_ = true;
    }
    return order_;
}

int DomHtmlDocument::SourceIndex(const HtmlNode* node) {
    // Fetched first, because this refreshes the stamps that the next line reads.
    const std::vector<HtmlNode*>& order = ElementsInOrder();
    int index = node ? node->orderIndex : -1;
    // A node that has left the tree may still carry an old stamp. If it says 7 but position 7 now
    // holds another node, the comparison fails and the result is -1.
    return index >= 0 && static_cast<size_t>(index) < order.size() && order[index] == node ? index : -1;
}

HtmlNode* DomHtmlDocument::ElementAt(int sourceIndex) {
    const std::vector<HtmlNode*>& order = ElementsInOrder();
    // Negative and too large positions give null, so the -1 of a failed lookup can be passed
    // straight in.
    return sourceIndex >= 0 && static_cast<size_t>(sourceIndex) < order.size() ? order[sourceIndex] : nullptr;
}

std::wstring DomHtmlDocument::Resolve(std::wstring_view relative) const {
    return DomResolveUrl(baseUrl_, relative);
}

void DomHtmlDocument::RequestNavigation(const std::wstring& url) {
    if (host_) host_->DomNavigate(url);
}

// For changes to text or attributes: the lines go stale but the element order is kept. Adding or
// removing elements needs StructureChanged as well, or positions would be wrong.
void DomHtmlDocument::ContentChanged() {
    linesValid_ = false;
    NotifyHost();
}

void DomHtmlDocument::NotifyHost() {
    if (host_) host_->DomContentChanged();
}

void DomHtmlDocument::Focus(HtmlNode* node) {
    // Focusing the element that already has focus returns early, so the host is not notified for
    // nothing.
    if (!node || !node->IsElement() || node == active_) return;
    active_ = node;
    NotifyHost(); // the focus mark moves; the lines stay as they are
}

// The code is only stored here, not run.
void DomHtmlDocument::RecordScript(const std::wstring& code, const std::wstring& language) {
    scripts_.push_back({code, language});
}

HRESULT DomHtmlDocument::WindowDispatch(IDispatch** result) {
    if (!result) return E_POINTER;
    *result = static_cast<IHTMLWindow2*>(&window_);
    // The window is a member of the document, so the reference is taken on the document to keep
    // both alive. LocationObject and get_parentWindow follow the same rule.
    AddRef();
    return S_OK;
}

HRESULT DomHtmlDocument::LocationObject(IHTMLLocation** result) {
    if (!result) return E_POINTER;
    *result = &location_;
    AddRef();
    return S_OK;
}

HRESULT DomHtmlDocument::DocumentDispatch(IDispatch** result) {
    if (!result) return E_POINTER;
    *result = static_cast<IHTMLDocument2*>(this);
    AddRef();
    return S_OK;
}

// The caller has already gathered the nodes, so elements added to the page afterwards are not in
// the collection.
HRESULT DomHtmlDocument::Collection(std::vector<HtmlNode*> nodes, IHTMLElementCollection** result) {
    return DomCollection::Create(*this, std::move(nodes), result);
}

// The C++ face.

HtmlNode* DomHtmlDocument::TitleElement() {
    std::vector<HtmlNode*> titles =
        FindElements(nullptr, [](const HtmlNode* node) { return node->IsElement(L"title"); });
    return titles.empty() ? nullptr : titles.front();
}

std::wstring DomHtmlDocument::Title() {
    HtmlNode* title = TitleElement();
    return title ? CollapseWhitespace(TextOf(title)) : std::wstring();
}

// What a form field, list or image shows in place of text.
std::wstring DomHtmlDocument::ControlLine(HtmlNode* control) {
    ComPtr<IHTMLElement> element = ElementObject(control);
    auto text = [](HRESULT hr, BSTR value) {
        std::wstring result = SUCCEEDED(hr) ? FromBstr(value) : std::wstring();
        SysFreeString(value);
        return result;
    };
    if (control->IsElement(L"img")) {
        std::wstring alt = control->AttributeText(L"alt");
        // An image without alt text gives an empty string, which BuildPaintLines drops, so it
        // takes up no line.
        return alt.empty() ? std::wstring() : L"[" + alt + L"]";
    }
    if (control->IsElement(L"select")) {
        ComPtr<IHTMLSelectElement> select = element.As<IHTMLSelectElement>();
        LONG index = -1;
        if (select) select->get_selectedIndex(&index);
        // Gathered in the same order that get_selectedIndex counts in, so the index fits this
        // list. If it stays at -1 the line is "[]".
        std::vector<HtmlNode*> options =
            FindElements(control, [](const HtmlNode* node) { return node->IsElement(L"option"); });
        return L"[" +
               (index >= 0 && static_cast<size_t>(index) < options.size() ? CollapseWhitespace(TextOf(options[index]))
                                                                          : std::wstring()) +
               L"]";
    }
    if (control->IsElement(L"textarea")) return L"[" + TextOf(control) + L"]";
    ComPtr<IHTMLInputElement> input = element.As<IHTMLInputElement>();
    // An element that does not offer the input interface shows nothing.
    if (!input) return std::wstring();
    BSTR typeText = nullptr;
    std::wstring type = text(input->get_type(&typeText), typeText);
    BSTR valueText = nullptr;
    std::wstring value = text(input->get_value(&valueText), valueText);
    if (type == L"hidden") return std::wstring();
    if (type == L"checkbox") return control->Attribute(L"checked") ? L"[x]" : L"[ ]";
    if (type == L"radio") return control->Attribute(L"checked") ? L"(*)" : L"( )";
    // One star for each character: "abc" shows as "[***]".
    if (type == L"password") return L"[" + std::wstring(value.size(), L'*') + L"]";
    if (type == L"image") {
        // An alt attribute wins even when empty; the value is used only when there is none.
        return L"[" + (control->Attribute(L"alt") ? control->AttributeText(L"alt") : value) + L"]";
    }
    return L"[" + value + L"]";
}

std::vector<DomLine> DomHtmlDocument::PaintLines() {
    // The lines are built on the first call after a change; callers get a copy, so they can't
    // disturb the cache.
    if (!linesValid_) {
        lines_ = BuildPaintLines();
        linesValid_ = true;
    }
    return lines_;
}

std::vector<DomLine> DomHtmlDocument::BuildPaintLines() {
    std::vector<DomLine> lines;
    lines.push_back({Title(), -1}); // the title is shown, not focused
    HtmlNode* body = tree_.Body();
    if (!body) return lines;
    HtmlNode* node = body->NextInOrder(body);
    while (node) {
        if (node->IsElement() && IsHiddenFromPaint(node)) {
            node = node->NextSkippingChildren(body);
            continue;
        }
        // Each text node with visible text gets its own line: `<p>a<b>b</b></p>` gives "a" and
        // then "b". The index stored with it is that of the element a click would focus.
        if (node->type == HtmlNodeType::Text) {
            std::wstring text = CollapseWhitespace(node->Value());
            if (!text.empty()) lines.push_back({text, SourceIndex(ClickTarget(node))});
        } else if (node->IsElement(L"input") || node->IsElement(L"select") || node->IsElement(L"textarea") ||
                   node->IsElement(L"img")) {
            std::wstring text = ControlLine(node);
            if (!text.empty()) lines.push_back({text, SourceIndex(node)});
            // The children are skipped because ControlLine has already shown them; otherwise the
            // options of a list and the text of a textarea would appear again as page text.
            node = node->NextSkippingChildren(body);
            continue;
        }
        node = node->NextInOrder(body);
    }
    return lines;
}

int DomHtmlDocument::ActiveElement() {
    // Also -1 when the focused element is no longer in the tree.
    return active_ ? SourceIndex(active_) : -1;
}

// True means the element exists, even if it already had the focus.
bool DomHtmlDocument::SetActiveElement(int element) {
    HtmlNode* node = ElementAt(element);
    if (!node) return false;
    Focus(node);
    return true;
}

int DomHtmlDocument::FindElementById(const std::wstring& id) {
    for (HtmlNode* node : ElementsInOrder()) {
        const HtmlString* value = node->Attribute(L"id");
        // The first match in source order wins when ids repeat, and case matters.
        if (value && std::wstring_view(*value) == id) return SourceIndex(node);
    }
    return -1;
}

std::wstring DomHtmlDocument::TagName(int element) {
    HtmlNode* node = ElementAt(element);
    return node ? UpperName(node->Value()) : std::wstring();
}

std::wstring DomHtmlDocument::FollowLink(int element) {
    // The walk starts at the element itself and goes up, so an image inside a link gives the
    // link's address. The address is only returned; going there is left to the caller.
    for (HtmlNode* node = ElementAt(element); node; node = node->parent) {
        if (!node->IsElement(L"a") && !node->IsElement(L"area")) continue;
        const HtmlString* href = node->Attribute(L"href");
        if (href) return Resolve(*href);
    }
    return std::wstring();
}

std::vector<DomLinkInfo> DomHtmlDocument::LinkElements() {
    std::vector<DomLinkInfo> links;
    for (HtmlNode* node : ElementsInOrder()) {
        if (!node->IsElement(L"link")) continue;
        const HtmlString* href = node->Attribute(L"href");
        // Link elements without an href are listed too, with an empty address.
        links.push_back({SourceIndex(node), node->AttributeText(L"rel"), node->AttributeText(L"type"),
                         href ? Resolve(*href) : std::wstring(), node->AttributeText(L"title")});
    }
    return links;
}

ComPtr<IHTMLDocument2> DomHtmlDocument::Document() {
    return ComPtr<IHTMLDocument2>(static_cast<IHTMLDocument2*>(this));
}

ComPtr<IHTMLElement> DomHtmlDocument::Element(int element) {
    return ElementObject(ElementAt(element));
}

void DomHtmlDocument::SetCommandState(const std::wstring& name, bool supported, bool enabled) {
    // Both flags are replaced together, and case in the name doesn't matter because the key is
    // upper case.
    commandStates_[UpperName(name)] = {supported, enabled};
}

DomHtmlDocument::CommandState DomHtmlDocument::CommandStateOf(const std::wstring& name) const {
    auto found = commandStates_.find(UpperName(name));
    // An unknown name gives a default state and adds no entry to the table.
    return found == commandStates_.end() ? CommandState{} : found->second;
}

int DomHtmlDocument::ZoomPercent() {
    HtmlNode* body = tree_.Body();
    const HtmlString* style = body ? body->Attribute(L"style") : nullptr;
    int percent = style ? DomStyle::ZoomPercent(DomStyle::Declaration(*style, L"zoom")) : 100;
    // A missing body or style gives 100, and a negative result from DomStyle is treated the same
    // way.
    return percent < 0 ? 100 : percent;
}

// IHTMLDocument2

HRESULT DomHtmlDocument::get_Script(IDispatch** p) {
    return WindowDispatch(p);
}

HRESULT DomHtmlDocument::get_all(IHTMLElementCollection** p) {
    return Collection(ElementsInOrder(), p);
}

HRESULT DomHtmlDocument::get_body(IHTMLElement** p) {
    if (!p) return E_POINTER;
    *p = ElementObject(tree_.Body()).Detach();
    return S_OK;
}

HRESULT DomHtmlDocument::get_activeElement(IHTMLElement** p) {
    if (!p) return E_POINTER;
    *p = ElementObject(active_).Detach();
    return S_OK;
}

HRESULT DomHtmlDocument::get_images(IHTMLElementCollection** p) {
    return Collection(FindElements(nullptr, [](const HtmlNode* node) { return node->IsElement(L"img"); }), p);
}

HRESULT DomHtmlDocument::get_links(IHTMLElementCollection** p) {
    return Collection(FindElements(nullptr,
                                   [](const HtmlNode* node) {
                                       // An anchor needs an href to be listed here, while
                                       // get_anchors asks for a name, so one element can be in
                                       // both collections.
                                       return (node->IsElement(L"a") || node->IsElement(L"area")) &&
                                              node->Attribute(L"href");
                                   }),
                      p);
}

HRESULT DomHtmlDocument::get_forms(IHTMLElementCollection** p) {
    return Collection(FindElements(nullptr, [](const HtmlNode* node) { return node->IsElement(L"form"); }), p);
}

HRESULT DomHtmlDocument::get_anchors(IHTMLElementCollection** p) {
    return Collection(
        FindElements(nullptr, [](const HtmlNode* node) { return node->IsElement(L"a") && node->Attribute(L"name"); }),
        p);
}

HRESULT DomHtmlDocument::get_scripts(IHTMLElementCollection** p) {
    return Collection(FindElements(nullptr, [](const HtmlNode* node) { return node->IsElement(L"script"); }), p);
}

HRESULT DomHtmlDocument::put_title(BSTR v) {
    HtmlNode* title = TitleElement();
    if (!title) {
        // A page without a title element gets one at the end of its head; with no head there is
        // nowhere to put it and the call fails.
        HtmlNode* head = tree_.Head();
        if (!head) return E_FAIL;
        title = tree_.NewNode(HtmlNodeType::Element, L"title");
        head->AppendChild(title);
    }
    // Everything in the title is removed first, so it ends up with a single text node, or none for
    // empty text.
    while (HtmlNode* child = title->firstChild)
        child->Detach();
    std::wstring text = FromBstr(v);
    if (!text.empty()) title->AppendChild(tree_.NewNode(HtmlNodeType::Text, text));
    // A newly added title element shifts the positions of those after it, so the caches are marked
    // stale before the host hears of the change and can read the page again.
    StructureChanged();
    NotifyHost();
    // The host gets the title as Title() reads it, with whitespace collapsed, not the raw
    // argument.
    if (host_) host_->DomTitleChanged(Title());
    return S_OK;
}

HRESULT DomHtmlDocument::get_title(BSTR* p) {
    return ReturnBstr(Title(), p);
}

HRESULT DomHtmlDocument::put_designMode(BSTR v) {
    // Case is ignored on input and a fixed spelling is stored. Any other word is refused and
    // leaves the mode as it was.
    std::wstring mode = LowerName(FromBstr(v));
    if (mode == L"on")
        designMode_ = L"On";
    else if (mode == L"off")
        designMode_ = L"Off";
    else if (mode == L"inherit")
        designMode_ = L"Inherit";
    else
        return E_INVALIDARG;
    ContentChanged();
    return S_OK;
}

HRESULT DomHtmlDocument::get_designMode(BSTR* p) {
    return ReturnBstr(designMode_, p);
}
// The whole source is parsed in the constructor, so there is no loading state to report.
HRESULT DomHtmlDocument::get_readyState(BSTR* p) {
    return ReturnBstr(L"complete", p);
}
HRESULT DomHtmlDocument::get_location(IHTMLLocation** p) {
    return LocationObject(p);
}

// Only asks the host to navigate; url_ stays the same, so get_URL keeps returning this page's
// address.
HRESULT DomHtmlDocument::put_URL(BSTR v) {
    RequestNavigation(Resolve(FromBstr(v)));
    return S_OK;
}

HRESULT DomHtmlDocument::get_URL(BSTR* p) {
    return ReturnBstr(url_, p);
}
HRESULT DomHtmlDocument::get_domain(BSTR* p) {
    return ReturnBstr(DomSplitUrl(url_).hostname, p);
}

// Commands are recorded, whatever they are; which ones are supported and enabled is set by the
// test that drives the page.
HRESULT DomHtmlDocument::execCommand(BSTR cmdID, VARIANT_BOOL showUI, VARIANT value, VARIANT_BOOL* pfRet) {
    DomCommandRecord record;
    record.option = showUI != VARIANT_FALSE ? 1 : 0;
    record.name = FromBstr(cmdID);
    record.argument = VariantText(value);
    // Recorded before the state is looked up, so unsupported commands appear in the list as well.
    commands_.push_back(record);
    CommandState state = CommandStateOf(record.name);
    // A supported but disabled command returns S_OK with a false result; only an unsupported one
    // gives an error code. The result pointer may be null.
    if (pfRet) *pfRet = state.supported && state.enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return state.supported ? S_OK : OLECMDERR_E_NOTSUPPORTED;
}

HRESULT DomHtmlDocument::queryCommandSupported(BSTR cmdID, VARIANT_BOOL* pfRet) {
    return ReturnBool(CommandStateOf(FromBstr(cmdID)).supported, pfRet);
}

HRESULT DomHtmlDocument::queryCommandEnabled(BSTR cmdID, VARIANT_BOOL* pfRet) {
    CommandState state = CommandStateOf(FromBstr(cmdID));
    // Both flags are needed: a command set as enabled but not supported reads as disabled.
    return ReturnBool(state.supported && state.enabled, pfRet);
}

HRESULT DomHtmlDocument::createElement(BSTR eTag, IHTMLElement** newElem) {
    if (!newElem) return E_POINTER;
    std::wstring tag = LowerName(FromBstr(eTag));
    // Takes a bare tag name only: "div" passes, while `<div>` or "div id=x" is refused because of
    // its brackets, space or equals sign.
    if (tag.empty() || tag.find_first_of(L" <>/\"'=") != std::wstring::npos) return E_INVALIDARG;
    *newElem = ElementObject(tree_.NewNode(HtmlNodeType::Element, tag)).Detach();
    return S_OK;
}

HRESULT DomHtmlDocument::get_parentWindow(IHTMLWindow2** p) {
    if (!p) return E_POINTER;
    *p = &window_;
    AddRef();
    return S_OK;
}

HRESULT DomHtmlDocument::toString(BSTR* String) {
    return ReturnBstr(L"[object]", String);
}

// IHTMLDocument3

HRESULT DomHtmlDocument::get_documentElement(IHTMLElement** p) {
    if (!p) return E_POINTER;
    *p = ElementObject(tree_.HtmlElement()).Detach();
    return S_OK;
}

HRESULT DomHtmlDocument::getElementsByName(BSTR v, IHTMLElementCollection** pelColl) {
    std::wstring name = FromBstr(v);
    return Collection(FindElements(nullptr,
                                   [&](const HtmlNode* node) {
                                       // Elements of any kind count, as long as their name
                                       // attribute matches exactly, including case.
                                       const HtmlString* value = node->Attribute(L"name");
                                       return value && std::wstring_view(*value) == name;
                                   }),
                      pelColl);
}

HRESULT DomHtmlDocument::getElementById(BSTR v, IHTMLElement** pel) {
    // An unknown id passes through as -1, then a null node, then a null object, so the caller sees
    // S_OK with a null element.
    if (!pel) return E_POINTER;
    *pel = ElementObject(ElementAt(FindElementById(FromBstr(v)))).Detach();
    return S_OK;
}

HRESULT DomHtmlDocument::getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) {
    std::wstring tag = LowerName(FromBstr(v));
    // The wanted tag is lowered first, so "DIV" finds div elements; "*" matches all of them.
    return Collection(FindElements(nullptr, [&](const HtmlNode* node) { return tag == L"*" || node->Value() == tag; }),
                      pelColl);
}

// IOleCommandTarget

HRESULT DomHtmlDocument::QueryStatus(const GUID* group, ULONG count, OLECMD commands[], OLECMDTEXT* text) {
    // A null array is accepted when the count is 0.
    if (!commands && count) return E_POINTER;
    bool browserGroup = group && *group == kCommandGroupWebBrowser;
    // An unknown group is refused before any entry has been written.
    if (group && !browserGroup) return OLECMDERR_E_UNKNOWNGROUP;
    for (ULONG i = 0; i < count; ++i) {
        DWORD id = commands[i].cmdID;
        bool available = false;
        if (browserGroup) {
            // The browser group's ids 1 to 3 are always available, the same range that Exec
            // accepts.
            available = id >= 1 && id <= 3;
        } else if (const wchar_t* name = EditCommandName(id)) {
            CommandState state = CommandStateOf(name);
            // Unsupported clears both flags, even if the state says enabled. The continue below
            // keeps the shared assignment at the end of the loop from overwriting this.
            commands[i].cmdf = state.supported ? OLECMDF_SUPPORTED | (state.enabled ? OLECMDF_ENABLED : 0) : 0;
            continue;
        } else {
            available = id == OLECMDID_ZOOM || id == OLECMDID_GETZOOMRANGE;
        }
        commands[i].cmdf = available ? OLECMDF_SUPPORTED | OLECMDF_ENABLED : 0;
    }
    return S_OK;
}

HRESULT DomHtmlDocument::Exec(const GUID* group, DWORD id, DWORD option, VARIANT* in, VARIANT* out) {
    DomCommandRecord record;
    record.hasGroup = group != nullptr;
    if (group) record.group = *group;
    record.id = id;
    record.option = option;
    if (in) record.argument = VariantText(*in);
    // Recorded before any check, so commands that are refused below are in the list too.
    commands_.push_back(record);

    if (group) {
        if (*group != kCommandGroupWebBrowser) return OLECMDERR_E_UNKNOWNGROUP;
        // Find, view source and Internet options: the classic engine opens a dialog; here the
        // record is what a test looks at.
        return id >= 1 && id <= 3 ? S_OK : OLECMDERR_E_NOTSUPPORTED;
    }
    if (id == OLECMDID_ZOOM) {
        // One call can set the level, read it, or do both: an absent or empty input only reads,
        // and the output then holds the level after the change.
        if (in && in->vt != VT_EMPTY) {
            LONG level = 0;
            // A level of 5 is above the limit of 4 and is refused, leaving the current level
            // unchanged.
            if (!VariantIndex(*in, &level) || level < 0 || level > kLargestTextSize) return E_INVALIDARG;
            textSizeLevel_ = level;
            ContentChanged();
        }
        if (out) {
            // VariantInit doesn't free what the variant held, so the caller must pass one that
            // owns nothing.
            VariantInit(out);
            out->vt = VT_I4;
            out->lVal = textSizeLevel_;
        }
        return S_OK;
    }
    if (id == OLECMDID_GETZOOMRANGE) {
        if (out) {
            VariantInit(out);
            out->vt = VT_I4;
            // The smallest level goes in the low word and the largest in the high word: 0 and 4
            // give 0x00040000.
            out->lVal = MAKELONG(0, kLargestTextSize);
        }
        return S_OK;
    }
    // Only the supported flag counts here; a disabled edit command still returns S_OK, with the
    // record as its only effect.
    if (const wchar_t* name = EditCommandName(id))
        return CommandStateOf(name).supported ? S_OK : OLECMDERR_E_NOTSUPPORTED;
    return OLECMDERR_E_NOTSUPPORTED;
}

} // namespace standin
