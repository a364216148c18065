// Both walks are iterative (pre-order with an explicit "leaving" step), so their depth is not
// limited by the stack.
#include "HtmlTreeSerializer.h"

#include <initializer_list>

namespace standin {
namespace {

// Turns a tree, or a part of it, into markup or plain text without changing it. InnerHtml and
// OuterHtml use AppendChildren, which writes start tags on the way down and end tags on the way
// back up. InnerText makes a similar walk but feeds a TextBuilder, which holds spaces and block
// breaks back until a further character shows that they are needed. Both walks rely on consistent
// firstChild, nextSibling and parent links, since they climb back to the starting node through
// parent.
bool IsOneOf(std::wstring_view tag, std::initializer_list<std::wstring_view> tags) {
    for (std::wstring_view candidate : tags)
        if (tag == candidate) return true;
    return false;
}

bool IsRawTextElement(std::wstring_view tag) {
    return IsOneOf(tag, {L"script", L"style", L"xmp", L"iframe", L"noembed", L"noframes", L"plaintext"});
}

// The comparison is exact, so names have to be in lower case, as the tokenizer delivers them;
// upper case appears only in the output.
bool IsPreformatted(std::wstring_view tag) {
    return IsOneOf(tag, {L"pre", L"textarea", L"listing", L"plaintext", L"xmp"});
}

// The no-break space is not in this set, so whitespace folding leaves it in the text.
bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}

void AppendUpper(std::wstring_view name, std::wstring& out) {
    for (wchar_t c : name)
        out += (c >= L'a' && c <= L'z') ? wchar_t(c - (L'a' - L'A')) : c;
}

// Attribute values are written between double quotes, so '"' must be escaped there while '<' and
// '>' may stay. In text it is the other way round.
void AppendEscaped(std::wstring_view text, bool inAttribute, std::wstring& out) {
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += inAttribute ? L"<" : L"&lt;";
            break;
        case L'>':
            out += inAttribute ? L">" : L"&gt;";
            break;
        case L'"':
            out += inAttribute ? L"&quot;" : L"\"";
            break;
        // Written by name so that it stays distinguishable from an ordinary space in the markup.
        case L'\xA0':
            out += L"&nbsp;";
            break;
        default:
            out += c;
        }
    }
}

void AppendStartTag(const HtmlNode* element, std::wstring& out) {
    out += L'<';
    AppendUpper(element->value, out);
    for (const HtmlAttribute& attribute : element->attributes) {
        out += L' ';
        AppendUpper(attribute.name, out);
        out += L"=\"";
        AppendEscaped(attribute.value, true, out);
        out += L'"';
    }
    out += L'>';
}

// For an element this writes the start tag only; the caller adds the children and then the end
// tag. Text, comments and doctypes are complete after this call.
void AppendNode(const HtmlNode* node, std::wstring& out) {
    switch (node->type) {
    case HtmlNodeType::Element:
        AppendStartTag(node, out);
        break;
    case HtmlNodeType::Text:
        // Escaping would alter the content of these elements: "a<b" in a script would come out as
        // "a&lt;b".
        if (node->parent && node->parent->IsElement() && IsRawTextElement(node->parent->value))
            out += node->value;
        else
            AppendEscaped(node->value, false, out);
        break;
    case HtmlNodeType::Comment:
        out += L"<!--" + node->value + L"-->";
        break;
    case HtmlNodeType::Doctype:
        out += L"<!DOCTYPE " + node->value + L">";
        break;
    // A document has no markup of its own, so its OuterHtml equals its InnerHtml.
    case HtmlNodeType::Document:
        break;
    }
}

void AppendEndTag(const HtmlNode* node, std::wstring& out) {
    if (!node->IsElement() || IsVoidElement(node->value)) return;
    out += L"</";
    AppendUpper(node->value, out);
    out += L'>';
}

// Serialises the descendants of `scope` in document order.
void AppendChildren(const HtmlNode* scope, std::wstring& out) {
    const HtmlNode* node = scope->firstChild;
    while (node) {
        AppendNode(node, out);
        // An element with children gets its end tag later, when the climb below comes back to it.
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        AppendEndTag(node, out);
        // Leave every finished ancestor, writing its end tag, until one has a next sibling.
        while (node != scope && !node->nextSibling) {
            node = node->parent;
            // The end tag of the scope itself is left to OuterHtml, because InnerHtml must not
            // contain it.
            if (node != scope) AppendEndTag(node, out);
        }
        node = node == scope ? nullptr : node->nextSibling;
    }
}

// Builds innerText: text pieces and line breaks, with whitespace folded across element borders.
class TextBuilder {
public:
    // The pending flags outlive the call, so "a " in one element and " b" in the next still give a
    // single space.
    void Text(std::wstring_view text, bool preformatted) {
        for (wchar_t c : text) {
            if (preformatted) {
                // A block break still pending must come out before the preformatted character,
                // even if that character is itself a newline.
                Flush();
                if (c == L'\n')
                    BreakLine();
                else if (c != L'\r')
                    out_ += c;
                continue;
            }
            if (IsSpace(c)) {
                // Whitespace is only noted here, and at the start of a line it is dropped.
                // Trailing whitespace never reaches the output because no character follows to
                // flush it.
                pendingSpace_ = !AtLineStart();
                continue;
            }
            Flush();
            out_ += c;
        }
    }
    // Writes at once, unlike Block, so that successive BRs add up. A block break still pending is
    // absorbed into this one.
    void BreakLine() {
        pendingBreak_ = false;
        pendingSpace_ = false;
        out_ += L"\r\n";
    }
    // A block boundary: one line break, unless the text is at the start of a line already.
    void Block() {
        // The end of one block and the start of the next ask for a break each, but the second call
        // finds one pending and adds nothing.
        pendingSpace_ = false;
        if (!AtLineStart()) pendingBreak_ = true;
    }
    void Tab() {
        pendingSpace_ = false;
        if (!out_.empty()) out_ += L'\t';
    }
    // Moves the text out, so the builder is finished after this call.
    std::wstring Take() { return std::move(out_); }

private:
    // A pending break counts as a line start, although nothing has been written for it yet.
    bool AtLineStart() const { return out_.empty() || out_.back() == L'\n' || pendingBreak_; }
    // The break has to come first: BreakLine clears the pending space, so a new line never begins
    // with one.
    void Flush() {
        if (pendingBreak_) BreakLine();
        if (pendingSpace_) out_ += L' ';
        pendingSpace_ = false;
    }

    std::wstring out_;
    bool pendingSpace_ = false;
    bool pendingBreak_ = false;
};

// InnerText skips the whole subtree of such a node. The scope itself is not tested, so a SCRIPT
// can still be asked for its own text.
bool IsHiddenFromText(const HtmlNode* node) {
    return node->IsElement() && IsOneOf(node->value, {L"script", L"style", L"head", L"template", L"select"});
}

void Enter(const HtmlNode* node, TextBuilder& text) {
    if (!node->IsElement()) return;
    if (node->value == L"br")
        text.BreakLine();
    else if (IsBlockElement(node->value))
        text.Block();
    else if ((node->value == L"td" || node->value == L"th") && node->previousSibling)
        text.Tab();
}

void Leave(const HtmlNode* node, TextBuilder& text) {
    if (node->IsElement() && IsBlockElement(node->value)) text.Block();
}

// Looks no higher than the scope, which is itself included: a PRE around the scope has no effect
// on the result.
bool InPreformatted(const HtmlNode* node, const HtmlNode* scope) {
    for (const HtmlNode* ancestor = node->parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor->IsElement() && IsPreformatted(ancestor->value)) return true;
        if (ancestor == scope) break;
    }
    return false;
}

} // namespace

// TD and TH are absent on purpose of layout: Enter separates cells with a tab, while TR puts each
// row on its own line.
bool IsBlockElement(std::wstring_view tag) {
    return IsOneOf(tag, {L"address",  L"article",    L"aside",  L"blockquote", L"body",   L"caption", L"center",
                         L"dd",       L"details",    L"dialog", L"dir",        L"div",    L"dl",      L"dt",
                         L"fieldset", L"figcaption", L"figure", L"footer",     L"form",   L"h1",      L"h2",
                         L"h3",       L"h4",         L"h5",     L"h6",         L"header", L"hgroup",  L"hr",
                         L"html",     L"legend",     L"li",     L"listing",    L"main",   L"menu",    L"nav",
                         L"ol",       L"option",     L"p",      L"plaintext",  L"pre",    L"section", L"summary",
                         L"table",    L"tbody",      L"tfoot",  L"thead",      L"tr",     L"ul",      L"xmp"});
}

std::wstring InnerHtml(const HtmlNode* node) {
    std::wstring out;
    AppendChildren(node, out);
    return out;
}

std::wstring OuterHtml(const HtmlNode* node) {
    std::wstring out;
    // The order matters: AppendNode opens the element, AppendChildren fills it, and AppendEndTag
    // adds nothing for void elements and other node types.
    AppendNode(node, out);
    AppendChildren(node, out);
    AppendEndTag(node, out);
    return out;
}

std::wstring InnerText(const HtmlNode* scope) {
    TextBuilder text;
    if (scope->type == HtmlNodeType::Text) {
        text.Text(scope->value, false);
        return text.Take();
    }
    // The element itself may be one that is hidden inside others (a SCRIPT asked for its text).
    const bool scopePreformatted =
        scope->IsElement() && (IsPreformatted(scope->value) || IsRawTextElement(scope->value));
    const HtmlNode* node = scope->firstChild;
    while (node) {
        bool descend = false;
        if (node->type == HtmlNodeType::Text) {
            text.Text(node->value, scopePreformatted || InPreformatted(node, scope));
        } else if (!IsHiddenFromText(node)) {
            Enter(node, text);
            descend = node->firstChild != nullptr;
            // A childless element is left right away, since the climb below calls Leave for
            // ancestors only.
            if (!descend) Leave(node, text);
        }
        if (descend) {
            node = node->firstChild;
            continue;
        }
        while (node != scope && !node->nextSibling) {
            node = node->parent;
            if (node != scope) Leave(node, text);
        }
        node = node == scope ? nullptr : node->nextSibling;
    }
    // Block breaks at the end were never flushed, but those from BR were written: "a<br><br>"
    // arrives as "a" with two line breaks and leaves as "a".
    std::wstring result = text.Take();
    while (result.size() >= 2 && result.compare(result.size() - 2, 2, L"\r\n") == 0)
        result.resize(result.size() - 2);
    return result;
}

std::wstring CollapseWhitespace(std::wstring_view text) {
    std::wstring out;
    bool space = false;
    for (wchar_t c : text) {
        if (IsSpace(c)) {
            // Set only once there is output, which drops leading whitespace; a trailing run is
            // never written. " a  b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += L' ';
        space = false;
        out += c;
    }
    return out;
}

} // namespace standin
