// The organize-favorites dialog as a user of quillfen.exe meets it, driven from this process: opened
// from 收藏 › 实用程序 › 整理收藏夹, its place over the main window, which it disables; the information
// box following the selection; a new folder named by typing, a move with the folder chooser (which
// lists the folder made since it was first shown), a rename, a delete, each seen at once in the
// sidebar's tree; the main window's keys doing nothing while it is open; and bookmark.xml written
// when it closes, exactly as the user left it, or not at all when nothing changed.
#include "tests/shell/RunningBrowser.h"

#include "base/CommandNumbers.h"
#include "chrome/MenuBar.h"
#include "chrome/Menus.h"
#include "sidebar/SidebarPanel.h"
#include "tests/TestSupport.h"
#include "tests/sidebar/RemoteTree.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

const char Settings[] = "[Show]\r\nMain.State=0\r\nMain.Left=0\r\nMain.Top=0\r\nMain.Width=800\r\nMain.Height=600\r\n"
                        "Bars=TTTTTT\r\n[General]\r\nStartup=0\r\nSingleInstance=0\r\n";
const char Store[] = "<?xml version=\"1.0\"?>\n<favorites>"
                     "<link caption=\"首页\" url=\"http://home.test/\"/>"
                     "<folder caption=\"新闻\"><link caption=\"新闻一\" url=\"http://news.test/1\"/>"
                     "<link caption=\"新闻二\" url=\"http://news.test/2\"/></folder>"
                     "<feed caption=\"博客\" url=\"http://blog.test/feed.xml\"/>"
                     "<folder caption=\"空文件夹\"/>"
                     "<link caption=\"链接三\" url=\"http://three.test/\"/>"
                     "</favorites>\n";

enum { CloseButton = 1, NewFolderButton = 2, MoveButton = 3, RenameButton = 4, DeleteButton = 5 };
enum { CaptionLine = 101, AddressLine = 102 };

std::wstring Text(HWND window) {
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, LPARAM(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

HWND Dialog(const TRunningBrowser& browser) {
    std::vector<HWND> dialogs = VisibleTopLevelWindows(L"organize_ostrivo", browser.ProcessId());
    return dialogs.size() == 1 ? dialogs[0] : nullptr;
}

HWND BarContainer(const TRunningBrowser& browser) {
    return FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr);
}

void Command(const TRunningBrowser& browser, WORD command) {
    SendMessageW(BarContainer(browser), WM_COMMAND, command, 0);
    browser.Settle();
}

// The menu bar: the bar container's topmost bar.
HWND MenuBar(const TRunningBrowser& browser) {
    HWND top = nullptr;
    LONG topEdge = 0;
    for (HWND bar = GetWindow(BarContainer(browser), GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(bar, &rect);
        if (!top || rect.top < topEdge) {
            top = bar;
            topEdge = rect.top;
        }
    }
    return top;
}

HWND SidebarTree(const TRunningBrowser& browser) {
    HWND panel = FindWindowExW(browser.Window(), nullptr, L"panel_ostrivo", nullptr);
    return panel ? GetDlgItem(panel, SidebarPaneTreeId + 0) : nullptr;
}

class EndToEndOrganizeDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetCursorPos(1000, 740);
        ASSERT_TRUE(WriteFileBytes(ProgramFile("bookmark.xml"), Store));
    }

    // A click on the item at the path, in the middle of its row; waits until it is selected.
    bool Select(const TRemoteTree& tree, const std::wstring& path) {
        HTREEITEM item = tree.Find(path);
        if (!item) return false;
        const RECT row = tree.Row(item);
        PostClick(tree.Window(), row.left + 30, (row.top + row.bottom) / 2);
        if (!WaitUntil([&] { return tree.Selected() == item; }, 5000)) return false;
        // The release posts the tree a key (Enter on a leaf, Right or Left on a folder); a button
        // pressed before that key is handled would open the chooser's menu loop, which would take the
        // key for itself and close.
        return Drained(tree.Window()) && Drained(tree.Window());
    }

    // Whether the tree has handled everything posted to it so far: a posted setting whose value can
    // be read back comes last. Twice over, it also covers what the tree posted itself meanwhile.
    bool Drained(HWND tree) {
        const COLORREF marker = RGB(1, 2, ++markers_);
        PostMessageW(tree, TVM_SETINSERTMARKCOLOR, 0, LPARAM(marker));
        return WaitUntil([&] { return COLORREF(SendMessageW(tree, TVM_GETINSERTMARKCOLOR, 0, 0)) == marker; }, 5000);
    }

    // The label editor a new folder or 重命名 opened in the tree.
    HWND WaitForLabelEditor(const TRemoteTree& tree) {
        HWND editor = nullptr;
        WaitUntil([&] { return (editor = HWND(SendMessageW(tree.Window(), TVM_GETEDITCONTROL, 0, 0))) != nullptr; },
                  5000);
        return editor;
    }

    void Press(HWND dialog, int button) { PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }

    BYTE markers_ = 0;
};

TEST_F(EndToEndOrganizeDialog, WhatTheUserDoesInTheDialogIsWhatTheFileHoldsWhenItCloses) {
    TProgramSettings settings{Settings};
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    // A second tab, for Ctrl+W to close if it got through; the sidebar's favorites pane beside the page.
    Command(browser, Command::NewTab);
    ASSERT_TRUE(WaitUntil([&] { return browser.TabControls() == 2; }, 10000));
    Command(browser, Command::FirstSidebarPane);
    ASSERT_TRUE(WaitUntil([&] { return SidebarTree(browser) && IsWindowVisible(SidebarTree(browser)); }, 5000));
    TRemoteTree sidebar(SidebarTree(browser));
    ASSERT_EQ(L"首页,新闻,博客,空文件夹,链接三", sidebar.Shape());

    // 收藏 › 实用程序 › 整理收藏夹, by the menu bar and the keyboard: the item is not greyed.
    InitMenus();
    HWND menuBar = MenuBar(browser);
    ASSERT_NE(nullptr, menuBar);
    PostClick(menuBar, MenuBarTitleLeft(4) + 4, 8);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 1; }, 10000)) << "收藏 opens";
    HWND popup = browser.PopupMenus()[0];
    PostMenuKey(popup, VK_DOWN, 3);
    PostMenuKey(popup, VK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 2; }, 5000)) << "实用程序 opens";
    PostMenuKey(popup, VK_DOWN);
    PostMenuKey(popup, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Dialog(browser) != nullptr; }, 10000)) << "整理收藏夹 opens the dialog";
    HWND dialog = Dialog(browser);

    // Its place: 482 x 532 inside a thin frame and the caption, centred on the main window, owned
    // by it, which is disabled while the dialog is open.
    RECT main, own;
    GetWindowRect(browser.Window(), &main);
    GetWindowRect(dialog, &own);
    const int width = 482 + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = 532 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(width, own.right - own.left);
    EXPECT_EQ(height, own.bottom - own.top);
    EXPECT_EQ(main.left + (main.right - main.left - width) / 2, own.left);
    EXPECT_EQ(main.top + (main.bottom - main.top - height) / 2, own.top);
    EXPECT_EQ(L"整理收藏夹...", Text(dialog));
    EXPECT_EQ(browser.Window(), GetWindow(dialog, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(browser.Window()));
    const struct {
        int id;
        const wchar_t* text;
    } buttons[] = {{CloseButton, L"关闭"}, {NewFolderButton, L"新建文件夹"}, {MoveButton, L"移动到..."},
                   {RenameButton, L"重命名"}, {DeleteButton, L"删除"}};
    for (const auto& button : buttons)
        EXPECT_EQ(button.text, Text(GetDlgItem(dialog, button.id))) << button.id;

    HWND treeWindow = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    ASSERT_NE(nullptr, treeWindow);
    TRemoteTree tree(treeWindow);
    EXPECT_EQ(L"首页,新闻,博客,空文件夹,链接三", tree.Shape());

    // The information box follows the selection: a link's caption and address, a folder's caption
    // and "收藏夹"; a click on a folder opens it.
    const struct {
        const wchar_t* path;
        const wchar_t* caption;
        const wchar_t* address;
    } selections[] = {{L"首页", L"首页", L"http://home.test/"},
                      {L"博客", L"博客", L"http://blog.test/feed.xml"},
                      {L"新闻", L"新闻", L"收藏夹"}};
    for (const auto& row : selections) {
        ASSERT_TRUE(Select(tree, row.path)) << row.caption;
        EXPECT_TRUE(WaitUntil([&] { return Text(GetDlgItem(dialog, CaptionLine)) == row.caption; }, 5000))
            << row.caption;
        EXPECT_EQ(row.address, Text(GetDlgItem(dialog, AddressLine))) << row.caption;
    }
    EXPECT_TRUE(WaitUntil([&] { return tree.Shape() == L"首页,新闻[新闻一,新闻二],博客,空文件夹,链接三"; }, 5000));

    // The chooser shown once and dismissed, so that the move below needs it made anew.
    ASSERT_TRUE(Select(tree, L"链接三"));
    Press(dialog, MoveButton);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 1; }, 5000)) << "移动到... shows the chooser";
    PostMenuKey(browser.PopupMenus()[0], VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 0; }, 5000));
    EXPECT_EQ(L"首页,新闻[新闻一,新闻二],博客,空文件夹,链接三", tree.Shape()) << "no choice: nothing moved";

    // A new folder inside 新闻, named by typing and Enter.
    ASSERT_TRUE(Select(tree, L"新闻"));
    Press(dialog, NewFolderButton);
    HWND editor = WaitForLabelEditor(tree);
    ASSERT_NE(nullptr, editor) << "the new folder's label opens for editing";
    EXPECT_EQ(L"新建文件夹", Text(editor));
    TypeText(L"我的收藏");
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return tree.Shape() == L"首页,新闻[新闻一,新闻二,我的收藏],博客,空文件夹,链接三"; },
                          5000))
        << tree.Shape();

    // 链接三 moved with the chooser into the folder made since the chooser was first shown: its
    // fourth entry now (收藏夹, 新闻, 我的收藏, 空文件夹).
    ASSERT_TRUE(Select(tree, L"链接三"));
    Press(dialog, MoveButton);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 1; }, 5000));
    popup = browser.PopupMenus()[0];
    PostMenuKey(popup, VK_DOWN, 3);
    PostMenuKey(popup, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return browser.PopupMenus().size() == 0; }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return tree.Shape() == L"首页,新闻[新闻一,新闻二,我的收藏],博客,空文件夹"; }, 5000))
        << tree.Shape();
    ASSERT_TRUE(Select(tree, L"新闻/我的收藏"));
    EXPECT_TRUE(WaitUntil([&] { return tree.Shape() == L"首页,新闻[新闻一,新闻二,我的收藏[链接三]],博客,空文件夹"; },
                          5000))
        << "the folder shows the moved link when it opens: " << tree.Shape();

    // 博客 renamed through 重命名; 首页 deleted.
    ASSERT_TRUE(Select(tree, L"博客"));
    Press(dialog, RenameButton);
    editor = WaitForLabelEditor(tree);
    ASSERT_NE(nullptr, editor);
    SendMessageW(editor, EM_SETSEL, 0, -1);
    TypeText(L"博客订阅");
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return tree.Text(tree.Find(L"博客订阅")) == L"博客订阅"; }, 5000)) << tree.Shape();
    EXPECT_TRUE(WaitUntil([&] { return Text(GetDlgItem(dialog, CaptionLine)) == L"博客订阅"; }, 5000))
        << "the information box shows the new caption";
    ASSERT_TRUE(Select(tree, L"首页"));
    Press(dialog, DeleteButton);
    const std::wstring done = L"新闻[新闻一,新闻二,我的收藏[链接三]],博客订阅,空文件夹";
    EXPECT_TRUE(WaitUntil([&] { return tree.Shape() == done; }, 5000)) << tree.Shape();

    // The sidebar's tree changed with it, while the dialog is still open.
    EXPECT_TRUE(WaitUntil([&] { return sidebar.Shape().find(L"新闻") != std::wstring::npos; }, 1000));
    EXPECT_EQ(L"新闻,博客订阅,空文件夹", [&] {
        std::wstring top;
        for (HTREEITEM item = sidebar.Child(); item; item = sidebar.Next(item))
            top += (top.empty() ? L"" : L",") + sidebar.Text(item);
        return top;
    }()) << sidebar.Shape();

    // The main window's keys do nothing under the dialog: no add pop-up, no tab opened or closed,
    // no page reloaded under it.
    const struct {
        const char* label;
        std::vector<WORD> keys;
    } keys[] = {{"Ctrl+D", {VK_CONTROL, 'D'}}, {"Ctrl+T", {VK_CONTROL, 'T'}}, {"Ctrl+W", {VK_CONTROL, 'W'}},
                {"F5", {VK_F5}}};
    for (const auto& row : keys) {
        PressKeys(row.keys);
        PumpMessagesFor(300);
        browser.Settle();
        EXPECT_TRUE(VisibleTopLevelWindows(L"favorite_ostrivo", browser.ProcessId()).empty()) << row.label;
        EXPECT_EQ(2, browser.TabControls()) << row.label;
        EXPECT_EQ(dialog, Dialog(browser)) << row.label;
    }
    EXPECT_EQ(done, tree.Shape()) << "the keys changed nothing in the dialog's tree";
    EXPECT_EQ(Store, ReadFileBytes(ProgramFile("bookmark.xml"))) << "nothing is written while the dialog is open";

    // 关闭: the main window is enabled again and the file holds what was done.
    Press(dialog, CloseButton);
    ASSERT_TRUE(WaitUntil([&] { return Dialog(browser) == nullptr; }, 5000));
    EXPECT_TRUE(IsWindowEnabled(browser.Window()));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<favorites>"
              "<folder caption=\"新闻\"><link caption=\"新闻一\" url=\"http://news.test/1\"/>"
              "<link caption=\"新闻二\" url=\"http://news.test/2\"/>"
              "<folder caption=\"我的收藏\"><link caption=\"链接三\" url=\"http://three.test/\"/></folder></folder>"
              "<feed caption=\"博客订阅\" url=\"http://blog.test/feed.xml\"/>"
              "<folder caption=\"空文件夹\"/>"
              "</favorites>\n",
              ReadFileBytes(ProgramFile("bookmark.xml")));

    // The keys are the main window's again.
    SetForegroundWindow(browser.Window());
    PressKeys({VK_CONTROL, 'D'});
    EXPECT_TRUE(
        WaitUntil([&] { return !VisibleTopLevelWindows(L"favorite_ostrivo", browser.ProcessId()).empty(); }, 5000))
        << "Ctrl+D opens the add pop-up once the dialog is closed";
    EXPECT_EQ(0u, browser.Close());
}

TEST_F(EndToEndOrganizeDialog, ClosingWithoutAChangeLeavesTheFileAsItWas) {
    TProgramSettings settings{Settings};
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    const std::string path = ProgramFile("bookmark.xml");
    // An older time than any write could give.
    {
        HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        FILETIME old = {0x10000000, 0x01d00000};
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
        CloseHandle(file);
    }
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &before));

    Command(browser, Command::OrganizeFavorites);
    ASSERT_TRUE(WaitUntil([&] { return Dialog(browser) != nullptr; }, 10000));
    // Asked again while it is open: still one dialog.
    Command(browser, Command::OrganizeFavorites);
    EXPECT_EQ(1u, VisibleTopLevelWindows(L"organize_ostrivo", browser.ProcessId()).size());
    TRemoteTree tree(FindWindowExW(Dialog(browser), nullptr, WC_TREEVIEWW, nullptr));
    ASSERT_TRUE(Select(tree, L"新闻")) << "opening and selecting changes nothing";
    ASSERT_TRUE(Select(tree, L"新闻/新闻二"));
    // The window's close box.
    PostMessageW(Dialog(browser), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return Dialog(browser) == nullptr; }, 5000));
    EXPECT_TRUE(IsWindowEnabled(browser.Window()));
    browser.Settle();

    WIN32_FILE_ATTRIBUTE_DATA after = {};
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(0, CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime)) << "the file was not written";
    EXPECT_EQ(Store, ReadFileBytes(path));
    EXPECT_EQ(0u, browser.Close());
}

} // namespace
