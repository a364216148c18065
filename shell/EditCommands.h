// The names the page's execCommand, queryCommandSupported and queryCommandEnabled know the edit
// commands by, for command numbers 201 (undo) to 207 (delete).
#pragma once

#include <windows.h>

const WORD FirstEditCommand = 201;
const WORD LastEditCommand = 207;

// "UNDO", "REDO", "CUT", "COPY", "PASTE", "SELECTALL" or "DELETE"; null for any other command.
const wchar_t* EditCommandName(WORD command);
