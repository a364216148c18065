// Addresses as the page's DOM reports them: the page address in URL form, links resolved against
// it, and the parts that location objects expose.
#pragma once

#include <string>
#include <string_view>

namespace standin {

// A plain Windows path ("C:\dir\page.html") in its "file:///C:/dir/page.html" form; anything else
// unchanged.
std::wstring DomPageUrl(const std::wstring& address);

// A link target resolved against the page address, as A.href and LINK.href report it.
std::wstring DomResolveUrl(const std::wstring& base, std::wstring_view relative);

struct DomUrlParts {
    std::wstring protocol; // "http:", "file:", "res:"; empty when the address has no scheme
    std::wstring host;     // "example.com:8080"
    std::wstring hostname; // "example.com"
    std::wstring port;     // "8080"
    std::wstring pathname; // "/dir/page.html"
    std::wstring search;   // "?q=1"
    std::wstring hash;     // "#top"
};

DomUrlParts DomSplitUrl(const std::wstring& url);

} // namespace standin
