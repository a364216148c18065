// The import of a Netscape bookmark file (what browsers export as "bookmarks.html") into a new
// folder of the store. The file is not parsed here: a hidden browser control loads it, and the
// import walks the document the browser's HTML engine builds, so the file is read as the browser
// would show it.
#pragma once

#include <windows.h>
#include <string>

// How long the import waits for the hidden browser to finish loading the file.
constexpr DWORD BookmarkFileLoadTimeout = 30000;

// Loads the file in a browser container that is never shown (its parent is the given window, the
// main window, and it has no size), with scripts, Java and ActiveX controls off, pumping this
// thread's messages until the page is complete, the time limit passes, or the program is quitting.
// Then reads the document as it stands into a folder named after the file (ImportFolderCaption)
// and adds that folder at the end of the store's root:
//
// - each top-level "DL" list becomes a folder captioned with the "H3" heading before it, or fills
//   the import folder itself when no heading came before it;
// - within a list, an item ("DT" whose markup begins with "<H") is a subfolder captioned with its
//   heading and filled from the list after the heading (an item without a list stays empty); a
//   "DT" whose markup begins with "<A" is a link with the anchor's text and address; a caption
//   already used in the same list adds no second link, and a second subfolder of the same caption
//   fills the first;
// - lists nested deeper than MaxImportedFolderDepth are not read.
//
// A file the browser cannot show, or one without lists, still adds its (empty) folder. False, with
// the store unchanged and nothing written, when no store is loaded or a document call fails on the
// way; the user is not told. User-interface thread only; the thread's messages, user input
// included, are dispatched while the file loads.
bool ImportBookmarkHtml(const std::wstring& path, HWND parentWindow, DWORD timeout = BookmarkFileLoadTimeout);
