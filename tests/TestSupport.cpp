/*
 * Helpers for tests that drive real windows, files and processes. Waiting is built on one message
 * pump: WaitUntil polls its condition between short PumpMessagesFor calls, so windows of the
 * calling thread keep responding while a test waits. The window searches share one enumeration,
 * and the classes tie a directory, an open file, a window or a child process to an object's
 * lifetime.
 */
#include "TestSupport.h"

#include <shellapi.h>
#include <vector>

std::string BuildDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string result(path);
    // Keeps the trailing backslash; with no backslash, npos + 1 wraps to 0 and the result is
    // empty.
    return result.substr(0, result.find_last_of('\\') + 1);
}

// Makes at least one pass, even for 0 milliseconds. The unsigned subtraction stays right when the
// tick count wraps.
void PumpMessagesFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds) {
    DWORD start = GetTickCount();
    while (!condition()) {
        // One last check at the deadline, so a condition that came true during the final pump
        // still counts.
        if (GetTickCount() - start >= timeoutMilliseconds) return condition();
        PumpMessagesFor(10);
    }
    return true;
}

std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD processId) {
    struct TSearch {
        const wchar_t* ClassName;
        DWORD ProcessId;
        std::vector<HWND> Found;
    } search{className, processId, {}};
    // The callback captures nothing, so the search travels through LPARAM; a process id of 0
    // matches every process.
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(parameter);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (lstrcmpW(name, search.ClassName) == 0 && (!search.ProcessId || owner == search.ProcessId)) {
                search.Found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::vector<HWND> VisibleTopLevelWindows(const wchar_t* className, DWORD processId) {
    std::vector<HWND> visible;
    for (HWND window : TopLevelWindows(className, processId))
        if (IsWindowVisible(window)) visible.push_back(window);
    return visible;
}

std::vector<HWND> PopupMenusOf(DWORD processId) {
    // #32768 is the system's window class for menus.
    return VisibleTopLevelWindows(L"#32768", processId);
}

TempDir::TempDir() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    static unsigned counter = 0;
    // Creation fails for a name that exists, so a directory left by an earlier process with the
    // same id is skipped.
    for (;;) {
        std::string candidate = std::string(base) + "quillfen-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++counter);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate + "\\";
            return;
        }
    }
}

TempDir::~TempDir() {
    // SHFileOperation wants a double-zero-terminated list.
    std::string from = path_.substr(0, path_.size() - 1);
    // One zero here, the other from c_str().
    from.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationA(&operation);
}

// Without FILE_SHARE_DELETE, others cannot delete or rename the file while it is held. A thread
// closes it after holdMs or when the destructor sets the event, whichever comes first.
TFileReader::TFileReader(const std::string& path, DWORD holdMs)
    : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                        nullptr)),
      letGo_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    closer_ = std::thread([this, holdMs] {
        WaitForSingleObject(letGo_, holdMs);
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    });
}

TFileReader::~TFileReader() {
    SetEvent(letGo_);
    // The thread waits on the event, so it must end before the event is closed.
    closer_.join();
    CloseHandle(letGo_);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// A file that cannot be opened and an empty one both give an empty string.
std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string result;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) result.append(buffer, read);
    CloseHandle(file);
    return result;
}

std::string RandomBytes(size_t count, unsigned seed) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        // The same seed gives the same bytes. The product wraps, and bits 16 to 23 are used
        // because the low bits of such a generator repeat quickly.
        seed = seed * 1103515245 + 12345;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

std::string Utf16LittleEndianWithMark(const std::wstring& text) {
    // The mark comes first, then each unit low byte first: 'A' becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TForegroundThief::TForegroundThief() {
    handle_ = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"thief", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
}

TForegroundThief::~TForegroundThief() { DestroyWindow(handle_); }

bool TForegroundThief::Take() {
    SetForegroundWindow(handle_);
    // Waiting pumps messages, which lets this thread's window handle its activation.
    return WaitUntil([this] { return GetForegroundWindow() == handle_; }, 3000);
}

ChildProcess::ChildProcess(const std::string& commandLine) {
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        id_ = info.dwProcessId;
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    if (process_) CloseHandle(process_);
}

DWORD ChildProcess::Wait(DWORD timeoutMilliseconds) {
    // STILL_ACTIVE stands both for a process that never started and for one that outlasts the
    // timeout.
    if (!process_) return STILL_ACTIVE;
    if (WaitForSingleObject(process_, timeoutMilliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

void ChildProcess::Kill() {
    if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        // Termination is only requested above, so the process gets up to 5 seconds to end.
        WaitForSingleObject(process_, 5000);
    }
}

void PressKeys(const std::vector<WORD>& chord) {
    std::vector<INPUT> inputs;
    for (WORD key : chord) {
        INPUT input = {INPUT_KEYBOARD};
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    // Keys are released in reverse order: Ctrl and T give Ctrl down, T down, T up, Ctrl up.
    for (auto key = chord.rbegin(); key != chord.rend(); ++key) {
        INPUT input = {INPUT_KEYBOARD};
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t character : text) {
        // Each UTF-16 unit is sent as a character, not a key, so the keyboard layout does not
        // matter.
        for (DWORD flags : {DWORD(KEYEVENTF_UNICODE), DWORD(KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)}) {
            INPUT input = {INPUT_KEYBOARD};
            input.ki.wScan = character;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}
