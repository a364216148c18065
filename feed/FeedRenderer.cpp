#include "feed/FeedRenderer.h"

#include "feed/FeedEncoding.h"
#include "feed/HtmlSanitizer.h"
#include "base/XmlDocument.h"
#include "base/AsciiCase.h"
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "base/Variants.h"

#include <new>

namespace {

// Names are compared as views: their lengths first, where a comparison with a plain literal
// measures the literal and compares through the C library on every call.
using namespace std::literals;

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    OleCheck(node->get_nodeType(&type));
    return type == NODE_ELEMENT;
}

bool IsXmlSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The text of an element that holds nothing, or one text or CDATA node whose value neither starts
// nor ends with white space: that value is all of its text, exactly as get_text gives it (which
// trims such space from text nodes), and reading it costs half as much. False for any other
// element, which get_text then reads.
bool ReadSoleText(IXMLDOMNode* element, std::wstring& field) {
    ComPtr<IXMLDOMNode> child = FirstChild(element);
    if (!child) {
        field.clear();
        return true;
    }
    DOMNodeType type = NODE_INVALID;
    OleCheck(child->get_nodeType(&type));
    if (type != NODE_TEXT && type != NODE_CDATA_SECTION) return false;
    TVariant value;
    OleCheck(child->get_nodeValue(value.Put()));
    const VARIANT& read = value.Get();
    if (read.vt != VT_BSTR || !read.bstrVal) return false;
    const UINT length = SysStringLen(read.bstrVal);
    if (length == 0 || IsXmlSpace(read.bstrVal[0]) || IsXmlSpace(read.bstrVal[length - 1])) return false;
    if (NextSibling(child.Get())) return false;
    field.assign(read.bstrVal, length);
    return true;
}

// Sets the field to all the text of the element: its text, CDATA sections and entities in order,
// comments and processing instructions left out, as a reader shows it. A node that only bears the
// name (an entity reference or a processing instruction called "title", say) leaves the field as
// it was. True when it was set.
bool ReadText(IXMLDOMNode* node, std::wstring& field) {
    if (!IsElement(node)) return false;
    if (ReadSoleText(node, field)) return true;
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

// Whether the element is an Atom text construct, whose "type" attribute says how to read it. RSS
// titles and descriptions have no such attribute, and an item of a large feed is spared the reads.
enum class TTextKind { Plain, AtomConstruct };

// The Atom text construct's kind ("text", "html" or "xhtml"); empty for RSS elements.
std::wstring TextType(IXMLDOMNode* node, TTextKind kind) {
    std::wstring type;
    if (kind == TTextKind::AtomConstruct && HasAttributes(node)) ReadElementAttribute(node, L"type", &type);
    return LowerAscii(std::move(type));
}

// A title as text: an html title is shown as the text its markup stands for, never as visible tags.
bool ReadTitle(IXMLDOMNode* node, std::wstring& field, TTextKind kind = TTextKind::AtomConstruct) {
    if (!ReadText(node, field)) return false;
    if (TextType(node, kind) == L"html"sv) field = HtmlToText(field);
    return true;
}

// A description as markup for the sanitiser: an xhtml construct's elements as they stand, any
// other kind as its text (RSS and Atom html carry the markup escaped or in CDATA).
bool ReadDescription(IXMLDOMNode* node, std::wstring& field, TTextKind kind) {
    if (!IsElement(node)) return false;
    if (TextType(node, kind) == L"xhtml"sv) return ReadInnerMarkup(node, field);
    return ReadText(node, field);
}

// The base address that relative addresses of the node and below resolve against: the node's
// xml:base over the inherited one.
std::wstring BaseOf(IXMLDOMNode* node, const std::wstring& inherited) {
    std::wstring base;
    if (!HasAttributes(node) || !ReadElementAttribute(node, L"xml:base", &base)) return inherited;
    return ResolveAddress(inherited, base);
}
// The same into a buffer kept from item to item (never the inherited string itself).
void ReadBase(IXMLDOMNode* node, const std::wstring& inherited, std::wstring& base) {
    if (!HasAttributes(node) || !ReadElementAttribute(node, L"xml:base", &base))
        base = inherited;
    else
        base = ResolveAddress(inherited, base);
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

    // Ready for the next item, its strings keeping their room.
    void Reset() {
        Address.clear();
        Base.clear();
        Guid.clear();
        GuidBase.clear();
        Seen = Alternate = false;
    }

    void Offer(IXMLDOMNode* link, const std::wstring& base) {
        std::wstring href, rel;
        bool hasHref = false, alternate = true;
        const bool attributes = HasAttributes(link);
        if (attributes) {
            hasHref = ReadElementAttribute(link, L"href", &href);
            alternate = !ReadElementAttribute(link, L"rel", &rel) || rel == L"alternate"sv;
        }
        if (Alternate && !alternate) return;
        if (hasHref)
            Address = std::move(href);
        else if (!ReadText(link, Address))
            return;
        if (attributes)
            ReadBase(link, base, Base);
        else
            Base = base;
        Seen = true;
        Alternate = alternate;
    }
    // An RSS guid that is the item's permanent address stands in for a missing link.
    void OfferGuid(IXMLDOMNode* guid, const std::wstring& base) {
        if (Seen) return;
        std::wstring permaLink;
        if (HasAttributes(guid) && ReadElementAttribute(guid, L"isPermaLink", &permaLink) &&
            LowerAscii(permaLink) != L"true") {
            return;
        }
        if (!ReadText(guid, Guid) || Guid.empty()) {
            Guid.clear();
            return;
        }
        GuidBase = base;
    }
    // The address for an href: a missing link gives the fallback, an unsafe one "#".
    void AppendHref(std::wstring& page, std::wstring_view fallback) {
        if (!Seen && !Guid.empty()) {
            AppendAddress(page, Guid, GuidBase);
            return;
        }
        if (!Seen) {
            page += fallback;
            return;
        }
        if (Address.empty()) return;
        AppendAddress(page, Address, Base);
    }
    void AppendAddress(std::wstring& page, std::wstring_view address, std::wstring_view base = {}) {
        Safe.assign(address);
        if (MakeSafeLink(Safe, base))
            AppendEscapedHtml(page, Safe);
        else
            page += L'#';
    }

    std::wstring Guid, GuidBase;
    std::wstring Safe; // the address being checked, a buffer kept from item to item
};

// The fields of one item, kept from item to item so their strings are allocated once; Html is
// the item's markup before it joins the page as UTF-8.
struct ItemFields {
    std::wstring Name, Title, Description, Fallback, Date, Base, Html;
    LinkChoice Link;
};

// How well a child serves as the item's description: content and description are what the item
// says it is; RSS content:encoded and Atom summary stand in when it has neither.
enum DescriptionRank { NoDescription, Summary, Encoded, Described };

void AppendItem(std::string& page, IXMLDOMNode* item, TTextKind kind, ItemFields& fields,
                const std::wstring& feedBase) {
    std::wstring &name = fields.Name, &title = fields.Title, &description = fields.Description,
                 &fallback = fields.Fallback, &date = fields.Date, &base = fields.Base, &html = fields.Html;
    date.clear();
    bool hasTitle = false;
    DescriptionRank rank = NoDescription;
    ReadBase(item, feedBase, base);
    LinkChoice& link = fields.Link;
    link.Reset();
    for (ComPtr<IXMLDOMNode> child = FirstChild(item); child; child = NextSibling(child.Get())) {
        ReadLowerCaseName(child.Get(), name);
        if (name == L"title"sv) {
            hasTitle |= ReadTitle(child.Get(), title, kind);
        } else if (name == L"link"sv) {
            link.Offer(child.Get(), base);
        } else if (name == L"description"sv || name == L"content"sv) {
            if (ReadDescription(child.Get(), description, kind)) rank = Described;
        } else if (name == L"content:encoded"sv || name == L"summary"sv) {
            const DescriptionRank offered = name == L"summary"sv ? Summary : Encoded;
            if (rank <= offered && ReadDescription(child.Get(), fallback, kind)) rank = offered;
        } else if (name == L"guid"sv) {
            link.OfferGuid(child.Get(), base);
        } else if (name == L"date"sv || name == L"pubdate"sv || name == L"modified"sv || name == L"updated"sv ||
                   name == L"published"sv || name == L"issued"sv || name == L"dc:date"sv) {
            ReadText(child.Get(), date);
        }
    }
    html.assign(L"<div><a href=\"");
    link.AppendHref(html, L"#");
    html += L"\" target=\"_blank\">";
    if (hasTitle)
        AppendEscapedHtml(html, title);
    else
        html += L"&nbsp;";
    html += L"</a>&nbsp;&nbsp; <span>";
    AppendEscapedHtml(html, date);
    html += L"</span></div>\r\n<div class=\"content\">";
    if (rank == Described)
        AppendSanitizedHtml(html, description, base);
    else if (rank != NoDescription)
        AppendSanitizedHtml(html, fallback, base);
    else
        html += L"&nbsp;";
    html += L"</div>\r\n<br>\r\n";
    AppendUtf8(page, html);
}

// The element that holds the items: the channel of an RSS root, the Atom feed itself, or the RDF
// root of RSS 1.0 and 0.90, whose items stand beside their channel.
ComPtr<IXMLDOMNode> FindContainer(IXMLDOMDocument* document) {
    for (const ComPtr<IXMLDOMNode>& node : TopLevelNodes(document)) {
        if (!IsElement(node.Get())) continue;
        std::wstring name = LowerAscii(NodeName(node.Get()));
        if (name == L"feed"sv || name == L"rdf:rdf"sv) return node;
        if (name != L"rss") return nullptr;
        for (ComPtr<IXMLDOMNode> child = FirstChild(node.Get()); child; child = NextSibling(child.Get()))
            if (LowerAscii(NodeName(child.Get())) == L"channel"sv) return child;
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
    if (name == L"title"sv) {
        ReadTitle(node, head.Title);
    } else if (name == L"link"sv) {
        head.Link.Offer(node, base);
    } else if (name == L"channel"sv) {
        const std::wstring channelBase = BaseOf(node, base);
        for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child = NextSibling(child.Get())) {
            std::wstring childName = LowerAscii(NodeName(child.Get()));
            if (childName == L"title"sv || childName == L"link"sv) ReadHead(child.Get(), childName, head, channelBase);
        }
    }
}

// The page for a document parsed from `feedBytes` bytes, which sets the room its items get up front:
// their markup is about as long as the feed, and room reserved but never written costs nothing.
std::string PageOf(IXMLDOMDocument* document, std::wstring_view address, size_t feedBytes) {
    std::string items;
    items.reserve(feedBytes + feedBytes / 2);
    FeedHead feedHead;
    ItemFields fields;
    try {
        ComPtr<IXMLDOMNode> container = FindContainer(document);
        const std::wstring base = container ? BaseOf(container.Get(), std::wstring(address)) : std::wstring();
        std::wstring name;
        for (ComPtr<IXMLDOMNode> child = FirstChild(container.Get()); child; child = NextSibling(child.Get())) {
            ReadLowerCaseName(child.Get(), name);
            if (name == L"entry"sv)
                AppendItem(items, child.Get(), TTextKind::AtomConstruct, fields, base);
            else if (name == L"item"sv)
                AppendItem(items, child.Get(), TTextKind::Plain, fields, base);
            else
                ReadHead(child.Get(), name, feedHead, base);
        }
    } catch (const TOleError&) {
        // A document call that fails ends the page where it is: what was built so far is kept.
        return items;
    }
    std::wstring head = L"<html>\r\n<head>\r\n"
                        L"  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                        L"  <style>\r\n  .content{ padding:3px }\r\n  span{ color: #008000 }\r\n  </style>\r\n"
                        L"  <title>";
    AppendEscapedHtml(head, feedHead.Title);
    head += L"</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n";
    std::wstring footer = L"<p align=\"center\"><a href=\"";
    // A feed that names no page of its own links to itself.
    std::wstring ownAddress;
    if (!address.empty()) {
        feedHead.Link.AppendAddress(ownAddress, address);
        if (ownAddress == L"#"sv) ownAddress.clear();
    }
    feedHead.Link.AppendHref(footer, ownAddress);
    footer += L"\">";
    AppendEscapedHtml(footer, feedHead.Title);
    footer += L"</a></p>\r\n  </div>\r\n</body>\r\n</html>";

    // The head goes in front of the items, within the room reserved for them: no second copy of a
    // page of megabytes.
    std::string headBytes;
    AppendUtf8(headBytes, head);
    items.insert(0, headBytes);
    AppendUtf8(items, footer);
    return items;
}

} // namespace

std::string RenderFeedPage(std::string_view feed, std::string_view charset, std::wstring_view address) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    if (!document) return {};
    try {
        std::string readable;
        const std::string_view bytes = ParseableFeedBytes(feed, charset, readable);
        if (LoadXmlBytes(document.Get(), bytes) != S_OK) return {};
        return PageOf(document.Get(), address, bytes.size());
    } catch (const std::bad_alloc&) {
        return {}; // a feed too large to show is shown as nothing rather than taking the program down
    }
}
