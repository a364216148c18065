// The Windows installer of `make dist` as a user meets it: a silent installation into Program Files
// with its start-menu entry and its entry in the list of installed programs, the installed program
// started from there, an update over it while the program runs and after it closed, and the
// uninstaller, which keeps the user's settings and favorites unless told to remove them.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <filesystem>
#include <vector>
#include "base/ComPtr.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

const wchar_t UninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillfen";
const DWORD InstallerTimeout = 60000;
// NSIS's code for an installation given up: here, a running copy of the program.
const DWORD InstallerAborted = 2;

// The files the package installs, all of which the uninstaller removes.
const char* const ProgramFiles[] = {"quillfen.exe", "uninstall.exe", "README.html", "LICENSE.txt"};

// The user's own files beside the program, as the program and the user write them.
struct TUserFile {
    const char* Name;
    const char* Bytes;
};
const TUserFile UserFiles[] = {
    {"quillfen.ini", "[General]\r\nHomepage=https://example.org/\r\n[Show]\r\nMain.State=0\r\n"},
    {"bookmark.xml", "<?xml version=\"1.0\"?>\r\n<favorites><folder caption=\"Work\"><link caption=\"Example\" "
                     "url=\"https://example.org/\"/></folder></favorites>\r\n"},
    {"script.xml", "<?xml version=\"1.0\"?>\r\n<scripts/>\r\n"},
};

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
    CoTaskMemFree(path);
    return result;
}

// The folder the installer proposes: Program Files of this 64-bit system, with a trailing backslash.
std::string InstallFolder() {
    return WideToAnsi(KnownFolder(FOLDERID_ProgramFiles)) + "\\Quillfen\\";
}

std::wstring Shortcut() {
    return KnownFolder(FOLDERID_CommonPrograms) + L"\\Quillfen浏览器.lnk";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Exists(const std::string& path) {
    return Exists(AnsiToWide(path));
}

// A value of the program's entry in the list of installed programs; "<missing>" when there is none.
std::wstring UninstallValue(const wchar_t* name) {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, UninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

// What the shortcut starts.
std::wstring ShortcutTarget(const std::wstring& shortcut) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
        return L"<no shell link>";
    ComPtr<IPersistFile> file = link.As<IPersistFile>();
    if (!file || FAILED(file->Load(shortcut.c_str(), STGM_READ))) return L"<unreadable>";
    wchar_t target[MAX_PATH] = {};
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return L"<no target>";
    return target;
}

// The version the package is named after: that of the program's version resource, which the tests
// carry too.
std::string ProductVersion() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<char> data(GetFileVersionInfoSizeW(self, nullptr));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (data.empty() || !GetFileVersionInfoW(self, 0, static_cast<DWORD>(data.size()), data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) || !fixed)
        return "<no version resource>";
    return std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." + std::to_string(LOWORD(fixed->dwProductVersionMS)) +
           "." + std::to_string(HIWORD(fixed->dwProductVersionLS)) + "." + std::to_string(LOWORD(fixed->dwProductVersionLS));
}

std::string SetupPath() {
    return BuildDir() + "dist\\quillfen-" + ProductVersion() + "-setup.exe";
}

DWORD Run(const std::string& commandLine) {
    ChildProcess process(commandLine);
    if (!process.Started()) return ERROR_FILE_NOT_FOUND;
    return process.Wait(InstallerTimeout);
}

DWORD RunSetup() {
    return Run("\"" + SetupPath() + "\" /S");
}

// An uninstaller started the way the list of installed programs starts it copies itself to the
// temporary folder, starts the copy and returns at once; its last step removes its registry entry,
// so the end of the uninstallation is seen there.
bool Uninstall(const std::string& switches) {
    if (Run("\"" + InstallFolder() + "uninstall.exe\" " + switches) != 0) return false;
    return WaitUntil([] { return UninstallValue(L"DisplayName") == L"<missing>"; }, InstallerTimeout);
}

void WriteUserFiles() {
    for (const TUserFile& file : UserFiles)
        ASSERT_TRUE(WriteFileBytes(InstallFolder() + file.Name, file.Bytes)) << file.Name;
}

void ExpectUserFilesKept() {
    for (const TUserFile& file : UserFiles) EXPECT_EQ(ReadFileBytes(InstallFolder() + file.Name), file.Bytes) << file.Name;
}

void ExpectProgramFilesGone() {
    for (const char* name : ProgramFiles) EXPECT_FALSE(Exists(InstallFolder() + name)) << name;
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_EQ(UninstallValue(L"DisplayName"), L"<missing>");
}

// A visible main window of the process, or null when none appeared.
HWND WaitForMainWindow(DWORD processId) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : ProgramWindows(processId))
                if (IsWindowVisible(window)) found = window;
            return found != nullptr;
        },
        30000);
    return found;
}

class EndToEndPackage : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveInstallation();
        ASSERT_TRUE(Exists(SetupPath())) << SetupPath() << " is not built (make dist)";
    }
    void TearDown() override { RemoveInstallation(); }

    // Whatever a failed or killed run left, the prefix goes back to having no installation, as
    // the other tests expect it.
    static void RemoveInstallation() {
        std::error_code ignored;
        std::filesystem::remove_all(AnsiToWide(InstallFolder()), ignored);
        DeleteFileW(Shortcut().c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, UninstallKey);
        WaitUntil(RemoveUninstallerCopies, 10000);
    }

    // The uninstaller leaves its running copy in a "~nsu*.tmp" folder of the temporary folder for
    // the next system start to delete; the copy can go once it has ended.
    static bool RemoveUninstallerCopies() {
        std::error_code ignored;
        bool removed = true;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
            if (entry.path().filename().wstring().rfind(L"~nsu", 0) != 0) continue;
            std::filesystem::remove_all(entry.path(), ignored);
            removed = removed && !std::filesystem::exists(entry.path(), ignored);
        }
        return removed;
    }
};

TEST_F(EndToEndPackage, InstallsRunsUpdatesAndUninstallsKeepingTheUsersFiles) {
    ASSERT_EQ(RunSetup(), 0u);
    for (const char* name : ProgramFiles) EXPECT_TRUE(Exists(InstallFolder() + name)) << name;
    EXPECT_EQ(ShortcutTarget(Shortcut()), AnsiToWide(InstallFolder()) + L"quillfen.exe");
    struct {
        const wchar_t* Name;
        std::wstring Expected;
    } const entry[] = {
        {L"DisplayName", L"Quillfen浏览器"},
        {L"DisplayVersion", AnsiToWide(ProductVersion())},
        {L"InstallLocation", AnsiToWide(InstallFolder().substr(0, InstallFolder().size() - 1))},
        {L"UninstallString", L"\"" + AnsiToWide(InstallFolder()) + L"uninstall.exe\""},
        {L"QuietUninstallString", L"\"" + AnsiToWide(InstallFolder()) + L"uninstall.exe\" /S"},
    };
    for (const auto& value : entry) EXPECT_EQ(UninstallValue(value.Name), value.Expected) << WideToUtf8(value.Name);

    {
        ChildProcess program("\"" + InstallFolder() + "quillfen.exe\"");
        ASSERT_TRUE(program.Started());
        HWND window = WaitForMainWindow(program.Id());
        ASSERT_NE(window, nullptr) << "the installed program shows no main window";
        // Its files are in use: an update waits for it, and a silent one gives up untouched.
        EXPECT_EQ(RunSetup(), InstallerAborted);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.Wait(30000), 0u);
    }
    // Closing saves the window placement: the installed program writes its folder.
    EXPECT_TRUE(Exists(InstallFolder() + "quillfen.ini"));

    WriteUserFiles();
    ASSERT_EQ(RunSetup(), 0u) << "an update over the installation";
    ExpectUserFilesKept();

    ASSERT_TRUE(Uninstall("/S"));
    ExpectProgramFilesGone();
    ExpectUserFilesKept();
}

TEST_F(EndToEndPackage, RemoveUserDataSwitchRemovesTheUsersFilesAndTheFolder) {
    ASSERT_EQ(RunSetup(), 0u);
    WriteUserFiles();

    ASSERT_TRUE(Uninstall("/S /REMOVEUSERDATA"));
    ExpectProgramFilesGone();
    for (const TUserFile& file : UserFiles) EXPECT_FALSE(Exists(InstallFolder() + file.Name)) << file.Name;
    EXPECT_FALSE(Exists(InstallFolder()));
}

} // namespace
