// Whole-file writes that never leave a file half-written: the new bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file then replaces the original in
// one step. A reader (or a process killed in the middle) sees either the old file or the new one.
#pragma once

#include <string>

// Writes `bytes` to `temporary` (created or truncated), flushes it and moves it over `path`.
// On any failure the temporary file is removed, the file at `path` is left as it was, and false
// is returned. The caller chooses the temporary name; it must be in the folder of `path`, so the
// move is a rename and not a copy.
bool ReplaceFileWith(const std::wstring& path, const std::wstring& temporary, const std::string& bytes);

// Moves `source` over `target` in one step. While another program has `target` open without
// sharing its deletion (a reader, a virus scanner, a backup), which keeps a rename from replacing
// it only for the moment it reads, the move is tried again for up to half a second.
bool MoveOverReaders(const std::wstring& source, const std::wstring& target);

// The same with a temporary name of its own (GetTempFileName in the folder of `path`), for files
// that no lock guards.
bool ReplaceFileWith(const std::wstring& path, const std::string& bytes);
