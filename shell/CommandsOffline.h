// Offline mode (command 108): the process's WinInet connected state, which the browser control
// shares. The program is offline while the user asked WinInet to be disconnected.
#pragma once

bool IsOffline();
// False when WinInet refuses the change.
bool SetOffline(bool offline);
