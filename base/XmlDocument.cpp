#include "base/XmlDocument.h"

#include "base/AsciiCase.h"
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"

#include <cstring>

namespace {

// The DOM helpers report failures by throwing, so a string the system had no memory for is thrown
// as such rather than passed to MSXML as a null name.
BSTR Allocated(const TBstr& text) {
    if (!text.Get()) throw TOleError(E_OUTOFMEMORY);
    return text.Get();
}

// In the order of preference: the newest parser first, the version-independent class last.
const CLSID DocumentClasses[] = {
    {0x88D969C0, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}}, // DOMDocument40
    {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}}, // DOMDocument30
    {0xF5078F1B, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}}, // DOMDocument26
    {0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}}, // DOMDocument
};

using NodeStep = HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*)(IXMLDOMNode**);

ComPtr<IXMLDOMNode> Step(IXMLDOMNode* node, NodeStep step) {
    ComPtr<IXMLDOMNode> result;
    if (node && FAILED((node->*step)(result.Put()))) result = nullptr;
    return result;
}

} // namespace

ComPtr<IXMLDOMDocument> CreateXmlDocument() {
    for (const CLSID& documentClass : DocumentClasses) {
        ComPtr<IDispatch> object;
        if (FAILED(CoCreateInstance(documentClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                    object.PutVoid())))
            continue;
        ComPtr<IXMLDOMDocument> document = object.As<IXMLDOMDocument>();
        if (!document) continue;
        // Every caller parses on the user-interface thread and reads the result at once, so the
        // load must be finished when it returns. The documents hold favorites files, feeds and
        // OPML files from outside: their DTDs and external entities are never fetched, neither
        // from the network nor from local files, and a DTD is not a reason to reject a file.
        if (FAILED(document->put_async(VARIANT_FALSE)) || FAILED(document->put_resolveExternals(VARIANT_FALSE)) ||
            FAILED(document->put_validateOnParse(VARIANT_FALSE)))
            continue;
        return document;
    }
    return nullptr;
}

HRESULT LoadXmlBytes(IXMLDOMDocument* document, std::string_view bytes) {
    if (!document) return E_POINTER;
    if (bytes.size() > 0x7FFFFFFF) return E_OUTOFMEMORY;
    // A byte array is parsed in one piece, in time proportional to its size; Wine's parser reads
    // an IStream in a way whose cost grows faster than the document (a 50 MB stream takes tens of
    // seconds where the same bytes as an array take well under one).
    TVariant source;
    source.Get().parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!source.Get().parray) return E_OUTOFMEMORY;
    source.Get().vt = VT_ARRAY | VT_UI1;
    void* data = nullptr;
    HRESULT result = SafeArrayAccessData(source.Get().parray, &data);
    if (FAILED(result)) return result;
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(source.Get().parray);
    VARIANT_BOOL parsed = VARIANT_FALSE;
    result = document->load(source.Get(), &parsed);
    // A parse error comes back as a failure code with parsed false; both mean "not a document".
    if (FAILED(result) || parsed != VARIANT_TRUE) result = S_FALSE;
    return result;
}

HRESULT ElementText(IXMLDOMNode* node, std::wstring& text) {
    if (!node) return E_POINTER;
    DOMNodeType type = NODE_INVALID;
    HRESULT result = node->get_nodeType(&type);
    if (FAILED(result)) return result;
    if (type != NODE_ELEMENT) return S_FALSE;
    ComPtr<IXMLDOMNode> first = FirstChild(node);
    if (!first) {
        text.clear();
        return S_OK;
    }
    TVariant value;
    result = first->get_nodeValue(value.Put());
    if (FAILED(result)) return result;
    // Assigned in place: a caller reading many texts into one string allocates only as it grows.
    const VARIANT& read = value.Get();
    if (read.vt == VT_BSTR && read.bstrVal)
        text.assign(read.bstrVal, SysStringLen(read.bstrVal));
    else
        text.clear();
    return S_OK;
}

std::wstring NodeName(IXMLDOMNode* node) {
    TBstr name;
    if (node) OleCheck(node->get_nodeName(name.Put()));
    return name.Text();
}

void ReadLowerCaseName(IXMLDOMNode* node, std::wstring& name) {
    TBstr text;
    if (node) OleCheck(node->get_nodeName(text.Put()));
    name.assign(text.Get() ? text.Get() : L"", text.Get() ? SysStringLen(text.Get()) : 0);
    LowerAsciiInPlace(name);
}

// getAttribute gives VT_BSTR for a present attribute and VT_NULL for a missing one.
bool ReadElementAttribute(IXMLDOMNode* node, const wchar_t* name, std::wstring* value) {
    ComPtr<IXMLDOMElement> element = ComPtr<IXMLDOMNode>(node).As<IXMLDOMElement>();
    if (!element) return false;
    TBstr attributeName(name);
    TVariant result;
    OleCheck(element->getAttribute(Allocated(attributeName), result.Put()));
    const VARIANT& read = result.Get();
    bool present = read.vt == VT_BSTR;
    if (present && value) *value = read.bstrVal ? std::wstring(read.bstrVal, SysStringLen(read.bstrVal)) : L"";
    return present;
}

bool HasAttributes(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (node) OleCheck(node->get_attributes(attributes.Put()));
    if (attributes) OleCheck(attributes->get_length(&count));
    return count > 0;
}

std::wstring ElementAttribute(IXMLDOMNode* node, const wchar_t* name) {
    std::wstring value;
    ReadElementAttribute(node, name, &value);
    return value;
}

bool HasElementAttribute(IXMLDOMNode* node, const wchar_t* name) {
    return ReadElementAttribute(node, name, nullptr);
}

HRESULT SetElementAttribute(IXMLDOMElement* element, const wchar_t* name, std::wstring_view value) {
    if (!element) return E_POINTER;
    TBstr attributeName(name);
    TVariant text;
    VarSetWideText(text.Get(), value);
    if (!text.Get().bstrVal) return E_OUTOFMEMORY;
    return element->setAttribute(Allocated(attributeName), text.Get());
}

ComPtr<IXMLDOMElement> CreateElement(IXMLDOMDocument* document, std::wstring_view name) {
    if (!document) throw TOleError(E_POINTER);
    TBstr tagName(name);
    ComPtr<IXMLDOMElement> element;
    OleCheck(document->createElement(Allocated(tagName), element.Put()));
    return element;
}

ComPtr<IXMLDOMNode> CreateXmlDeclaration(IXMLDOMDocument* document) {
    if (!document) throw TOleError(E_POINTER);
    // The version is written out: a declaration created without data is saved by Wine's MSXML as
    // "<?xml ?>", which no parser (MSXML included) accepts when the file is read back.
    TBstr target(L"xml"), data(L"version=\"1.0\"");
    ComPtr<IXMLDOMProcessingInstruction> instruction;
    OleCheck(document->createProcessingInstruction(Allocated(target), Allocated(data), instruction.Put()));
    return instruction.As<IXMLDOMNode>();
}

std::vector<ComPtr<IXMLDOMNode>> TopLevelNodes(IXMLDOMDocument* document) {
    std::vector<ComPtr<IXMLDOMNode>> nodes;
    ComPtr<IXMLDOMNodeList> list;
    long count = 0;
    if (!document || FAILED(document->get_childNodes(list.Put())) || !list || FAILED(list->get_length(&count)))
        return nodes;
    for (long index = 0; index < count; ++index) {
        ComPtr<IXMLDOMNode> node;
        if (SUCCEEDED(list->get_item(index, node.Put())) && node) nodes.push_back(std::move(node));
    }
    return nodes;
}

ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node) {
    return Step(node, &IXMLDOMNode::get_firstChild);
}
ComPtr<IXMLDOMNode> LastChild(IXMLDOMNode* node) {
    return Step(node, &IXMLDOMNode::get_lastChild);
}
ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode* node) {
    return Step(node, &IXMLDOMNode::get_nextSibling);
}
ComPtr<IXMLDOMNode> PreviousSibling(IXMLDOMNode* node) {
    return Step(node, &IXMLDOMNode::get_previousSibling);
}

void MoveNode(IXMLDOMNode* parent, IXMLDOMNode* node, IXMLDOMNode* before) {
    // Unlinking through the parent as the document reaches it now clears the node object's record
    // of the parent object it came through, so the insertion below never calls that one.
    ComPtr<IXMLDOMNode> current;
    OleCheck(node->get_parentNode(current.Put()));
    ComPtr<IXMLDOMNode> reference(before);
    if (current) {
        ComPtr<IXMLDOMNode> next = NextSibling(node);
        ComPtr<IXMLDOMNode> removed;
        OleCheck(current->removeChild(node, removed.Put()));
        // Placed before itself: `before` hangs nowhere now, and the node goes back where it was.
        ComPtr<IXMLDOMNode> referenceParent;
        if (reference && SUCCEEDED(reference->get_parentNode(referenceParent.Put())) && !referenceParent)
            reference = next;
    }
    TVariant where;
    if (reference) VarSetInterface(where.Get(), reference.Get());
    ComPtr<IXMLDOMNode> inserted;
    OleCheck(parent->insertBefore(node, where.Get(), inserted.Put()));
}
