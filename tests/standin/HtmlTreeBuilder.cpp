// The tree building rules browsers share for ordinary pages. Deliberately left out: templates,
// MathML and SVG integration points, framesets as a mode of their own and script execution
// (the stand-in engine runs no script, so NOSCRIPT content is ordinary markup).
#include "HtmlTreeBuilder.h"

#include <algorithm>
#include <initializer_list>

namespace standin {
namespace {

// Turns a stream of HTML tokens into nodes of a tree, closing and implying elements where the
// markup leaves that out. A table of tag flags drives most decisions: Process picks a handler by
// mode, and the handlers adjust the stack of open elements before they insert. Three structures
// describe what is open (stack_, open_, openCount_) and must change together. The list formatting_
// separately remembers formatting elements that may have to be reopened, with null entries as
// markers that fence off cells, captions and objects. The tokenizer is pulled one token at a time,
// because the builder switches its text mode between tokens.
enum TagFlag : unsigned {
    kSpecial = 1u << 0,
    kScopeBoundary = 1u << 1, // ends the default scope
    // Start tags that close an open P and are then inserted with no further treatment. Headings,
    // PRE, FORM, LI, HR and a few others close P too, but in branches of their own, so they are
    // not listed under this flag.
    kClosesP = 1u << 2,
    kHeading = 1u << 3,
    kFormatting = 1u << 4,
    // Elements that GenerateImpliedEndTags may pop without having seen their end tag.
    kImpliedEnd = 1u << 5,
    kHeadContent = 1u << 6,
    kVoid = 1u << 7,
    kTableSection = 1u << 8, // tbody, thead, tfoot
    kFosterTarget = 1u << 9, // content may not sit directly in these: table, tbody, thead, tfoot, tr
    // Elements whose insertion adds a null marker to formatting_. Pop clears the list back to that
    // marker, so a tag added here also needs the matching push where it is inserted.
    kPushesMarker = 1u << 10,
    // Extra boundary when looking for an open LI, so that "</li>" in an inner list does not reach
    // the item around that list.
    kListScope = 1u << 11,   // ol, ul
    // Extra boundary when looking for an open P, so that a block inside a button does not close a
    // P outside it.
    kButtonScope = 1u << 12, // button
    kTableScope = 1u << 13,  // html, table, template
    // The three context flags are the stopping points of ClearToTableContext. HTML carries all of
    // them, so the root ends the search at the latest.
    kTableContext = 1u << 14,
    kTableBodyContext = 1u << 15,
    kTableRowContext = 1u << 16,
};

// Built once on first use. The keys are views, which is sound because they point at string
// literals that live as long as the program.
const std::unordered_map<std::wstring_view, unsigned>& TagFlags() {
    static const std::unordered_map<std::wstring_view, unsigned> flags = [] {
        std::unordered_map<std::wstring_view, unsigned> map;
        // A tag may stand in several lists, so the bits are combined: "table" collects the
        // special, scope boundary, foster target, table scope and table context bits.
        auto add = [&](unsigned flag, std::initializer_list<const wchar_t*> tags) {
            for (const wchar_t* tag : tags)
                map[tag] |= flag;
        };
        add(kSpecial,
            {L"address",    L"applet",  L"area",   L"article",   L"aside",   L"base",     L"basefont", L"bgsound",
             L"blockquote", L"body",    L"br",     L"button",    L"caption", L"center",   L"col",      L"colgroup",
             L"dd",         L"details", L"dir",    L"div",       L"dl",      L"dt",       L"embed",    L"fieldset",
             L"figcaption", L"figure",  L"footer", L"form",      L"frame",   L"frameset", L"h1",       L"h2",
             L"h3",         L"h4",      L"h5",     L"h6",        L"head",    L"header",   L"hgroup",   L"hr",
             L"html",       L"iframe",  L"img",    L"input",     L"keygen",  L"li",       L"link",     L"listing",
             L"main",       L"marquee", L"menu",   L"meta",      L"nav",     L"noembed",  L"noframes", L"object",
             L"ol",         L"p",       L"param",  L"plaintext", L"pre",     L"script",   L"search",   L"section",
             L"select",     L"source",  L"style",  L"summary",   L"table",   L"tbody",    L"td",       L"template",
             L"textarea",   L"tfoot",   L"th",     L"thead",     L"title",   L"tr",       L"track",    L"ul",
             L"wbr",        L"xmp"});
        add(kScopeBoundary,
            {L"applet", L"caption", L"html", L"table", L"td", L"th", L"marquee", L"object", L"template"});
        add(kClosesP,
            {L"address", L"article",  L"aside",      L"blockquote", L"center",  L"details", L"dialog", L"dir",  L"div",
             L"dl",      L"fieldset", L"figcaption", L"figure",     L"footer",  L"header",  L"hgroup", L"main", L"menu",
             L"nav",     L"ol",       L"p",          L"search",     L"section", L"summary", L"ul"});
        add(kHeading, {L"h1", L"h2", L"h3", L"h4", L"h5", L"h6"});
        add(kFormatting, {L"a", L"b", L"big", L"code", L"em", L"font", L"i", L"nobr", L"s", L"small", L"strike",
                          L"strong", L"tt", L"u"});
        add(kImpliedEnd, {L"dd", L"dt", L"li", L"optgroup", L"option", L"p", L"rb", L"rp", L"rt", L"rtc"});
        add(kHeadContent,
            {L"base", L"basefont", L"bgsound", L"link", L"meta", L"noframes", L"script", L"style", L"title"});
        add(kVoid, {L"area", L"base", L"basefont", L"bgsound", L"br", L"col", L"embed", L"frame", L"hr", L"img",
                    L"input", L"keygen", L"link", L"meta", L"param", L"source", L"track", L"wbr"});
        add(kTableSection, {L"tbody", L"thead", L"tfoot"});
        add(kFosterTarget, {L"table", L"tbody", L"thead", L"tfoot", L"tr"});
        add(kPushesMarker, {L"applet", L"marquee", L"object", L"td", L"th", L"caption"});
        add(kListScope, {L"ol", L"ul"});
        add(kButtonScope, {L"button"});
        add(kTableScope, {L"html", L"table", L"template"});
        add(kTableContext, {L"table", L"template", L"html"});
        add(kTableBodyContext, {L"tbody", L"thead", L"tfoot", L"template", L"html"});
        add(kTableRowContext, {L"tr", L"template", L"html"});
        return map;
    }();
    return flags;
}

// Unknown tags have no flags, which makes them ordinary inline elements to the rest of the
// builder.
unsigned FlagsOf(std::wstring_view tag) {
    const auto& flags = TagFlags();
    auto found = flags.find(tag);
    return found == flags.end() ? 0 : found->second;
}

bool Has(std::wstring_view tag, unsigned flag) {
    return (FlagsOf(tag) & flag) != 0;
}

// True for empty text as well.
bool IsWhitespace(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f'; });
}

// Splits a text token at its first character that is not whitespace; leading whitespace is
// treated differently from the rest before the body starts.
std::wstring TakeLeadingWhitespace(std::wstring& text) {
    size_t end = text.find_first_not_of(L" \t\n\r\f");
    // Text that is whitespace throughout is taken whole and leaves `text` empty; " \n a" gives "
    // \n " and leaves "a".
    if (end == std::wstring::npos) end = text.size();
    std::wstring leading = text.substr(0, end);
    text.erase(0, end);
    return leading;
}

// Same tag and same attributes in any order. Comparing the counts first means that checking one
// direction is enough.
bool SameElement(const HtmlNode* a, const HtmlNode* b) {
    if (a->value != b->value || a->attributes.size() != b->attributes.size()) return false;
    for (const HtmlAttribute& attribute : a->attributes) {
        const HtmlString* other = b->Attribute(attribute.name);
        if (!other || *other != attribute.value) return false;
    }
    return true;
}

HtmlToken StartTag(const std::wstring& name) {
    HtmlToken token;
    token.type = HtmlTokenType::StartTag;
    token.name = name;
    return token;
}

} // namespace

bool IsVoidElement(std::wstring_view tag) {
    return Has(std::wstring(tag), kVoid);
}

HtmlTreeBuilder::HtmlTreeBuilder(HtmlTree& tree, std::wstring_view source) : tree_(tree), tokenizer_(source) {}

void HtmlTreeBuilder::BuildDocument() {
    Run();
    // Every page has HTML, HEAD and BODY, even an empty one.
    if (mode_ != Mode::InBody && mode_ != Mode::AfterBody) {
        // Run stops at the end of the input without processing that token, so the elements still
        // owed are created here. For an empty page this single token passes through all the
        // earlier modes and leaves HTML, HEAD and BODY behind.
        HtmlToken end;
        Process(end);
    }
}

std::vector<HtmlNode*> HtmlTreeBuilder::BuildFragment(HtmlNode* context) {
    // An HTML element that is not attached to the document serves as the root of the stack. The
    // popping loops and scope searches can then rely on a root, just as for a whole page.
    HtmlNode* scratch = tree_.NewNode(HtmlNodeType::Element, L"html");
    Push(scratch);
    // Skips the steps that imply HTML, HEAD and BODY. The mode does not change later, since
    // "</body>" has an effect only when a BODY is open and none is opened here.
    mode_ = Mode::InBody;
    // The context contributes only its tag name, which decides how the tokenizer reads the source:
    // inside a TEXTAREA, for example, "<b>" is text and not a tag.
    std::wstring_view tag = context->Value();
    if (tag == L"title" || tag == L"textarea")
        tokenizer_.SetTextMode(HtmlTextMode::ReplaceableText, tag);
    else if (tag == L"script" || tag == L"style" || tag == L"xmp" || tag == L"iframe" || tag == L"noembed" ||
             tag == L"noframes")
        tokenizer_.SetTextMode(HtmlTextMode::RawText, tag);
    else if (tag == L"plaintext")
        tokenizer_.SetTextMode(HtmlTextMode::PlainText, tag);
    Run();
    std::vector<HtmlNode*> nodes;
    while (HtmlNode* child = scratch->firstChild) {
        // Detaching the first child makes its next sibling the first, so the loop moves on and
        // ends when the scratch root is empty. The scratch root itself stays in the tree's storage
        // until the tree goes.
        child->Detach();
        nodes.push_back(child);
    }
    return nodes;
}

void HtmlTreeBuilder::Run() {
    for (;;) {
        HtmlToken token = tokenizer_.Next();
        // The end token is not passed on, so the open elements simply stay on the stack when
        // parsing stops.
        if (token.type == HtmlTokenType::EndOfFile) return;
        Process(token);
    }
}

void HtmlTreeBuilder::Process(HtmlToken& token) {
    if (mode_ == Mode::InBody) return ProcessInBody(token);
    if (mode_ == Mode::AfterBody) {
        // A comment after "</body>" becomes a child of HTML, not of BODY.
        if (token.type == HtmlTokenType::Comment) return InsertComment(token, stack_.front());
        if (token.type == HtmlTokenType::EndTag && token.name == L"html") return;
        if (token.type == HtmlTokenType::EndOfFile) return;
        // Anything else after "</body>" reopens the body. This works because the end tag popped
        // nothing: the current node is still the one from before it.
        mode_ = Mode::InBody;
        return ProcessInBody(token);
    }
    ProcessBeforeBody(token);
}

// Initial, before html, before head, in head and after head, folded together: each step either
// consumes the token or creates what the token implies and moves on to the next mode.
void HtmlTreeBuilder::ProcessBeforeBody(HtmlToken& token) {
    const bool isStart = token.type == HtmlTokenType::StartTag;
    const bool isEnd = token.type == HtmlTokenType::EndTag;
    if (token.type == HtmlTokenType::Text) {
        std::wstring leading = TakeLeadingWhitespace(token.name);
        // Before the head, leading whitespace is dropped; from there on it is kept in the current
        // node. For "<head> x" the space stays in HEAD, while "x" goes on below, closes the head
        // and implies BODY.
        if (!leading.empty() && (mode_ == Mode::InHead || mode_ == Mode::AfterHead)) InsertText(leading);
        if (token.name.empty()) return;
    }
    if (token.type == HtmlTokenType::Doctype) {
        // Only a doctype ahead of all other content counts; comments and whitespace may precede it
        // since they leave the mode alone. Later ones are ignored.
        if (mode_ == Mode::Initial) {
            HtmlNode* doctype = tree_.NewNode(HtmlNodeType::Doctype, token.name);
            tree_.Document()->AppendChild(doctype);
            // Lower-cased only for the comparisons; the node keeps the text as written. The test
            // with rfind at position 0 asks whether the text begins with "html". Without any
            // doctype the tree's initial value, quirks, stays in force.
            std::wstring lower = token.name;
            for (wchar_t& c : lower)
                c = (c >= L'A' && c <= L'Z') ? c + 32 : c;
            // "<!DOCTYPE html>" and the strict or transitional DTDs with a system identifier are
            // standards mode; legacy doctypes such as the bookmark file's are quirks mode.
            tree_.quirks_ = lower.rfind(L"html", 0) != 0 || (lower.find(L"transitional") != std::wstring::npos &&
                                                             lower.find(L"http://") == std::wstring::npos);
            mode_ = Mode::BeforeHtml;
        }
        return;
    }
    if (token.type == HtmlTokenType::Comment) {
        // Before the HTML element exists, comments are children of the document itself.
        InsertComment(token, stack_.empty() ? tree_.Document() : CurrentNode());
        return;
    }
    if (isStart && token.name == L"html") {
        if (stack_.empty()) {
            InsertElement(token);
            mode_ = Mode::BeforeHead;
        } else {
            // HTML was opened already, so a second tag only supplies attributes the element does
            // not have yet.
            MergeAttributes(stack_.front(), token);
        }
        return;
    }
    if (mode_ == Mode::Initial) mode_ = Mode::BeforeHtml;
    if (mode_ == Mode::BeforeHtml) {
        // Only these four end tags imply the missing elements; any other end tag this early has
        // nothing to close and is dropped.
        if (isEnd && token.name != L"head" && token.name != L"body" && token.name != L"html" && token.name != L"br")
            return;
        InsertElement(L"html");
        mode_ = Mode::BeforeHead;
    }
    if (mode_ == Mode::BeforeHead) {
        if (isStart && token.name == L"head") {
            head_ = InsertElement(token);
            mode_ = Mode::InHead;
            return;
        }
        if (isEnd && token.name != L"head" && token.name != L"body" && token.name != L"html" && token.name != L"br")
            return;
        head_ = InsertElement(L"head");
        mode_ = Mode::InHead;
    }
    if (mode_ == Mode::InHead) {
        if (isStart && ProcessHeadContent(token)) return;
        if (isStart && token.name == L"head") return;
        if (isEnd && token.name != L"head" && token.name != L"body" && token.name != L"html" && token.name != L"br")
            return;
        // The head leaves the stack here whether it was closed by "</head>" or by a token that
        // cannot be in it. That second kind of token goes on to the rules for after the head.
        if (CurrentNode() == head_) Pop();
        mode_ = Mode::AfterHead;
        if (isEnd && token.name == L"head") return;
    }
    // After head.
    if (isStart && (token.name == L"body" || token.name == L"frameset")) {
        InsertElement(token);
        mode_ = Mode::InBody;
        return;
    }
    if (isStart && Has(token.name, kHeadContent)) {
        // Late head content still belongs to the head.
        Push(head_);
        ProcessHeadContent(token);
        // Removed by identity, which takes the head out wherever it stands in the stack. HTML is
        // then the parent again for the BODY still to come.
        RemoveFromStack(head_);
        return;
    }
    if (isStart && token.name == L"head") return;
    // "</body>", "</html>" and "</br>" get past this line: BODY is created for them and they are
    // then handled as body content.
    if (isEnd && token.name != L"body" && token.name != L"html" && token.name != L"br") return;
    InsertElement(L"body");
    mode_ = Mode::InBody;
    if (token.type != HtmlTokenType::EndOfFile) ProcessInBody(token);
}

// A start tag that belongs to the head, inserted at the current node. False for other tags.
bool HtmlTreeBuilder::ProcessHeadContent(HtmlToken& token) {
    if (!Has(token.name, kHeadContent)) return false;
    // Void elements must be sorted out first: the raw text branch would wait for content and an
    // end tag that LINK or META do not have.
    if (Has(token.name, kVoid))
        InsertVoidElement(token);
    else if (token.name == L"title")
        InsertRawTextElement(token, HtmlTextMode::ReplaceableText);
    else
        InsertRawTextElement(token, HtmlTextMode::RawText);
    return true;
}

void HtmlTreeBuilder::ProcessInBody(HtmlToken& token) {
    switch (token.type) {
    case HtmlTokenType::Text:
        // Set by PRE and LISTING, so that the line break after "<pre>" does not show. Just one
        // newline goes, and only if no start or end tag came in between.
        if (ignoreNewline_ && !token.name.empty() && token.name[0] == L'\n') token.name.erase(0, 1);
        ignoreNewline_ = false;
        if (token.name.empty()) return;
        // Must come before the insertion, since it changes the current node to the innermost
        // reopened formatting element.
        ReconstructFormatting();
        InsertText(token.name);
        return;
    case HtmlTokenType::Comment:
        InsertComment(token, CurrentNode());
        return;
    case HtmlTokenType::Doctype:
    case HtmlTokenType::EndOfFile:
        return;
    case HtmlTokenType::StartTag:
        ignoreNewline_ = false;
        // While a SELECT is open at any depth, its own rules see start and end tags first. A false
        // result hands the token on to the ordinary rules.
        if (IsOpen(L"select") && TokenInSelect(token)) return;
        StartTagInBody(token);
        return;
    case HtmlTokenType::EndTag:
        ignoreNewline_ = false;
        if (IsOpen(L"select") && TokenInSelect(token)) return;
        EndTagInBody(token);
        return;
    }
}

void HtmlTreeBuilder::StartTagInBody(HtmlToken& token) {
    const std::wstring& tag = token.name;
    const unsigned flags = FlagsOf(tag);
    if (tag == L"html") return MergeAttributes(stack_.front(), token);
    if (tag == L"body") {
        // BODY, when there is one, sits directly above the root. In a fragment another element may
        // hold that place, and then the tag is ignored.
        if (stack_.size() > 1 && stack_[1]->Value() == L"body") MergeAttributes(stack_[1], token);
        return;
    }
    if (tag == L"frameset" || tag == L"head") return;
    // Head content inside the body goes to the current node and does not close an open P.
    if (ProcessHeadContent(token)) return;
    // Comes before the general branches because TABLE and its parts may first have to close cells,
    // rows or a whole table.
    if (StartTagInTable(token)) return;
    if (flags & kClosesP) {
        CloseP();
        InsertElement(token);
        return;
    }
    if (flags & kHeading) {
        CloseP();
        // Only a heading that is the current node gives way: "<h1>a<h2>b" makes siblings, while in
        // "<h1><b>a<h2>b" the H2 goes inside.
        if (Has(CurrentNode()->Value(), kHeading)) Pop();
        InsertElement(token);
        return;
    }
    if (tag == L"pre" || tag == L"listing") {
        CloseP();
        InsertElement(token);
        ignoreNewline_ = true;
        return;
    }
    if (tag == L"form") {
        // Forms do not nest: while form_ is set, another FORM tag is dropped. The pointer is reset
        // by "</form>", not by the element being popped.
        if (form_) return;
        CloseP();
        form_ = InsertElement(token);
        return;
    }
    if (tag == L"li" || tag == L"dd" || tag == L"dt") {
        // An open item of the same list kind ends here, unless a block other than ADDRESS, DIV
        // or P lies between it and the current node. A DT inside a DL thus closes the previous DT
        // and any unclosed P inside it, but not the DL itself.
        for (size_t i = stack_.size(); i-- > 0;) {
            std::wstring_view name = stack_[i]->Value();
            bool sameKind = tag == L"li" ? name == L"li" : (name == L"dd" || name == L"dt");
            if (sameKind) {
                // The kind that is open, not the one that arrives: a DT that follows an unclosed
                // DD has to close the DD.
                std::wstring closing(name);
                GenerateImpliedEndTags(closing);
                PopUntil(closing);
                break;
            }
            // In "<ul><li>a<ul><li>b" the search for the second LI meets the inner UL first and
            // stops, so the outer item stays open and holds the inner list.
            if (Has(name, kSpecial) && name != L"address" && name != L"div" && name != L"p") break;
        }
        CloseP();
        InsertElement(token);
        return;
    }
    if (tag == L"plaintext") {
        CloseP();
        InsertElement(token);
        tokenizer_.SetTextMode(HtmlTextMode::PlainText, tag);
        return;
    }
    if (tag == L"button") {
        // Buttons do not nest either: an open one in scope is closed, with everything inside it,
        // before the new one is inserted.
        if (InScope(L"button", 0)) {
            GenerateImpliedEndTags();
            PopUntil(L"button");
        }
        ReconstructFormatting();
        InsertElement(token);
        return;
    }
    if (tag == L"a") {
        // Links do not nest. The search covers only entries after the last marker, so a link
        // outside a table cell is not closed by one inside it.
        for (size_t i = formatting_.size(); i-- > 0 && formatting_[i];) {
            if (formatting_[i]->Value() == L"a") {
                HtmlNode* previous = formatting_[i];
                HtmlToken end;
                end.type = HtmlTokenType::EndTag;
                end.name = L"a";
                AdoptionAgency(end);
                // AdoptionAgency can return with the old link still listed or still open, so both
                // are cleaned up here by identity. The break that follows is needed as well,
                // because formatting_ has changed under the loop.
                int index = FormattingIndex(previous);
                if (index >= 0) formatting_.erase(formatting_.begin() + index);
                RemoveFromStack(previous);
                break;
            }
        }
        ReconstructFormatting();
        PushFormatting(InsertElement(token));
        return;
    }
    if (tag == L"nobr") {
        // Done before the scope test, because a NOBR reopened here has to count as open and be
        // closed. The second call below restores whatever formatting that closing ended.
        ReconstructFormatting();
        if (InScope(L"nobr", 0)) {
            HtmlToken end;
            end.type = HtmlTokenType::EndTag;
            end.name = L"nobr";
            AdoptionAgency(end);
            ReconstructFormatting();
        }
        PushFormatting(InsertElement(token));
        return;
    }
    if (flags & kFormatting) {
        ReconstructFormatting();
        PushFormatting(InsertElement(token));
        return;
    }
    if (tag == L"applet" || tag == L"marquee" || tag == L"object") {
        ReconstructFormatting();
        InsertElement(token);
        // The marker keeps formatting from outside from being reopened inside this element. Pop
        // removes it again together with the entries after it.
        formatting_.push_back(nullptr);
        return;
    }
    if (tag == L"table") {
        // In quirks mode a table may stand inside a P; in standards mode it ends the P. This is
        // the builder's one use of the quirks setting.
        if (!tree_.quirks_) CloseP();
        InsertElement(token);
        return;
    }
    if (tag == L"hr") {
        CloseP();
        InsertVoidElement(token);
        return;
    }
    if (tag == L"image") token.name = L"img";
    if (flags & kVoid || tag == L"image") {
        ReconstructFormatting();
        InsertVoidElement(token);
        return;
    }
    if (tag == L"textarea") {
        ignoreNewline_ = true; // a newline right after the start tag is not part of the value
        InsertRawTextElement(token, HtmlTextMode::ReplaceableText);
        return;
    }
    if (tag == L"xmp") {
        CloseP();
        ReconstructFormatting();
        InsertRawTextElement(token, HtmlTextMode::RawText);
        return;
    }
    if (tag == L"iframe" || tag == L"noembed") {
        InsertRawTextElement(token, HtmlTextMode::RawText);
        return;
    }
    if (tag == L"option" || tag == L"optgroup") {
        if (CurrentNode()->Value() == L"option") Pop();
        ReconstructFormatting();
        InsertElement(token);
        return;
    }
    // Everything without a rule of its own, SELECT, SPAN and unknown tags included.
    ReconstructFormatting();
    InsertElement(token);
}

// Table structure: what a table part implies and closes. False when the tag is handled as
// ordinary body content.
bool HtmlTreeBuilder::StartTagInTable(HtmlToken& token) {
    const std::wstring& tag = token.name;
    if (!Has(tag, kFosterTarget | kTableSection) && tag != L"td" && tag != L"th" && tag != L"caption" &&
        tag != L"colgroup" && tag != L"col")
        return false;
    if (!InScope(L"table", kTableScope)) return tag != L"table"; // stray table parts are dropped
    // True when the current node is table structure rather than a cell or caption, that is, when a
    // TABLE tag arriving now cannot be content.
    const bool inTableProper = Has(CurrentNode()->Value(), kFosterTarget) || CurrentNode()->Value() == L"colgroup";
    if (tag == L"table") {
        if (!inTableProper) return false; // a table inside a cell is a new table
        // A TABLE tag directly in table structure ends the open table and is then handled afresh,
        // so "<table><tr><table>" gives two tables side by side.
        PopUntil(L"table");
        StartTagInBody(token);
        return true;
    }
    if (tag == L"caption") {
        // Closes an open row, section, column group or other caption, so that the new one is a
        // direct child of the table.
        ClearToTableContext(kTableContext);
        InsertElement(token);
        formatting_.push_back(nullptr);
        return true;
    }
    if (tag == L"colgroup" || tag == L"col") {
        // The implied COLGROUP below stays open, so "<table><col><col>" gives one COLGROUP with
        // two columns: the first COL creates it and the second finds it as the current node.
        if (tag == L"col" && CurrentNode()->Value() == L"colgroup") {
            InsertVoidElement(token);
            return true;
        }
        ClearToTableContext(kTableContext);
        if (tag == L"colgroup") {
            InsertElement(token);
        } else {
            InsertElement(L"colgroup");
            InsertVoidElement(token);
        }
        return true;
    }
    if (Has(tag, kTableSection)) {
        ClearToTableContext(kTableContext);
        InsertElement(token);
        return true;
    }
    if (tag == L"tr") {
        // Stops at a section or at the table. In "<table><tr><td>a<tr>" the second TR pops the
        // cell and the first row and lands in the TBODY that the first one implied.
        ClearToTableContext(kTableBodyContext | kTableContext);
        if (CurrentNode()->Value() == L"table") InsertElement(L"tbody");
        InsertElement(token);
        return true;
    }
    // td, th
    if (InScope(L"td", kTableScope) || InScope(L"th", kTableScope)) CloseCell();
    // Stops at the nearest row, section or table. For "<table><td>" that is the table, and the
    // lines below add TBODY and TR before the cell.
    ClearToTableContext(kTableRowContext | kTableBodyContext | kTableContext);
    if (CurrentNode()->Value() != L"tr") {
        if (CurrentNode()->Value() == L"table") InsertElement(L"tbody");
        InsertElement(L"tr");
    }
    InsertElement(token);
    // Each cell starts with its own stretch of the formatting list: bold text left open in one
    // cell does not run on into the next.
    formatting_.push_back(nullptr);
    return true;
}

// Inside a SELECT only options, option groups and text are taken; a tag that cannot be inside a
// select closes it. Returns false when the token is to be handled as ordinary body content.
bool HtmlTreeBuilder::TokenInSelect(HtmlToken& token) {
    const std::wstring& tag = token.name;
    if (token.type == HtmlTokenType::StartTag) {
        if (tag == L"option") {
            if (CurrentNode()->Value() == L"option") Pop();
            InsertElement(token);
        } else if (tag == L"optgroup") {
            if (CurrentNode()->Value() == L"option") Pop();
            if (CurrentNode()->Value() == L"optgroup") Pop();
            InsertElement(token);
        } else if (tag == L"select") {
            // A SELECT start tag inside a SELECT acts as the end tag and creates no element.
            PopUntil(L"select");
        } else if (tag == L"input" || tag == L"keygen" || tag == L"textarea") {
            // These controls end the SELECT and are then inserted after it as ordinary content,
            // hence the false.
            PopUntil(L"select");
            return false;
        } else if (tag == L"script" || tag == L"style") {
            return false;
        }
        // Other start tags are consumed without an element; text between them still goes into the
        // current node.
        return true;
    }
    if (tag == L"select") {
        PopUntil(L"select");
    } else if (tag == L"option") {
        if (CurrentNode()->Value() == L"option") Pop();
    } else if (tag == L"optgroup") {
        // An OPTION directly inside the group is closed along with it. Both checks look at the top
        // of the stack only, so the tag does nothing when no group is open there.
        if (CurrentNode()->Value() == L"option" && stack_.size() > 1 &&
            stack_[stack_.size() - 2]->Value() == L"optgroup")
            Pop();
        if (CurrentNode()->Value() == L"optgroup") Pop();
    }
    return true;
}

void HtmlTreeBuilder::EndTagInBody(HtmlToken& token) {
    const std::wstring& tag = token.name;
    const unsigned flags = FlagsOf(tag);
    if (tag == L"body" || tag == L"html") {
        // Only the mode changes; nothing is popped. Content that follows can therefore continue at
        // the same current node.
        if (InScope(L"body", 0)) mode_ = Mode::AfterBody;
        return;
    }
    if (tag == L"p") {
        if (!InScope(L"p", kButtonScope)) InsertElement(L"p"); // "</p>" alone makes an empty P
        CloseP();
        return;
    }
    if (tag == L"br") {
        // "</br>" is treated as "<br>".
        HtmlToken start = StartTag(L"br");
        ReconstructFormatting();
        InsertVoidElement(start);
        return;
    }
    if (tag == L"form") {
        HtmlNode* form = form_;
        form_ = nullptr;
        // form_ can outlast the element's time on the stack, so that is checked before the
        // removal.
        if (!form || open_.count(form) == 0) return;
        GenerateImpliedEndTags();
        // Takes out the form alone. In "<form><div></form>x" the DIV stays open and receives the
        // text.
        RemoveFromStack(form);
        return;
    }
    if (tag == L"li" || tag == L"dd" || tag == L"dt") {
        // LI additionally stops at OL and UL; DD and DT use the default boundaries.
        if (!InScope(tag, tag == L"li" ? unsigned(kListScope) : 0u)) return;
        GenerateImpliedEndTags(tag);
        PopUntil(tag);
        return;
    }
    if (flags & kHeading) {
        // Any heading end tag closes the nearest open heading, whatever its level: "</h2>" ends an
        // H1.
        if (!HeadingInScope()) return;
        GenerateImpliedEndTags();
        PopUntilOneOf(kHeading);
        return;
    }
    if (tag == L"table" || (flags & kTableSection) || tag == L"tr" || tag == L"caption") {
        if (!InScope(tag, kTableScope)) return;
        GenerateImpliedEndTags();
        PopUntil(tag);
        return;
    }
    if (tag == L"td" || tag == L"th") {
        if (!InScope(tag, kTableScope)) return;
        CloseCell();
        return;
    }
    if (flags & kFormatting) {
        // False means that no such element is in the formatting list since the last marker; the
        // tag is then matched against the stack like any other.
        if (AdoptionAgency(token)) return;
        AnyOtherEndTag(tag);
        return;
    }
    if ((flags & kSpecial) && !(flags & kVoid)) {
        // An end tag without a matching element in scope is ignored, so a stray "</div>" in a cell
        // cannot close a DIV around the table.
        if (!InScope(tag, 0)) return;
        GenerateImpliedEndTags();
        PopUntil(tag);
        return;
    }
    AnyOtherEndTag(tag);
}

void HtmlTreeBuilder::AnyOtherEndTag(const std::wstring& tag) {
    // Stops above index 0, so the root cannot be closed this way.
    for (size_t i = stack_.size(); i-- > 1;) {
        HtmlNode* node = stack_[i];
        if (node->Value() == tag) {
            GenerateImpliedEndTags(tag);
            while (stack_.size() > i)
                Pop();
            return;
        }
        // An inline end tag does not reach through a block: in "<span><div></span>" the SPAN stays
        // open.
        if (Has(node->Value(), kSpecial)) return;
    }
}

void HtmlTreeBuilder::InsertText(const std::wstring& text) {
    HtmlNode* target = CurrentNode();
    if (!target) return;
    HtmlNode* parent = target;
    HtmlNode* before = nullptr;
    // Whitespace between table tags stays where it is; moving it would scatter blank text in front
    // of the table.
    if (Has(target->Value(), kFosterTarget) && !IsWhitespace(text)) {
        // Text that stands directly in a table is shown before it.
        for (size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i]->Value() == L"table") {
                // A table that has no parent yields the element below it on the stack instead, and
                // the text is appended there.
                parent = stack_[i]->parent ? stack_[i]->parent : stack_[i - 1];
                before = stack_[i]->parent ? stack_[i] : nullptr;
                break;
            }
        }
    }
    // Text next to text is joined, so one run is one node. In "<table>a<tr>b" both letters move in
    // front of the table and end up there as a single "ab".
    HtmlNode* previous = before ? before->previousSibling : parent->lastChild;
    if (previous && previous->type == HtmlNodeType::Text) {
        previous->value += text;
        return;
    }
    parent->InsertBefore(tree_.NewNode(HtmlNodeType::Text, text), before);
}

HtmlNode* HtmlTreeBuilder::InsertElement(const HtmlToken& token) {
    HtmlNode* element = InsertElement(token.name);
    // The vector keeps the allocator it was created with, so the copied names and values are
    // stored in the tree's arena.
    element->attributes.assign(token.attributes.begin(), token.attributes.end());
    return element;
}

HtmlNode* HtmlTreeBuilder::InsertElement(std::wstring_view name) {
    HtmlNode* element = tree_.NewNode(HtmlNodeType::Element, name);
    // The first element of a page becomes a child of the document; the later ones go by the stack.
    if (stack_.empty())
        tree_.Document()->AppendChild(element);
    else
        InsertAtAppropriatePlace(element, CurrentNode());
    Push(element);
    return element;
}

// Where a new node goes when `target` would be its parent: elements that may not stand directly
// in a table go before the table; past the depth cap nodes go to the element at the cap.
void HtmlTreeBuilder::InsertAtAppropriatePlace(HtmlNode* node, HtmlNode* target) {
    // The node kinds that may stay in table structure. SCRIPT, STYLE and FORM are among them
    // although they are not parts of a table.
    bool tablePart =
        node->type == HtmlNodeType::Element &&
        (Has(node->Value(), kFosterTarget | kTableSection) || node->Value() == L"td" || node->Value() == L"th" ||
         node->Value() == L"caption" || node->Value() == L"colgroup" || node->Value() == L"col" ||
         node->Value() == L"script" || node->Value() == L"style" || node->Value() == L"form");
    // Only the place in the tree changes. For "<table><div>x" the DIV goes before the table but is
    // still pushed above it on the stack, so "x" goes into the DIV.
    if (Has(target->Value(), kFosterTarget) && !tablePart) {
        for (size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i]->Value() != L"table") continue;
            if (stack_[i]->parent)
                stack_[i]->parent->InsertBefore(node, stack_[i]);
            else
                stack_[i - 1]->AppendChild(node);
            return;
        }
    }
    // The stack goes on growing past the cap so that end tags still match. With 600 open elements
    // a new one becomes a child of stack_[511], next to the others beyond the cap.
    if (stack_.size() >= HtmlTree::kMaxDepth && target == CurrentNode()) target = stack_[HtmlTree::kMaxDepth - 1];
    target->AppendChild(node);
}

// Popped at once, so that following content becomes a sibling and not a child.
void HtmlTreeBuilder::InsertVoidElement(const HtmlToken& token) {
    InsertElement(token);
    Pop();
}

void HtmlTreeBuilder::InsertRawTextElement(const HtmlToken& token, HtmlTextMode mode) {
    HtmlNode* element = InsertElement(token);
    // The mode must be set before the next token is read, or the content would be split into tags.
    tokenizer_.SetTextMode(mode, element->Value());
    // Content and end tag are fetched here directly, bypassing Run, so the end tag does not reach
    // the handlers. An empty element yields its end tag as this first token.
    HtmlToken text = tokenizer_.Next();
    if (text.type == HtmlTokenType::Text) {
        if (ignoreNewline_ && !text.name.empty() && text.name[0] == L'\n') text.name.erase(0, 1);
        if (!text.name.empty()) element->AppendChild(tree_.NewNode(HtmlNodeType::Text, text.name));
        text = tokenizer_.Next(); // the end tag, or end of file
    }
    ignoreNewline_ = false;
    Pop();
    // A token that belongs to neither the content nor the end of the element gets normal
    // treatment, now that the element is off the stack.
    if (text.type != HtmlTokenType::EndTag && text.type != HtmlTokenType::EndOfFile) Process(text);
}

// Appended as is: a comment inside table structure is not moved in front of the table as text
// would be.
void HtmlTreeBuilder::InsertComment(const HtmlToken& token, HtmlNode* parent) {
    parent->AppendChild(tree_.NewNode(HtmlNodeType::Comment, token.name));
}

// Keeps the three views of the open elements in step: stack_ for the order, open_ to look up a
// node and openCount_ to look up a tag. Code that edits stack_ directly must update the other two
// itself.
void HtmlTreeBuilder::Push(HtmlNode* element) {
    stack_.push_back(element);
    open_.insert(element);
    ++openCount_[element->Value()];
}

void HtmlTreeBuilder::Pop() {
    HtmlNode* element = stack_.back();
    stack_.pop_back();
    open_.erase(element);
    --openCount_[element->Value()];
    // Leaving a cell, caption or object discards the formatting opened inside it, marker included.
    if (Has(element->Value(), kPushesMarker)) ClearFormattingToMarker();
}

void HtmlTreeBuilder::PopUntil(std::wstring_view tag) {
    // Without this check a tag that is not open would empty the stack down to the root.
    if (!IsOpen(tag)) return;
    while (stack_.size() > 1) {
        bool last = CurrentNode()->Value() == tag;
        Pop();
        if (last) return;
    }
}

// Has no check that a matching element is open, so the caller must make sure of it, as the heading
// end tag does with HeadingInScope.
void HtmlTreeBuilder::PopUntilOneOf(unsigned flag) {
    while (stack_.size() > 1) {
        bool last = Has(CurrentNode()->Value(), flag);
        Pop();
        if (last) return;
    }
}

// Takes out one element and leaves those above it open. Unlike Pop it does not clear formatting to
// a marker, so it does not suit cells, captions or objects.
void HtmlTreeBuilder::RemoveFromStack(HtmlNode* element) {
    auto found = std::find(stack_.begin(), stack_.end(), element);
    if (found == stack_.end()) return;
    stack_.erase(found);
    open_.erase(element);
    --openCount_[element->Value()];
}

// Answers from a count instead of a walk over the stack, which matters on deeply nested pages
// because many tags ask this.
bool HtmlTreeBuilder::IsOpen(std::wstring_view tag) const {
    auto found = openCount_.find(std::wstring(tag));
    return found != openCount_.end() && found->second > 0;
}

// Whether an open element with this tag is reachable from the current node without crossing a
// scope boundary (the default boundaries plus the given extra ones; kTableScope alone replaces them).
bool HtmlTreeBuilder::InScope(std::wstring_view tag, unsigned boundaries) const {
    if (!IsOpen(tag)) return false;
    // With kButtonScope the search for P stops at the default boundaries and at BUTTON. With
    // kTableScope alone it stops only at HTML, TABLE and TEMPLATE, so a search for TR can pass
    // through a cell.
    const unsigned stop = boundaries == kTableScope ? kTableScope : (kScopeBoundary | boundaries);
    for (size_t i = stack_.size(); i-- > 0;) {
        // Tested before the boundary, because TABLE, TD and others are boundaries themselves and
        // could otherwise not be found.
        if (stack_[i]->Value() == tag) return true;
        if (FlagsOf(stack_[i]->Value()) & stop) return false;
    }
    return false;
}

bool HtmlTreeBuilder::HeadingInScope() const {
    for (size_t i = stack_.size(); i-- > 0;) {
        unsigned flags = FlagsOf(stack_[i]->Value());
        if (flags & kHeading) return true;
        if (flags & kScopeBoundary) return false;
    }
    return false;
}

void HtmlTreeBuilder::GenerateImpliedEndTags(std::wstring_view except) {
    // Stops at the first element that needs a real end tag, or at `except`: closing a DD in
    // "<dd><p>x" pops the P and leaves the DD for the caller.
    while (stack_.size() > 1 && CurrentNode()->Value() != except && Has(CurrentNode()->Value(), kImpliedEnd))
        Pop();
}

void HtmlTreeBuilder::CloseP() {
    if (!InScope(L"p", kButtonScope)) return;
    GenerateImpliedEndTags(L"p");
    // Also pops formatting left open in the P. In "<p><b>x<div>y" B and P both close, but B stays
    // in formatting_ and is reopened in the DIV for "y".
    PopUntil(L"p");
}

// Pops through the nearest TD or TH, and with it the cell's formatting. Callers check first that a
// cell is in scope; without one this would run down to the root.
void HtmlTreeBuilder::CloseCell() {
    GenerateImpliedEndTags();
    while (stack_.size() > 1) {
        bool cell = CurrentNode()->Value() == L"td" || CurrentNode()->Value() == L"th";
        Pop();
        if (cell) return;
    }
}

void HtmlTreeBuilder::ClearToTableContext(unsigned flags) {
    // The matching element itself stays open and becomes the parent of what is inserted next.
    while (stack_.size() > 1 && !(FlagsOf(CurrentNode()->Value()) & flags))
        Pop();
}

void HtmlTreeBuilder::MergeAttributes(HtmlNode* element, const HtmlToken& token) {
    // Attributes the element has already win over those of the repeated tag.
    for (const HtmlAttribute& attribute : token.attributes)
        if (!element->Attribute(attribute.name)) element->attributes.push_back(attribute);
}

void HtmlTreeBuilder::PushFormatting(HtmlNode* element) {
    // At most three identical entries since the last marker: the earliest one gives way.
    int same = 0;
    size_t earliest = 0;
    // Going backwards, the last match recorded is the earliest entry.
    for (size_t i = formatting_.size(); i-- > 0 && formatting_[i];) {
        if (SameElement(formatting_[i], element)) {
            ++same;
            earliest = i;
        }
    }
    // For four nested identical B tags the first entry goes when the fourth arrives, leaving
    // three. This bounds how many copies each new block can reopen; the elements on the stack are
    // untouched.
    if (same >= 3) formatting_.erase(formatting_.begin() + earliest);
    formatting_.push_back(element);
}

// Reopens formatting elements that an earlier end tag closed implicitly, so that "<b>1<p>2"
// shows 2 in bold as well.
void HtmlTreeBuilder::ReconstructFormatting() {
    if (formatting_.empty()) return;
    HtmlNode* last = formatting_.back();
    // When the newest entry is a marker or still open, there is nothing to reopen.
    if (!last || open_.count(last)) return;
    size_t i = formatting_.size() - 1;
    // Goes back to the oldest entry in the closed run at the end of the list, stopping at a marker
    // or an open element.
    while (i > 0) {
        HtmlNode* entry = formatting_[i - 1];
        if (!entry || open_.count(entry)) break;
        --i;
    }
    for (; i < formatting_.size(); ++i) {
        HtmlNode* reopened = InsertElement(formatting_[i]->Value());
        reopened->attributes = formatting_[i]->attributes;
        // The entry must point at the new element, or its end tag would look for the old one,
        // which is no longer open.
        formatting_[i] = reopened;
    }
}

// Removes the marker as well; without a marker the whole list goes.
void HtmlTreeBuilder::ClearFormattingToMarker() {
    while (!formatting_.empty()) {
        HtmlNode* entry = formatting_.back();
        formatting_.pop_back();
        if (!entry) return;
    }
}

// Compares nodes, not tags, and does not stop at markers; -1 when the element is not listed.
int HtmlTreeBuilder::FormattingIndex(const HtmlNode* element) const {
    for (size_t i = formatting_.size(); i-- > 0;)
        if (formatting_[i] == element) return static_cast<int>(i);
    return -1;
}

// The end tag of a formatting element that is mis-nested with blocks, as in "<b>1<p>2</b>3":
// the bold text is split so that every part stays inside its block. Returns false when the end
// tag is to be handled as an ordinary one.
bool HtmlTreeBuilder::AdoptionAgency(const HtmlToken& token) {
    const std::wstring& subject = token.name;
    // An element that is open but no longer listed, for instance after giving way to three
    // identical ones, is simply closed.
    if (CurrentNode()->Value() == subject && FormattingIndex(CurrentNode()) < 0) {
        Pop();
        return true;
    }
    // Each round moves the formatting past one block. For "<b>1<p>2</b>3" the first round puts P
    // after B and wraps "2" in a new B; the second finds no block above that B and closes it. The
    // result is "<b>1</b><p><b>2</b>3</p>". The limit of eight bounds the work on deep nesting.
    for (int outer = 0; outer < 8; ++outer) {
        int formattingIndex = -1;
        for (size_t i = formatting_.size(); i-- > 0 && formatting_[i];) {
            if (formatting_[i]->Value() == subject) {
                formattingIndex = static_cast<int>(i);
                break;
            }
        }
        // Nothing found in the first round means that the tag is not a case for this method; in
        // later rounds it means the work is done.
        if (formattingIndex < 0) return outer > 0;
        HtmlNode* formattingElement = formatting_[formattingIndex];
        auto stackPosition = std::find(stack_.begin(), stack_.end(), formattingElement);
        // The element was closed implicitly before, so only its entry is left to remove, which
        // keeps it from being reopened.
        if (stackPosition == stack_.end()) {
            formatting_.erase(formatting_.begin() + formattingIndex);
            return true;
        }
        if (!InScope(subject, 0)) return true;
        size_t formattingStackIndex = stackPosition - stack_.begin();
        HtmlNode* furthestBlock = nullptr;
        size_t furthestIndex = 0;
        // Takes the first special element above the formatting element, the one closest to it on
        // the stack.
        for (size_t i = formattingStackIndex + 1; i < stack_.size(); ++i) {
            if (Has(stack_[i]->Value(), kSpecial)) {
                furthestBlock = stack_[i];
                furthestIndex = i;
                break;
            }
        }
        // The simple case, "<b>x</b>" with no block in between: everything through the formatting
        // element is popped.
        if (!furthestBlock) {
            while (stack_.size() > formattingStackIndex)
                Pop();
            int index = FormattingIndex(formattingElement);
            if (index >= 0) formatting_.erase(formatting_.begin() + index);
            return true;
        }
        // The formatting element is not the root, so there is an entry below it.
        HtmlNode* commonAncestor = stack_[formattingStackIndex - 1];
        // The position in formatting_ where the replacement will go; it has to follow the erasures
        // below.
        int bookmark = formattingIndex;
        HtmlNode* lastNode = furthestBlock;
        size_t nodeIndex = furthestIndex;
        for (int inner = 1;; ++inner) {
            --nodeIndex;
            HtmlNode* node = stack_[nodeIndex];
            if (node == formattingElement) break;
            int nodeFormattingIndex = FormattingIndex(node);
            // At most three formatting elements between the block and the subject are copied;
            // those beyond lose their entry and then their place on the stack.
            if (inner > 3 && nodeFormattingIndex >= 0) {
                formatting_.erase(formatting_.begin() + nodeFormattingIndex);
                if (nodeFormattingIndex < bookmark) --bookmark;
                nodeFormattingIndex = -1;
            }
            if (nodeFormattingIndex < 0) {
                // Removal shifts only the entries above, so the decrement at the top of the loop
                // still reaches the next lower one. The node stays in the tree.
                RemoveFromStack(node);
                continue;
            }
            HtmlNode* replacement = tree_.NewNode(HtmlNodeType::Element, node->Value());
            replacement->attributes = node->attributes;
            formatting_[nodeFormattingIndex] = replacement;
            // The copy takes over the node's slot and has the same tag, so openCount_ stays right
            // and only open_ needs the exchange.
            open_.erase(node);
            stack_[nodeIndex] = replacement;
            open_.insert(replacement);
            node = replacement;
            // After the first copy, the one nearest the block, the replacement belongs right
            // behind it in the list, matching the nesting on the stack.
            if (lastNode == furthestBlock) bookmark = nodeFormattingIndex + 1;
            lastNode->Detach();
            // Builds the chain from the inside out: the block goes into the first copy, that copy
            // into the next.
            node->AppendChild(lastNode);
            lastNode = node;
        }
        lastNode->Detach();
        // Goes through the placement rules because the ancestor may be table structure, in which
        // case the chain goes before the table.
        InsertAtAppropriatePlace(lastNode, commonAncestor);
        HtmlNode* replacement = tree_.NewNode(HtmlNodeType::Element, formattingElement->Value());
        replacement->attributes = formattingElement->attributes;
        // The block's whole content moves into the replacement, which then becomes the block's
        // only child.
        while (HtmlNode* child = furthestBlock->firstChild) {
            child->Detach();
            replacement->AppendChild(child);
        }
        furthestBlock->AppendChild(replacement);
        int oldIndex = FormattingIndex(formattingElement);
        formatting_.insert(formatting_.begin() + bookmark, replacement);
        // The insertion moved the old entry if it stood at or after the bookmark. With the list
        // [b] and bookmark 0 it becomes [new, b], so the index to erase is 1, not 0.
        if (oldIndex >= bookmark) ++oldIndex;
        formatting_.erase(formatting_.begin() + oldIndex);
        RemoveFromStack(formattingElement);
        auto furthest = std::find(stack_.begin(), stack_.end(), furthestBlock);
        // Directly above the block, as its child, so that the next round finds it when it looks
        // for blocks further in.
        stack_.insert(furthest + 1, replacement);
        open_.insert(replacement);
        // Written out by hand because Push can only add at the top; it makes up for the count that
        // RemoveFromStack took off.
        ++openCount_[replacement->Value()];
    }
    return true;
}

} // namespace standin
