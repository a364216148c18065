// The edit commands 201 (undo) to 207 (delete): they act on the address edit while it has the
// keyboard focus, otherwise on the active tab's page.
#pragma once

#include <windows.h>

void RunEditCommand(WORD command);
