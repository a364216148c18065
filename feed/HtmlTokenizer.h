// A small, forgiving HTML tokenizer for markup that arrives from outside (feed descriptions). It
// never fails: every input, however broken, is split into text, tags and comments in one linear
// pass, and a tag left open at the end of the input is dropped as a browser would drop it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct HtmlAttribute {
    std::wstring Name;       // lower-cased
    std::wstring_view Value; // as written (character references not decoded), inside the input
};

struct HtmlToken {
    enum class Kind { Text, StartTag, EndTag, Comment };
    Kind Type = Kind::Text;
    std::wstring_view Text; // Text: the characters as written
    std::wstring Name;      // StartTag, EndTag: the lower-cased tag name
    std::vector<HtmlAttribute> Attributes;
    bool SelfClosing = false;
};

class HtmlTokenizer {
public:
    explicit HtmlTokenizer(std::wstring_view html) : html_(html) {}

    // The next token; false at the end of the input.
    bool Next(HtmlToken& token);
    // Moves past the end tag of a raw-text element (script, style) whose start tag was just read:
    // its content is not markup, and with no end tag it runs to the end of the input.
    void SkipRawText(std::wstring_view name);

private:
    bool ReadTag(HtmlToken& token, bool endTag);
    void SkipPast(std::wstring_view terminator);
    std::wstring ReadName(bool attribute);
    std::wstring_view ReadAttributeValue();

    std::wstring_view html_;
    size_t position_ = 0;
};
