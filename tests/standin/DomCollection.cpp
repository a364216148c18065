/*
 * Serves a fixed list of nodes as a COM collection. The lookups are static functions over a plain
 * list, so item and tags pass their own nodes to them, and other code can use them without a
 * collection. When a lookup gives several elements, they go into a new collection on the same
 * document, with its own list and reference count.
 */
#include "DomCollection.h"

#include "DomBstr.h"
#include "DomHtmlDocument.h"

namespace standin {

DomCollection::DomCollection(DomHtmlDocument& document, std::vector<HtmlNode*> nodes)
    : document_(document), nodes_(std::move(nodes)), dispatch_({{&IID_IHTMLElementCollection, this}}) {
    // The list holds bare node pointers, so the collection keeps a reference to the document for
    // its whole life; the destructor gives it back.
    document_.AddRef();
}

DomCollection::~DomCollection() {
    document_.Release();
}

HRESULT DomCollection::Create(DomHtmlDocument& document, std::vector<HtmlNode*> nodes,
                              IHTMLElementCollection** result) {
    // The new object starts with one reference, which passes to the caller; no AddRef is needed
    // here.
    if (!result) return E_POINTER;
    *result = new DomCollection(document, std::move(nodes));
    return S_OK;
}

HRESULT DomCollection::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElementCollection) {
        *object = static_cast<IHTMLElementCollection*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DomCollection::AddRef() {
    return InterlockedIncrement(&references_);
}

ULONG DomCollection::Release() {
    // The count is kept in a local because the object may be gone when it is returned.
    ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

HRESULT DomCollection::toString(BSTR* String) {
    return ReturnBstr(L"[object]", String);
}

HRESULT DomCollection::get_length(LONG* p) {
    if (!p) return E_POINTER;
    *p = static_cast<LONG>(nodes_.size());
    return S_OK;
}

HRESULT DomCollection::item(VARIANT name, VARIANT index, IDispatch** pdisp) {
    return ItemOf(document_, nodes_, name, index, pdisp);
}

HRESULT DomCollection::tags(VARIANT tagName, IDispatch** pdisp) {
    if (!pdisp) return E_POINTER;
    *pdisp = nullptr;
    IHTMLElementCollection* collection = nullptr;
    HRESULT hr = Create(document_, WithTag(nodes_, VariantText(tagName)), &collection);
    *pdisp = collection;
    return hr;
}

std::vector<HtmlNode*> DomCollection::WithTag(const std::vector<HtmlNode*>& nodes, const std::wstring& tag) {
    std::wstring lower = LowerName(tag);
    std::vector<HtmlNode*> matching;
    // Only the searched tag is lowered, so a node matches only if its value is already in lower
    // case.
    for (HtmlNode* node : nodes)
        if (node->Value() == lower) matching.push_back(node);
    return matching;
}

HRESULT DomCollection::ItemOf(DomHtmlDocument& document, const std::vector<HtmlNode*>& nodes, const VARIANT& name,
                              const VARIANT& index, IDispatch** result) {
    if (!result) return E_POINTER;
    *result = nullptr;
    LONG position = 0;
    // A numeric name is a zero-based position and index is then ignored: 2 picks the third node,
    // and in a list of two it gives S_OK with null.
    if (VariantIndex(name, &position)) {
        if (position < 0 || static_cast<size_t>(position) >= nodes.size()) return S_OK;
        return document.ElementDispatch(nodes[position], result);
    }
    if (name.vt != VT_BSTR) return name.vt == VT_EMPTY || name.vt == VT_ERROR ? S_OK : E_INVALIDARG;
    std::wstring key = FromBstr(name.bstrVal);
    std::vector<HtmlNode*> matching;
    for (HtmlNode* node : nodes) {
        const HtmlString* id = node->Attribute(L"id");
        const HtmlString* nodeName = node->Attribute(L"name");
        // Unlike tag names, id and name are compared with their case, and a node matching by both
        // is added once.
        if ((id && std::wstring_view(*id) == key) || (nodeName && std::wstring_view(*nodeName) == key))
            matching.push_back(node);
    }
    LONG which = 0;
    // With two matches, index 1 picks the second and index 2 gives null. An index that is no
    // number, such as an omitted one, falls through to the choice by count.
    if (VariantIndex(index, &which)) {
        if (which < 0 || static_cast<size_t>(which) >= matching.size()) return S_OK;
        return document.ElementDispatch(matching[which], result);
    }
    if (matching.empty()) return S_OK;
    if (matching.size() == 1) return document.ElementDispatch(matching.front(), result);
    IHTMLElementCollection* collection = nullptr;
    HRESULT hr = Create(document, std::move(matching), &collection);
    *result = collection;
    return hr;
}

} // namespace standin
