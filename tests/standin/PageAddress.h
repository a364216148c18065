// Addresses as the stand-in browser handles them: what Navigate accepts, what it reports, and how
// a page's relative links resolve.
#pragma once

#include <string>

namespace standin {

// The address a navigation loads: a Windows path becomes a "file:///C:/..." address (so does a
// "file:" address in any of its spellings), an address without a scheme gets "http://", anything
// else stays as given. Empty for an empty or blank input.
std::wstring CanonicalAddress(const std::wstring& input);
// The address given to BeforeNavigate2: a file address as a Windows path, as Wine's control
// reports it; every other address unchanged.
std::wstring AddressForBeforeNavigate(const std::wstring& canonical);
// True when the address has the scheme (compared without case), e.g. HasScheme(url, L"javascript").
bool HasScheme(const std::wstring& url, const wchar_t* scheme);
// A link of a page resolved against the page's address; the link itself when that fails.
std::wstring ResolveAddress(const std::wstring& base, const std::wstring& link);

} // namespace standin
