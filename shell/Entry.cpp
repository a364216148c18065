// The process entry.
#include "shell/Entry.h"

#include <windows.h>
#include <memory>
#include "chrome/Skin.h"
#include "host/OleRuntime.h"
#include "shell/CommandLine.h"
#include "shell/DefaultBrowser.h"
#include "shell/FloatingPoint.h"
#include "shell/HandOver.h"
#include "shell/MainWindow.h"
#include "shell/MessageLoop.h"
#include "tabs/DefaultBrowserServer.h"
#include "base/RegIni.h"
#include "base/Settings.h"

namespace {

// Only 1 switches single-instance mode on; 0, 2 and anything else start a window of their own.
bool SingleInstanceMode() {
    return ReadIniInt(AdvancedSection, "OnlyOne", 0, SettingsFile) == 1;
}

// GDI+ and the skin's shared pen, from before the first window until after the last.
class TGraphicsRuntime {
public:
    TGraphicsRuntime() { StartGraphics(); }
    ~TGraphicsRuntime() {
        FreeSkin();
        StopGraphics();
    }
    TGraphicsRuntime(const TGraphicsRuntime&) = delete;
    TGraphicsRuntime& operator=(const TGraphicsRuntime&) = delete;
};

} // namespace

std::string SettingsFileFor(const std::string& executablePath) {
    std::string path = executablePath;
    if (path.size() >= 3) path.replace(path.size() - 3, 3, "ini");
    return path;
}

std::string ProgramDirFor(const std::string& executablePath) {
    size_t lastBackslash = executablePath.rfind('\\');
    return lastBackslash == std::string::npos ? std::string() : executablePath.substr(0, lastBackslash + 1);
}

int ProgramEntry() {
    TFloatingPointControl floatingPoint;
    TGraphicsRuntime graphics;

    const std::string argument = CommandLineArgument(GetCommandLineA());
    const std::string executable = OwnExecutablePath();
    SettingsFile = SettingsFileFor(executable);
    TInstanceGate gate;
    // A start by COM must register its class object itself: handing the argument over would leave
    // the client waiting for a server that ended.
    if (SingleInstanceMode() && !IsAutomationStart(argument)) {
        gate.Enter();
        if (HWND instance = FindRunningInstance()) {
            HandOverTo(instance, argument);
            return 0;
        }
    }
    ProgramDir = ProgramDirFor(executable);
    LoadSettings();

    TOleRuntime ole;
    if (!CreateMainWindow(argument)) return 1;
    gate.Leave();
    // Revoked before OLE ends; the tab list refuses clients once the main window is gone.
    std::unique_ptr<TDefaultBrowserFactory> server = RegisterDefaultBrowserServer();
    return RunMessageLoop();
}
