// File handling for the favorites store that never leaves the user's file half-written or lost:
// whole-file reads, replacement in one step from a complete temporary file, and keeping a file
// that cannot be used under another name.
#pragma once

#include "base/XmlDocument.h"

#include <string>

enum class StoreFileRead {
    Missing,    // no file at the path
    Read,       // bytes hold the whole file
    Unreadable, // the file exists but could not be read whole (locked, too large, a read error)
};

// Reads the whole file, opened shared for reading only.
StoreFileRead ReadStoreFile(const std::wstring& path, std::string& bytes);

// Saves the document to a new temporary file in the path's folder, flushes it, and then moves it
// over the path in one step (MoveOverReaders, which waits out a brief reader). On any failure the
// temporary file is removed and the file at the path is left as it was; false is returned.
bool SaveDocumentReplacing(IXMLDOMDocument* document, const std::wstring& path);

// Renames the file to path + ".bad", or ".bad2", ".bad3", ... when those names are taken, never
// overwriting an earlier one. False when the file could not be renamed.
bool KeepUnusableFile(const std::wstring& path);

// Removes the temporary files SaveDocumentReplacing leaves in the path's folder when the process
// dies between writing one and moving it into place ("bmk" + hex digits + ".tmp"). Only files
// untouched for a while go: a save of another running instance may be under way.
void RemoveStaleStoreTemporaries(const std::wstring& path);
