#include "favorites/FavoriteElements.h"

#include "favorites/FavoritesStore.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"

namespace {

ComPtr<IXMLDOMDocument> OwnerDocument(IXMLDOMNode* node) {
    ComPtr<IXMLDOMDocument> document;
    if (!node) throw TOleError(E_POINTER);
    OleCheck(node->get_ownerDocument(document.Put()));
    if (!document) throw TOleError(E_UNEXPECTED);
    return document;
}

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    OleCheck(node->get_nodeType(&type));
    return type == NODE_ELEMENT;
}

bool SortsBefore(const std::string& key, const std::string& newKey) {
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, key.data(), static_cast<int>(key.size()),
                          newKey.data(), static_cast<int>(newKey.size())) == CSTR_LESS_THAN;
}

// One pass over the folder's items from the last to the first: the item captioned like the new
// one (none when there is none) and, for sorted insertion, how many items sort before the new key.
struct FolderScan {
    ComPtr<IXMLDOMElement> SameCaption;
    long SortsBeforeCount = 0;
};

FolderScan ScanFolder(IXMLDOMElement* folder, const std::wstring& caption, const std::string& newKey) {
    FolderScan scan;
    std::string ansiCaption = WideToAnsi(caption);
    for (ComPtr<IXMLDOMNode> child = LastChild(folder); child; child = PreviousSibling(child.Get())) {
        if (!IsElement(child.Get())) continue;
        std::string childCaption = WideToAnsi(FavoriteCaption(child.Get()));
        if (childCaption == ansiCaption) {
            scan.SameCaption = child.As<IXMLDOMElement>();
            return scan;
        }
        if (!newKey.empty() && SortsBefore(WideToAnsi(NodeName(child.Get())) + childCaption, newKey))
            ++scan.SortsBeforeCount;
    }
    return scan;
}

// Sorted: before the child node at the position (counting every child node, as the count assumes
// the folder's items stand in key order); appended when there is none there.
void InsertItem(IXMLDOMElement* folder, IXMLDOMElement* item, bool sorted, long position) {
    ComPtr<IXMLDOMNode> inserted;
    if (!sorted) {
        OleCheck(folder->appendChild(item, inserted.Put()));
        return;
    }
    ComPtr<IXMLDOMNodeList> children;
    OleCheck(folder->get_childNodes(children.Put()));
    ComPtr<IXMLDOMNode> reference;
    OleCheck(children->get_item(position, reference.Put()));
    VARIANT before;
    VariantInit(&before);
    if (reference) {
        before.vt = VT_UNKNOWN;
        before.punkVal = reference.Get();
    }
    OleCheck(folder->insertBefore(item, before, inserted.Put()));
}

} // namespace

std::wstring FavoriteCaption(IXMLDOMNode* item) {
    return ElementAttribute(item, L"caption");
}

ComPtr<IXMLDOMElement> NewFavoriteElement(IXMLDOMDocument* document, const std::wstring& kind,
                                          const std::wstring& address, const std::wstring& caption) {
    ComPtr<IXMLDOMElement> element = CreateElement(document, kind);
    OleCheck(SetElementAttribute(element.Get(), L"caption", caption));
    if (!address.empty()) OleCheck(SetElementAttribute(element.Get(), L"url", address));
    return element;
}

ComPtr<IXMLDOMElement> NewFavoriteElement(const std::wstring& kind, const std::wstring& address,
                                          const std::wstring& caption) {
    return NewFavoriteElement(FavoritesDocument(), kind, address, caption);
}

bool AddLink(IXMLDOMElement* folder, const std::wstring& caption, const std::wstring& address, bool sorted) {
    FolderScan scan = ScanFolder(folder, caption, sorted ? "link" + WideToAnsi(caption) : std::string());
    if (scan.SameCaption) return false;
    ComPtr<IXMLDOMElement> link = NewFavoriteElement(OwnerDocument(folder).Get(), L"link", address, caption);
    InsertItem(folder, link.Get(), sorted, scan.SortsBeforeCount);
    return true;
}

ComPtr<IXMLDOMElement> FindOrAddFolder(IXMLDOMElement* folder, const std::wstring& caption, bool sorted) {
    FolderScan scan = ScanFolder(folder, caption, sorted ? "folder" + WideToAnsi(caption) : std::string());
    if (scan.SameCaption) return scan.SameCaption;
    ComPtr<IXMLDOMElement> created = NewFavoriteElement(OwnerDocument(folder).Get(), L"folder", L"", caption);
    InsertItem(folder, created.Get(), sorted, scan.SortsBeforeCount);
    return created;
}
