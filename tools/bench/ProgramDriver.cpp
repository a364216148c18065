/*
 * Runs another program and times it from outside. The settings file is put in place first, then
 * the constructor of the driven program starts the process, polls for its window and records its
 * times, and the destructor closes it. All times count from one start taken just before
 * CreateProcess. The settings object has to outlive the program it serves, because its destructor
 * replaces the file the program may still be using.
 */
#include "ProgramDriver.h"
#include "ProcessObjects.h"

#include "Bench.h"

#include <psapi.h>
#include "shell/MainWindowStartup.h"

namespace {

// Milliseconds for each single wait, not for a whole start: the window, its thread and the
// start-up event can each take up to 30 seconds.
constexpr DWORD Timeout = 30000;

// Keeps the trailing backslash, so callers append a bare file name: C:\bench\x.exe gives
// C:\bench\.
std::wstring BenchFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

// Returns once the thread that owns the window has come back to its message loop: a message sent
// to it waits behind everything the thread is doing and everything already posted to it.
void WaitForThreadOf(HWND window) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, Timeout, &result);
}

} // namespace

const char TrivialWindowArgument[] = "--trivial-window";

std::wstring ProgramPath() {
    return BenchFolder() + L"quillfen.exe";
}

int RunTrivialWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"quillfen_bench_trivial";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"trivial", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 800, 600, nullptr, nullptr, windowClass.hInstance, nullptr);
    // Maximised like the quillfen.exe window it is compared with; 800 by 600 is only the size it
    // would be restored to.
    ShowWindow(window, SW_SHOWMAXIMIZED);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

HWND VisibleWindowOf(DWORD processId) {
    struct TSearch {
        DWORD ProcessId;
        HWND Found;
    } search{processId, nullptr};
    // The callback captures nothing, so the search travels through LPARAM. TRUE moves on to the
    // next window and FALSE ends the enumeration at the first match.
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

TBenchSettings::TBenchSettings(const std::vector<TSetting>& settings)
    : path_(BenchFolder() + L"quillfen.ini") {
    existed_ = GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
    // The copy has to come before the delete below, which makes sure that no key of the old file
    // mixes with the given settings.
    if (existed_) CopyFileW(path_.c_str(), (path_ + L".bench").c_str(), FALSE);
    DeleteFileW(path_.c_str());
    for (const TSetting& setting : settings)
        WritePrivateProfileStringW(setting.Section, setting.Key, setting.Value, path_.c_str());
}

TBenchSettings::~TBenchSettings() {
    // MoveFileW does not replace an existing file, so the bench's own settings, with whatever the
    // program added to them, go first. The move also takes the .bench copy away.
    DeleteFileW(path_.c_str());
    if (existed_) MoveFileW((path_ + L".bench").c_str(), path_.c_str());
}

TDrivenProgram::TDrivenProgram(const std::wstring& commandLine, bool startupEvent) {
    // CreateProcessW may write into its command line, so it gets a copy of its own.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {sizeof startup};
    const double start = NowMilliseconds();
    // Created suspended, so that the start-up event exists before the program looks for it.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &process_))
        return;
    // The name contains the process id, which is known only once the process exists. The event is
    // manual-reset, so a signal given while the window is still being awaited is not lost.
    HANDLE done = startupEvent
                      ? CreateEventW(nullptr, TRUE, FALSE, StartupDoneEventName(process_.dwProcessId).c_str())
                      : nullptr;
    ResumeThread(process_.hThread);
    while (!(window_ = VisibleWindowOf(process_.dwProcessId))) {
        if (NowMilliseconds() - start > Timeout || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(1);
    }
    if (window_) {
        WaitForThreadOf(window_);
        shown_ = NowMilliseconds() - start;
    }
    if (done) {
        // This wait begins after the window has been handled, so the figure is never below shown_:
        // a signal at 400 ms with the window handled at 450 ms is recorded as about 450.
        if (WaitForSingleObject(done, Timeout) == WAIT_OBJECT_0) startupDone_ = NowMilliseconds() - start;
        CloseHandle(done);
    }
}

TDrivenProgram::~TDrivenProgram() {
    if (!process_.hProcess) return;
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    // TerminateProcess returns before the process is gone; this wait gives it time to let go of
    // its files. After a normal exit it returns at once.
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void TDrivenProgram::WaitIdle() const {
    if (!window_) return;
    // Posted work (deferred tab destruction, repaints) runs once the thread is back in its loop;
    // the second round trip waits for it.
    WaitForThreadOf(window_);
    WaitForInputIdle(process_.hProcess, Timeout);
    WaitForThreadOf(window_);
}

int TDrivenProgram::GdiObjectCount() const {
    return GdiObjects(process_.hProcess);
}

size_t TDrivenProgram::ResidentAnonymousBytes() const {
    // Zeroed, so a failed query gives 0 bytes.
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process_.hProcess, &counters, sizeof counters);
    return counters.PagefileUsage;
}
