/*
 * Starts the browser as a separate process and drives it from outside through window messages. The
 * current test's program folder is made on first use and shared by the helpers that need a path,
 * until RemoveProgramFolder drops it. TRunningBrowser starts the process, waits for its start-up
 * event and picks its main window, which the other members then query or post to. Settings must be
 * in place before that start.
 */
#include "tests/shell/RunningBrowser.h"

#include <memory>
#include "shell/MainWindowStartup.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

namespace {

// Milliseconds, for the start-up event and also for the process to end in Close.
const DWORD StartTimeout = 30000;

// Returned by reference, so that ProgramFolder can fill the one shared pointer and
// RemoveProgramFolder can empty it.
std::unique_ptr<TempDir>& CurrentProgramFolder() {
    static std::unique_ptr<TempDir> folder;
    return folder;
}

} // namespace

void PlaceProgramIn(const TempDir& folder) {
    const std::string built = BuildDir() + "quillfen.exe";
    // The last argument of CopyFile makes it fail rather than overwrite a file that is already
    // there.
    const std::string program = folder.File("quillfen.exe");
    // A hard link costs nothing; a copy serves where the scratch folder is on another volume.
    if (!CreateHardLinkA(program.c_str(), built.c_str(), nullptr)) CopyFileA(built.c_str(), program.c_str(), TRUE);
}

std::string ProgramFolder() {
    std::unique_ptr<TempDir>& folder = CurrentProgramFolder();
    // Only the first call places the program; after RemoveProgramFolder the pointer is null again
    // and the next call makes a new folder.
    if (!folder) {
        folder = std::make_unique<TempDir>();
        PlaceProgramIn(*folder);
    }
    return folder->Path();
}

std::string ProgramFile(const std::string& name) {
    return ProgramFolder() + name;
}

std::string ProgramCommand(const std::string& arguments) {
    // The quotes keep a path with spaces together as one argument.
    const std::string command = "\"" + ProgramFile("quillfen.exe") + "\"";
    return arguments.empty() ? command : command + " " + arguments;
}

void RemoveProgramFolder() {
    CurrentProgramFolder().reset();
}

std::vector<HWND> ProgramWindows(DWORD processId) {
    return TopLevelWindows(BrowserClass, processId);
}

// Counts direct children only. Without a tab host the handle is null, GetWindow returns null and
// the count is 0.
int TabControlsOf(HWND mainWindow) {
    HWND host = FindWindowExW(mainWindow, nullptr, L"browser_ostrivo", nullptr);
    int count = 0;
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

// The old bytes are read before the file is overwritten. An object declared before a
// TRunningBrowser in the same scope is destroyed after it, so the file is put back once the
// program has been closed.
TProgramSettings::TProgramSettings(const std::string& bytes) {
    existed_ = GetFileAttributesA(Path().c_str()) != INVALID_FILE_ATTRIBUTES;
    if (existed_) saved_ = ReadFileBytes(Path());
    WriteFileBytes(Path(), bytes);
}

TProgramSettings::~TProgramSettings() {
    if (existed_) {
        WriteFileBytes(Path(), saved_);
    } else {
        // There was no file before, so leaving an empty one would not be the same state.
        DeleteFileA(Path().c_str());
    }
}

std::string TProgramSettings::Path() {
    return ProgramFile("quillfen.ini");
}

std::string TProgramSettings::Read(const char* section, const char* key) {
    // Holds up to 2047 characters and the terminator; a longer value is cut. A key that is present
    // but empty reads as "", not "<missing>".
    char value[2048] = {};
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, Path().c_str());
    return value;
}

TProgramFolder::TProgramFolder() {
    PlaceProgramIn(folder_);
}

bool TProgramFolder::WriteSettings(const std::string& bytes) const {
    return WriteFileBytes(SettingsPath(), bytes);
}

std::string TProgramFolder::ReadSettings() const {
    return ReadFileBytes(SettingsPath());
}

// A failed start leaves process_ null. If the event never comes, process_ is kept but window_
// stays null, so Started() is false and the destructor still ends the process.
TRunningBrowser::TRunningBrowser(const std::string& arguments, const std::string& program) {
    const std::string path = program.empty() ? ProgramFile("quillfen.exe") : program;
    std::string line = "\"" + path + "\"";
    if (!arguments.empty()) line += " " + arguments;
    // Started in its own folder, so that nothing it writes by a relative name lands elsewhere.
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    // Started suspended, so that the event it signals exists before it can look for it.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return;
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
    // The name contains the process id, so the event can be made only after CreateProcess. It is
    // manual-reset and stays set once signalled.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, StartupDoneEventName(processId_).c_str());
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    const bool signalled = WaitUntil([&] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }, StartTimeout);
    CloseHandle(done);
    if (!signalled) return;
    const std::vector<HWND> windows = ProgramWindows(processId_);
    // The list is in Z order, so this is the topmost window.
    if (!windows.empty()) window_ = windows.front();
}

TRunningBrowser::~TRunningBrowser() {
    if (!process_) return;
    // Closed as a user closes it where it can be: a killed instance leaves its class object
    // registered in Wine's rpcss, and COM clients of the class then fail for the rest of the
    // session.
    if (window_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, 5000);
    }
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        // TerminateProcess returns before the process is gone, and its program file can't be
        // deleted while it still runs.
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

// Leaves the process handle open for Process() and the destructor. STILL_ACTIVE is 259, so a
// program that exits with that very code can't be told from one still running.
DWORD TRunningBrowser::Close() {
    if (!process_) return STILL_ACTIVE;
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, StartTimeout);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

HWND TRunningBrowser::TopPopupMenu() const {
    const std::vector<HWND> menus = PopupMenus();
    return menus.empty() ? nullptr : menus.front();
}

void TRunningBrowser::Settle() const {
    SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
}

std::wstring TRunningBrowser::Caption() const {
    wchar_t text[1024] = {};
    // Sent explicitly because GetWindowText does not ask a window of another process for its text.
    // The zeroed buffer makes the result empty when the call times out.
    SendMessageTimeoutW(window_, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

HWND TRunningBrowser::TabHost() const {
    return FindWindowExW(window_, nullptr, L"browser_ostrivo", nullptr);
}

int TRunningBrowser::TabControls() const {
    return TabControlsOf(window_);
}

RECT TRunningBrowser::TabHostRect() const {
    RECT rect = {};
    GetWindowRect(TabHost(), &rect);
    // A RECT is mapped as two points. With the client area's origin at screen (100, 80), a host at
    // (100, 120)-(500, 420) becomes (0, 40)-(400, 340).
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT TRunningBrowser::ClientRect() const {
    RECT rect = {};
    GetClientRect(window_, &rect);
    return rect;
}

bool TRunningBrowser::WaitForCaption(const std::wstring& pageTitle, DWORD timeout) const {
    return WaitUntil([&] { return Caption() == CaptionFor(pageTitle); }, timeout);
}

// The folder must end in a backslash. The title goes into the markup unescaped, so it can't
// contain "<" or "&" as plain text.
std::wstring WritePage(const std::string& folder, const std::string& name, const std::wstring& title) {
    const std::string path = folder + name;
    WriteFileBytes(path, "<html><head><meta charset=\"utf-8\"><title>" + WideToUtf8(title) +
                             "</title></head><body><p>" + WideToUtf8(title) + "</p></body></html>");
    return FileAddress(path);
}

std::wstring FileAddress(const std::string& path) {
    std::wstring address = L"file:///" + AnsiToWide(path);
    for (wchar_t& character : address)
        if (character == L'\\') character = L'/';
    return address;
}

std::wstring CaptionFor(const std::wstring& pageTitle) {
    return pageTitle + L" - " + BrowserClass;
}

void PostClick(HWND window, int x, int y) {
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    // The button flag is set while the button is down and clear in the release, as in a real
    // click.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void PostMenuKey(HWND popupOwner, WPARAM key, int times) {
    SendMessageTimeoutW(popupOwner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    // The last parameter is a repeat count of 1, so each message is one key press.
    for (int i = 0; i < times; ++i)
        PostMessageW(popupOwner, WM_KEYDOWN, key, 1);
}
