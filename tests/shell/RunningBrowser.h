// A real quillfen.exe for the end-to-end tests of the main window: its settings file written before
// it starts, the process started and watched until its start-up actions are done, its windows found,
// and its settings file read after it closed.
//
// Each test starts the program from a scratch folder of its own (a hard link of build/quillfen.exe),
// so the quillfen.ini and bookmark.xml the program keeps beside itself are the test's: the build
// folder's files are never touched, and tests that start programs can run side by side. Every
// instance a test starts shares that test's folder, as a second start of an installed program does.
#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "tests/TestSupport.h"

const wchar_t BrowserClass[] = L"Quillfen浏览器";

// The running test's program folder, with a trailing backslash: made at the first call in a test,
// removed with everything in it when the test ends.
std::string ProgramFolder();
// A file beside the test's program: ProgramFile("quillfen.exe"), ProgramFile("bookmark.xml").
std::string ProgramFile(const std::string& name);
// The quoted program path followed by the arguments, for CreateProcess.
std::string ProgramCommand(const std::string& arguments = "");
// Removes the running test's program folder; the test program calls it after each test.
void RemoveProgramFolder();
// Puts quillfen.exe of the build folder into a folder (a hard link, or a copy).
void PlaceProgramIn(const TempDir& folder);

// Top-level windows of the program's class in Z order, optionally only those of one process.
std::vector<HWND> ProgramWindows(DWORD processId = 0);
// The number of tab controls in a main window's tab host ("browser_ostrivo").
int TabControlsOf(HWND mainWindow);

// quillfen.ini beside the test's program holds the given bytes while the object lives.
class TProgramSettings {
public:
    explicit TProgramSettings(const std::string& bytes);
    ~TProgramSettings();
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    static std::string Path();
    // A value of the file as it is now.
    static std::string Read(const char* section, const char* key);

private:
    std::string saved_;
    bool existed_ = false;
};

// A scratch folder of its own holding quillfen.exe, for a test that needs several program folders
// at once (every test already has one: ProgramFolder()).
class TProgramFolder {
public:
    TProgramFolder();
    const std::string& Folder() const { return folder_.Path(); }
    std::string Program() const { return folder_.File("quillfen.exe"); }
    std::string SettingsPath() const { return folder_.File("quillfen.ini"); }
    bool WriteSettings(const std::string& bytes) const;
    std::string ReadSettings() const;

private:
    TempDir folder_;
};

class TRunningBrowser {
public:
    // Starts the program (the one in the test's program folder, or the one given) with the
    // arguments and waits for the end of its start-up actions.
    explicit TRunningBrowser(const std::string& arguments = "", const std::string& program = "");
    // Closes the program's window and, when it does not end within 5 seconds, kills it.
    ~TRunningBrowser();
    TRunningBrowser(const TRunningBrowser&) = delete;
    TRunningBrowser& operator=(const TRunningBrowser&) = delete;

    // True once the start-up actions ended and the main window was found.
    bool Started() const { return window_ != nullptr; }
    HWND Window() const { return window_; }
    DWORD ProcessId() const { return processId_; }
    // The program's open popup menus, in Z order; the topmost of them, or nullptr when none is open.
    std::vector<HWND> PopupMenus() const { return PopupMenusOf(processId_); }
    HWND TopPopupMenu() const;
    HANDLE Process() const { return process_; }
    // Closes the window as the system menu does and waits for the process to end; its exit code,
    // or STILL_ACTIVE when it did not end.
    DWORD Close();

    // Returns once the program has handled everything posted to it so far (a message sent to its
    // thread waits behind them).
    void Settle() const;
    std::wstring Caption() const;
    // The tab host ("browser_ostrivo") and the number of tab controls in it.
    HWND TabHost() const;
    int TabControls() const;
    // The tab host's rectangle in the main window's client coordinates.
    RECT TabHostRect() const;
    RECT ClientRect() const;
    // Waits, pumping this thread's messages, until the caption is the page title's caption.
    bool WaitForCaption(const std::wstring& pageTitle, DWORD timeout = 10000) const;

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
};

// The "file:///C:/..." address of a file, with forward slashes.
std::wstring FileAddress(const std::string& path);
// "file:///C:/.../name.html" of a page titled `title` written into the folder.
std::wstring WritePage(const std::string& folder, const std::string& name, const std::wstring& title);
// The caption the main window shows for a tab title.
std::wstring CaptionFor(const std::wstring& pageTitle);

// A left click at a client point of a window of the program, posted as its three messages.
void PostClick(HWND window, int x, int y);
// Keys for a popup menu, posted `times` times. A message sent to the menu's owner first returns only
// once its thread reads messages in the menu's loop: keys posted before that can reach the menu
// before it has chosen its first item.
void PostMenuKey(HWND popupOwner, WPARAM key, int times = 1);
