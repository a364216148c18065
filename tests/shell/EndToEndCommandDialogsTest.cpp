// The commands that show the common file dialogs, driven for real: a second thread waits for the
// dialog of this process, types a path into its file name box and confirms, as a user would. And
// the edit commands while the address edit has the keyboard focus. Both need the foreground.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "favorites/FavoritesStore.h"
#include "shell/Commands.h"
#include "base/CommandNumbers.h"
#include "shell/MenuState.h"
#include "shell/SessionLists.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/CommandsTestFixture.h"
#include "tests/shell/FileDialogInput.h"

namespace {

// Answers the next file dialog of this process with a path (or cancels it when the path is empty)
// from a thread of its own, while the test thread sits in the dialog's modal loop.
class TDialogAnswer {
public:
    explicit TDialogAnswer(std::string path) : path_(std::move(path)), thread_([this] { Answer(); }) {}
    ~TDialogAnswer() { thread_.join(); }
    bool Answered() const { return answered_; }

private:
    void Answer() {
        const DWORD deadline = GetTickCount() + 15000;
        HWND dialog = nullptr;
        while (!(dialog = FindFileDialog(GetCurrentProcessId())) && GetTickCount() < deadline)
            Sleep(50);
        if (!dialog) return;
        AnswerFileDialog(dialog, path_, deadline);
        answered_ = true;
    }

    std::string path_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

class EndToEndCommandDialogs : public TFavoritesCommandsFixture {
protected:
    void RunWithAnswer(WORD command, const std::string& path) {
        TDialogAnswer answer(path);
        ExecuteCommand(command);
        EXPECT_TRUE(answer.Answered()) << "no dialog appeared";
    }
};

TEST_F(EndToEndCommandDialogs, ExportAppendsTheExtensionOnlyToANameTypedWithoutOne) {
    ASSERT_TRUE(CreateDirectoryA(folder.File("my.folder").c_str(), nullptr));
    struct TCase {
        const char* Label;
        const char* Typed;
        const char* Written;
    };
    const TCase cases[] = {
        {"no extension typed", "plain", "plain.html"},
        {"an extension typed", "typed.htm", "typed.htm"},
        {"a folder with a dot", "my.folder\\inside", "my.folder\\inside.html"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        RunWithAnswer(Command::ExportFavorites, folder.File(row.Typed));
        const std::string written = ReadFileBytes(folder.File(row.Written));
        EXPECT_NE(std::string::npos, written.find("NETSCAPE-Bookmark-file-1")) << row.Written;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder.File(row.Written) + ".html").c_str()));
    }
}

TEST_F(EndToEndCommandDialogs, ImportTakesTheChosenFileAndCancelDoesNothing) {
    const std::string path = folder.File("X.HTML");
    ASSERT_TRUE(WriteFileBytes(path, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n"
                                     "<DT><A HREF=\"http://a.test/\">A</A>\r\n</DL><p>\r\n"));
    const long before = RootItems();
    RunWithAnswer(Command::ImportFavorites, "");
    EXPECT_EQ(before, RootItems());
    RunWithAnswer(Command::ImportFavorites, path);
    EXPECT_EQ(before + 1, RootItems());
}

TEST_F(EndToEndCommandDialogs, OpenShowsTheFileAndRemembersIt) {
    const std::string path = folder.File("opened page.html");
    ASSERT_TRUE(WriteFileBytes(path, "<html><head><title>opened</title></head><body>x</body></html>"));
    RunWithAnswer(Command::Open, path);
    ASSERT_EQ(1, tabs.TabCount());
    EXPECT_TRUE(WaitUntil([&] { return tabs.CurrentTab()->Title == L"opened"; }));
    EXPECT_EQ(AnsiToWide(path), RecentFiles().Entry(0));
}

class EndToEndCommandEdit : public TCommandsFixture {};

TEST_F(EndToEndCommandEdit, TheAddressEditTakesEditCommandsWhileFocused) {
    ShowWindow(main.Handle(), SW_SHOW);
    SetForegroundWindow(main.Handle());
    SetFocus(chrome.Edit);
    ASSERT_EQ(chrome.Edit, GetFocus());
    SetWindowTextW(chrome.Edit, L"typed text");
    SendMessageW(chrome.Edit, EM_SETSEL, 0, 0);

    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), L"MAINMENU");
    HMENU edit = GetSubMenu(menu, 1);
    TMenuState state;
    state.PrepareMenu(edit, 1);
    auto grayed = [&](UINT command) { return (GetMenuState(edit, command, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_TRUE(grayed(Command::Cut)) << "no selection";
    EXPECT_TRUE(grayed(Command::Copy));
    EXPECT_TRUE(grayed(Command::Redo));
    EXPECT_FALSE(grayed(Command::SelectAll));

    ExecuteCommand(Command::SelectAll);
    state.PrepareMenu(edit, 1);
    EXPECT_FALSE(grayed(Command::Cut));
    EXPECT_FALSE(grayed(Command::Copy));
    EXPECT_FALSE(grayed(Command::Delete));
    EXPECT_TRUE(grayed(Command::Redo));
    DestroyMenu(menu);
    DWORD start = 99;
    DWORD end = 99;
    SendMessageW(chrome.Edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(10u, end);

    ExecuteCommand(Command::Delete);
    wchar_t text[32] = L"poison";
    GetWindowTextW(chrome.Edit, text, 32);
    EXPECT_STREQ(L"", text);

    ExecuteCommand(Command::Undo);
    GetWindowTextW(chrome.Edit, text, 32);
    EXPECT_STREQ(L"typed text", text);

    // Redo means nothing to an edit control: the text and selection stay.
    SendMessageW(chrome.Edit, EM_SETSEL, 2, 5);
    ExecuteCommand(Command::Redo);
    GetWindowTextW(chrome.Edit, text, 32);
    EXPECT_STREQ(L"typed text", text);
    SendMessageW(chrome.Edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(2u, start);
    EXPECT_EQ(5u, end);
    // Nothing went to the page either.
    LONG count = -1;
    ASSERT_EQ(S_OK, Standin(*tabs.CurrentTab())->GetDocumentCommandCount(&count));
    EXPECT_EQ(0, count);
}

} // namespace
