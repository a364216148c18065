// The element helpers through which dialogs and imports add items to a favorites folder. They
// work on any folder element of the store (FavoritesStore.h): "folder" elements and the root.
//
// Items are elements named by their kind ("folder", "link", "feed", "java") with a "caption" and,
// for links and feeds, a "url". Captions and addresses are UTF-16, as the document holds them, and
// are compared as UTF-16. Every value set here passes through StoreText first, so the file always
// reads back what it holds. A failing MSXML
// call throws TOleError (base/OleCheck.h), which ends the operation at hand; what was changed in
// the document before stays changed.
#pragma once

#include "base/XmlDocument.h"

#include <string>

// The item's "caption"; empty when it has none or is not an element.
std::wstring FavoriteCaption(IXMLDOMNode* item);

// A new, unattached element of the kind with "caption" set and, when the address is not empty,
// "url" after it; the caller inserts it. The first form creates it in FavoritesDocument.
ComPtr<IXMLDOMElement> NewFavoriteElement(const std::wstring& kind, const std::wstring& address,
                                          const std::wstring& caption);
ComPtr<IXMLDOMElement> NewFavoriteElement(IXMLDOMDocument* document, const std::wstring& kind,
                                          const std::wstring& address, const std::wstring& caption);

// Sets an attribute of a store element to text that came from outside, made writable first.
void SetFavoriteAttribute(IXMLDOMElement* element, const wchar_t* name, const std::wstring& value);

// The folder's item of the kind with exactly this caption and address (a true duplicate), or null.
ComPtr<IXMLDOMElement> FindSameItem(IXMLDOMElement* folder, const std::wstring& kind, const std::wstring& caption,
                                    const std::wstring& address);

// Adds a "link" to the folder unless one of its items already has that caption and that address
// (the same link again); a link whose caption matches an item with another address is added.
// Unsorted, the link goes last; sorted, it goes after the siblings whose kind name followed by
// caption sorts before "link" + caption (case-insensitive, system locale), which keeps a sorted
// folder sorted. True when the link was added.
bool AddLink(IXMLDOMElement* folder, const std::wstring& caption, const std::wstring& address, bool sorted);

// The folder's item with that caption (the last one, when several have it), or a new "folder"
// with that caption: last when unsorted; when sorted, placed by the key "folder" + caption with the
// rule of AddLink, so folders stay in alphabetical order after feeds and before links.
ComPtr<IXMLDOMElement> FindOrAddFolder(IXMLDOMElement* folder, const std::wstring& caption, bool sorted);

// Whether `node` is `ancestor` itself or lies inside it. Node pointers cannot tell: MSXML under
// Wine hands out a new object each time a node is reached (even their IUnknowns differ), and its
// insertBefore does not refuse to put a folder inside itself, which cuts the folder out of the
// document. So the ancestor carries a marker attribute while its parents are walked from `node`.
bool IsSameOrInside(IXMLDOMElement* ancestor, IXMLDOMNode* node);
