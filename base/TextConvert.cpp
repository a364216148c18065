/*
 * Converts text between byte encodings and UTF-16 through two helpers, ToWide and FromWide, that
 * take the code page. Both ask the platform for the length, allocate exactly that, then convert.
 * Going from one byte encoding to another passes through UTF-16, while AppendUtf8 extends a string
 * the caller already has.
 */
#include "base/TextConvert.h"

#include <windows.h>

namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
    // The platform call treats a zero length as an error, so empty text returns early.
    if (text.empty()) return {};
    // The explicit size keeps a terminator out of the count. Flags must be 0 for UTF-7. A failed
    // call returns 0, which ends as an empty string.
    int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
    if (text.empty()) return {};
    // The last two arguments have to be null for CP_UTF8, or the call fails.
    int length =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

} // namespace

std::wstring AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }
std::string WideToAnsi(std::wstring_view text) { return FromWide(CP_ACP, text); }
std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }

void AppendUtf8(std::string& out, std::wstring_view text) {
    for (size_t at = 0; at < text.size();) {
        // ASCII is the same single byte in UTF-8, so such runs are copied without a platform call:
        // L"ab百" takes two bytes here and three from the branch below.
        if (text[at] < 0x80) {
            size_t end = at + 1;
            while (end < text.size() && text[end] < 0x80)
                ++end;
            const size_t written = out.size();
            out.resize(written + (end - at));
            for (char* to = &out[written]; at < end; ++at)
                *to++ = static_cast<char>(text[at]);
            continue;
        }
        // Runs of other characters go to the platform, which also decides what a lone surrogate
        // becomes; a run never ends inside a surrogate pair, since both halves are outside ASCII.
        size_t end = at + 1;
        while (end < text.size() && text[end] >= 0x80)
            ++end;
        const wchar_t* run = text.data() + at;
        const int runLength = static_cast<int>(end - at);
        const int length = WideCharToMultiByte(CP_UTF8, 0, run, runLength, nullptr, 0, nullptr, nullptr);
        const size_t written = out.size();
        out.resize(written + static_cast<size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, run, runLength, &out[written], length, nullptr, nullptr);
        at = end;
    }
}
std::string AnsiToUtf8(std::string_view text) { return WideToUtf8(AnsiToWide(text)); }
std::string Utf8ToAnsi(std::string_view text) { return WideToAnsi(Utf8ToWide(text)); }
std::wstring Utf7ToWide(std::string_view text) { return ToWide(CP_UTF7, text); }

bool IsUtf8(std::string_view text) {
    // With MB_ERR_INVALID_CHARS a malformed sequence makes the call return 0 instead of being
    // replaced.
    return text.empty() ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) > 0;
}
std::wstring CodePageToWide(unsigned codePage, std::string_view text) { return ToWide(codePage, text); }

bool AnsiCanHold(std::wstring_view text) {
    return AnsiToWide(WideToAnsi(text)) == text;
}
