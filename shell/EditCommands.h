// The names the page's execCommand, queryCommandSupported and queryCommandEnabled know the edit
// commands by, for command numbers 201 (undo) to 207 (delete).
#pragma once

#include <windows.h>
#include "base/CommandNumbers.h"

constexpr WORD FirstEditCommand = Command::Undo;
constexpr WORD LastEditCommand = Command::Delete;

// "UNDO", "REDO", "CUT", "COPY", "PASTE", "SELECTALL" or "DELETE"; null for any other command.
const wchar_t* EditCommandName(WORD command);
