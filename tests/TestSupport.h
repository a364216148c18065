// Helpers shared by the test files: where the built programs are, scratch folders, waiting for a
// window or a condition while the test thread keeps pumping its messages, and the top-level
// windows (popup menus among them) a process shows.
#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The folder of the running test executable (the build folder), with a trailing backslash.
std::string BuildDir();

// Pumps this thread's messages for the given time.
void PumpMessagesFor(DWORD milliseconds);

// Pumps messages until the condition holds or the time runs out; returns the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 5000);

// Visible or hidden top-level windows of a class in Z order, optionally only those of one process.
std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD processId = 0);
// The visible top-level windows of a class of one process, in Z order.
std::vector<HWND> VisibleTopLevelWindows(const wchar_t* className, DWORD processId);
// The popup menus a process has open (its visible "#32768" windows), in Z order.
std::vector<HWND> PopupMenusOf(DWORD processId);

// A fresh empty folder under the temporary directory, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; } // with a trailing backslash
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Writes bytes to a file, replacing it; returns false when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Reads a whole file; empty when it does not exist.
std::string ReadFileBytes(const std::string& path);
// Another program reading a file, as a virus scanner or a second instance does: the file open for
// reading and writing by others but not for its deletion (so no rename can replace it), from
// construction until `holdMs` later, or until destruction when that comes first.
class TFileReader {
public:
    TFileReader(const std::string& path, DWORD holdMs = INFINITE);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;
    bool Opened() const { return file_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE file_;
    HANDLE letGo_;
    std::thread closer_;
};

// Bytes of no format at all, the same for the same seed.
std::string RandomBytes(size_t count, unsigned seed);
// Text as a file in UTF-16 little-endian with its byte-order mark, as Notepad saves "Unicode".
std::string Utf16LittleEndianWithMark(const std::wstring& text);

// Keys pressed on the real keyboard (SendInput), for the window in the foreground: a chord held in
// order and let go in reverse ({VK_CONTROL, 'D'}), or text typed character by character.
void PressKeys(const std::vector<WORD>& chord);
void TypeText(const std::wstring& text);

// A visible top-most window of the test process that can take the foreground away from a program
// under test, so that a test can watch the program bring itself to the front.
class TForegroundThief {
public:
    TForegroundThief();
    ~TForegroundThief();
    TForegroundThief(const TForegroundThief&) = delete;
    TForegroundThief& operator=(const TForegroundThief&) = delete;
    // Makes the window the foreground window; false when it did not become so within 3 seconds.
    bool Take();

private:
    HWND handle_;
};

// A child process started from a command line; killed on destruction if still running.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE on time-out.
    DWORD Wait(DWORD timeoutMilliseconds);
    void Kill();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};
