#include "feed/FeedEncoding.h"

#include <windows.h>
#include "base/AsciiCase.h"
#include "base/TextConvert.h"

namespace {

struct TCodePageName {
    std::string_view Name;
    unsigned CodePage;
};

// GBK loads by name; it is listed for a server's charset on a document that declares nothing.
const TCodePageName CodePages[] = {
    {"gb2312", 936},     {"gbk", 936},       {"x-gbk", 936},   {"cp936", 936},          {"windows-936", 936},
    {"gb_2312-80", 936}, {"gb18030", 54936}, {"big5", 950},    {"big5-hkscs", 950},     {"cp950", 950},
    {"shift_jis", 932},  {"shift-jis", 932}, {"sjis", 932},    {"x-sjis", 932},         {"windows-31j", 932},
    {"cp932", 932},      {"euc-kr", 949},    {"cp949", 949},   {"ks_c_5601-1987", 949}, {"windows-949", 949},
};

unsigned CodePageOf(std::string_view name) {
    for (const TCodePageName& entry : CodePages)
        if (entry.Name == name) return entry.CodePage;
    return 0;
}

bool HasByteOrderMark(std::string_view feed) {
    return feed.substr(0, 3) == "\xEF\xBB\xBF" || feed.substr(0, 2) == "\xFF\xFE" || feed.substr(0, 2) == "\xFE\xFF";
}

// The end of the XML declaration (just past "?>"), 0 when the document has none.
size_t DeclarationEnd(std::string_view feed) {
    if (feed.substr(0, 5) != "<?xml") return 0;
    const size_t end = feed.find("?>");
    return end == std::string_view::npos || end > 512 ? 0 : end + 2;
}

} // namespace

std::string DeclaredEncoding(std::string_view feed) {
    const size_t end = DeclarationEnd(feed);
    if (!end) return {};
    const std::string_view declaration = feed.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos) return {};
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos) return {};
    return LowerAscii(std::string(declaration.substr(at + 1, close - at - 1)));
}

std::string_view ParseableFeedBytes(std::string_view feed, std::string_view charset, std::string& storage) {
    if (HasByteOrderMark(feed)) return feed;
    const std::string declared = DeclaredEncoding(feed);
    const std::string encoding = declared.empty() ? LowerAscii(std::string(charset)) : declared;
    if (encoding.empty() || encoding == "utf-8") return feed;
    unsigned codePage = CodePageOf(encoding);
    if (codePage == 0) {
        // Only a plain name goes into the declaration: the server's text must not write markup.
        const bool plainName = encoding.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._:-") == std::string::npos;
        if (!declared.empty() || !plainName) return feed;
        // Another character set the parser knows by name: say it in the document, as the server did.
        storage = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
        storage.append(feed.substr(DeclarationEnd(feed)));
        return storage;
    }
    if (declared == "gbk") return feed;
    // Wine 8 has no GB 18030 table; GBK is its two-byte part, which is what Chinese feeds use.
    if (codePage == 54936 && !IsValidCodePage(codePage)) codePage = 936;
    storage = WideToUtf8(CodePageToWide(codePage, feed.substr(DeclarationEnd(feed))));
    return storage;
}
