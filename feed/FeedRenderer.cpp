#include "feed/FeedRenderer.h"

#include "feed/HtmlSanitizer.h"
#include "feed/XmlDocument.h"
#include "host/OleCheck.h"
#include "shell/TextConvert.h"

namespace {

// A link element's address: Atom carries it in "href" (the text is empty), RSS as the text.
std::wstring LinkAddress(IXMLDOMNode* link) {
    if (HasElementAttribute(link, L"href")) return ElementAttribute(link, L"href");
    std::wstring text;
    OleCheck(ElementText(link, text));
    return text;
}

// Atom lists several links (the page itself, the feed, enclosures); the one without "rel" or
// with rel="alternate" is the page to open, the others serve only when there is no such link.
bool IsAlternateLink(IXMLDOMNode* link) {
    return !HasElementAttribute(link, L"rel") || ElementAttribute(link, L"rel") == L"alternate";
}

// Keeps the address of the preferred link among those seen; the last of equal rank wins.
struct LinkChoice {
    std::wstring Address;
    bool Seen = false;
    bool Alternate = false;

    void Offer(IXMLDOMNode* link) {
        bool alternate = IsAlternateLink(link);
        if (Alternate && !alternate) return;
        Address = LinkAddress(link);
        Seen = true;
        Alternate = alternate;
    }
    // The address for an href: a missing link gives the fallback, an unsafe one "#".
    std::wstring Href(const wchar_t* fallback) const {
        if (!Seen) return fallback;
        if (Address.empty()) return L"";
        std::wstring safe = SafeLinkAddress(Address);
        return safe.empty() ? L"#" : EscapeHtml(safe);
    }
};

std::wstring Text(IXMLDOMNode* node) {
    std::wstring text;
    OleCheck(ElementText(node, text));
    return text;
}

void AppendItem(std::wstring& page, IXMLDOMNode* item) {
    std::wstring title = L"&nbsp;", description = L"&nbsp;", date;
    LinkChoice link;
    for (ComPtr<IXMLDOMNode> child = FirstChild(item); child; child = NextSibling(child.Get())) {
        std::wstring name = LowerCaseName(NodeName(child.Get()));
        if (name == L"title")
            title = EscapeHtml(Text(child.Get()));
        else if (name == L"link")
            link.Offer(child.Get());
        else if (name == L"description" || name == L"content")
            description = SanitizeHtml(Text(child.Get()));
        else if (name == L"date" || name == L"pubdate" || name == L"modified")
            date = EscapeHtml(Text(child.Get()));
    }
    page += L"<div><a href=\"" + link.Href(L"#") + L"\" target=\"_blank\">" + title + L"</a>&nbsp;&nbsp; <span>" +
            date + L"</span></div>\r\n<div class=\"content\">" + description + L"</div>\r\n<br>\r\n";
}

// The element that holds the items: the channel of an RSS root, or the Atom feed itself.
ComPtr<IXMLDOMNode> FindContainer(IXMLDOMDocument* document) {
    for (ComPtr<IXMLDOMNode> node = FirstChild(document); node; node = NextSibling(node.Get())) {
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

} // namespace

std::string RenderFeedPage(std::string_view feed) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    if (!document || LoadXmlBytes(document.Get(), feed) != S_OK) return {};
    std::wstring items, title;
    LinkChoice link;
    try {
        ComPtr<IXMLDOMNode> container = FindContainer(document.Get());
        for (ComPtr<IXMLDOMNode> child = FirstChild(container.Get()); child; child = NextSibling(child.Get())) {
            std::wstring name = LowerCaseName(NodeName(child.Get()));
            if (name == L"item" || name == L"entry")
                AppendItem(items, child.Get());
            else if (name == L"title")
                title = EscapeHtml(Text(child.Get()));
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
                        L"  <title>" +
                        title + L"</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n" + items +
                        L"<p align=\"center\"><a href=\"" + link.Href(L"") + L"\">" + title +
                        L"</a></p>\r\n  </div>\r\n</body>\r\n</html>";
    return WideToUtf8(page);
}
