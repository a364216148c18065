// The main window's own commands.
#include "shell/MainWindowCommands.h"

#include "chrome/Bars.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowFullScreen.h"

namespace {

const WORD CommandExit = 199;
const WORD CommandStatusBar = 304;
const WORD CommandFullScreen = 315;

} // namespace

void ExecuteWindowCommand(WORD command) {
    switch (command) {
    case CommandExit:
        if (MainWindow) SendMessageW(MainWindow, WM_CLOSE, 0, 0);
        break;
    case CommandStatusBar:
        StatusBarShown = !StatusBarShown;
        LayoutMainWindow();
        break;
    case CommandFullScreen:
        SetFullScreen(!FullScreen);
        break;
    default:
        break;
    }
}
