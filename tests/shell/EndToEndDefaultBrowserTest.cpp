// The default-browser registration and the InternetExplorer.Application server as users and other
// programs meet them: the start-up question of a real quillfen.exe answered from here, the shell
// opening a web address through the registered verb, and a VBScript run by Wine's cscript that
// automates "InternetExplorer.Application", with the program running and with COM starting it.
// The registry keys are put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Language.h"
#include "base/TextConvert.h"
#include "shell/DefaultBrowser.h"
#include "tests/standin/tests/StandinLoopbackServer.h"
#include "tests/shell/RegistrySnapshot.h"
#include "tests/shell/RunningBrowser.h"
#include "tests/TestSupport.h"

namespace {

const char Clients[] = "Software\\Clients\\StartMenuInternet";

// The test's own copy of the program, beside the settings file TProgramSettings writes.
std::string ProgramPath() {
    return ProgramFile("quillfen.exe");
}

// A message box of the process: a visible "#32770" window.
HWND FindMessageBox(DWORD processId) {
    for (HWND window : TopLevelWindows(L"#32770", processId))
        if (IsWindowVisible(window)) return window;
    return nullptr;
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Closes every main window of the program (instances the shell or COM started) and waits for them.
void CloseProgramWindows() {
    for (HWND window : ProgramWindows())
        PostMessageW(window, WM_CLOSE, 0, 0);
    WaitUntil([] { return ProgramWindows().empty(); }, 15000);
}

class EndToEndDefaultBrowser : public ::testing::Test {
protected:
    EndToEndDefaultBrowser() : snapshot_(DefaultBrowserRegistryPlaces()) {}
    void SetUp() override {
        ASSERT_TRUE(ProgramWindows().empty()) << "another instance of the program is running";
        CreateRegistryKey(HKEY_CLASSES_ROOT, "HTTP\\shell");
        CreateRegistryKey(HKEY_CLASSES_ROOT, "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32");
        // Wine's prefix has no clients key; this one names another browser.
        SetRegistryText(HKEY_LOCAL_MACHINE, Clients, "", "OTHER.EXE");
    }
    void TearDown() override { CloseProgramWindows(); }

    // Starts the program with CheckDefault on, answers its question with the button, and returns
    // the question's text ("" when none came).
    std::wstring AnswerStartupQuestion(int button) {
        ChildProcess program("\"" + ProgramPath() + "\"");
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindMessageBox(program.Id())) != nullptr; }, 30000)) return L"";
        const std::wstring caption = WindowText(box);
        const std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(box, button)));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000));
        EXPECT_EQ(ProductDisplayNameW(), caption);
        CloseProgramWindows();
        program.Wait(15000);
        return text;
    }

    TRegistrySnapshot snapshot_;
};

TEST_F(EndToEndDefaultBrowser, StartupQuestionRegistersOnlyOnYes) {
    TProgramSettings settings("[General]\r\nCheckDefault=1\r\nStartup=0\r\n");
    std::wstring question = AnswerStartupQuestion(IDNO);
    question.erase(std::remove(question.begin(), question.end(), L'\r'), question.end());
    EXPECT_EQ(L"Quillfen浏览器 目前不是默认的浏览器\n是否将其设为默认浏览器?", question);
    EXPECT_EQ("OTHER.EXE", RegistryText(HKEY_LOCAL_MACHINE, Clients));

    EXPECT_FALSE(AnswerStartupQuestion(IDYES).empty());
    EXPECT_EQ("QUILLFEN.EXE", RegistryText(HKEY_LOCAL_MACHINE, Clients));
    EXPECT_EQ(ProductDisplayName(), RegistryText(HKEY_CLASSES_ROOT, "HTTP\\shell"));
    EXPECT_EQ("\"" + ProgramPath() + "\"",
              RegistryText(HKEY_CLASSES_ROOT, "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32"));
}

TEST_F(EndToEndDefaultBrowser, StartupCheckOfTheDefaultBrowserWritesNothingWhenAllMatches) {
    RegisterAsDefaultBrowser(TRegistrationMode::Force, ProgramPath());
    const std::string verbCommand = "HTTP\\shell\\" + ProductDisplayName() + "\\command";
    const std::string clientIcon = std::string(Clients) + "\\QUILLFEN.EXE\\DefaultIcon";
    const ULONGLONG verbTime = RegistryWriteTime(HKEY_CLASSES_ROOT, verbCommand);
    const ULONGLONG iconTime = RegistryWriteTime(HKEY_LOCAL_MACHINE, clientIcon);
    Sleep(50);
    TProgramSettings settings("[General]\r\nCheckDefault=1\r\nStartup=0\r\n");
    TRunningBrowser program;
    ASSERT_TRUE(program.Started()) << "no question holds the start-up up";
    EXPECT_EQ(nullptr, FindMessageBox(program.ProcessId()));
    EXPECT_EQ(verbTime, RegistryWriteTime(HKEY_CLASSES_ROOT, verbCommand));
    EXPECT_EQ(iconTime, RegistryWriteTime(HKEY_LOCAL_MACHINE, clientIcon));
}

TEST_F(EndToEndDefaultBrowser, TheShellOpensWebAddressesInTheProgram) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Serve("/opened.html", "<html><head><title>Opened by the shell</title></head><body>x</body></html>");
    RegisterAsDefaultBrowser(TRegistrationMode::Force, ProgramPath());
    TProgramSettings settings("[General]\r\nStartup=3\r\n");
    ChildProcess start("start.exe " + WideToAnsi(server.Address("/opened.html")));
    ASSERT_TRUE(start.Started());
    EXPECT_TRUE(WaitUntil([&] { return server.WasRequested("/opened.html"); }, 30000));
    ASSERT_TRUE(WaitUntil([] { return !ProgramWindows().empty(); }, 10000));
}

// Runs a VBScript with Wine's cscript and returns what it wrote to its output file, the path of
// which it finds in its variable outputPath.
std::string RunScript(const std::string& script) {
    TempDir folder;
    const std::string output = folder.File("out.txt");
    WriteFileBytes(folder.File("automate.vbs"), "outputPath = \"" + output + "\"\r\n" + script);
    ChildProcess cscript("cscript.exe //nologo \"" + folder.File("automate.vbs") + "\"");
    if (cscript.Wait(60000) == STILL_ACTIVE) return "<timed out>";
    return ReadFileBytes(output);
}

// Creates the class, navigates the browser it gets and writes where it is and whether it shows.
// The wait for the page asks ReadyState again and again, each call a round trip to the program:
// Wine's cscript has no WScript.Sleep (it raises "Object doesn't support this action", which ends
// the script before it writes anything).
std::string AutomationScript(const std::wstring& address) {
    return "Set ie = CreateObject(\"InternetExplorer.Application\")\r\n"
           "ie.Visible = True\r\n"
           "ie.Navigate \"" +
           WideToAnsi(address) +
           "\"\r\n"
           "started = Timer\r\n"
           "Do While ie.ReadyState <> 4 And Timer - started < 20\r\n"
           "Loop\r\n"
           "Set out = CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(outputPath)\r\n"
           "out.WriteLine ie.LocationURL\r\n"
           "If ie.Visible Then out.WriteLine \"visible\" Else out.WriteLine \"hidden\"\r\n"
           "out.Close\r\n";
}

// The script cases, each in a wineserver of its own (tests/Registration.cmake): Wine's COM keeps the
// class object of a program instance killed earlier in a wineserver's life, and hands that dead
// registration to every later CreateObject instead of starting or reaching a live server.
class EndToEndScriptAutomation : public EndToEndDefaultBrowser {};

TEST_F(EndToEndScriptAutomation, AScriptAutomatesTheRunningProgramByTheTabRule) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Serve("/first.html", "<html><head><title>First script page</title></head><body>1</body></html>");
    server.Serve("/second.html", "<html><head><title>Second script page</title></head><body>2</body></html>");
    RegisterAsDefaultBrowser(TRegistrationMode::Force, ProgramPath());
    // Startup 3 opens nothing: the first tab stays blank.
    TProgramSettings settings("[General]\r\nStartup=3\r\n");
    TRunningBrowser program;
    ASSERT_TRUE(program.Started());

    const std::string first = RunScript(AutomationScript(server.Address("/first.html")));
    EXPECT_EQ(WideToAnsi(server.Address("/first.html")) + "\r\nvisible\r\n", first);
    EXPECT_TRUE(program.WaitForCaption(L"First script page"));
    EXPECT_EQ(1, program.TabControls()) << "the blank tab is the client's";

    const std::string second = RunScript(AutomationScript(server.Address("/second.html")));
    EXPECT_EQ(WideToAnsi(server.Address("/second.html")) + "\r\nvisible\r\n", second);
    EXPECT_TRUE(program.WaitForCaption(L"Second script page"));
    EXPECT_EQ(2, program.TabControls()) << "a tab showing a page gets a new tab beside it";
    EXPECT_EQ(1u, ProgramWindows().size()) << "no second instance was started";
    EXPECT_EQ(0u, program.Close());
}

TEST_F(EndToEndScriptAutomation, AScriptStartsTheProgramWhenNoneRuns) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Serve("/started.html", "<html><head><title>Started by COM</title></head><body>s</body></html>");
    RegisterAsDefaultBrowser(TRegistrationMode::Force, ProgramPath());
    // Single-instance mode must not make the COM start hand over and end.
    TProgramSettings settings("[General]\r\nStartup=1\r\nHomepage=http://127.0.0.1:1/home\r\n[Advanced]\r\nOnlyOne=1\r\n");
    const std::string output = RunScript(AutomationScript(server.Address("/started.html")));
    EXPECT_EQ(WideToAnsi(server.Address("/started.html")) + "\r\nvisible\r\n", output);
    const std::vector<HWND> windows = ProgramWindows();
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(CaptionFor(L"Started by COM"), WindowText(windows.front()));
    EXPECT_EQ(1, TabControlsOf(windows.front())) << "no home page was opened before the client's page";
}

} // namespace
