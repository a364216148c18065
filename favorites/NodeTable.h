// The node table: the run's map from the command numbers of favorites and scripts entries back to
// their elements. Registering an element gives it the next index; its command number is
// Command::FirstNode + index. Entries are never removed or reused during a run: a rebuilt menu
// registers its elements again under new numbers, and the old numbers keep naming their elements.
//
// The numbers must stay below the fixed placeholders at the top of the command space (65533 and
// up), so the table refuses registrations once the next number would reach them; menus then show
// the entries that got a number. User-interface thread only.
#pragma once

#include "base/XmlDocument.h"

// How many elements can ever be registered in one run.
int NodeTableCapacity();
int NodeCount();
// The element at the index; null for an index outside 0 .. NodeCount() - 1.
ComPtr<IXMLDOMElement> NodeAt(int index);
// Registers the node when it is an element and the table has room: its index, or -1 (a comment or
// text node, or a full table).
int RegisterNode(IXMLDOMNode* node);
// Forgets every entry (the main window's end, and tests).
void ClearNodeTable();
