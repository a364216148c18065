// Address forms of the stand-in browser, through the shell's own URL functions so that they agree
// with what urlmon and the rest of the platform do.
#include "tests/standin/PageAddress.h"

#include <windows.h>
#include <shlwapi.h>
#include <wininet.h>

#include <cwctype>

namespace standin {
namespace {

// Returns empty for a text of nothing but blanks, tabs and line breaks, which leaves
// CanonicalAddress one empty case to test.
std::wstring Trimmed(const std::wstring& text) {
    size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A drive counts only with a separator after the colon, so "C:\a" and "C:/a" match but "C:a" does
// not; a share needs just its two leading backslashes.
bool IsWindowsPath(const std::wstring& text) {
    bool drive = text.size() >= 3 && std::iswalpha(text[0]) && text[1] == L':' && (text[2] == L'\\' || text[2] == L'/');
    bool share = text.size() >= 2 && text[0] == L'\\' && text[1] == L'\\';
    return drive || share;
}

std::wstring FileAddressFromPath(const std::wstring& path) {
    wchar_t buffer[INTERNET_MAX_URL_LENGTH];
    DWORD size = ARRAYSIZE(buffer);
    // On failure the path itself is handed back, so the caller gets a non-empty address either
    // way.
    if (FAILED(UrlCreateFromPathW(path.c_str(), buffer, &size, 0))) return path;
    return buffer;
}

// An empty result means the conversion failed; both callers test for it and keep the address they
// already had.
std::wstring PathFromFileAddress(const std::wstring& url) {
    wchar_t buffer[MAX_PATH * 2];
    DWORD size = ARRAYSIZE(buffer);
    if (FAILED(PathCreateFromUrlW(url.c_str(), buffer, &size, 0))) return {};
    return buffer;
}

// A scheme is two or more letters, digits, '+', '-' or '.' before a colon; one letter is a drive.
bool HasAnyScheme(const std::wstring& text) {
    size_t colon = text.find(L':');
    if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(text[0])) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!std::iswalnum(text[i]) && text[i] != L'+' && text[i] != L'-' && text[i] != L'.') return false;
    return true;
}

} // namespace

std::wstring CanonicalAddress(const std::wstring& input) {
    std::wstring address = Trimmed(input);
    if (address.empty()) return {};
    if (IsWindowsPath(address)) return FileAddressFromPath(address);
    if (HasScheme(address, L"file")) {
        // Going to a path and back gives the different spellings of one file address the same
        // form.
        std::wstring path = PathFromFileAddress(address);
        return path.empty() ? address : FileAddressFromPath(path);
    }
    if (HasAnyScheme(address)) return address;
    return L"http://" + address;
}

std::wstring AddressForBeforeNavigate(const std::wstring& canonical) {
    if (!HasScheme(canonical, L"file")) return canonical;
    std::wstring path = PathFromFileAddress(canonical);
    return path.empty() ? canonical : path;
}

bool HasScheme(const std::wstring& url, const wchar_t* scheme) {
    size_t length = wcslen(scheme);
    return url.size() > length && url[length] == L':' && _wcsnicmp(url.c_str(), scheme, length) == 0;
}

std::wstring ResolveAddress(const std::wstring& base, const std::wstring& link) {
    if (base.empty() || HasAnyScheme(link)) return link;
    wchar_t buffer[INTERNET_MAX_URL_LENGTH];
    DWORD size = ARRAYSIZE(buffer);
    if (FAILED(UrlCombineW(base.c_str(), link.c_str(), buffer, &size, 0))) return link;
    return buffer;
}

} // namespace standin
