// What the file imports share: the folder each import adds to the store, named after the file,
// and the one step that puts it into the store.
//
// An import fills its folder while the folder is not yet part of the store; only a complete
// import is added (as the last item of the root), written to the favorites file and shown in the
// Favorites menu. An import that fails half-way leaves the store as it was.
#pragma once

#include "base/XmlDocument.h"

#include <functional>
#include <string>

// Folders nested deeper than this below an import folder are not read. The favorites file is an
// XML document, and the platform's parser refuses files nested a few hundred levels deep: an
// import must never make the store unreadable at the next start.
constexpr int MaxImportedFolderDepth = 100;

// The caption of a file's import folder: the file name without its folders and its extension.
// "C:\data\my.bookmarks.html" gives "my.bookmarks".
std::wstring ImportFolderCaption(const std::wstring& path);

// Called with each folder an import has added to the store. The Favorites menu installs it once it
// is built, to append the folder to itself (AppendFavoriteItem); empty until then.
void SetImportedFolderHandler(std::function<void(IXMLDOMElement* folder)> handler);

// A new, empty "folder" captioned for the file, in the store's document but not in the store.
// Null when no store is loaded.
ComPtr<IXMLDOMElement> NewImportFolder(const std::wstring& path);

// Appends the filled import folder to the store's root, writes the store and hands the folder to
// the imported-folder handler. False, with the store unchanged, when the folder cannot be appended.
bool AddImportFolder(IXMLDOMElement* folder);
