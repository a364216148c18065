/*
 * Filters outside HTML down to an allowlist and prepares text, attribute values and link addresses
 * for a generated page. Markup flows from HtmlTokenizer into AppendSanitizedHtml, which writes
 * permitted tags anew instead of copying them and keeps a stack of open elements so that its end
 * tags balance. An attribute value is decoded first, then, for a link, resolved and checked for
 * its scheme, and escaped last; another order would test different characters from those a browser
 * reads. Text is not decoded: only stray angle brackets and NULs are changed in it. The Append
 * forms add to the caller's string, so one buffer can collect a whole page.
 */
#include "feed/HtmlSanitizer.h"

#include "feed/HtmlTokenizer.h"
#include "base/AsciiCase.h"

#include <windows.h>
#include <shlwapi.h>
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>

namespace {

using namespace std::literals;

// In sorted order, for the binary search.
const std::wstring_view AllowedElements[] = {
    L"a"sv,     L"b"sv,  L"blockquote"sv, L"br"sv,  L"caption"sv, L"code"sv,   L"col"sv,   L"colgroup"sv, L"div"sv,
    L"em"sv,    L"h1"sv, L"h2"sv,         L"h3"sv,  L"h4"sv,      L"h5"sv,     L"h6"sv,    L"i"sv,        L"img"sv,
    L"li"sv,    L"ol"sv, L"p"sv,          L"pre"sv, L"span"sv,    L"strong"sv, L"table"sv, L"tbody"sv,    L"td"sv,
    L"tfoot"sv, L"th"sv, L"thead"sv,      L"tr"sv,  L"u"sv,       L"ul"sv,
};
// These get a start tag but are not put on the stack of open elements, so no end tag is written
// for them and they do not count toward MaxOpenElements.
const std::wstring_view VoidElements[] = {L"br"sv, L"img"sv, L"col"sv};
const std::wstring_view RawTextElements[] = {L"script"sv, L"style"sv};
// Deeper nesting is flattened: the extra start tags are dropped, their text kept.
constexpr size_t MaxOpenElements = 64;

template <size_t Count> bool IsOneOf(std::wstring_view name, const std::wstring_view (&names)[Count]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Element names are short: compared here character by character, where the library's comparison
// calls into the C runtime for each of the search's steps.
bool NameBefore(std::wstring_view left, std::wstring_view right) {
    // When one name is the beginning of another, the shorter sorts first: "col" and "colgroup"
    // agree on three characters, then the lengths decide. AllowedElements must follow this same
    // order, or the binary search misses entries.
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i)
        if (left[i] != right[i]) return left[i] < right[i];
    return left.size() < right.size();
}

// The element's place in AllowedElements, or -1.
int AllowedIndex(std::wstring_view name) {
    auto found = std::lower_bound(std::begin(AllowedElements), std::end(AllowedElements), name, NameBefore);
    // The search yields the first entry not before the name, which for an unlisted name is merely
    // a neighbour: "bold" lands on "br". Hence the equality test.
    if (found == std::end(AllowedElements) || *found != name) return -1;
    return static_cast<int>(found - std::begin(AllowedElements));
}

// Event handlers, style, class and the like fall through to false. The comparison is exact and
// relies on the tokenizer having lower-cased both names.
bool IsAllowedAttribute(std::wstring_view element, std::wstring_view attribute) {
    if (attribute == L"alt"sv || attribute == L"title"sv) return true;
    return (element == L"a"sv && attribute == L"href"sv) || (element == L"img"sv && attribute == L"src"sv);
}

void AppendCodePoint(std::wstring& out, unsigned long codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint >= 0x10000) {
        // Above U+FFFF the character takes a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // bits give 0xD83D and whose lower ten bits give 0xDE00.
        codePoint -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
        out += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        out += static_cast<wchar_t>(codePoint);
    }
}

// Reads a numeric reference after "&#"; returns the characters consumed, 0 when there is none.
size_t ReadNumericReference(std::wstring_view text, std::wstring& out) {
    bool hex = !text.empty() && (text[0] == L'x' || text[0] == L'X');
    size_t index = hex ? 1 : 0;
    unsigned long value = 0;
    size_t digits = 0;
    for (; index < text.size(); ++index, ++digits) {
        wchar_t c = text[index];
        unsigned digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            break;
        // The cap keeps a long run of digits from wrapping round to a valid character. Once
        // reached it stays, and AppendCodePoint turns it into U+FFFD.
        value = std::min<unsigned long>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (digits == 0) return 0;
    // The semicolon is optional, as in browsers, but counted when present: for "x26;" the value is
    // 2 * 16 + 6 = 38, an ampersand, and 4 characters are consumed.
    if (index < text.size() && text[index] == L';') ++index;
    AppendCodePoint(out, value);
    return index;
}

// Name includes the closing semicolon, so "&amp" without one is not recognized and stays as
// written. Matching is case-sensitive.
struct NamedReference {
    const wchar_t* Name;
    wchar_t Character;
};
const NamedReference NamedReferences[] = {
    {L"amp;", L'&'}, {L"lt;", L'<'}, {L"gt;", L'>'}, {L"quot;", L'"'}, {L"apos;", L'\''}, {L"nbsp;", 0xA0},
};

// SafeLinkAddress in place, without a new string: false (the text then undefined) when unsafe.
bool MakeSafeLinkAddress(std::wstring& address) {
    size_t first = 0, last = address.size();
    while (first < last && address[first] <= L' ')
        ++first;
    while (last > first && address[last - 1] <= L' ')
        --last;
    // The tail goes first, because removing the front would shift the position that `last` holds.
    // An address of blanks alone becomes empty here and fails at the missing colon.
    address.erase(last).erase(0, first);
    // One pass that keeps every other character (a set search would cost a call per character).
    address.erase(std::remove_if(address.begin(), address.end(),
                                 [](wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r'; }),
                  address.end());
    // Runs after tabs and line breaks are gone, so only other control characters inside the
    // address cause a refusal. The scheme test below likewise sees "java\tscript:" already joined
    // into one word.
    if (std::any_of(address.begin(), address.end(), [](wchar_t c) { return c < L' '; })) return false;
    size_t colon = address.find(L':');
    if (colon == std::wstring::npos) return false;
    // The colon's position must equal the scheme's length, so neither a longer word such as
    // "httpx:" nor a colon later in a path can pass. Letter case is ignored.
    auto schemeIs = [&](std::wstring_view scheme) {
        if (colon != scheme.size()) return false;
        for (size_t i = 0; i < colon; ++i)
            if (LowerAsciiLetter(address[i]) != scheme[i]) return false;
        return true;
    };
    return schemeIs(L"http") || schemeIs(L"https") || schemeIs(L"ftp");
}

void AppendDecodedReferences(std::wstring& out, std::wstring_view text) {
    if (text.find(L'&') == std::wstring_view::npos) {
        out.append(text);
        return;
    }
    // A single pass whose output is not read again: "&amp;lt;" becomes "&lt;" and not "<". An
    // ampersand that starts no known reference is copied like any other character.
    for (size_t i = 0; i < text.size();) {
        if (text[i] != L'&') {
            out += text[i++];
            continue;
        }
        std::wstring_view rest = text.substr(i + 1);
        if (!rest.empty() && rest[0] == L'#') {
            if (size_t used = ReadNumericReference(rest.substr(1), out)) {
                // The 2 stands for "&#", which ReadNumericReference does not see: "&#x26;"
                // advances by 2 + 4. A return of 0 has appended nothing, and the ampersand is then
                // copied below.
                i += 2 + used;
                continue;
            }
        } else {
            auto named = std::find_if(std::begin(NamedReferences), std::end(NamedReferences),
                                      [&](const NamedReference& reference) {
                                          return rest.substr(0, std::wcslen(reference.Name)) == reference.Name;
                                      });
            if (named != std::end(NamedReferences)) {
                out += named->Character;
                i += 1 + std::wcslen(named->Name);
                continue;
            }
        }
        out += text[i++];
    }
}

// Whether the address begins with a scheme ("http:", "mailto:"): letters, digits, "+", "-" or "."
// after a first letter, then a colon.
bool HasScheme(std::wstring_view address) {
    size_t i = 0;
    while (i < address.size() && address[i] <= L' ')
        ++i;
    if (i >= address.size() || !std::iswalpha(address[i])) return false;
    for (++i; i < address.size(); ++i) {
        wchar_t c = address[i];
        if (c == L':') return true;
        // A slash, question mark or hash before the colon ends the search, so "a/b:c" counts as
        // relative, while "host:80" counts as having a scheme and is later refused by the scheme
        // list.
        if (!(std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.')) return false;
    }
    return false;
}

// `value` is the caller's buffer for the attribute values.
void AppendStartTag(std::wstring& out, const HtmlToken& token, std::wstring_view base, std::wstring& value) {
    out += L'<';
    out += token.Name;
    for (const HtmlAttribute& attribute : token.Attributes) {
        if (!IsAllowedAttribute(token.Name, attribute.Name)) continue;
        value.clear();
        // Decoding before the link check exposes a scheme spelled with references, and escaping
        // afterwards writes each character once: "a&amp;b" is decoded to "a&b" and written as
        // "a&amp;b" again.
        AppendDecodedReferences(value, attribute.Value);
        if (attribute.Name == L"href"sv || attribute.Name == L"src"sv) {
            // Only the attribute is dropped; the element stays, so a link's text or an image's alt
            // text survives.
            if (!MakeSafeLink(value, base)) continue;
        }
        out += L' ';
        out += attribute.Name;
        out += L"=\"";
        AppendEscapedHtml(out, value);
        out += L'"';
    }
    out += L'>';
}

// The sv suffix carries the literal's length, which is what brings the NUL into the set; a view
// made from a plain pointer would stop before it. The ampersand is left out so that references in
// text keep working.
constexpr unsigned long long TextSpecials = CharacterSet(L"<>\0"sv);
constexpr unsigned long long AttributeSpecials = CharacterSet(L"&<>\"'\0"sv);

// Text between tags: a '<' or '>' left in it is shown, never read as markup; the references it
// holds stay as written.
void AppendText(std::wstring& out, std::wstring_view text) {
    AppendWithReferences(out, text, TextSpecials);
}

void AppendEndTag(std::wstring& out, std::wstring_view name) {
    out += L"</";
    out += name;
    out += L'>';
}

} // namespace

void AppendWithReferences(std::wstring& out, std::wstring_view text, unsigned long long specials) {
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        wchar_t c = text[at];
        // The bound is tested first, since shifting a 64-bit value by 64 or more is undefined.
        if (c >= 64 || !((specials >> c) & 1)) continue;
        // Copies the untouched run before the special character in one piece: "a<b" appends "a",
        // then "&lt;", and the "b" follows after the loop. The text must not be a view into `out`,
        // whose buffer may move.
        out.append(text.substr(start, at - start));
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        default:
            break;
        }
        start = at + 1;
    }
    out.append(text.substr(start));
}

std::wstring EscapeHtml(std::wstring_view text) {
    std::wstring out;
    AppendEscapedHtml(out, text);
    return out;
}

void AppendEscapedHtml(std::wstring& out, std::wstring_view text) {
    AppendWithReferences(out, text, AttributeSpecials);
}

std::wstring SafeLinkAddress(std::wstring_view address) {
    std::wstring cleaned(address);
    return MakeSafeLinkAddress(cleaned) ? cleaned : std::wstring();
}

std::wstring ResolveAddress(std::wstring_view base, std::wstring_view address) {
    if (base.empty() || HasScheme(address)) return std::wstring(address);
    const std::wstring baseText(base), relative(address);
    DWORD size = static_cast<DWORD>(baseText.size() + relative.size() + 16);
    std::wstring combined(size, L'\0');
    HRESULT result = UrlCombineW(baseText.c_str(), relative.c_str(), &combined[0], &size, 0);
    // UrlCombineW reports a short buffer this way and sets `size` to the length needed with its
    // terminator, so one retry is enough. On success `size` excludes the terminator, which makes
    // it right for the resize below.
    if (result == E_POINTER) {
        combined.assign(size + 1, L'\0');
        result = UrlCombineW(baseText.c_str(), relative.c_str(), &combined[0], &size, 0);
    }
    // The unresolved address is handed back, and the scheme check in MakeSafeLink still decides
    // whether it is used.
    if (FAILED(result)) return std::wstring(address);
    combined.resize(size);
    return combined;
}

bool MakeSafeLink(std::wstring& address, std::wstring_view base) {
    // Resolving has to come first, because the check that follows refuses an address without a
    // scheme. With an empty base, relative links are therefore dropped.
    if (!base.empty() && !HasScheme(address)) address = ResolveAddress(base, address);
    return MakeSafeLinkAddress(address);
}

std::wstring DecodeHtmlReferences(std::wstring_view text) {
    std::wstring out;
    AppendDecodedReferences(out, text);
    return out;
}

std::wstring SanitizeHtml(std::wstring_view html, std::wstring_view base) {
    std::wstring out;
    AppendSanitizedHtml(out, html, base);
    return out;
}

// Collects the decoded text tokens and writes nothing in place of a tag, so "<p>a</p><p>b</p>"
// gives "ab". A decoded "&lt;" is not tokenized again.
std::wstring HtmlToText(std::wstring_view html) {
    std::wstring out;
    HtmlTokenizer tokenizer(html);
    HtmlToken token;
    while (tokenizer.Next(token)) {
        if (token.Type == HtmlToken::Kind::Text)
            AppendDecodedReferences(out, token.Text);
        else if (token.Type == HtmlToken::Kind::StartTag && IsOneOf(token.Name, RawTextElements))
            tokenizer.SkipRawText(token.Name);
    }
    return out;
}

void AppendSanitizedHtml(std::wstring& out, std::wstring_view html, std::wstring_view base) {
    int open[MaxOpenElements]; // places in AllowedElements, innermost last
    size_t openCount = 0;
    // One token and one attribute buffer for every description: descriptions are many and small,
    // and allocation is what filtering them costs most. Bound once per call, as every use of a
    // thread_local is a library call under MinGW.
    struct TScratch {
        HtmlToken Token;
        std::wstring Value;
    };
    // Between calls the token may hold views into an earlier call's markup. Next refills the
    // fields that a token's kind uses before they are read here.
    thread_local TScratch scratch;
    HtmlToken& token = scratch.Token;
    std::wstring& value = scratch.Value;
    HtmlTokenizer tokenizer(html);
    while (tokenizer.Next(token)) {
        switch (token.Type) {
        case HtmlToken::Kind::Text:
            AppendText(out, token.Text);
            break;
        case HtmlToken::Kind::StartTag: {
            if (IsOneOf(token.Name, RawTextElements)) {
                tokenizer.SkipRawText(token.Name); // "<script/>" opens a script all the same
                break;
            }
            int allowed = AllowedIndex(token.Name);
            if (allowed < 0) break;
            if (IsOneOf(token.Name, VoidElements)) {
                AppendStartTag(out, token, base, value);
                break;
            }
            if (openCount >= MaxOpenElements) break;
            AppendStartTag(out, token, base, value);
            open[openCount++] = allowed;
            break;
        }
        case HtmlToken::Kind::EndTag: {
            int allowed = AllowedIndex(token.Name);
            size_t match = openCount;
            // Looks for the innermost open element of this name. An unlisted name gives -1, which
            // is not stored in `open`, so the search ends at 0.
            while (match > 0 && open[match - 1] != allowed)
                --match;
            if (allowed < 0 || match == 0) break; // closes nothing this filter opened
            // Closes the inner elements along with the match: with div, b, i open, "</b>" finds
            // match = 2, writes "</i></b>" and leaves only div. A match of at least 1 keeps
            // openCount from running below zero.
            while (openCount >= match)
                AppendEndTag(out, AllowedElements[open[--openCount]]);
            break;
        }
        case HtmlToken::Kind::Comment:
            break;
        }
    }
    while (openCount > 0)
        AppendEndTag(out, AllowedElements[open[--openCount]]);
}
