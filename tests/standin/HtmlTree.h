// The stand-in page engine's parsed page: a tree of nodes built the way browsers build it from
// tolerant HTML (implied end tags, implied HTML/HEAD/BODY, mis-nested formatting tags, tables).
//
// Every algorithm over the tree is iterative, so a page nested ten thousand levels deep cannot
// overflow the stack; the builder additionally caps the depth at which elements are attached, as
// browsers do, so that such a page stays usable.
#pragma once

#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

enum class HtmlNodeType { Document, Element, Text, Comment, Doctype };

// Texts of the tree live in the tree's own arena (see HtmlTree), so that a page's memory goes
// back to the system in a few large blocks when the page goes, instead of staying behind in the
// heap as a million small ones.
using HtmlString = std::pmr::wstring;

struct HtmlAttribute {
    using allocator_type = std::pmr::polymorphic_allocator<HtmlAttribute>;

    HtmlString name; // lower case, as the tokenizer folds it
    HtmlString value;

    HtmlAttribute() = default;
    HtmlAttribute(std::wstring_view name, std::wstring_view value, const allocator_type& allocator = {})
        : name(name, allocator), value(value, allocator) {}
    explicit HtmlAttribute(const allocator_type& allocator) : name(allocator), value(allocator) {}
    HtmlAttribute(const HtmlAttribute& other, const allocator_type& allocator)
        : name(other.name, allocator), value(other.value, allocator) {}
    HtmlAttribute(HtmlAttribute&& other, const allocator_type& allocator)
        : name(std::move(other.name), allocator), value(std::move(other.value), allocator) {}
    HtmlAttribute(const HtmlAttribute&) = default;
    HtmlAttribute(HtmlAttribute&&) = default;
    HtmlAttribute& operator=(const HtmlAttribute&) = default;
    HtmlAttribute& operator=(HtmlAttribute&&) = default;
};

struct HtmlNode {
    using allocator_type = std::pmr::polymorphic_allocator<HtmlNode>;
    explicit HtmlNode(const allocator_type& allocator = {}) : value(allocator), attributes(allocator) {}

    HtmlNodeType type = HtmlNodeType::Element;
    // Element: the tag name in lower case. Text: the characters. Comment: its content.
    // Doctype: everything between "<!DOCTYPE" and ">", trimmed.
    HtmlString value;
    std::pmr::vector<HtmlAttribute> attributes;
    HtmlNode* parent = nullptr;
    HtmlNode* firstChild = nullptr;
    HtmlNode* lastChild = nullptr;
    HtmlNode* previousSibling = nullptr;
    HtmlNode* nextSibling = nullptr;
    // The element's position in document order when the tree was last numbered (by the document
    // model, which checks it against its own list, since nodes move and leave the tree).
    int orderIndex = -1;

    bool IsElement() const { return type == HtmlNodeType::Element; }
    bool IsElement(std::wstring_view tag) const { return type == HtmlNodeType::Element && Value() == tag; }
    std::wstring_view Value() const { return value; }
    // The attribute's value, or null when the element has no such attribute (name in lower case).
    const HtmlString* Attribute(std::wstring_view name) const;
    // The attribute's value as a copy; empty when the element has no such attribute.
    std::wstring AttributeText(std::wstring_view name) const;
    // Sets or adds an attribute; the name is folded to lower case.
    void SetAttribute(std::wstring_view name, std::wstring_view value);
    bool RemoveAttribute(std::wstring_view name);

    // Tree surgery used by the builder and by the document model.
    void AppendChild(HtmlNode* child);
    void InsertBefore(HtmlNode* child, HtmlNode* reference); // reference null: append
    void Detach();

    // The next node in document order below `scope` (depth first, pre-order); null at the end.
    HtmlNode* NextInOrder(const HtmlNode* scope) const;
    // The next node in document order that is not a descendant of this one.
    HtmlNode* NextSkippingChildren(const HtmlNode* scope) const;
};

class HtmlTree {
public:
    // Parses a whole page. Never fails: any input, even binary garbage, gives a tree with
    // a document node, and an HTML element holding HEAD and BODY.
    explicit HtmlTree(std::wstring_view source);
    HtmlTree(const HtmlTree&) = delete;
    HtmlTree& operator=(const HtmlTree&) = delete;

    HtmlNode* Document() { return &nodes_.front(); }
    const HtmlNode* Document() const { return &nodes_.front(); }
    HtmlNode* HtmlElement() const;
    HtmlNode* Head() const;
    HtmlNode* Body() const;
    // True when the page had no doctype or one that puts browsers into quirks mode.
    bool Quirks() const { return quirks_; }

    // A new node owned by the tree, not yet attached anywhere.
    HtmlNode* NewNode(HtmlNodeType type, std::wstring_view value);

    // Parses `source` as the content of `context` (what innerHTML assignment does) and returns the
    // new nodes in order, not attached. An element of the tree must be given.
    std::vector<HtmlNode*> ParseFragment(std::wstring_view source, HtmlNode* context);

    // Elements deeper than this are attached to the element at this depth instead.
    static constexpr size_t kMaxDepth = 512;

private:
    friend class HtmlTreeBuilder;
    // Never gives back single allocations: nodes are never freed while the tree lives (the
    // document model's element objects point at them), and everything goes at once at the end.
    std::pmr::monotonic_buffer_resource arena_{64 * 1024};
    std::pmr::deque<HtmlNode> nodes_{&arena_};
    bool quirks_ = true;
};

// Elements that never have content or an end tag (BR, IMG, INPUT, META, LINK, ...).
bool IsVoidElement(std::wstring_view tag);

} // namespace standin
