// ASCII lower-casing of names that compare without case, in both text forms.
#include <gtest/gtest.h>
#include "base/AsciiCase.h"

namespace {

// Feeds a table of wide strings and a table of byte strings through the two overloads of
// LowerAscii and holds both to one rule: A to Z change, whatever else is in the text comes back as
// it was.
TEST(AsciiCase, OnlyTheLettersAToZChange) {
    struct TWideCase {
        const char* Label;
        const wchar_t* Text;
        const wchar_t* Lower;
    };
    // Unicode lower-casing would turn the Kelvin sign into a plain k, so a foreign name could then
    // equal an ASCII one.
    const TWideCase wideRows[] = {
        {"a MIME type", L"Application/RSS+XML", L"application/rss+xml"},
        {"the characters around A and Z", L"@AZ[`az{", L"@az[`az{"},
        {"Latin letters beyond ASCII", L"\u00C4\u00D6\u0130", L"\u00C4\u00D6\u0130"},
        {"the Kelvin sign", L"\u212A", L"\u212A"},
        {"fullwidth capitals", L"\uFF21\uFF22", L"\uFF21\uFF22"},
        {"empty", L"", L""},
    };
    for (const TWideCase& row : wideRows) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(std::wstring(row.Lower), LowerAscii(std::wstring(row.Text)));
    }

    struct TNarrowCase {
        const char* Label;
        std::string Text;
        std::string Lower;
    };
    // Adding 0x20 to a byte above 0x7F would turn half of a GBK character into part of another
    // one.
    const TNarrowCase narrowRows[] = {
        {"a charset name", "GB2312", "gb2312"},
        {"the characters around A and Z", "@AZ[`az{", "@az[`az{"},
        {"a GBK file name", "\xD0\xC2\xCE\xC5.XML", "\xD0\xC2\xCE\xC5.xml"},
        {"bytes above 0x7F", "\xC4\xD6\xFF", "\xC4\xD6\xFF"},
    };
    for (const TNarrowCase& row : narrowRows) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(row.Lower, LowerAscii(row.Text));
    }
}

} // namespace
