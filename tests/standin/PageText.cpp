// Page decoding of the stand-in browser. The code page is chosen from the page itself, so this
// converts with the code page the page names rather than with the program's fixed conversions.
#include "tests/standin/PageText.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace standin {
namespace {

// Measures first, then converts into a string of exactly that length. Empty stands for both empty
// input and a failed conversion, and DecodePage relies on the latter to try another code page.
std::wstring Convert(UINT codePage, const char* bytes, size_t size, DWORD flags = 0) {
    if (size == 0) return {};
    int length = MultiByteToWideChar(codePage, flags, bytes, static_cast<int>(size), nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(length, L'\0');
    MultiByteToWideChar(codePage, flags, bytes, static_cast<int>(size), text.data(), length);
    return text;
}

std::wstring FromUtf16(const std::string& bytes, size_t start, bool bigEndian) {
    std::wstring text;
    // Needs two bytes for each step, so an odd last byte is dropped.
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        unsigned char first = bytes[i], second = bytes[i + 1];
        // Little-endian bytes 41 00 give 0x0041, as do big-endian bytes 00 41. Surrogate pairs
        // pass through as two units, which is how Windows strings hold them.
        text.push_back(static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

// The code page of a charset named in the page's head, 0 when none is named or it is unknown.
UINT DeclaredCodePage(const std::string& bytes) {
    std::string head = bytes.substr(0, 1024);
    // Lower-casing the head lets both the searches and the table compare exactly. The unsigned
    // char parameter matters, as tolower is undefined for negative values.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name "encoding=" is looked for only when "charset=" occurs nowhere in the head; skip is
    // the length of whichever was found.
    size_t at = head.find("charset=");
    size_t skip = 8;
    if (at == std::string::npos) {
        at = head.find("encoding=");
        skip = 9;
    }
    if (at == std::string::npos) return 0;
    size_t start = at + skip;
    // For charset="GBK" the opening quote is skipped, the name runs up to the closing quote as
    // "gbk", and the result is 936.
    while (start < head.size() && (head[start] == '"' || head[start] == '\'' || head[start] == ' '))
        ++start;
    size_t end = start;
    while (end < head.size() &&
           (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' || head[end] == '_'))
        ++end;
    std::string name = head.substr(start, end - start);
    struct Known {
        const char* name;
        UINT codePage;
    };
    static const Known known[] = {{"utf-8", CP_UTF8}, {"utf8", CP_UTF8},  {"gb2312", 936},      {"gbk", 936},
                                  {"gb18030", 54936}, {"big5", 950},      {"iso-8859-1", 1252}, {"windows-1252", 1252},
                                  {"us-ascii", 1252}, {"shift_jis", 932}, {"euc-kr", 949}};
    // The whole name must match. An unlisted one gives 0, just as no name does, and DecodePage
    // goes on to test for UTF-8.
    for (const Known& entry : known)
        if (name == entry.name) return entry.codePage;
    return 0;
}

} // namespace

std::wstring DecodePage(const std::string& bytes) {
    std::wstring text;
    // Byte-order marks are tested before the declared charset, so a mark wins over a name in the
    // page. Conversion starts behind the mark, which keeps it out of the text.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = Convert(CP_UTF8, bytes.data() + 3, bytes.size() - 3);
    else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0)
        text = FromUtf16(bytes, 2, false);
    else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0)
        text = FromUtf16(bytes, 2, true);
    else if (UINT declared = DeclaredCodePage(bytes))
        text = Convert(declared, bytes.data(), bytes.size());
    else {
        // The flag makes a single invalid byte fail the whole conversion, and the empty result
        // then selects the system code page. Without it, bad bytes would be replaced and the
        // fallback never reached.
        text = Convert(CP_UTF8, bytes.data(), bytes.size(), MB_ERR_INVALID_CHARS);
        if (text.empty()) text = Convert(CP_ACP, bytes.data(), bytes.size());
    }
    // Done on the decoded characters, not the bytes, because zero bytes are an ordinary part of
    // UTF-16 text.
    std::replace(text.begin(), text.end(), L'\0', L'\xFFFD');
    return text;
}

// Escaping the ampersand keeps references in the text from being decoded: "&amp;" in the file is
// shown as those five characters. A closing angle bracket can stay, since no tag opens without the
// other one.
std::wstring PlainTextAsHtml(const std::wstring& text) {
    std::wstring html = L"<PRE>";
    for (wchar_t c : text) {
        if (c == L'<')
            html += L"&lt;";
        else if (c == L'&')
            html += L"&amp;";
        else
            html += c;
    }
    return html + L"</PRE>";
}

} // namespace standin
