// The open and save dialogs of the commands (ANSI common dialogs). They share one filter buffer:
// display texts and patterns separated by '|', in place until a dialog turns them into the list
// the dialog wants. The open and the save dialog each remember the filter chosen last time, in
// memory only.
#pragma once

#include <windows.h>
#include <string>

// Loads a filter such as "HTML File|*.html|All Files|*.*" into the shared buffer (at most 255
// characters are kept). Until the first call the buffer is empty: all files, no filter list.
void SetFileDialogFilter(const char* filter);

// The chosen path, or empty when the user cancelled.
std::string ChooseFileToOpen(HWND owner);
// Proposes `proposedName` without its extension, which becomes the default extension: a file name
// typed without one gets it appended.
std::string ChooseFileToSave(HWND owner, const std::string& proposedName);
