// Splits page source into the tokens the tree builder consumes: start and end tags with their
// attributes, character runs, comments and doctypes, with character references decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "HtmlTree.h"

namespace standin {

enum class HtmlTokenType { StartTag, EndTag, Text, Comment, Doctype, EndOfFile };

struct HtmlToken {
    HtmlTokenType type = HtmlTokenType::EndOfFile;
    std::wstring name; // tags: the lower-case name; text, comment, doctype: the characters
    std::vector<HtmlAttribute> attributes;
    bool selfClosing = false;
};

// How the characters after a start tag are read until its end tag.
enum class HtmlTextMode {
    Normal,
    RawText,         // SCRIPT, STYLE, XMP, IFRAME, NOEMBED, NOFRAMES: no tags, no references
    ReplaceableText, // TITLE, TEXTAREA: no tags, references decoded
    PlainText        // PLAINTEXT: everything to the end of the file
};

class HtmlTokenizer {
public:
    explicit HtmlTokenizer(std::wstring_view source) : source_(source) {}

    // The next token; EndOfFile from then on once the source is used up.
    HtmlToken Next();
    // Switches the reading of what follows the start tag just returned.
    void SetTextMode(HtmlTextMode mode, std::wstring_view endTag);

private:
    HtmlToken ReadText();
    HtmlToken ReadRawText();
    bool ReadTag(HtmlToken& token);
    HtmlToken ReadMarkupDeclaration();
    HtmlToken ReadBogusComment();
    void ReadAttributes(HtmlToken& token);
    std::wstring ReadAttributeValue();
    bool AtEnd() const { return position_ >= source_.size(); }

    std::wstring_view source_;
    size_t position_ = 0;
    HtmlTextMode mode_ = HtmlTextMode::Normal;
    std::wstring endTag_;
};

// Decodes the character reference at source[position] (which is '&'); on success appends the
// characters to `out`, advances `position` past the reference and returns true. In attribute
// values a legacy reference without ';' followed by a letter, digit or '=' is left alone, so that
// addresses like "?a=1&copy=2" survive.
bool DecodeCharacterReference(std::wstring_view source, size_t& position, bool inAttribute, std::wstring& out);

} // namespace standin
