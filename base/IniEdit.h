// Changes to the text of an INI file, made the way the private-profile functions read it: section
// and key names match without regard to case and to the blanks around them, and the first section
// of a name is the one that counts. Every line the changes do not touch stays byte for byte as it
// was, comments, blank lines and other programs' keys included.
//
// The text is either ANSI bytes (std::string, kept as bytes so that no GBK sequence is ever
// re-encoded) or UTF-16 (std::wstring) for files written in Unicode.
#pragma once

#include <string>
#include <vector>

template <typename Char> struct TIniChange {
    enum class TKind { SetValue, DeleteKey, DeleteSection };
    TKind Kind;
    std::basic_string<Char> Section;
    std::basic_string<Char> Key;   // unused for DeleteSection
    std::basic_string<Char> Value; // used by SetValue only
};

// Applies the changes in order. SetValue replaces the value of the key's first line in the
// section, adds the key after the section's last entry, or adds the section at the end of the
// file. DeleteKey removes the key's first line in the section; DeleteSection removes every section
// of that name with all its lines. A line break inside a name or value would split the line
// into two entries: the text is cut there.
template <typename Char>
std::basic_string<Char> ApplyIniChanges(const std::basic_string<Char>& text, const std::vector<TIniChange<Char>>& changes);
