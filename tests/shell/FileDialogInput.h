// Answering a common file dialog as a user does: the path typed into its file name box and
// confirmed, or the dialog cancelled. Works on a dialog of this process (from another thread) or of
// another process.
#pragma once

#include <windows.h>
#include <string>

// The visible "#32770" dialog of a process, or nullptr.
HWND FindFileDialog(DWORD processId);

// Waits (until `deadline` at most, a GetTickCount value) for the dialog to be ready for typing, then
// types `path` and confirms, or cancels when the path is empty.
void AnswerFileDialog(HWND dialog, const std::string& path, DWORD deadline);
