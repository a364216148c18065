// A script's CreateObject("InternetExplorer.Application") until it holds a usable IWebBrowser2
// (its LocationURL read back), run by Wine's cscript: against a running quillfen.exe, which serves
// the class from its class object, and beside Wine's own iexplore.exe, the class's server in a
// fresh prefix, which COM starts for each request. The script times itself with VBScript's Timer;
// the whole cscript run is given too. The class's local server is set for each and put back.
#include "Bench.h"
#include "ProgramDriver.h"

#include <windows.h>
#include <string>
#include <vector>
#include "base/TextConvert.h"

namespace {

constexpr int Runs = 7;
const char ServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";

std::string ServerCommand() {
    char value[1024] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, ServerKey, value, &size) != ERROR_SUCCESS) return "";
    return value;
}

void SetServerCommand(const std::string& command) {
    RegSetValueA(HKEY_CLASSES_ROOT, ServerKey, REG_SZ, command.c_str(), static_cast<DWORD>(command.size()));
}

// Runs the script once; the milliseconds it measured itself, and the whole run's.
bool RunScript(const std::string& folder, double& measured, double& whole) {
    const std::string output = folder + "round-trip.txt";
    DeleteFileA(output.c_str());
    WriteWholeFile(folder + "round-trip.vbs",
                   "started = Timer\r\n"
                   "Set ie = CreateObject(\"InternetExplorer.Application\")\r\n"
                   "location = ie.LocationURL\r\n"
                   "elapsed = (Timer - started) * 1000\r\n"
                   "Set out = CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"" + output + "\")\r\n"
                   "out.WriteLine CLng(elapsed)\r\n"
                   "out.Close\r\n"
                   "On Error Resume Next\r\n"
                   "ie.Quit\r\n");
    std::string line = "cscript.exe //nologo \"" + folder + "round-trip.vbs\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    const double start = NowMilliseconds();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    const bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
    whole = NowMilliseconds() - start;
    if (!ended) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    char text[32] = {};
    HANDLE file = CreateFileA(output.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    measured = atof(text);
    return ended && read > 0;
}

void Measure(const char* name, const std::string& folder) {
    std::vector<double> measured, whole;
    for (int run = 0; run <= Runs; ++run) {
        double inScript = 0, process = 0;
        if (!RunScript(folder, inScript, process)) continue;
        // The first run loads the script engine and the proxies from disk.
        if (run == 0) continue;
        measured.push_back(inScript);
        whole.push_back(process);
    }
    if (measured.empty()) {
        PrintFigure(std::string(name) + ": no run finished", 0, "");
        return;
    }
    PrintFigure(std::string(name) + ", CreateObject to LocationURL, median", Median(measured), "ms");
    PrintFigure(std::string(name) + ", whole cscript run, median", Median(whole), "ms");
}

} // namespace

BENCHMARK_CASE(AutomationRoundTripBesideIexplore) {
    const std::string folder = ScratchFolder("automation");
    const std::string saved = ServerCommand();
    const std::wstring program = L"\"" + ProgramPath() + L"\"";
    SetServerCommand(WideToAnsi(program));
    {
        // Left running with a blank first tab, closed as a user closes it.
        TBenchSettings settings({{L"General", L"Startup", L"3"}});
        TDrivenProgram running(program, true);
        if (running.StartupDoneMilliseconds() >= 0) {
            Measure("quillfen.exe running", folder);
        } else {
            PrintFigure("quillfen.exe did not start", 0, "");
        }
    }
    SetServerCommand("\"C:\\Program Files\\Internet Explorer\\iexplore.exe\"");
    Measure("iexplore.exe started by COM", folder);
    SetServerCommand(saved);
}
