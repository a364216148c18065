// Driving a real program from this process, as a user's second process would: start it, find its
// window, wait until it has done what it was asked, send it commands and read its memory. The
// benchmarks named Program* use it; they time what a user of quillfen.exe waits for.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

// quillfen.exe beside this benchmark.
std::wstring ProgramPath();
// The bench's own trivial program: this executable started with TrivialWindowArgument shows one
// empty window and runs a message loop until it is closed.
extern const char TrivialWindowArgument[];
int RunTrivialWindow();

// The first visible top-level window without an owner of a process, or nullptr.
HWND VisibleWindowOf(DWORD processId);

struct TSetting {
    const wchar_t* Section;
    const wchar_t* Key;
    const wchar_t* Value;
};

// quillfen.ini beside the program holds only the given settings while the object lives; the file
// that was there is put back afterwards.
class TBenchSettings {
public:
    explicit TBenchSettings(const std::vector<TSetting>& settings);
    ~TBenchSettings();
    TBenchSettings(const TBenchSettings&) = delete;
    TBenchSettings& operator=(const TBenchSettings&) = delete;

private:
    std::wstring path_;
    bool existed_ = false;
};

class TDrivenProgram {
public:
    // Starts the command line and waits until its window is visible and its thread idle.
    // `startupEvent`: the program is quillfen.exe, whose start-up actions signal an event.
    TDrivenProgram(const std::wstring& commandLine, bool startupEvent);
    // Closes the window as a user does and waits for the process; kills it when it hangs.
    ~TDrivenProgram();
    TDrivenProgram(const TDrivenProgram&) = delete;
    TDrivenProgram& operator=(const TDrivenProgram&) = delete;

    HWND Window() const { return window_; }
    // Milliseconds from CreateProcess to the window visible with everything of its first show
    // handled (its thread back in its message loop); negative when it never showed.
    double ShownMilliseconds() const { return shown_; }
    // To the end of quillfen.exe's start-up actions; negative when unknown.
    double StartupDoneMilliseconds() const { return startupDone_; }
    // Waits until the program has handled everything sent and posted to it so far.
    void WaitIdle() const;
    // Wine's PagefileUsage of the process: its resident anonymous memory, not its commit charge.
    size_t ResidentAnonymousBytes() const;
    // The GDI objects the program holds; -1 when they cannot be counted.
    int GdiObjectCount() const;

private:
    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
    double shown_ = -1;
    double startupDone_ = -1;
};
