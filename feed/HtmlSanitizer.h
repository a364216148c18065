// Making outside text safe to place into a page the program builds: escaping for text and
// attribute values, the address rule for links, and an allowlist filter for markup that is meant
// to be shown as HTML (feed descriptions).
#pragma once

#include <string>
#include <string_view>

// The text with &, <, >, " and ' written as character references (and NULs dropped), fit for
// element content and for quoted attribute values alike.
std::wstring EscapeHtml(std::wstring_view text);
void AppendEscapedHtml(std::wstring& out, std::wstring_view text);

// A set of the characters that AppendWithReferences replaces, as a bit mask of characters below
// U+0040: a lookup per character, where searching a set costs a call per character.
constexpr unsigned long long CharacterSet(std::wstring_view characters) {
    unsigned long long set = 0;
    for (wchar_t c : characters)
        set |= 1ull << c;
    return set;
}
// Appends the text with each character of the set (drawn from &, <, >, ", ' and NUL) replaced by
// its character reference, a NUL by nothing.
void AppendWithReferences(std::wstring& out, std::wstring_view text, unsigned long long specials);

// The address as a browser would read it (surrounding spaces and control characters trimmed, tabs
// and line breaks inside removed) when its scheme is http, https or ftp; empty for any other
// address, relative ones and "javascript:" among them.
std::wstring SafeLinkAddress(std::wstring_view address);

// The address resolved against the base address (a feed's own address or its xml:base), as a
// browser resolves a link of a page; an address with a scheme of its own, or any address when the
// base is empty, stays as it is. The result still has to pass SafeLinkAddress.
std::wstring ResolveAddress(std::wstring_view base, std::wstring_view address);
// Both in place: the address resolved against the base (ResolveAddress) and then cleaned as
// SafeLinkAddress cleans it; false (the text then undefined) when it is not safe. For the many
// addresses of a feed, which this spares a new string each.
bool MakeSafeLink(std::wstring& address, std::wstring_view base);

// Character references (&amp;, &#38;, &#x26; ...) in an attribute value replaced by the characters
// they stand for; unknown named references stay as written.
std::wstring DecodeHtmlReferences(std::wstring_view text);

// The markup with only structure and formatting kept: the elements p, br, div, span, b, i, em,
// strong, u, a, img, ul, ol, li, blockquote, pre, code, h1-h6 and the table elements, with the
// attributes href (on a), src (on img), alt and title; addresses only with a safe scheme. Every
// other element and attribute is dropped, script and style with their content, and the result
// closes every element it opens, so it cannot reach outside the place where it is inserted.
// Relative addresses of href and src are resolved against the base first (ResolveAddress).
std::wstring SanitizeHtml(std::wstring_view html, std::wstring_view base = {});
void AppendSanitizedHtml(std::wstring& out, std::wstring_view html, std::wstring_view base = {});

// What markup shows as text: the tags, comments, scripts and styles gone, character references
// decoded. The result is plain text, to be escaped where it is placed.
std::wstring HtmlToText(std::wstring_view html);
