// Lower-casing of the ASCII letters A to Z only, for names that are ASCII by definition and compare
// without case: MIME types, charset names, file extensions, the element names of feeds and HTML.
// Every other character stays as it is, whatever the locale: CharLowerW lower-cases the letters of
// other scripts too (Ä, Д, Σ), and towlower does so or not by the C runtime's locale.
#pragma once

#include <string>

template <typename Char> constexpr Char LowerAsciiLetter(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// In place: a caller that lower-cases many names into one buffer keeps its room.
template <typename Char> void LowerAsciiInPlace(std::basic_string<Char>& text) {
    for (Char& c : text)
        c = LowerAsciiLetter(c);
}

inline std::string LowerAscii(std::string text) {
    LowerAsciiInPlace(text);
    return text;
}

inline std::wstring LowerAscii(std::wstring text) {
    LowerAsciiInPlace(text);
    return text;
}
