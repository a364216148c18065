// Text forms of a parsed tree, as the classic engine reports them through its DOM: innerHTML
// with upper-case tag and attribute names and quoted values, and innerText as the page shows it.
#pragma once

#include <string>
#include <string_view>

#include "HtmlTree.h"

namespace standin {

// The markup of the node's children: "<H3 ADD_DATE=\"1\">News &amp; views</H3>".
std::wstring InnerHtml(const HtmlNode* node);
// The markup of the node itself and its children.
std::wstring OuterHtml(const HtmlNode* node);

// The text of the node as it is laid out: whitespace runs collapsed to one space (except inside
// PRE, TEXTAREA and the like), blocks and BR on lines of their own separated by "\r\n", the
// text of SCRIPT and STYLE left out.
std::wstring InnerText(const HtmlNode* node);

// Whitespace runs as one space, none at either end.
std::wstring CollapseWhitespace(std::wstring_view text);

// True for elements laid out as blocks (each starts on a line of its own).
bool IsBlockElement(std::wstring_view tag);

} // namespace standin
