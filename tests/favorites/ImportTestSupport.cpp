/*
 * Writes a favorites tree as one line of text and gives each test a store of its own. SetUp loads
 * that store from the fixture's scratch folder; the helpers without a folder argument then read it
 * through FavoritesRoot, so they need a loaded store to report anything. DescribeFolder does the
 * walking for both describing functions, and TearDown releases the store.
 */
#include "tests/favorites/ImportTestSupport.h"

#include "favorites/FavoriteElements.h"
#include "favorites/ImportFolder.h"
#include "base/TextConvert.h"

std::wstring DescribeFolder(IXMLDOMNode* folder) {
    std::wstring text;
    for (ComPtr<IXMLDOMNode> child = FirstChild(folder); child; child = NextSibling(child.Get())) {
        DOMNodeType type = NODE_INVALID;
        if (FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) continue;
        if (!text.empty()) text += L"; ";
        text += NodeName(child.Get()) + L":" + FavoriteCaption(child.Get());
        std::wstring address;
        if (ReadElementAttribute(child.Get(), L"url", &address)) text += L"=" + address;
        // A subfolder without children gets no brackets and reads folder:a, while
        // DescribeLastRootItem would write folder:a[].
        if (FirstChild(child.Get())) text += L"[" + DescribeFolder(child.Get()) + L"]";
    }
    return text;
}

std::wstring DescribeLastRootItem() {
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    ComPtr<IXMLDOMNode> last = root ? LastChild(root.Get()) : nullptr;
    if (!last) return L"";
    std::wstring text = NodeName(last.Get()) + L":" + FavoriteCaption(last.Get());
    return text + L"[" + DescribeFolder(last.Get()) + L"]";
}

long RootItemCount() {
    long count = 0;
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    // Counts nodes of every type, comments included, unlike DescribeFolder.
    for (ComPtr<IXMLDOMNode> child = root ? FirstChild(root.Get()) : nullptr; child; child = NextSibling(child.Get()))
        ++count;
    return count;
}

void StoreFixture::SetUp() {
    // Both hooks are cleared before the load, so that none left by an earlier test acts on this
    // store.
    SetNewStoreFiller(nullptr);
    SetImportedFolderHandler(nullptr);
    LoadFavorites(folder.Path());
    ASSERT_TRUE(FavoritesRoot());
}

void StoreFixture::TearDown() {
    SetImportedFolderHandler(nullptr);
    ReleaseFavorites();
}

ComPtr<IXMLDOMElement> StoreFixture::Add(IXMLDOMElement* parent, const wchar_t* kind, const wchar_t* caption,
                                         const wchar_t* address) {
    // The factory takes the address before the caption, the reverse of Add.
    ComPtr<IXMLDOMElement> item = NewFavoriteElement(kind, address, caption);
    ComPtr<IXMLDOMNode> appended;
    EXPECT_EQ(S_OK, parent->appendChild(item.Get(), appended.Put()));
    return item;
}

std::wstring StoreFixture::WidePathOf(const std::string& name) const {
    return AnsiToWide(folder.File(name));
}
