/*
 * Splits HTML into tokens by moving one position forward through a view of the input. Next looks
 * at the character after a '<' to choose between text, tag and comment; ReadTag then gathers the
 * name and attributes through ReadName and ReadAttributeValue. Token text and attribute values are
 * views into the input, which must outlive them, while names are lower-cased copies. The tokenizer
 * does not treat script or style specially: the caller has to call SkipRawText right after such a
 * start tag, or their content is read as markup.
 */
#include "feed/HtmlTokenizer.h"

#include "base/AsciiCase.h"

namespace {

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}
bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

} // namespace

// Reuses the caller's token, so its strings and vector keep their capacity. Text is set only for
// text and comment tokens; in a tag token it may still hold an earlier view.
bool HtmlTokenizer::Next(HtmlToken& token) {
    while (position_ < html_.size()) {
        token.Name.clear();
        token.Attributes.clear();
        token.SelfClosing = false;
        size_t start = position_;
        if (html_[position_] != L'<') {
            // Text runs to the next '<' that can open markup; a lone '<' stays text.
            size_t next = position_ + 1;
            for (;;) {
                next = html_.find(L'<', next);
                // A '<' that is the last character belongs to the text, as there is nothing after
                // it to open markup.
                if (next == std::wstring_view::npos || next + 1 >= html_.size()) {
                    next = html_.size();
                    break;
                }
                wchar_t after = html_[next + 1];
                if (IsAsciiLetter(after) || after == L'/' || after == L'!' || after == L'?') break;
                // Goes on behind a '<' that opens nothing: "a < b <i>" gives the single text "a <
                // b " and stops at the tag.
                ++next;
            }
            position_ = next;
            token.Type = HtmlToken::Kind::Text;
            token.Text = html_.substr(start, next - start);
            return true;
        }
        wchar_t after = position_ + 1 < html_.size() ? html_[position_ + 1] : L'\0';
        if (IsAsciiLetter(after)) {
            position_ += 1;
            if (ReadTag(token, false)) return true;
            // ReadTag fails only when it has used up the input, so this ends the loop and Next
            // returns false.
            continue;
        }
        if (after == L'/' && position_ + 2 < html_.size() && IsAsciiLetter(html_[position_ + 2])) {
            position_ += 2;
            if (ReadTag(token, true)) return true;
            continue;
        }
        // Also takes "</" before anything but a letter, such as "</>" or "</3>", which browsers
        // treat as a comment too.
        if (after == L'/' || after == L'!' || after == L'?') {
            token.Type = HtmlToken::Kind::Comment;
            if (html_.substr(position_, 4) == L"<!--") {
                position_ += 4;
                SkipPast(L"-->");
            } else {
                SkipPast(L">"); // a declaration, processing instruction or broken end tag
            }
            token.Text = html_.substr(start, position_ - start);
            return true;
        }
        // A '<' at the very end, or before a character that opens nothing.
        position_ += 1;
        token.Type = HtmlToken::Kind::Text;
        token.Text = html_.substr(start, 1);
        return true;
    }
    return false;
}

void HtmlTokenizer::SkipPast(std::wstring_view terminator) {
    size_t found = html_.find(terminator, position_);
    // With no terminator the rest of the input is swallowed, so an unclosed comment hides
    // everything after it.
    position_ = found == std::wstring_view::npos ? html_.size() : found + terminator.size();
}

std::wstring HtmlTokenizer::ReadName(bool attribute) {
    size_t start = position_;
    // An attribute name may begin with '=' (the browser's rule); a tag name never holds one.
    if (attribute && position_ < html_.size() && html_[position_] == L'=') ++position_;
    while (position_ < html_.size()) {
        wchar_t c = html_[position_];
        // Only attribute names end at '='. In "<a=b>" the whole "a=b" is the tag name, which then
        // matches no element called "a".
        if (IsSpace(c) || c == L'/' || c == L'>' || (attribute && c == L'=')) break;
        ++position_;
    }
    return LowerAscii(std::wstring(html_.substr(start, position_ - start)));
}

std::wstring_view HtmlTokenizer::ReadAttributeValue() {
    while (position_ < html_.size() && IsSpace(html_[position_]))
        ++position_;
    if (position_ >= html_.size()) return {};
    wchar_t quote = html_[position_];
    if (quote == L'"' || quote == L'\'') {
        size_t end = html_.find(quote, position_ + 1);
        // An unclosed quote takes the rest of the input. ReadTag then finds no '>' and the whole
        // tag is dropped.
        if (end == std::wstring_view::npos) end = html_.size();
        std::wstring_view value = html_.substr(position_ + 1, end - position_ - 1);
        position_ = end < html_.size() ? end + 1 : end;
        return value;
    }
    size_t start = position_;
    // A slash does not end an unquoted value: in "<a href=x/>" the value is "x/" and the tag is
    // not self-closing. For "href=>" the value is empty and the '>' is left for ReadTag.
    while (position_ < html_.size() && !IsSpace(html_[position_]) && html_[position_] != L'>')
        ++position_;
    return html_.substr(start, position_ - start);
}

// Expects the position on the first letter of the name, behind "<" or "</". Each turn of the loop
// consumes at least one character, so broken markup cannot stall it.
bool HtmlTokenizer::ReadTag(HtmlToken& token, bool endTag) {
    token.Type = endTag ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag;
    token.Name = ReadName(false);
    while (position_ < html_.size()) {
        wchar_t c = html_[position_];
        if (c == L'>') {
            ++position_;
            return true;
        }
        if (IsSpace(c)) {
            ++position_;
            continue;
        }
        if (c == L'/') {
            ++position_;
            token.SelfClosing = position_ < html_.size() && html_[position_] == L'>';
            continue;
        }
        HtmlAttribute attribute;
        attribute.Name = ReadName(true);
        while (position_ < html_.size() && IsSpace(html_[position_]))
            ++position_;
        if (position_ < html_.size() && html_[position_] == L'=') {
            ++position_;
            attribute.Value = ReadAttributeValue();
        }
        token.SelfClosing = false;
        // End tags carry no attributes; whatever stands there is read only to find the tag's end.
        if (!endTag) token.Attributes.push_back(std::move(attribute));
    }
    return false; // the input ended inside the tag: nothing of it is kept
}

// The name must be in lower case, because only the input's letters are folded before comparing.
void HtmlTokenizer::SkipRawText(std::wstring_view name) {
    while (position_ < html_.size()) {
        size_t open = html_.find(L"</", position_);
        if (open == std::wstring_view::npos) break;
        size_t cursor = open + 2;
        size_t matched = 0;
        while (matched < name.size() && cursor + matched < html_.size() &&
               LowerAsciiLetter(html_[cursor + matched]) == name[matched])
            ++matched;
        size_t afterName = cursor + matched;
        // The character after the name must end it, so "</scripts>" does not close a script.
        // Whatever else the end tag holds is skipped up to its '>'.
        if (matched == name.size() && (afterName >= html_.size() || IsSpace(html_[afterName]) ||
                                       html_[afterName] == L'/' || html_[afterName] == L'>')) {
            position_ = afterName;
            SkipPast(L">");
            return;
        }
        position_ = open + 2;
    }
    position_ = html_.size();
}
