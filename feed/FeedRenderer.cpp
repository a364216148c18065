#include "feed/FeedRenderer.h"

#include "feed/HtmlSanitizer.h"
#include "base/XmlDocument.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"

#include <new>

namespace {

// Sets the field to the element's text; a node that only bears the name (an entity reference or
// a processing instruction called "title", say) leaves it as it was. True when it was set.
bool ReadText(IXMLDOMNode* node, std::wstring& field) {
    HRESULT result = ElementText(node, field);
    OleCheck(result);
    return result == S_OK;
}

// Keeps the address of the preferred link among those seen. Atom lists several links (the page
// itself, the feed, enclosures) with the address in "href": the one without "rel" or with
// rel="alternate" is the page to open, the others serve only when there is no such link. RSS
// gives the address as the element's text. The last link of equal rank wins.
struct LinkChoice {
    std::wstring Address;
    bool Seen = false;
    bool Alternate = false;

    void Offer(IXMLDOMNode* link) {
        std::wstring href, rel;
        bool hasHref = false, alternate = true;
        if (HasAttributes(link)) {
            hasHref = ReadElementAttribute(link, L"href", &href);
            alternate = !ReadElementAttribute(link, L"rel", &rel) || rel == L"alternate";
        }
        if (Alternate && !alternate) return;
        if (hasHref)
            Address = std::move(href);
        else if (!ReadText(link, Address))
            return;
        Seen = true;
        Alternate = alternate;
    }
    // The address for an href: a missing link gives the fallback, an unsafe one "#".
    void AppendHref(std::wstring& page, const wchar_t* fallback) const {
        if (!Seen) {
            page += fallback;
            return;
        }
        if (Address.empty()) return;
        std::wstring safe = SafeLinkAddress(Address);
        if (safe.empty())
            page += L'#';
        else
            AppendEscapedHtml(page, safe);
    }
};

// The fields of one item, kept from item to item so their strings are allocated once.
struct ItemFields {
    std::wstring Name, Title, Description, Date;
};

void AppendItem(std::wstring& page, IXMLDOMNode* item, ItemFields& fields) {
    std::wstring &name = fields.Name, &title = fields.Title, &description = fields.Description, &date = fields.Date;
    date.clear();
    bool hasTitle = false, hasDescription = false;
    LinkChoice link;
    for (ComPtr<IXMLDOMNode> child = FirstChild(item); child; child = NextSibling(child.Get())) {
        name = LowerCaseName(NodeName(child.Get()));
        if (name == L"title") {
            hasTitle |= ReadText(child.Get(), title);
        } else if (name == L"link") {
            link.Offer(child.Get());
        } else if (name == L"description" || name == L"content") {
            hasDescription |= ReadText(child.Get(), description);
        } else if (name == L"date" || name == L"pubdate" || name == L"modified") {
            ReadText(child.Get(), date);
        }
    }
    page += L"<div><a href=\"";
    link.AppendHref(page, L"#");
    page += L"\" target=\"_blank\">";
    if (hasTitle)
        AppendEscapedHtml(page, title);
    else
        page += L"&nbsp;";
    page += L"</a>&nbsp;&nbsp; <span>";
    AppendEscapedHtml(page, date);
    page += L"</span></div>\r\n<div class=\"content\">";
    if (hasDescription)
        AppendSanitizedHtml(page, description);
    else
        page += L"&nbsp;";
    page += L"</div>\r\n<br>\r\n";
}

// The element that holds the items: the channel of an RSS root, or the Atom feed itself.
ComPtr<IXMLDOMNode> FindContainer(IXMLDOMDocument* document) {
    for (const ComPtr<IXMLDOMNode>& node : TopLevelNodes(document)) {
        DOMNodeType type = NODE_INVALID;
        OleCheck(node->get_nodeType(&type));
        if (type != NODE_ELEMENT) continue;
        std::wstring name = LowerCaseName(NodeName(node.Get()));
        if (name == L"feed") return node;
        if (name != L"rss") return nullptr;
        for (ComPtr<IXMLDOMNode> child = FirstChild(node.Get()); child; child = NextSibling(child.Get()))
            if (LowerCaseName(NodeName(child.Get())) == L"channel") return child;
        return nullptr;
    }
    return nullptr;
}

std::string PageOf(IXMLDOMDocument* document) {
    std::wstring items, title;
    LinkChoice link;
    ItemFields fields;
    try {
        ComPtr<IXMLDOMNode> container = FindContainer(document);
        for (ComPtr<IXMLDOMNode> child = FirstChild(container.Get()); child; child = NextSibling(child.Get())) {
            std::wstring name = LowerCaseName(NodeName(child.Get()));
            if (name == L"item" || name == L"entry")
                AppendItem(items, child.Get(), fields);
            else if (name == L"title")
                ReadText(child.Get(), title);
            else if (name == L"link")
                link.Offer(child.Get());
        }
    } catch (const TOleError&) {
        // A document call that fails ends the page where it is: what was built so far is kept.
        return WideToUtf8(items);
    }
    std::wstring page = L"<html>\r\n<head>\r\n"
                        L"  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                        L"  <style>\r\n  .content{ padding:3px }\r\n  span{ color: #008000 }\r\n  </style>\r\n"
                        L"  <title>";
    page.reserve(items.size() + 1024);
    AppendEscapedHtml(page, title);
    page += L"</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n";
    page += items;
    page += L"<p align=\"center\"><a href=\"";
    link.AppendHref(page, L"");
    page += L"\">";
    AppendEscapedHtml(page, title);
    page += L"</a></p>\r\n  </div>\r\n</body>\r\n</html>";
    return WideToUtf8(page);
}

} // namespace

std::string RenderFeedPage(std::string_view feed) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    if (!document || LoadXmlBytes(document.Get(), feed) != S_OK) return {};
    try {
        return PageOf(document.Get());
    } catch (const std::bad_alloc&) {
        return {}; // a feed too large to show is shown as nothing rather than taking the program down
    }
}
