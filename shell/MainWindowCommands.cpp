// The main window's own commands.
#include "shell/MainWindowCommands.h"

#include "base/CommandNumbers.h"
#include "chrome/Bars.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowFullScreen.h"

// Runs the window's own commands by number; exit sends WM_CLOSE, so it takes the same path as
// closing the window by hand.
void ExecuteWindowCommand(WORD command) {
    switch (command) {
    case Command::Exit:
        if (MainWindow) SendMessageW(MainWindow, WM_CLOSE, 0, 0);
        break;
    case Command::StatusBar:
        StatusBarShown = !StatusBarShown;
        // Changing the flag moves nothing by itself.
        LayoutMainWindow();
        break;
    case Command::FullScreen:
        SetFullScreen(!FullScreen);
        break;
    default:
        break;
    }
}
