/*
 * Copies the text in one pass over its UTF-16 units, looking one unit ahead to tell a surrogate
 * pair from a lone half. Each unit yields at most one, so the reserved room suffices.
 */
#include "favorites/StoreText.h"

namespace {

constexpr wchar_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool Unwritable(wchar_t c) {
    return (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

std::wstring StoreText(std::wstring_view text) {
    std::wstring clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (Unwritable(c)) continue;
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            clean += c;
            // Steps over the low half too, which would otherwise be replaced as a lone surrogate.
            clean += text[++i];
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            clean += ReplacementCharacter;
        } else {
            clean += c;
        }
    }
    return clean;
}
