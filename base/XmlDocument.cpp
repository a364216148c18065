#include "base/XmlDocument.h"

#include "base/Bstr.h"
#include "base/OleCheck.h"

#include <cstring>

namespace {

// The DOM helpers report failures by throwing, so a string the system had no memory for is thrown
// as such rather than passed to MSXML as a null name.
class OwnedBstr : public TBstr {
public:
    OwnedBstr() = default;
    explicit OwnedBstr(std::wstring_view text) : TBstr(text) {
        if (!Get()) throw TOleError(E_OUTOFMEMORY);
    }
};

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
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) return E_OUTOFMEMORY;
    void* data = nullptr;
    HRESULT result = SafeArrayAccessData(array, &data);
    if (SUCCEEDED(result)) {
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        SafeArrayUnaccessData(array);
        VARIANT source;
        VariantInit(&source);
        source.vt = VT_ARRAY | VT_UI1;
        source.parray = array;
        VARIANT_BOOL parsed = VARIANT_FALSE;
        result = document->load(source, &parsed);
        // A parse error comes back as a failure code with parsed false; both mean "not a document".
        if (FAILED(result) || parsed != VARIANT_TRUE) result = S_FALSE;
    }
    SafeArrayDestroy(array);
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
    VARIANT value;
    VariantInit(&value);
    result = first->get_nodeValue(&value);
    if (FAILED(result)) return result;
    // Assigned in place: a caller reading many texts into one string allocates only as it grows.
    if (value.vt == VT_BSTR && value.bstrVal)
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    else
        text.clear();
    VariantClear(&value);
    return S_OK;
}

std::wstring NodeName(IXMLDOMNode* node) {
    OwnedBstr name;
    if (node) OleCheck(node->get_nodeName(name.Put()));
    return name.Text();
}

std::wstring LowerCaseName(std::wstring name) {
    for (wchar_t& character : name)
        if (character >= L'A' && character <= L'Z') character = static_cast<wchar_t>(character - L'A' + L'a');
    return name;
}

// getAttribute gives VT_BSTR for a present attribute and VT_NULL for a missing one.
bool ReadElementAttribute(IXMLDOMNode* node, const wchar_t* name, std::wstring* value) {
    ComPtr<IXMLDOMElement> element = ComPtr<IXMLDOMNode>(node).As<IXMLDOMElement>();
    if (!element) return false;
    OwnedBstr attributeName(name);
    VARIANT result;
    VariantInit(&result);
    OleCheck(element->getAttribute(attributeName.Get(), &result));
    bool present = result.vt == VT_BSTR;
    if (present && value) *value = result.bstrVal ? std::wstring(result.bstrVal, SysStringLen(result.bstrVal)) : L"";
    VariantClear(&result);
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
    OwnedBstr attributeName(name);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    if (!text.bstrVal) return E_OUTOFMEMORY;
    HRESULT result = element->setAttribute(attributeName.Get(), text);
    VariantClear(&text);
    return result;
}

ComPtr<IXMLDOMElement> CreateElement(IXMLDOMDocument* document, std::wstring_view name) {
    if (!document) throw TOleError(E_POINTER);
    OwnedBstr tagName(name);
    ComPtr<IXMLDOMElement> element;
    OleCheck(document->createElement(tagName.Get(), element.Put()));
    return element;
}

ComPtr<IXMLDOMNode> CreateXmlDeclaration(IXMLDOMDocument* document) {
    if (!document) throw TOleError(E_POINTER);
    // The version is written out: a declaration created without data is saved by Wine's MSXML as
    // "<?xml ?>", which no parser (MSXML included) accepts when the file is read back.
    OwnedBstr target(L"xml"), data(L"version=\"1.0\"");
    ComPtr<IXMLDOMProcessingInstruction> instruction;
    OleCheck(document->createProcessingInstruction(target.Get(), data.Get(), instruction.Put()));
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
