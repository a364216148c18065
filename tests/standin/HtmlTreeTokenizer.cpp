// The tokenizer reads the source once from left to right; every loop advances the position, so
// malformed or binary input ends in end-of-file rather than in a hang.
#include "HtmlTreeTokenizer.h"

namespace standin {
namespace {

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}
bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
wchar_t ToLowerAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c;
}

// Browsers show U+FFFD for a NUL in the page.
void AppendCharacter(wchar_t c, std::wstring& out) {
    out += c == 0 ? L'\xFFFD' : c;
}

bool StartsWithNoCase(std::wstring_view text, size_t at, std::wstring_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (ToLowerAscii(text[at + i]) != ToLowerAscii(prefix[i])) return false;
    return true;
}

} // namespace

void HtmlTokenizer::SetTextMode(HtmlTextMode mode, std::wstring_view endTag) {
    mode_ = mode;
    endTag_ = endTag;
}

HtmlToken HtmlTokenizer::Next() {
    if (mode_ != HtmlTextMode::Normal) return ReadRawText();
    while (!AtEnd()) {
        if (source_[position_] != L'<') return ReadText();
        size_t start = position_;
        wchar_t next = position_ + 1 < source_.size() ? source_[position_ + 1] : 0;
        if (IsAsciiLetter(next) || (next == L'/' && position_ + 2 < source_.size())) {
            HtmlToken token;
            if (ReadTag(token)) return token;
            if (position_ != start) continue; // a tag cut off by the end of the file, or "</>"
        } else if (next == L'!') {
            position_ += 2;
            return ReadMarkupDeclaration();
        } else if (next == L'?') {
            return ReadBogusComment(); // the '?' belongs to the comment
        }
        // A '<' that starts nothing is text.
        return ReadText();
    }
    return HtmlToken{};
}

HtmlToken HtmlTokenizer::ReadText() {
    HtmlToken token;
    token.type = HtmlTokenType::Text;
    // The first character is always taken, so a lone '<' cannot stop the tokenizer.
    bool first = true;
    while (!AtEnd()) {
        wchar_t c = source_[position_];
        if (c == L'<' && !first) {
            wchar_t next = position_ + 1 < source_.size() ? source_[position_ + 1] : 0;
            if (IsAsciiLetter(next) || next == L'/' || next == L'!' || next == L'?') break;
        }
        first = false;
        if (c == L'&' && DecodeCharacterReference(source_, position_, false, token.name)) continue;
        AppendCharacter(c, token.name);
        ++position_;
    }
    return token;
}

HtmlToken HtmlTokenizer::ReadRawText() {
    HtmlToken token;
    token.type = HtmlTokenType::Text;
    while (!AtEnd()) {
        wchar_t c = source_[position_];
        if (c == L'<' && mode_ != HtmlTextMode::PlainText && position_ + 1 < source_.size() &&
            source_[position_ + 1] == L'/' && StartsWithNoCase(source_, position_ + 2, endTag_)) {
            size_t after = position_ + 2 + endTag_.size();
            if (after >= source_.size() || IsSpace(source_[after]) || source_[after] == L'/' || source_[after] == L'>')
                break;
        }
        if (c == L'&' && mode_ == HtmlTextMode::ReplaceableText &&
            DecodeCharacterReference(source_, position_, false, token.name))
            continue;
        AppendCharacter(c, token.name);
        ++position_;
    }
    if (!token.name.empty()) {
        if (mode_ != HtmlTextMode::PlainText) mode_ = HtmlTextMode::Normal;
        return token;
    }
    // Nothing before the end tag (or the end of the file): what follows is read normally. Plain
    // text never ends, so its empty rest is the end of the file.
    if (mode_ == HtmlTextMode::PlainText) return HtmlToken{};
    mode_ = HtmlTextMode::Normal;
    return Next();
}

// At '<' followed by a letter or '/'. Returns false, with the position moved past what was
// consumed, when no token results.
bool HtmlTokenizer::ReadTag(HtmlToken& token) {
    size_t start = position_;
    ++position_;
    token.type = HtmlTokenType::StartTag;
    if (source_[position_] == L'/') {
        token.type = HtmlTokenType::EndTag;
        ++position_;
        if (source_[position_] == L'>') { // "</>" is dropped
            ++position_;
            return false;
        }
        if (!IsAsciiLetter(source_[position_])) { // "</3" and the like are comments
            position_ = start + 1;
            token = ReadBogusComment();
            return true;
        }
    }
    while (!AtEnd() && !IsSpace(source_[position_]) && source_[position_] != L'/' && source_[position_] != L'>') {
        AppendCharacter(ToLowerAscii(source_[position_]), token.name);
        ++position_;
    }
    ReadAttributes(token);
    if (AtEnd()) return false; // a tag cut off by the end of the file is dropped
    ++position_;               // the '>'
    if (token.type == HtmlTokenType::EndTag) {
        token.attributes.clear();
        token.selfClosing = false;
    }
    return true;
}

void HtmlTokenizer::ReadAttributes(HtmlToken& token) {
    while (!AtEnd()) {
        wchar_t c = source_[position_];
        if (c == L'>') return;
        if (IsSpace(c)) {
            ++position_;
            continue;
        }
        if (c == L'/') {
            ++position_;
            token.selfClosing = !AtEnd() && source_[position_] == L'>';
            continue;
        }
        std::wstring name;
        std::wstring value;
        // The first character may be '='; the name then runs to a space, '/', '>' or '='.
        do {
            AppendCharacter(ToLowerAscii(source_[position_]), name);
            ++position_;
        } while (!AtEnd() && !IsSpace(source_[position_]) && source_[position_] != L'/' && source_[position_] != L'>' &&
                 source_[position_] != L'=');
        size_t afterName = position_;
        while (!AtEnd() && IsSpace(source_[position_]))
            ++position_;
        if (!AtEnd() && source_[position_] == L'=') {
            ++position_;
            while (!AtEnd() && IsSpace(source_[position_]))
                ++position_;
            value = ReadAttributeValue();
        } else {
            position_ = afterName;
        }
        bool duplicate = false;
        for (const HtmlAttribute& existing : token.attributes)
            duplicate = duplicate || std::wstring_view(existing.name) == name;
        if (!duplicate) token.attributes.emplace_back(name, value); // the first one counts
    }
}

std::wstring HtmlTokenizer::ReadAttributeValue() {
    std::wstring value;
    if (AtEnd()) return value;
    wchar_t quote = source_[position_];
    bool quoted = quote == L'"' || quote == L'\'';
    if (quoted) ++position_;
    while (!AtEnd()) {
        wchar_t c = source_[position_];
        if (quoted ? c == quote : (IsSpace(c) || c == L'>')) break;
        if (c == L'&' && DecodeCharacterReference(source_, position_, true, value)) continue;
        AppendCharacter(c, value);
        ++position_;
    }
    if (quoted && !AtEnd()) ++position_;
    return value;
}

// After "<!".
HtmlToken HtmlTokenizer::ReadMarkupDeclaration() {
    HtmlToken token;
    if (source_.substr(position_, 2) == L"--") {
        position_ += 2;
        token.type = HtmlTokenType::Comment;
        // "<!-->" and "<!--->" are empty comments.
        for (std::wstring_view abrupt : {std::wstring_view(L">"), std::wstring_view(L"->")}) {
            if (source_.substr(position_, abrupt.size()) == abrupt) {
                position_ += abrupt.size();
                return token;
            }
        }
        size_t end = source_.find(L"--", position_);
        while (end != std::wstring_view::npos) {
            if (source_.substr(end + 2, 1) == L">" || source_.substr(end + 2, 2) == L"!>") break;
            end = source_.find(L"--", end + 1);
        }
        if (end == std::wstring_view::npos) {
            token.name = source_.substr(position_);
            position_ = source_.size();
        } else {
            token.name = source_.substr(position_, end - position_);
            position_ = end + (source_[end + 2] == L'>' ? 3 : 4);
        }
        return token;
    }
    if (StartsWithNoCase(source_, position_, L"doctype")) {
        position_ += 7;
        size_t end = source_.find(L'>', position_);
        if (end == std::wstring_view::npos) end = source_.size();
        std::wstring_view content = source_.substr(position_, end - position_);
        while (!content.empty() && IsSpace(content.front()))
            content.remove_prefix(1);
        while (!content.empty() && IsSpace(content.back()))
            content.remove_suffix(1);
        token.type = HtmlTokenType::Doctype;
        token.name = content;
        position_ = end < source_.size() ? end + 1 : end;
        return token;
    }
    --position_; // a bogus comment's content starts after the '<'
    return ReadBogusComment();
}

// At the character just before the comment's content: everything up to the next '>' is a comment.
HtmlToken HtmlTokenizer::ReadBogusComment() {
    HtmlToken token;
    token.type = HtmlTokenType::Comment;
    ++position_;
    size_t end = source_.find(L'>', position_);
    if (end == std::wstring_view::npos) end = source_.size();
    token.name = source_.substr(position_, end - position_);
    position_ = end < source_.size() ? end + 1 : end;
    return token;
}

} // namespace standin
