// INI text changes.
#include "base/IniEdit.h"

#include <windows.h>

namespace {

template <typename Char> using TText = std::basic_string<Char>;

// The carriage return counts as a blank so that a line ending in CR LF gives the same name as one
// ending in LF; ParseLine takes the line feed off itself.
template <typename Char> bool IsBlank(Char character) {
    return character == Char(' ') || character == Char('\t') || character == Char('\r');
}

// Works on the half-open range from begin to end; a range of blanks only shrinks to nothing and
// gives an empty string.
template <typename Char> TText<Char> Trimmed(const TText<Char>& text, size_t begin, size_t end) {
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool SameName(const std::string& left, const std::string& right) {
    return lstrcmpiA(left.c_str(), right.c_str()) == 0;
}

bool SameName(const std::wstring& left, const std::wstring& right) {
    return lstrcmpiW(left.c_str(), right.c_str()) == 0;
}

template <typename Char> TText<Char> OneLine(TText<Char> text) {
    const size_t lineBreak = text.find_first_of(std::basic_string<Char>{Char('\r'), Char('\n')});
    if (lineBreak != TText<Char>::npos) text.resize(lineBreak);
    return text;
}

// One line of the file, its line break included, and what the profile functions see in it.
template <typename Char> struct TLine {
    // Text() joins these strings again, so the fields below are only for searching and trimming
    // never reaches an untouched line.
    TText<Char> Text;
    bool IsSection = false;
    bool IsEntry = false; // a non-blank line inside a section
    TText<Char> Name;     // the section's name or the entry's key
};

// " [ Main ] " becomes a section named "Main", and "Size = 5" an entry named "Size". A comment
// line is an entry too, named by its text up to the first equals sign, and so is a line with an
// opening bracket but no closing one.
template <typename Char> TLine<Char> ParseLine(TText<Char> text) {
    TLine<Char> line;
    size_t end = text.size();
    if (end && text[end - 1] == Char('\n')) --end;
    const TText<Char> content = Trimmed(text, 0, end);
    if (content.size() >= 2 && content.front() == Char('[')) {
        // The last closing bracket ends the name, so "[a]b]" is the section "a]b"; what follows
        // that bracket is ignored.
        const size_t closing = content.rfind(Char(']'));
        if (closing != TText<Char>::npos && closing > 0) {
            line.IsSection = true;
            line.Name = Trimmed(content, 1, closing);
        }
    }
    if (!line.IsSection && !content.empty()) {
        line.IsEntry = true;
        const size_t equals = content.find(Char('='));
        line.Name = Trimmed(content, 0, equals == TText<Char>::npos ? content.size() : equals);
    }
    line.Text = std::move(text);
    return line;
}

// Holds the file as a list of parsed lines that the changes edit in place. Lines are addressed by
// index, and lines_.size() stands for "not found"; an index is good only until the next insert or
// erase.
template <typename Char> class TIniLines {
public:
    explicit TIniLines(const TText<Char>& text) {
        size_t begin = 0;
        while (begin < text.size()) {
            size_t end = text.find(Char('\n'), begin);
            // Each piece keeps its line feed, and only the last can lack one: "a\nb" splits into
            // "a\n" and "b". An empty text gives no lines.
            end = end == TText<Char>::npos ? text.size() : end + 1;
            lines_.push_back(ParseLine<Char>(text.substr(begin, end - begin)));
            begin = end;
        }
        // New lines follow the file's own style: one CR LF anywhere, or no line break at all,
        // selects CR LF, and a file with bare line feeds only gets LF.
        const bool crlf = text.find(Char('\n')) == TText<Char>::npos ||
                          text.find(TText<Char>{Char('\r'), Char('\n')}) != TText<Char>::npos;
        lineBreak_ = crlf ? TText<Char>{Char('\r'), Char('\n')} : TText<Char>{Char('\n')};
    }

    void Apply(const TIniChange<Char>& change) {
        using TKind = typename TIniChange<Char>::TKind;
        const TText<Char> section = OneLine(Trimmed(change.Section, 0, change.Section.size()));
        const TText<Char> key = OneLine(Trimmed(change.Key, 0, change.Key.size()));
        switch (change.Kind) {
        case TKind::SetValue:
            // Unlike the names, the value is not trimmed, so blanks at its ends are written out.
            SetValue(section, key, OneLine(change.Value));
            break;
        case TKind::DeleteKey:
            DeleteKey(section, key);
            break;
        case TKind::DeleteSection:
            DeleteSections(section);
            break;
        }
    }

    TText<Char> Text() const {
        TText<Char> text;
        for (const TLine<Char>& line : lines_)
            text += line.Text;
        return text;
    }

private:
    // The index of the section's header, lines_.size() when there is none.
    size_t FindSection(const TText<Char>& section, size_t from = 0) const {
        for (size_t index = from; index < lines_.size(); ++index)
            if (lines_[index].IsSection && SameName(lines_[index].Name, section)) return index;
        return lines_.size();
    }

    // Gives the index of the next header, or lines_.size() for the last section; for a section
    // without lines it is header + 1.
    size_t SectionEnd(size_t header) const {
        size_t index = header + 1;
        while (index < lines_.size() && !lines_[index].IsSection)
            ++index;
        return index;
    }

    size_t FindKey(size_t header, const TText<Char>& key) const {
        const size_t end = SectionEnd(header);
        for (size_t index = header + 1; index < end; ++index)
            if (lines_[index].IsEntry && SameName(lines_[index].Name, key)) return index;
        // The result is the size of the whole list and not the section's end, because the callers
        // compare with lines_.size().
        return lines_.size();
    }

    TText<Char> EntryText(const TText<Char>& key, const TText<Char>& value) const {
        return key + Char('=') + value + lineBreak_;
    }

    // Needed before anything is appended: after a last line "a=1" without a break, a new "b=2"
    // would run on as "a=1b=2".
    void EndLastLine() {
        if (lines_.empty()) return;
        TText<Char>& last = lines_.back().Text;
        if (!last.empty() && last.back() != Char('\n')) last += lineBreak_;
    }

    void SetValue(const TText<Char>& section, const TText<Char>& key, const TText<Char>& value) {
        const size_t header = FindSection(section);
        if (header == lines_.size()) {
            EndLastLine();
            // New lines go through ParseLine like those read from the file, so a later change in
            // the same batch finds this section and its key.
            lines_.push_back(ParseLine<Char>(Char('[') + section + Char(']') + lineBreak_));
            lines_.push_back(ParseLine<Char>(EntryText(key, value)));
            return;
        }
        const size_t existing = FindKey(header, key);
        if (existing != lines_.size()) {
            // The key keeps the spelling it was written with.
            const TText<Char>& old = lines_[existing].Text;
            // A last line that had no line break stays without one.
            const bool ended = !old.empty() && old.back() == Char('\n');
            // The line is rebuilt from the trimmed name, so blanks around the key and the equals
            // sign go: " Size = 5" set to 7 becomes "Size=7".
            lines_[existing] = ParseLine<Char>(lines_[existing].Name + Char('=') + value + (ended ? lineBreak_ : TText<Char>()));
            return;
        }
        // After the section's last entry, so the blank lines that part it from the next section stay
        // where they are.
        size_t after = header + 1;
        // With the header at 3, entries at 4 and 5 and a blank line at 6, the new entry goes in at
        // 6. Without entries it goes right below the header.
        for (size_t index = header + 1; index < SectionEnd(header); ++index)
            if (lines_[index].IsEntry) after = index + 1;
        if (after == lines_.size()) EndLastLine();
        lines_.insert(lines_.begin() + after, ParseLine<Char>(EntryText(key, value)));
    }

    void DeleteKey(const TText<Char>& section, const TText<Char>& key) {
        const size_t header = FindSection(section);
        if (header == lines_.size()) return;
        const size_t existing = FindKey(header, key);
        // Further lines with the same key stay, so after "A=1" is removed a following "A=2" is the
        // one found.
        if (existing != lines_.size()) lines_.erase(lines_.begin() + existing);
    }

    void DeleteSections(const TText<Char>& section) {
        // Erasing moves the following lines up to this index, so the search goes on from the same
        // place; starting one further could miss a section of the same name directly behind.
        for (size_t header = FindSection(section); header < lines_.size(); header = FindSection(section, header)) {
            lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
        }
    }

    std::vector<TLine<Char>> lines_;
    TText<Char> lineBreak_;
};

} // namespace

template <typename Char>
std::basic_string<Char> ApplyIniChanges(const std::basic_string<Char>& text, const std::vector<TIniChange<Char>>& changes) {
    // The text is parsed once for the whole batch, and each change works on the result of those
    // before it.
    TIniLines<Char> lines(text);
    for (const TIniChange<Char>& change : changes)
        lines.Apply(change);
    return lines.Text();
}

// The template's body is in this source file, so both character types the header offers are
// instantiated here for callers elsewhere to link with.
template std::string ApplyIniChanges<char>(const std::string&, const std::vector<TIniChange<char>>&);
template std::wstring ApplyIniChanges<wchar_t>(const std::wstring&, const std::vector<TIniChange<wchar_t>>&);
