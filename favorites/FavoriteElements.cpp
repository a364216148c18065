#include "favorites/FavoriteElements.h"

#include "favorites/FavoritesStore.h"
#include "favorites/StoreText.h"
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"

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

bool SortsBefore(const std::wstring& key, const std::wstring& newKey) {
    return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, key.data(), static_cast<int>(key.size()),
                          newKey.data(), static_cast<int>(newKey.size())) == CSTR_LESS_THAN;
}

// What a folder's items are matched on: the caption always; the address too for links, so that
// two links of one caption and different addresses both stay.
struct ItemMatch {
    std::wstring Caption;
    bool MatchAddress = false;
    std::wstring Address;
};

// One pass over the folder's items from the last to the first: the item that matches (none when
// there is none) and, for sorted insertion, how many items sort before the new key. Captions are
// compared as UTF-16: in the ANSI code page every character it lacks reads as "?".
struct FolderScan {
    ComPtr<IXMLDOMElement> Match;
    long SortsBeforeCount = 0;
};

FolderScan ScanFolder(IXMLDOMElement* folder, const ItemMatch& match, const std::wstring& newKey) {
    FolderScan scan;
    for (ComPtr<IXMLDOMNode> child = LastChild(folder); child; child = PreviousSibling(child.Get())) {
        if (!IsElement(child.Get())) continue;
        std::wstring childCaption = FavoriteCaption(child.Get());
        if (childCaption == match.Caption &&
            (!match.MatchAddress || ElementAttribute(child.Get(), L"url") == match.Address)) {
            scan.Match = child.As<IXMLDOMElement>();
            return scan;
        }
        if (!newKey.empty() && SortsBefore(NodeName(child.Get()) + childCaption, newKey)) ++scan.SortsBeforeCount;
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
    TVariant before;
    if (reference) VarSetInterface(before.Get(), reference.Get());
    OleCheck(folder->insertBefore(item, before.Get(), inserted.Put()));
}

} // namespace

std::wstring FavoriteCaption(IXMLDOMNode* item) {
    return ElementAttribute(item, L"caption");
}

ComPtr<IXMLDOMElement> NewFavoriteElement(IXMLDOMDocument* document, const std::wstring& kind,
                                          const std::wstring& address, const std::wstring& caption) {
    ComPtr<IXMLDOMElement> element = CreateElement(document, kind);
    SetFavoriteAttribute(element.Get(), L"caption", caption);
    if (!address.empty()) SetFavoriteAttribute(element.Get(), L"url", address);
    return element;
}

void SetFavoriteAttribute(IXMLDOMElement* element, const wchar_t* name, const std::wstring& value) {
    OleCheck(SetElementAttribute(element, name, StoreText(value)));
}

ComPtr<IXMLDOMElement> FindSameItem(IXMLDOMElement* folder, const std::wstring& kind, const std::wstring& caption,
                                    const std::wstring& address) {
    if (!folder) return nullptr;
    FolderScan scan = ScanFolder(folder, {StoreText(caption), true, StoreText(address)}, std::wstring());
    if (scan.Match && NodeName(scan.Match.Get()) != kind) return nullptr;
    return scan.Match;
}

ComPtr<IXMLDOMElement> NewFavoriteElement(const std::wstring& kind, const std::wstring& address,
                                          const std::wstring& caption) {
    return NewFavoriteElement(FavoritesDocument(), kind, address, caption);
}

bool AddLink(IXMLDOMElement* folder, const std::wstring& caption, const std::wstring& address, bool sorted) {
    const std::wstring stored = StoreText(caption);
    FolderScan scan =
        ScanFolder(folder, {stored, true, StoreText(address)}, sorted ? L"link" + stored : std::wstring());
    if (scan.Match) return false;
    ComPtr<IXMLDOMElement> link = NewFavoriteElement(OwnerDocument(folder).Get(), L"link", address, caption);
    InsertItem(folder, link.Get(), sorted, scan.SortsBeforeCount);
    return true;
}

ComPtr<IXMLDOMElement> FindOrAddFolder(IXMLDOMElement* folder, const std::wstring& caption, bool sorted) {
    const std::wstring stored = StoreText(caption);
    FolderScan scan = ScanFolder(folder, {stored}, sorted ? L"folder" + stored : std::wstring());
    if (scan.Match) return scan.Match;
    ComPtr<IXMLDOMElement> created = NewFavoriteElement(OwnerDocument(folder).Get(), L"folder", L"", caption);
    InsertItem(folder, created.Get(), sorted, scan.SortsBeforeCount);
    return created;
}

namespace {

const wchar_t IdentityMarker[] = L"quillfen-identity-probe";

// The marker goes however the walk ends.
class TIdentityMarker {
public:
    explicit TIdentityMarker(IXMLDOMElement* element) : element_(element) {
        OleCheck(SetElementAttribute(element_, IdentityMarker, L"1"));
    }
    ~TIdentityMarker() { element_->removeAttribute(TBstr(IdentityMarker).Get()); }
    TIdentityMarker(const TIdentityMarker&) = delete;
    TIdentityMarker& operator=(const TIdentityMarker&) = delete;

private:
    IXMLDOMElement* element_;
};

} // namespace

bool IsSameOrInside(IXMLDOMElement* ancestor, IXMLDOMNode* node) {
    if (!ancestor || !node) return false;
    TIdentityMarker marker(ancestor);
    for (ComPtr<IXMLDOMNode> walk(node); walk;) {
        if (HasElementAttribute(walk.Get(), IdentityMarker)) return true;
        ComPtr<IXMLDOMNode> parent;
        if (FAILED(walk->get_parentNode(parent.Put()))) return false;
        walk = parent;
    }
    return false;
}
