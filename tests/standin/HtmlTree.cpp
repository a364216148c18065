/*
 * Holds an HTML page as nodes joined by parent, child and sibling pointers, and provides the edits
 * and walks on them. The tree stores the nodes and a builder fills it from source text. All
 * linking goes through InsertBefore and Detach, which keep both sibling directions and the
 * parent's first and last child in step. The lookups for html, head and body search the links on
 * each call, so they follow later edits.
 */
#include "HtmlTree.h"

#include <algorithm>

#include "HtmlTreeBuilder.h"

namespace standin {
namespace {

// Only A to Z change, whatever the locale; other letters stay as they are.
std::wstring LowerAscii(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z') c += L'a' - L'A';
    return lower;
}

} // namespace

// The comparison is exact, so callers pass the name in lower case, the form SetAttribute stores.
// The result points into the node and ends with the attribute.
const HtmlString* HtmlNode::Attribute(std::wstring_view name) const {
    for (const HtmlAttribute& attribute : attributes)
        if (std::wstring_view(attribute.name) == name) return &attribute.value;
    return nullptr;
}

// A missing attribute and an empty one both give empty text; Attribute tells them apart.
std::wstring HtmlNode::AttributeText(std::wstring_view name) const {
    const HtmlString* found = Attribute(name);
    return found ? std::wstring(found->data(), found->size()) : std::wstring();
}

void HtmlNode::SetAttribute(std::wstring_view name, std::wstring_view newValue) {
    std::wstring lower = LowerAscii(name);
    for (HtmlAttribute& attribute : attributes) {
        if (std::wstring_view(attribute.name) == lower) {
            // Replaced in place, so the attribute keeps its position and no duplicate arises.
            attribute.value = newValue;
            return;
        }
    }
    attributes.emplace_back(lower, newValue);
}

bool HtmlNode::RemoveAttribute(std::wstring_view name) {
    std::wstring lower = LowerAscii(name);
    auto found = std::find_if(attributes.begin(), attributes.end(), [&](const HtmlAttribute& attribute) {
        return std::wstring_view(attribute.name) == lower;
    });
    if (found == attributes.end()) return false;
    attributes.erase(found);
    return true;
}

void HtmlNode::AppendChild(HtmlNode* child) {
    InsertBefore(child, nullptr);
}

// A null reference means append; otherwise it must be a child of this node other than the one
// being inserted.
void HtmlNode::InsertBefore(HtmlNode* child, HtmlNode* reference) {
    // Must come before the links are read, as the child may be moving within the same parent. With
    // A, B, C, putting C before A first makes B the last child, then gives C, A, B.
    child->Detach();
    child->parent = this;
    child->nextSibling = reference;
    child->previousSibling = reference ? reference->previousSibling : lastChild;
    if (child->previousSibling)
        child->previousSibling->nextSibling = child;
    else
        firstChild = child;
    if (reference)
        reference->previousSibling = child;
    else
        lastChild = child;
}

// Takes the node out together with its own subtree. The node stays in the tree's storage and can
// be inserted again.
void HtmlNode::Detach() {
    if (!parent) return;
    if (previousSibling)
        previousSibling->nextSibling = nextSibling;
    else
        parent->firstChild = nextSibling;
    if (nextSibling)
        nextSibling->previousSibling = previousSibling;
    else
        parent->lastChild = previousSibling;
    parent = nullptr;
    previousSibling = nullptr;
    nextSibling = nullptr;
}

HtmlNode* HtmlNode::NextInOrder(const HtmlNode* scope) const {
    if (firstChild) return firstChild;
    return NextSkippingChildren(scope);
}

HtmlNode* HtmlNode::NextSkippingChildren(const HtmlNode* scope) const {
    // Climbs until an ancestor has a next sibling, but never past scope. If body holds div and
    // span, and div holds only p, then p leads to span within body and to null within div.
    for (const HtmlNode* node = this; node && node != scope; node = node->parent)
        if (node->nextSibling) return node->nextSibling;
    return nullptr;
}

HtmlTree::HtmlTree(std::wstring_view source) {
    // The document node must exist before the builder runs, and must stay first: HtmlElement
    // starts from the front of the list.
    nodes_.emplace_back();
    nodes_.front().type = HtmlNodeType::Document;
    HtmlTreeBuilder(*this, source).BuildDocument();
}

// The node is unlinked until inserted. Links are raw pointers, so nodes_ must keep its elements in
// place as it grows.
HtmlNode* HtmlTree::NewNode(HtmlNodeType type, std::wstring_view value) {
    HtmlNode& node = nodes_.emplace_back();
    node.type = type;
    node.value = value;
    return &node;
}

HtmlNode* HtmlTree::HtmlElement() const {
    // Skips children that are not elements, such as a comment before the root.
    for (HtmlNode* node = nodes_.front().firstChild; node; node = node->nextSibling)
        if (node->IsElement()) return node;
    return nullptr;
}

HtmlNode* HtmlTree::Head() const {
    HtmlNode* html = HtmlElement();
    for (HtmlNode* node = html ? html->firstChild : nullptr; node; node = node->nextSibling)
        if (node->IsElement(L"head")) return node;
    return nullptr;
}

HtmlNode* HtmlTree::Body() const {
    HtmlNode* html = HtmlElement();
    // A frameset page has no body, so whichever of the two comes first is returned, or null if
    // there is neither.
    for (HtmlNode* node = html ? html->firstChild : nullptr; node; node = node->nextSibling)
        if (node->IsElement(L"body") || node->IsElement(L"frameset")) return node;
    return nullptr;
}

std::vector<HtmlNode*> HtmlTree::ParseFragment(std::wstring_view source, HtmlNode* context) {
    // Works on this existing tree, not a temporary one.
    HtmlTreeBuilder builder(*this, source);
    std::vector<HtmlNode*> nodes = builder.BuildFragment(context);
    return nodes;
}

} // namespace standin
