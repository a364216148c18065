#include "feed/FeedRenderer.h"

#include "feed/FeedEncoding.h"
#include "feed/HtmlSanitizer.h"
#include "base/XmlDocument.h"
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"

#include <new>

namespace {

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    OleCheck(node->get_nodeType(&type));
    return type == NODE_ELEMENT;
}

// Sets the field to all the text of the element: its text, CDATA sections and entities in order,
// comments and processing instructions left out, as a reader shows it. A node that only bears the
// name (an entity reference or a processing instruction called "title", say) leaves the field as
// it was. True when it was set.
bool ReadText(IXMLDOMNode* node, std::wstring& field) {
    if (!IsElement(node)) return false;
    TBstr text;
    OleCheck(node->get_text(text.Put()));
    // Assigned in place: a reader filling many fields allocates only as they grow.
    field.assign(text.Get() ? text.Get() : L"", text.Get() ? SysStringLen(text.Get()) : 0);
    return true;
}

// The markup inside the element, as written: the content of an Atom type="xhtml" construct.
bool ReadInnerMarkup(IXMLDOMNode* node, std::wstring& field) {
    if (!IsElement(node)) return false;
    field.clear();
    for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child = NextSibling(child.Get())) {
        TBstr markup;
        OleCheck(child->get_xml(markup.Put()));
        if (markup.Get()) field.append(markup.Get(), SysStringLen(markup.Get()));
    }
    return true;
}

// The Atom text construct's kind ("text", "html" or "xhtml"); empty for RSS elements.
std::wstring TextType(IXMLDOMNode* node) {
    std::wstring type;
    if (HasAttributes(node)) ReadElementAttribute(node, L"type", &type);
    return LowerCaseName(std::move(type));
}

// A title as text: an html title is shown as the text its markup stands for, never as visible tags.
bool ReadTitle(IXMLDOMNode* node, std::wstring& field) {
    if (!ReadText(node, field)) return false;
    if (TextType(node) == L"html") field = HtmlToText(field);
    return true;
}

// A description as markup for the sanitiser: an xhtml construct's elements as they stand, any
// other kind as its text (RSS and Atom html carry the markup escaped or in CDATA).
bool ReadDescription(IXMLDOMNode* node, std::wstring& field) {
    if (!IsElement(node)) return false;
    if (TextType(node) == L"xhtml") return ReadInnerMarkup(node, field);
    return ReadText(node, field);
}

// The base address that relative addresses of the node and below resolve against: the node's
// xml:base over the inherited one.
std::wstring BaseOf(IXMLDOMNode* node, const std::wstring& inherited) {
    std::wstring base;
    if (!HasAttributes(node) || !ReadElementAttribute(node, L"xml:base", &base)) return inherited;
    return ResolveAddress(inherited, base);
}

// Keeps the address of the preferred link among those seen. Atom lists several links (the page
// itself, the feed, enclosures) with the address in "href": the one without "rel" or with
// rel="alternate" is the page to open, the others serve only when there is no such link. RSS
// gives the address as the element's text. The last link of equal rank wins.
struct LinkChoice {
    std::wstring Address;
    std::wstring Base;
    bool Seen = false;
    bool Alternate = false;

    void Offer(IXMLDOMNode* link, const std::wstring& base) {
        std::wstring href, rel;
        bool hasHref = false, alternate = true;
        const bool attributes = HasAttributes(link);
        if (attributes) {
            hasHref = ReadElementAttribute(link, L"href", &href);
            alternate = !ReadElementAttribute(link, L"rel", &rel) || rel == L"alternate";
        }
        if (Alternate && !alternate) return;
        if (hasHref)
            Address = std::move(href);
        else if (!ReadText(link, Address))
            return;
        Base = attributes ? BaseOf(link, base) : base;
        Seen = true;
        Alternate = alternate;
    }
    // An RSS guid that is the item's permanent address stands in for a missing link.
    void OfferGuid(IXMLDOMNode* guid, const std::wstring& base) {
        if (Seen) return;
        std::wstring permaLink;
        if (HasAttributes(guid) && ReadElementAttribute(guid, L"isPermaLink", &permaLink) &&
            LowerCaseName(permaLink) != L"true") {
            return;
        }
        std::wstring address;
        if (!ReadText(guid, address) || address.empty()) return;
        Guid = std::move(address);
        GuidBase = base;
    }
    // The address for an href: a missing link gives the fallback, an unsafe one "#".
    void AppendHref(std::wstring& page, std::wstring_view fallback) const {
        if (!Seen && !Guid.empty()) {
            AppendAddress(page, ResolveAddress(GuidBase, Guid));
            return;
        }
        if (!Seen) {
            page += fallback;
            return;
        }
        if (Address.empty()) return;
        AppendAddress(page, ResolveAddress(Base, Address));
    }
    static void AppendAddress(std::wstring& page, std::wstring_view address) {
        std::wstring safe = SafeLinkAddress(address);
        if (safe.empty())
            page += L'#';
        else
            AppendEscapedHtml(page, safe);
    }

    std::wstring Guid, GuidBase;
};

// The fields of one item, kept from item to item so their strings are allocated once.
struct ItemFields {
    std::wstring Name, Title, Description, Fallback, Date;
};

// How well a child serves as the item's description: content and description are what the item
// says it is; RSS content:encoded and Atom summary stand in when it has neither.
enum DescriptionRank { NoDescription, Summary, Encoded, Described };

void AppendItem(std::wstring& page, IXMLDOMNode* item, ItemFields& fields, const std::wstring& feedBase) {
    std::wstring &name = fields.Name, &title = fields.Title, &description = fields.Description,
                 &fallback = fields.Fallback, &date = fields.Date;
    date.clear();
    bool hasTitle = false;
    DescriptionRank rank = NoDescription;
    const std::wstring base = BaseOf(item, feedBase);
    LinkChoice link;
    for (ComPtr<IXMLDOMNode> child = FirstChild(item); child; child = NextSibling(child.Get())) {
        name = LowerCaseName(NodeName(child.Get()));
        if (name == L"title") {
            hasTitle |= ReadTitle(child.Get(), title);
        } else if (name == L"link") {
            link.Offer(child.Get(), base);
        } else if (name == L"description" || name == L"content") {
            if (ReadDescription(child.Get(), description)) rank = Described;
        } else if (name == L"content:encoded" || name == L"summary") {
            const DescriptionRank offered = name == L"summary" ? Summary : Encoded;
            if (rank <= offered && ReadDescription(child.Get(), fallback)) rank = offered;
        } else if (name == L"guid") {
            link.OfferGuid(child.Get(), base);
        } else if (name == L"date" || name == L"pubdate" || name == L"modified" || name == L"updated" ||
                   name == L"published" || name == L"issued" || name == L"dc:date") {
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
    if (rank == Described)
        AppendSanitizedHtml(page, description, base);
    else if (rank != NoDescription)
        AppendSanitizedHtml(page, fallback, base);
    else
        page += L"&nbsp;";
    page += L"</div>\r\n<br>\r\n";
}

// The element that holds the items: the channel of an RSS root, the Atom feed itself, or the RDF
// root of RSS 1.0 and 0.90, whose items stand beside their channel.
ComPtr<IXMLDOMNode> FindContainer(IXMLDOMDocument* document) {
    for (const ComPtr<IXMLDOMNode>& node : TopLevelNodes(document)) {
        if (!IsElement(node.Get())) continue;
        std::wstring name = LowerCaseName(NodeName(node.Get()));
        if (name == L"feed" || name == L"rdf:rdf") return node;
        if (name != L"rss") return nullptr;
        for (ComPtr<IXMLDOMNode> child = FirstChild(node.Get()); child; child = NextSibling(child.Get()))
            if (LowerCaseName(NodeName(child.Get())) == L"channel") return child;
        return nullptr;
    }
    return nullptr;
}

struct FeedHead {
    std::wstring Title;
    LinkChoice Link;
};

// Title and link of the feed, from the container or (RDF) from the channel beside the items.
void ReadHead(IXMLDOMNode* node, const std::wstring& name, FeedHead& head, const std::wstring& base) {
    if (name == L"title") {
        ReadTitle(node, head.Title);
    } else if (name == L"link") {
        head.Link.Offer(node, base);
    } else if (name == L"channel") {
        const std::wstring channelBase = BaseOf(node, base);
        for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child = NextSibling(child.Get())) {
            std::wstring childName = LowerCaseName(NodeName(child.Get()));
            if (childName == L"title" || childName == L"link") ReadHead(child.Get(), childName, head, channelBase);
        }
    }
}

std::string PageOf(IXMLDOMDocument* document, std::wstring_view address) {
    std::wstring items;
    FeedHead head;
    ItemFields fields;
    try {
        ComPtr<IXMLDOMNode> container = FindContainer(document);
        const std::wstring base = container ? BaseOf(container.Get(), std::wstring(address)) : std::wstring();
        for (ComPtr<IXMLDOMNode> child = FirstChild(container.Get()); child; child = NextSibling(child.Get())) {
            std::wstring name = LowerCaseName(NodeName(child.Get()));
            if (name == L"item" || name == L"entry")
                AppendItem(items, child.Get(), fields, base);
            else
                ReadHead(child.Get(), name, head, base);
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
    AppendEscapedHtml(page, head.Title);
    page += L"</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n";
    page += items;
    page += L"<p align=\"center\"><a href=\"";
    // A feed that names no page of its own links to itself.
    std::wstring ownAddress;
    if (!address.empty()) {
        LinkChoice::AppendAddress(ownAddress, address);
        if (ownAddress == L"#") ownAddress.clear();
    }
    head.Link.AppendHref(page, ownAddress);
    page += L"\">";
    AppendEscapedHtml(page, head.Title);
    page += L"</a></p>\r\n  </div>\r\n</body>\r\n</html>";
    return WideToUtf8(page);
}

} // namespace

std::string RenderFeedPage(std::string_view feed, std::string_view charset, std::wstring_view address) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    if (!document) return {};
    try {
        std::string readable;
        const std::string_view bytes = ParseableFeedBytes(feed, charset, readable);
        if (LoadXmlBytes(document.Get(), bytes) != S_OK) return {};
        return PageOf(document.Get(), address);
    } catch (const std::bad_alloc&) {
        return {}; // a feed too large to show is shown as nothing rather than taking the program down
    }
}
