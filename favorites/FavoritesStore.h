// The favorites store: the user's favorites file "bookmark.xml" in the program folder, parsed once
// at start-up into one MSXML document that lives until the main window is destroyed. Every other
// favorites module (menus, favorites bar, sidebar tree, dialogs, import and export) works on the
// elements of that document and writes the file through SaveFavorites after a change.
//
// The file: an XML declaration naming no encoding (so the store writes UTF-8), then the root
// element "favorites" holding the items (FavoriteElements.h describes them). The root is the
// second top-level node. A file whose "favorites" element stands elsewhere at the top level (no
// declaration, a comment or a doctype before it) is still read, and written back in this shape.
//
// The file is never silently destroyed: it is replaced in one step from a complete temporary file
// beside it, and a file that exists but gives no store is kept as "bookmark.xml.bad" (or
// "bookmark.xml.bad2", ... when that name is taken) before a new store is created. When it cannot
// be kept, the new store stays in memory and the file is left alone.
//
// User-interface thread only.
#pragma once

#include "base/XmlDocument.h"

#include <functional>
#include <string>

// Called with the root of a store that has just been created, before it is first written: the
// import of the user's Internet Explorer favorites (sorted mode) hooks in here.
void SetNewStoreFiller(std::function<void(IXMLDOMElement* root)> filler);
// Called at the end of every LoadFavorites, with or without a document: the favorites icon list
// is created here.
void SetFavoritesLoadedHandler(std::function<void()> handler);

// Loads "bookmark.xml" from the folder (ProgramDir, ANSI, with a trailing backslash), or creates
// and writes a new store when there is no file, an empty one, or one that gives no store.
// Replaces any store loaded before. Does nothing more when no XML document can be created.
void LoadFavorites(const std::string& programDir);
// Writes the whole document to the favorites file, replacing it in one step. False (nothing
// changed on disk) when there is no store or the file cannot be written; the user is not told.
// A write that fails sets FavoritesModified, so that the next save tries again.
bool SaveFavorites();
// Writes the store when FavoritesModified is set, and clears the flag once the file holds it.
void SaveFavoritesIfModified();
// Drops the document and everything loaded with it (the main window's WM_DESTROY).
void ReleaseFavorites();

// The document; null before LoadFavorites and after ReleaseFavorites.
IXMLDOMDocument* FavoritesDocument();
// The root folder: the document's second top-level node (null when there is none).
ComPtr<IXMLDOMElement> FavoritesRoot();
// The favorites file's full path, empty before LoadFavorites.
const std::wstring& FavoritesPath();

// Set by every edit made through the favorites trees; cleared by SaveFavoritesIfModified.
bool FavoritesModified();
void SetFavoritesModified(bool modified);
