// The allowlist filter for outside markup and the address rule: what is kept, what is dropped,
// and that broken or hostile markup neither escapes nor stalls it.
#include "feed/HtmlSanitizer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Tags of the form the filter writes for the elements random text can spell (a, b): only the
// four allowed attributes, with double-quoted values that hold no quote or angle bracket.
bool IsTagTheFilterWrites(const std::wstring& tag) {
    for (const wchar_t* closed : {L"</a>", L"</b>", L"<b>", L"<a>"})
        if (tag == closed) return true;
    if (tag.rfind(L"<a ", 0) != 0 && tag.rfind(L"<b ", 0) != 0) return false;
    // Index 2 is the space after the one-letter name, and each pass consumes one attribute with
    // its leading space. For an a tag with title="T" the equals sign is at 8, the name is the five
    // characters from 3, the closing quote is at 11, and at becomes 12, the last index, which ends
    // the loop.
    size_t at = 2;
    while (at < tag.size() - 1) {
        if (tag[at] != L' ') return false;
        size_t equals = tag.find(L"=\"", at);
        if (equals == std::wstring::npos) return false;
        std::wstring name = tag.substr(at + 1, equals - at - 1);
        if (name != L"href" && name != L"src" && name != L"alt" && name != L"title") return false;
        size_t quote = tag.find(L'"', equals + 2);
        if (quote == std::wstring::npos) return false;
        if (tag.substr(equals + 2, quote - equals - 2).find_first_of(L"<>") != std::wstring::npos) return false;
        at = quote + 1;
    }
    // The caller cuts the tag at its first '>', so the closing quote is at most the second last
    // character and at stays a valid index.
    return tag[at] == L'>';
}

// Expected output is markup written anew: lower-case names, double-quoted values, missing end tags
// added. Where a div encloses an unclosed b, the div's end tag first closes the b, so the output
// nests properly although the input did not.
TEST(HtmlSanitizer, KeepsStructureAndFormattingAndDropsEverythingElse) {
    struct Case {
        const char* label;
        const wchar_t* html;
        const wchar_t* expected;
    } cases[] = {
        {"allowed elements, names lower-cased", L"<P>a<BR/>b<Strong>c</STRONG></p>",
         L"<p>a<br>b<strong>c</strong></p>"},
        {"tables and lists", L"<table><tr><td>1</td></tr></table><ul><li>x</ul>",
         L"<table><tr><td>1</td></tr></table><ul><li>x</li></ul>"},
        {"unknown elements dropped, text kept", L"<font color=red>red</font><marquee>m</marquee>", L"redm"},
        {"script and style with their content", L"a<script>document.write('<b>')</script>b<STYLE>p{}</style >c",
         L"abc"},
        {"self-closed script still hides its content", L"a<script/>alert(1)</script>b", L"ab"},
        {"unterminated script hides the rest", L"a<script>alert(1)", L"a"},
        {"attributes other than the four dropped", L"<p class=\"c\" id=i onclick=\"x()\" title='T' alt=A>p</p>",
         L"<p title=\"T\" alt=\"A\">p</p>"},
        {"href only on a, src only on img", L"<p href=\"http://a/\">x</p><a src=\"http://a/\">y</a>",
         L"<p>x</p><a>y</a>"},
        {"attribute values escaped", L"<a href='http://a/?q=\"x\"&amp;y=<1>'>z</a>",
         L"<a href=\"http://a/?q=&quot;x&quot;&amp;y=&lt;1&gt;\">z</a>"},
        {"comments and declarations dropped", L"a<!-- <script>x</script> -->b<!DOCTYPE html><?php x ?>c", L"abc"},
        {"stray angle brackets become text", L"1 < 2 > 0 <3 <", L"1 &lt; 2 &gt; 0 &lt;3 &lt;"},
        {"character references in text kept", L"&amp; &lt;b&gt; &nbsp;", L"&amp; &lt;b&gt; &nbsp;"},
        {"elements left open are closed", L"<div><b><i>x", L"<div><b><i>x</i></b></div>"},
        {"end tags that open nothing dropped", L"</div></p>x</b>", L"x"},
        {"an end tag closes what it encloses", L"<div><b>x</div>y", L"<div><b>x</b></div>y"},
        {"a tag cut off by the end is dropped", L"x<a href=\"http://a/", L"x"},
        {"an unclosed quote runs to the end", L"<img alt=\"x>y", L""},
        {"an unterminated comment hides the rest", L"a<!-- b", L"a"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, SanitizeHtml(row.html)) << row.label;
    // The rows are NUL-terminated literals and would end at the embedded NUL, so this input is
    // built with an explicit length of 3.
    EXPECT_EQ(L"ab", SanitizeHtml(std::wstring(L"a\0b", 3))) << "NUL characters dropped";
}

// Tabs and line breaks are removed before the scheme is judged: the split http becomes usable, the
// split javascript is still refused. Another control character inside the address, such as 0x02,
// refuses it whole. A refusal is an empty string, and an accepted scheme keeps its letter case.
TEST(HtmlSanitizer, AddressesKeepOnlyHttpHttpsAndFtp) {
    struct Case {
        const char* label;
        const wchar_t* address;
        const wchar_t* expected;
    } cases[] = {
        {"http", L"http://a.example/x?y#z", L"http://a.example/x?y#z"},
        {"https upper case", L"HTTPS://a.example/", L"HTTPS://a.example/"},
        {"ftp", L"ftp://files.example/f", L"ftp://files.example/f"},
        {"spaces around trimmed", L"  http://a.example/ \r\n", L"http://a.example/"},
        {"javascript", L"javascript:alert(1)", L""},
        {"javascript split by a tab", L"java\tscript:alert(1)", L""},
        {"javascript behind control characters", L"\x01javascript:alert(1)", L""},
        {"http split by a line break", L"ht\ntp://a.example/", L"http://a.example/"},
        {"vbscript", L"vbscript:msgbox", L""},
        {"data", L"data:text/html,x", L""},
        {"file", L"file:///c:/boot.ini", L""},
        {"relative", L"/page.html", L""},
        {"protocol-relative", L"//a.example/", L""},
        {"empty", L"", L""},
        {"a control character inside", L"http://a.example/\x02x", L""},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, SafeLinkAddress(row.address)) << row.label;
}

// 106, 0x61 and 0x76 are j, a and v. 99999999 lies above 0x10FFFF and becomes U+FFFD. 0x1F600
// needs two 16-bit units: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give 0xD83D and
// lower ten bits 0x200 give 0xDE00.
TEST(HtmlSanitizer, DecodesCharacterReferencesInAttributeValues) {
    struct Case {
        const char* label;
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {"named", L"&amp;&lt;&gt;&quot;&apos;&nbsp;", L"&<>\"'\xa0"},
        {"decimal and hex", L"&#106;&#x61;&#X76;a", L"java"},
        {"without semicolon", L"&#106x", L"jx"},
        {"beyond Unicode", L"&#99999999;", L"\xfffd"},
        {"outside the basic plane", L"&#x1F600;", L"\xd83d\xde00"},
        {"unknown names stay", L"&copy; & &;", L"&copy; & &;"},
        {"a lone &#", L"&#;", L"&#;"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, DecodeHtmlReferences(row.text)) << row.label;
}

// Each source character is replaced once: the ampersands that the replacements bring in are not
// escaped again.
TEST(HtmlSanitizer, EscapesTextForElementsAndAttributes) {
    EXPECT_EQ(L"&lt;a href=&quot;x&quot;&gt; &amp; &#39;", EscapeHtml(L"<a href=\"x\"> & '"));
}

TEST(HtmlSanitizer, DeepOrHugeOrRandomMarkupStaysBoundedAndBalanced) {
    std::wstring deep;
    for (int i = 0; i < 10000; ++i)
        deep += L"<div><b>";
    deep += L"x";
    std::wstring deepResult = SanitizeHtml(deep);
    size_t opened = 0, closed = 0;
    for (size_t at = deepResult.find(L"<div>"); at != std::wstring::npos; at = deepResult.find(L"<div>", at + 1))
        ++opened;
    for (size_t at = deepResult.find(L"</div>"); at != std::wstring::npos; at = deepResult.find(L"</div>", at + 1))
        ++closed;
    EXPECT_EQ(opened, closed);
    EXPECT_LE(opened, 64u) << "nesting is flattened beyond a fixed depth";
    // The text sits deeper than the limit and has to survive the flattening; neither tag name
    // contains an x, so a hit is the text itself.
    EXPECT_NE(std::wstring::npos, deepResult.find(L'x'));

    // Every 16-bit value in a pseudo-random order, markup characters included, must come through
    // without a '<' that the filter did not write itself.
    std::wstring random;
    // The fixed seed and unsigned wraparound give the same text on every run, so a failure can be
    // repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245 + 12345;
        const wchar_t pieces[] = L"<>/=\"' !-?ab&#;";
        // About two in three characters come from the markup list, which makes tags likely. Modulo
        // 15 leaves out its terminating NUL.
        random += (seed >> 16) % 3 ? pieces[(seed >> 8) % 15] : static_cast<wchar_t>(seed >> 16);
    }
    std::wstring result = SanitizeHtml(random);
    // An empty result would let the loop below pass without checking anything.
    EXPECT_GT(result.size(), 0u);
    for (size_t at = result.find(L'<'); at != std::wstring::npos; at = result.find(L'<', at + 1)) {
        size_t end = result.find(L'>', at);
        ASSERT_NE(std::wstring::npos, end) << "a tag left open at " << at;
        EXPECT_TRUE(IsTagTheFilterWrites(result.substr(at, end + 1 - at))) << "at " << at;
        // Stops at the first bad tag instead of reporting possibly thousands; a failure earlier in
        // this test also ends the loop after one tag.
        if (HasFailure()) break;
    }

    // Nearly 21 million characters behind an opening quote that is never closed. The value
    // swallows them all, so nothing is left to write.
    std::wstring huge(20 * 1024 * 1024, L'y');
    huge.insert(0, L"<p title=\"");
    EXPECT_EQ(L"", SanitizeHtml(huge)) << "an attribute that never ends is dropped";
}

} // namespace
