/*
 * Turns page addresses and link targets into URL text and cuts a URL into its parts. Each function
 * works on its arguments alone and keeps no state. Failure is not reported: when a platform call
 * fails, the caller gets back its own input, trimmed in the case of a link.
 */
#include "DomUrl.h"

#include <windows.h>
#include <shlwapi.h>
#include <wininet.h>

#include <vector>

namespace standin {
namespace {

bool IsDrivePath(const std::wstring& address) {
    return address.size() >= 3 && iswalpha(address[0]) && address[1] == L':' &&
           (address[2] == L'\\' || address[2] == L'/');
}

bool IsUncPath(const std::wstring& address) {
    return address.rfind(L"\\\\", 0) == 0;
}

} // namespace

std::wstring DomPageUrl(const std::wstring& address) {
    if (!IsDrivePath(address) && !IsUncPath(address)) return address;
    std::vector<wchar_t> url(address.size() * 3 + 16);
    DWORD length = static_cast<DWORD>(url.size());
    if (FAILED(UrlCreateFromPathW(address.c_str(), url.data(), &length, 0))) return address;
    std::wstring result(url.data());
    // The platform writes "file:///C:/..." for drive paths; some versions leave backslashes.
    for (wchar_t& c : result)
        if (c == L'\\') c = L'/';
    return result;
}

std::wstring DomResolveUrl(const std::wstring& base, std::wstring_view relative) {
    std::wstring trimmed(relative);
    while (!trimmed.empty() && iswspace(trimmed.front()))
        trimmed.erase(0, 1);
    while (!trimmed.empty() && iswspace(trimmed.back()))
        trimmed.pop_back();
    // Without a base there is nothing to combine with, so even an empty reference comes back as it
    // is.
    if (base.empty()) return trimmed;
    // An empty reference is the page itself; the platform's combination would give its folder.
    if (trimmed.empty()) return base.substr(0, base.find(L'#'));
    DWORD length = INTERNET_MAX_URL_LENGTH;
    std::vector<wchar_t> combined(length);
    if (FAILED(UrlCombineW(base.c_str(), trimmed.c_str(), combined.data(), &length, 0))) return trimmed;
    return combined.data();
}

DomUrlParts DomSplitUrl(const std::wstring& url) {
    DomUrlParts parts;
    size_t colon = url.find(L':');
    size_t rest = 0;
    // A colon ends a scheme only if it comes before any "/", "?" or "#": "dir/a:b" has its slash
    // at 3 and its colon at 5, so it gets no protocol.
    if (colon != std::wstring::npos && colon > 0 && url.find_first_of(L"/?#") > colon) {
        parts.protocol = url.substr(0, colon + 1);
        for (wchar_t& c : parts.protocol)
            c = towlower(c);
        rest = colon + 1;
    }
    // The hash is cut first because a "?" after "#" belongs to it: "/p#a?b" gives hash "#a?b" and
    // an empty search.
    size_t hashAt = url.find(L'#', rest);
    if (hashAt != std::wstring::npos) parts.hash = url.substr(hashAt);
    size_t end = hashAt == std::wstring::npos ? url.size() : hashAt;
    size_t queryAt = url.find(L'?', rest);
    if (queryAt != std::wstring::npos && queryAt < end) {
        parts.search = url.substr(queryAt, end - queryAt);
        end = queryAt;
    }
    if (url.compare(rest, 2, L"//") == 0 && parts.protocol != L"res:") {
        size_t hostStart = rest + 2;
        size_t pathAt = url.find(L'/', hostStart);
        if (pathAt == std::wstring::npos || pathAt > end) pathAt = end;
        parts.host = url.substr(hostStart, pathAt - hostStart);
        size_t at = parts.host.rfind(L'@');
        // Drops any "user:password@" before the port is looked for, so that its colon is not taken
        // for the port's.
        if (at != std::wstring::npos) parts.host.erase(0, at + 1);
        size_t portAt = parts.host.rfind(L':');
        parts.hostname = parts.host.substr(0, portAt);
        if (portAt != std::wstring::npos) parts.port = parts.host.substr(portAt + 1);
        rest = pathAt;
    } else if (parts.protocol == L"res:" && url.compare(rest, 2, L"//") == 0) {
        rest += 2; // "res://C:\dir\program.exe/page": the path names a module and a resource
    }
    parts.pathname = url.substr(rest, end - rest);
    return parts;
}

} // namespace standin
