// The element helpers through which dialogs and imports add items to a favorites folder. They
// work on any folder element of the store (FavoritesStore.h): "folder" elements and the root.
//
// Items are elements named by their kind ("folder", "link", "feed", "java") with a "caption" and,
// for links and feeds, a "url". Captions and addresses are UTF-16, as the document holds them;
// captions are compared as the ANSI text (code page 936) the user sees in menus. A failing MSXML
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

// Adds a "link" to the folder unless one of its items (of any kind) already has that caption.
// Unsorted, the link goes last; sorted, it goes after the siblings whose kind name followed by
// caption sorts before "link" + caption (case-insensitive, system locale), which keeps a sorted
// folder sorted. True when the link was added.
bool AddLink(IXMLDOMElement* folder, const std::wstring& caption, const std::wstring& address, bool sorted);

// The folder's item with that caption (the last one, when several have it), or a new "folder"
// with that caption: last when unsorted; when sorted, placed by the key "folder" + caption with the
// rule of AddLink, so folders stay in alphabetical order after feeds and before links.
ComPtr<IXMLDOMElement> FindOrAddFolder(IXMLDOMElement* folder, const std::wstring& caption, bool sorted);
