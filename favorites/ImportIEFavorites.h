// The first-run import of the user's Internet Explorer Favorites: the Favorites special folder, a
// tree of directories and ".url" Internet shortcut files, read into the new store.
#pragma once

#include "base/XmlDocument.h"

#include <string>

// Reads the current user's Favorites folder (CSIDL_FAVORITES) into the folder element in sorted
// mode; nothing when the folder's location cannot be obtained. The favorites store calls it for a
// store it has just created (SetNewStoreFiller). A failing document call throws TOleError; what
// was added before stays.
void ImportIEFavorites(IXMLDOMElement* root);

// Reads one directory (path with or without a trailing backslash) into the folder element: each
// subdirectory becomes a folder (FindOrAddFolder) filled from it, each file whose extension is
// ".url" in any case a link captioned with the file name without that extension and addressed with
// the shortcut's [InternetShortcut] URL; other files are ignored. Directories deeper than
// MaxImportedFolderDepth (favorites/ImportFolder.h) below the given one are not read.
void ImportFavoritesDirectory(const std::wstring& directory, IXMLDOMElement* folder, bool sorted);
