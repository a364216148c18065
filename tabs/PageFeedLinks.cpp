/*
 * Walks the document's LINK elements through MSHTML and returns the title and address of those
 * typed as RSS. A failure before the walk gives an empty list, while an element that fails is
 * skipped, so the caller cannot tell a page without feeds from one that did not answer.
 */
#include "tabs/PageFeedLinks.h"

#include "base/AsciiCase.h"
#include "base/Bstr.h"
#include "base/ComPtr.h"
#include "base/Variants.h"

namespace {

// A failed getter reads as empty text, so a feed can be listed with an empty title or address.
template <typename Getter> std::wstring Text(Getter get) {
    TBstr text;
    if (FAILED(get(text.Put()))) return {};
    return text.Text();
}

} // namespace

std::vector<TPageLink> PageFeedLinks(IHTMLDocument2* document) {
    std::vector<TPageLink> feeds;
    if (!document) return feeds;
    ComPtr<IHTMLElementCollection> all;
    if (FAILED(document->get_all(all.Put())) || !all) return feeds;
    TVariant tagName;
    VarSetWideText(tagName.Get(), L"LINK");
    ComPtr<IDispatch> linksDispatch;
    if (FAILED(all->tags(tagName.Get(), linksDispatch.Put())) || !linksDispatch) return feeds;
    ComPtr<IHTMLElementCollection> links = linksDispatch.As<IHTMLElementCollection>();
    long count = 0;
    if (!links || FAILED(links->get_length(&count))) return feeds;
    for (long i = 0; i < count; ++i) {
        TVariant index;
        VarSetInt(index.Get(), static_cast<int>(i));
        ComPtr<IDispatch> item;
        if (FAILED(links->item(index.Get(), index.Get(), item.Put())) || !item) continue;
        ComPtr<IHTMLLinkElement> link = item.As<IHTMLLinkElement>();
        ComPtr<IHTMLElement> element = item.As<IHTMLElement>();
        if (!link || !element) continue;
        // Case does not matter, but the whole type must match: "application/rss+xml;
        // charset=utf-8" is passed over.
        if (LowerAscii(Text([&](BSTR* out) { return link->get_type(out); })) != L"application/rss+xml") continue;
        feeds.push_back({Text([&](BSTR* out) { return element->get_title(out); }),
                         Text([&](BSTR* out) { return link->get_href(out); })});
    }
    return feeds;
}
