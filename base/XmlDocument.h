// The XML document factory and the small DOM helpers shared by the favorites store, the scripts
// file and the feed renderer. Documents are MSXML DOM documents as the platform provides them.
//
// MinGW's msxml2.h declares the DOM interfaces without their interface identifiers for __uuidof,
// so this header supplies them; include it (not msxml2.h directly) wherever ComPtr<IXMLDOM...>::As
// is used.
#pragma once

#include "base/ComPtr.h"

#include <windows.h>
#include <ole2.h>
#include <msxml2.h>
#include <string>
#include <string_view>
#include <vector>

__CRT_UUID_DECL(IXMLDOMNode, 0x2933bf80, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMDocument, 0x2933bf81, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMNodeList, 0x2933bf82, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933bf86, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMProcessingInstruction, 0x2933bf89, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e,
                0x60)

// A new, empty DOM document (DOMDocument40, then 30, 26 and the version-independent class), set
// up for synchronous loading without fetching external DTDs or entities; empty when none of the
// classes can be created.
ComPtr<IXMLDOMDocument> CreateXmlDocument();

// Parses the bytes into the document, whose previous content is replaced. The encoding is found
// in the bytes themselves (byte-order mark or declaration), as XML prescribes. S_OK when the
// bytes are a well-formed document; S_FALSE (the document left empty) when they are not.
HRESULT LoadXmlBytes(IXMLDOMDocument* document, std::string_view bytes);

// The text of an element: the value of its first child node (a text or CDATA node); empty for an
// element without children or whose first child has no value. A node that is not an element
// leaves text unchanged and gives S_FALSE.
HRESULT ElementText(IXMLDOMNode* node, std::wstring& text);

// The node's name as the DOM reports it.
std::wstring NodeName(IXMLDOMNode* node); // throws TOleError when the node refuses
// The node's name lower-cased (ASCII letters only, as element names in feeds are compared,
// base/AsciiCase.h) into the buffer, which keeps its room: a reader naming every node of
// a large document allocates only as the longest name grows. Throws TOleError when the node refuses.
void ReadLowerCaseName(IXMLDOMNode* node, std::wstring& name);

// The attribute's value; empty when the node is not an element or has no such attribute.
std::wstring ElementAttribute(IXMLDOMNode* node, const wchar_t* name);
// Whether the element carries the attribute at all (an empty value counts as present).
bool HasElementAttribute(IXMLDOMNode* node, const wchar_t* name);
// Both at once: true and the value when the element has the attribute; value untouched otherwise.
bool ReadElementAttribute(IXMLDOMNode* node, const wchar_t* name, std::wstring* value);
// Whether the node carries any attribute at all: one call, where asking by name costs two.
bool HasAttributes(IXMLDOMNode* node);
HRESULT SetElementAttribute(IXMLDOMElement* element, const wchar_t* name, std::wstring_view value);

// Puts the node into `parent` before `before` (last when `before` is null), unlinking it first
// from the parent it hangs below now. MSXML under Wine records in a node object the parent object
// it was last inserted through, without holding a reference, and calls that object to unlink the
// node when the same node object is inserted again: once the parent object is released, that call
// runs through freed memory. A node object kept across insertions (the favorites node table keeps
// them for the run) is moved only through here. Throws TOleError when MSXML refuses.
void MoveNode(IXMLDOMNode* parent, IXMLDOMNode* node, IXMLDOMNode* before);

// A new element of the document, not yet attached; throws TOleError when MSXML refuses.
ComPtr<IXMLDOMElement> CreateElement(IXMLDOMDocument* document, std::wstring_view name);
// The XML declaration as a processing-instruction node, naming no encoding (files saved with it
// are UTF-8); throws TOleError when MSXML refuses.
ComPtr<IXMLDOMNode> CreateXmlDeclaration(IXMLDOMDocument* document);

// The document's top-level nodes in order. Read from the child list: under Wine a doctype node has
// no next sibling, so a sibling walk of the top level stops before the root of any document with
// a doctype (RSS 0.91 feeds carry one).
std::vector<ComPtr<IXMLDOMNode>> TopLevelNodes(IXMLDOMDocument* document);

// Sibling walks: MSXML's child lists are linked lists under Wine, so reaching child i by index
// costs i steps; walking siblings keeps a pass over a folder or a feed linear.
ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node);
ComPtr<IXMLDOMNode> LastChild(IXMLDOMNode* node);
ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode* node);
ComPtr<IXMLDOMNode> PreviousSibling(IXMLDOMNode* node);
