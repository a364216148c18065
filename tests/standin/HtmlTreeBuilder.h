// Turns tokens into the tree with the browsers' rules for what a tag implies: which open elements
// a start tag closes, where HTML, HEAD, BODY and table parts are implied, how mis-nested formatting
// tags are repaired, and where stray content inside a table goes.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "HtmlTree.h"
#include "HtmlTreeTokenizer.h"

namespace standin {

class HtmlTreeBuilder {
public:
    HtmlTreeBuilder(HtmlTree& tree, std::wstring_view source);
    // Builds the whole page into the tree.
    void BuildDocument();
    // Builds the content of `context` below a scratch element and returns its children.
    std::vector<HtmlNode*> BuildFragment(HtmlNode* context);

private:
    enum class Mode { Initial, BeforeHtml, BeforeHead, InHead, AfterHead, InBody, AfterBody };

    void Run();
    void Process(HtmlToken& token);
    void ProcessBeforeBody(HtmlToken& token);
    bool ProcessHeadContent(HtmlToken& token);
    void ProcessInBody(HtmlToken& token);
    void StartTagInBody(HtmlToken& token);
    bool StartTagInTable(HtmlToken& token);
    bool TokenInSelect(HtmlToken& token);
    void EndTagInBody(HtmlToken& token);
    void InsertText(const std::wstring& text);

    HtmlNode* CurrentNode() const { return stack_.empty() ? nullptr : stack_.back(); }
    HtmlNode* InsertElement(const HtmlToken& token);
    HtmlNode* InsertElement(std::wstring_view name);
    void InsertVoidElement(const HtmlToken& token);
    void InsertRawTextElement(const HtmlToken& token, HtmlTextMode mode);
    void InsertAtAppropriatePlace(HtmlNode* node, HtmlNode* target);
    void InsertComment(const HtmlToken& token, HtmlNode* parent);
    void Push(HtmlNode* element);
    void Pop();
    void PopUntil(std::wstring_view tag);
    void PopUntilOneOf(unsigned flag);
    void RemoveFromStack(HtmlNode* element);
    bool IsOpen(std::wstring_view tag) const;
    bool InScope(std::wstring_view tag, unsigned boundaries) const;
    bool HeadingInScope() const;
    void GenerateImpliedEndTags(std::wstring_view except = {});
    void CloseP();
    void CloseCell();
    void ClearToTableContext(unsigned flags);
    void MergeAttributes(HtmlNode* element, const HtmlToken& token);

    void PushFormatting(HtmlNode* element);
    void ReconstructFormatting();
    void ClearFormattingToMarker();
    int FormattingIndex(const HtmlNode* element) const;
    bool AdoptionAgency(const HtmlToken& token);
    void AnyOtherEndTag(const std::wstring& tag);

    HtmlTree& tree_;
    HtmlTokenizer tokenizer_;
    Mode mode_ = Mode::Initial;
    std::vector<HtmlNode*> stack_;
    std::unordered_set<const HtmlNode*> open_;
    std::unordered_map<std::wstring_view, int> openCount_; // keys point into the open elements' names
    std::vector<HtmlNode*> formatting_;                    // null entries are markers
    HtmlNode* head_ = nullptr;
    HtmlNode* form_ = nullptr;
    bool ignoreNewline_ = false;
};

} // namespace standin
