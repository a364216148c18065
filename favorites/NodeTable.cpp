/*
 * Keeps registered elements in one vector whose positions are the indexes handed out, which is why
 * entries are only appended, or all dropped together by ClearNodeTable.
 */
#include "favorites/NodeTable.h"

#include "base/CommandNumbers.h"

#include <vector>

namespace {

// The first number the table may not hand out: the placeholders of the fixed menus start here.
constexpr int FirstReservedCommand = Command::EmptyToolsPlaceholder;

std::vector<ComPtr<IXMLDOMElement>>& Table() {
    static std::vector<ComPtr<IXMLDOMElement>> table;
    return table;
}

} // namespace

int NodeTableCapacity() {
    return FirstReservedCommand - Command::FirstNode;
}

int NodeCount() {
    return static_cast<int>(Table().size());
}

ComPtr<IXMLDOMElement> NodeAt(int index) {
    if (index < 0 || index >= NodeCount()) return nullptr;
    return Table()[size_t(index)];
}

// The capacity check comes before the append, so a full table stays unchanged; the interface query
// gives null for nodes that are not elements.
int RegisterNode(IXMLDOMNode* node) {
    if (!node || NodeCount() >= NodeTableCapacity()) return -1;
    ComPtr<IXMLDOMElement> element = ComPtr<IXMLDOMNode>(node).As<IXMLDOMElement>();
    if (!element) return -1;
    Table().push_back(std::move(element));
    return NodeCount() - 1;
}

void ClearNodeTable() {
    Table().clear();
}
