// The commands that belong to the main window itself: exit (199), the status strip (304) and
// full-screen mode (315). The message loop's accelerators and the chrome's menus hand every command
// number here; numbers the window does not own are left for the command dispatcher, which takes
// this function's place once it exists.
#pragma once

#include <windows.h>

void ExecuteWindowCommand(WORD command);
