#include "feed/HtmlSanitizer.h"

#include "feed/HtmlTokenizer.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

namespace {

const wchar_t* const AllowedElements[] = {
    L"p",  L"br",    L"div",   L"span",       L"b",     L"i",    L"em", L"strong", L"u",       L"a",   L"img",
    L"ul", L"ol",    L"li",    L"blockquote", L"pre",   L"code", L"h1", L"h2",     L"h3",      L"h4",  L"h5",
    L"h6", L"table", L"thead", L"tbody",      L"tfoot", L"tr",   L"td", L"th",     L"caption", L"col", L"colgroup",
};
const wchar_t* const VoidElements[] = {L"br", L"img", L"col"};
const wchar_t* const RawTextElements[] = {L"script", L"style"};
// Deeper nesting is flattened: the extra start tags are dropped, their text kept.
constexpr size_t MaxOpenElements = 64;

template <size_t Count> bool IsOneOf(const std::wstring& name, const wchar_t* const (&names)[Count]) {
    return std::any_of(std::begin(names), std::end(names), [&](const wchar_t* candidate) { return name == candidate; });
}

bool IsAllowedAttribute(const std::wstring& element, const std::wstring& attribute) {
    if (attribute == L"alt" || attribute == L"title") return true;
    return (element == L"a" && attribute == L"href") || (element == L"img" && attribute == L"src");
}

void AppendCodePoint(std::wstring& out, unsigned long codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint >= 0x10000) {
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
        value = std::min<unsigned long>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (digits == 0) return 0;
    if (index < text.size() && text[index] == L';') ++index;
    AppendCodePoint(out, value);
    return index;
}

struct NamedReference {
    const wchar_t* Name;
    wchar_t Character;
};
const NamedReference NamedReferences[] = {
    {L"amp;", L'&'}, {L"lt;", L'<'}, {L"gt;", L'>'}, {L"quot;", L'"'}, {L"apos;", L'\''}, {L"nbsp;", 0xA0},
};

void AppendStartTag(std::wstring& out, const HtmlToken& token) {
    out += L'<';
    out += token.Name;
    for (const HtmlAttribute& attribute : token.Attributes) {
        if (!IsAllowedAttribute(token.Name, attribute.Name)) continue;
        std::wstring value = DecodeHtmlReferences(attribute.Value);
        if (attribute.Name == L"href" || attribute.Name == L"src") {
            value = SafeLinkAddress(value);
            if (value.empty()) continue;
        }
        out += L' ';
        out += attribute.Name;
        out += L"=\"";
        out += EscapeHtml(value);
        out += L'"';
    }
    out += L'>';
}

void AppendEndTag(std::wstring& out, const std::wstring& name) {
    out += L"</";
    out += name;
    out += L'>';
}

} // namespace

std::wstring EscapeHtml(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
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
            out += c;
        }
    }
    return out;
}

std::wstring SafeLinkAddress(std::wstring_view address) {
    size_t first = 0, last = address.size();
    while (first < last && address[first] <= L' ')
        ++first;
    while (last > first && address[last - 1] <= L' ')
        --last;
    std::wstring cleaned;
    for (wchar_t c : address.substr(first, last - first)) {
        if (c == L'\t' || c == L'\n' || c == L'\r') continue;
        if (c < L' ') return {};
        cleaned += c;
    }
    size_t colon = cleaned.find(L':');
    if (colon == std::wstring::npos) return {};
    std::wstring scheme;
    for (size_t i = 0; i < colon; ++i) {
        wchar_t c = cleaned[i];
        scheme += c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    if (scheme == L"http" || scheme == L"https" || scheme == L"ftp") return cleaned;
    return {};
}

std::wstring DecodeHtmlReferences(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != L'&') {
            out += text[i++];
            continue;
        }
        std::wstring_view rest = text.substr(i + 1);
        if (!rest.empty() && rest[0] == L'#') {
            if (size_t used = ReadNumericReference(rest.substr(1), out)) {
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
    return out;
}

std::wstring SanitizeHtml(std::wstring_view html) {
    std::wstring out;
    out.reserve(html.size());
    std::vector<std::wstring> open;
    HtmlTokenizer tokenizer(html);
    HtmlToken token;
    while (tokenizer.Next(token)) {
        switch (token.Type) {
        case HtmlToken::Kind::Text:
            for (wchar_t c : token.Text) {
                if (c == L'<')
                    out += L"&lt;";
                else if (c == L'>')
                    out += L"&gt;";
                else if (c != L'\0')
                    out += c;
            }
            break;
        case HtmlToken::Kind::StartTag:
            if (IsOneOf(token.Name, RawTextElements)) {
                tokenizer.SkipRawText(token.Name); // "<script/>" opens a script all the same
                break;
            }
            if (!IsOneOf(token.Name, AllowedElements)) break;
            if (IsOneOf(token.Name, VoidElements)) {
                AppendStartTag(out, token);
                break;
            }
            if (open.size() >= MaxOpenElements) break;
            AppendStartTag(out, token);
            open.push_back(token.Name);
            break;
        case HtmlToken::Kind::EndTag: {
            auto match = std::find(open.rbegin(), open.rend(), token.Name);
            if (match == open.rend()) break; // closes nothing this filter opened
            size_t keep = static_cast<size_t>(open.rend() - match) - 1;
            while (open.size() > keep) {
                AppendEndTag(out, open.back());
                open.pop_back();
            }
            break;
        }
        case HtmlToken::Kind::Comment:
            break;
        }
    }
    while (!open.empty()) {
        AppendEndTag(out, open.back());
        open.pop_back();
    }
    return out;
}
