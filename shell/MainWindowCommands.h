// The commands that belong to the main window itself: exit (199), the status strip (304) and
// full-screen mode (315). The command dispatcher (shell/Commands.h) hands them here; other numbers
// do nothing.
#pragma once

#include <windows.h>

void ExecuteWindowCommand(WORD command);
