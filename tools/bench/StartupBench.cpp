// Start-up of the program beside Wine's own iexplore.exe, the nearest peer on the machine: each is
// started as a fresh process several times and the median taken. For quillfen.exe the figures are
// the time to its main window being visible and to the end of its start-up actions (the moment it
// signals its start-up event); for iexplore.exe the time to its visible window.
#include "Bench.h"

#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "shell/MainWindowStartup.h"

namespace {

constexpr int Runs = 7;
constexpr DWORD Timeout = 30000;
const wchar_t PeerPath[] = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

HWND VisibleWindowOf(DWORD processId) {
    struct TSearch {
        DWORD ProcessId;
        HWND Found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search.ProcessId || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
            search.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Polls until the condition holds; false on time-out.
bool WaitFor(const std::function<bool()>& condition) {
    const double start = NowMilliseconds();
    while (!condition()) {
        if (NowMilliseconds() - start > Timeout) return false;
        Sleep(1);
    }
    return true;
}

struct TStartFigures {
    double Window = -1;   // milliseconds from CreateProcess to a visible top-level window
    double Finished = -1; // to the start-up event; only for quillfen.exe
};

// One start. The process is created suspended, so the watcher's event exists before it runs; the
// clock starts before CreateProcess.
TStartFigures StartOnce(const std::wstring& commandLine, bool signalsStartup) {
    TStartFigures figures;
    std::wstring line = commandLine;
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    const double start = NowMilliseconds();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &info))
        return figures;
    HANDLE done =
        signalsStartup ? CreateEventW(nullptr, TRUE, FALSE, StartupDoneEventName(info.dwProcessId).c_str()) : nullptr;
    ResumeThread(info.hThread);
    HWND window = nullptr;
    if (WaitFor([&] { return (window = VisibleWindowOf(info.dwProcessId)) != nullptr; }))
        figures.Window = NowMilliseconds() - start;
    if (done) {
        if (WaitForSingleObject(done, Timeout) == WAIT_OBJECT_0) figures.Finished = NowMilliseconds() - start;
        CloseHandle(done);
    }
    // Closed the way a user does, so that the next start finds no instance and a clean state.
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return figures;
}

// The program's own settings file for the runs: the blank start page, as the peer's about:blank,
// in a maximised window (the default) or a restored one.
class TBenchSettings {
public:
    explicit TBenchSettings(bool maximised) : path_(ProgramFolder() + L"quillfen.ini") {
        existed_ = GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (existed_) CopyFileW(path_.c_str(), (path_ + L".bench").c_str(), FALSE);
        DeleteFileW(path_.c_str());
        WritePrivateProfileStringW(L"General", L"Startup", L"0", path_.c_str());
        if (!maximised) WritePrivateProfileStringW(L"Show", L"Main.State", L"0", path_.c_str());
    }
    ~TBenchSettings() {
        DeleteFileW(path_.c_str());
        if (existed_) MoveFileW((path_ + L".bench").c_str(), path_.c_str());
    }

private:
    std::wstring path_;
    bool existed_ = false;
};

// The figures of the runs so far.
struct TRuns {
    std::vector<double> Windows;
    std::vector<double> Finished;

    void Add(const TStartFigures& figures) {
        if (figures.Window >= 0) Windows.push_back(figures.Window);
        if (figures.Finished >= 0) Finished.push_back(figures.Finished);
    }
};

} // namespace

BENCHMARK_CASE(StartupBesideIexplore) {
    const std::wstring program = L"\"" + ProgramFolder() + L"quillfen.exe\"";
    const std::wstring peer = std::wstring(L"\"") + PeerPath + L"\" about:blank";
    // One start of each first, so that neither pays for loading Wine's libraries from disk. The
    // runs then take turns, so that the machine's load falls on all three alike.
    StartOnce(peer, false);
    {
        TBenchSettings settings(true);
        StartOnce(program, true);
    }
    TRuns peerRuns, maximisedRuns, restoredRuns;
    for (int run = 0; run < Runs; ++run) {
        peerRuns.Add(StartOnce(peer, false));
        for (bool maximised : {true, false}) {
            TBenchSettings settings(maximised);
            (maximised ? maximisedRuns : restoredRuns).Add(StartOnce(program, true));
        }
    }
    const double peerWindow = Median(peerRuns.Windows);
    PrintFigure("iexplore.exe: start to visible window", peerWindow, "ms");
    for (TRuns* runs : {&maximisedRuns, &restoredRuns}) {
        const std::string label =
            runs == &maximisedRuns ? "quillfen.exe maximised (default): " : "quillfen.exe restored: ";
        const double finished = Median(runs->Finished);
        PrintFigure(label + "start to visible window", Median(runs->Windows), "ms");
        PrintFigure(label + "start to end of start-up actions", finished, "ms");
        if (peerWindow > 0) PrintFigure(label + "start-up end / iexplore.exe window", finished / peerWindow, "x");
    }
}
