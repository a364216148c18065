#include "favorites/ImportOpml.h"

#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/ImportFolder.h"
#include "favorites/StoreFile.h"
#include "base/AsciiCase.h"
#include "base/OleCheck.h"

#include <new>

namespace {

ComPtr<IXMLDOMNode> ChildNamed(IXMLDOMNode* parent, const wchar_t* name) {
    for (ComPtr<IXMLDOMNode> child = FirstChild(parent); child; child = NextSibling(child.Get()))
        if (NodeName(child.Get()) == name) return child;
    return nullptr;
}

// The file is read whole and parsed from memory: Wine's parser, given the path, reads through a
// stream at a cost that grows faster than the file (half a minute for 50 MB, against two seconds
// from memory). The encoding is still found in the bytes, as XML prescribes.
bool LoadFile(IXMLDOMDocument* document, const std::wstring& path) {
    std::string bytes;
    return ReadStoreFile(path, bytes) == StoreFileRead::Read && LoadXmlBytes(document, bytes) == S_OK;
}

void ConvertOutlines(IXMLDOMNode* parent, IXMLDOMElement* folder, int depth) {
    IXMLDOMDocument* document = FavoritesDocument();
    for (ComPtr<IXMLDOMNode> child = FirstChild(parent); child; child = NextSibling(child.Get())) {
        if (LowerAscii(NodeName(child.Get())) != L"outline") continue;
        VARIANT_BOOL hasChildren = VARIANT_FALSE;
        OleCheck(child->hasChildNodes(&hasChildren));
        ComPtr<IXMLDOMElement> item;
        if (hasChildren == VARIANT_FALSE) {
            item = CreateElement(document, L"feed");
            SetFavoriteAttribute(item.Get(), L"url", ElementAttribute(child.Get(), L"xmlUrl"));
        } else {
            item = CreateElement(document, L"folder");
            if (depth < MaxImportedFolderDepth) ConvertOutlines(child.Get(), item.Get(), depth + 1);
        }
        std::wstring caption;
        if (!ReadElementAttribute(child.Get(), L"title", &caption)) caption = ElementAttribute(child.Get(), L"text");
        SetFavoriteAttribute(item.Get(), L"caption", caption);
        ComPtr<IXMLDOMNode> appended;
        OleCheck(folder->appendChild(item.Get(), appended.Put()));
    }
}

} // namespace

bool ImportOpml(const std::wstring& path) try {
    if (!FavoritesRoot()) return false;
    ComPtr<IXMLDOMDocument> opml = CreateXmlDocument();
    if (!opml || !LoadFile(opml.Get(), path)) return false;
    ComPtr<IXMLDOMNode> top = ChildNamed(opml.Get(), L"opml");
    ComPtr<IXMLDOMNode> body = top ? ChildNamed(top.Get(), L"body") : nullptr;
    if (!body) return false;
    ComPtr<IXMLDOMElement> folder = NewImportFolder(path);
    ConvertOutlines(body.Get(), folder.Get(), 0);
    // The file's document is not needed any more, and may be large.
    body = nullptr;
    top = nullptr;
    opml = nullptr;
    return AddImportFolder(folder.Get());
} catch (const TOleError&) {
    return false;
} catch (const std::bad_alloc&) {
    return false;
}
