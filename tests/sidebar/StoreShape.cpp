/*
 * Turns a folder's nodes into one line of captions by recursion, and does the same for a file
 * parsed afresh from disk.
 */
#include "StoreShape.h"

#include "favorites/FavoriteElements.h"
#include "tests/TestSupport.h"

#include <vector>

std::wstring StoreShape(IXMLDOMNode* folder) {
    std::wstring shape;
    for (ComPtr<IXMLDOMNode> child = FirstChild(folder); child; child = NextSibling(child.Get())) {
        // Nodes that are not elements, such as comments, add nothing to the shape.
        if (!child.As<IXMLDOMElement>()) continue;
        if (!shape.empty()) shape += L",";
        shape += FavoriteCaption(child.Get());
        const std::wstring items = StoreShape(child.Get());
        if (!items.empty()) shape += L"[" + items + L"]";
    }
    return shape;
}

std::wstring FileShape(const std::string& path) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    if (FAILED(LoadXmlBytes(document.Get(), ReadFileBytes(path)))) return L"(unreadable)";
    std::vector<ComPtr<IXMLDOMNode>> top = TopLevelNodes(document.Get());
    // The second of exactly two top-level nodes is taken as the root.
    return top.size() == 2 ? StoreShape(top[1].Get()) : L"(no root)";
}
