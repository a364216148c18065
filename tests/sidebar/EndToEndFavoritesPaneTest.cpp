// The sidebar's favorites pane of the real quillfen.exe: opened by [Side] Index=0, a click on a link
// opens its page, an item dragged with the real pointer (pressed in the tree's first column, OLE's
// own drag loop) moves and Escape cancels such a drag, F2 renames, Delete and the right-click menu
// delete, and bookmark.xml holds each change as soon as it is made.
#include "tests/shell/RunningBrowser.h"

#include "base/TextConvert.h"
#include "sidebar/SidebarPanel.h"
#include "tests/TestSupport.h"
#include "StoreShape.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

const char Settings[] = "[Show]\r\nMain.State=0\r\nMain.Left=0\r\nMain.Top=0\r\nMain.Width=800\r\nMain.Height=560\r\n"
                        "Bars=TTTTTT\r\n[General]\r\nStartup=0\r\nSingleInstance=0\r\n[Side]\r\nIndex=0\r\n";
constexpr int ItemHeight = 18;

std::wstring FileShape() {
    return ::FileShape(ProgramFile("bookmark.xml"));
}

bool FileBecomes(const std::wstring& shape) {
    return WaitUntil([&] { return FileShape() == shape; }, 5000);
}

HWND FavoritesTree(const TRunningBrowser& browser) {
    HWND panel = FindWindowExW(browser.Window(), nullptr, L"panel_ostrivo", nullptr);
    return panel ? GetDlgItem(panel, SidebarPaneTreeId + 0) : nullptr;
}

int ItemCount(HWND tree) {
    return int(SendMessageW(tree, TVM_GETCOUNT, 0, 0));
}

// The screen point of the tree's row, at client x.
POINT RowPoint(HWND tree, int row, int x) {
    POINT point = {x, row * ItemHeight + ItemHeight / 2};
    ClientToScreen(tree, &point);
    return point;
}

void MouseButton(DWORD flag) {
    INPUT input = {INPUT_MOUSE};
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof input);
}

void KeyInput(WORD key, DWORD flags) {
    INPUT input = {INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Pressed at client x on a row and moved by the real pointer onto another row, held there.
// The tree's row as shown (its first visible item is row 0), nullptr past the last.
HTREEITEM VisibleRow(HWND tree, int row) {
    HTREEITEM item = HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    while (item && row-- > 0) item = HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, LPARAM(item)));
    return item;
}

// Whether the drag has come over the row: the program marks the row under the pointer as the drop
// target. Releasing before that (a program slowed by load) would drop where the pointer last was.
bool DragIsOver(HWND tree, int row) {
    return WaitUntil(
        [&] { return HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)) == VisibleRow(tree, row); },
        5000);
}

void PressAndDrag(HWND tree, int fromRow, int x, int toRow) {
    const POINT press = RowPoint(tree, fromRow, x);
    SetCursorPos(press.x, press.y);
    PumpMessagesFor(200);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    PumpMessagesFor(200);
    const int stepY = toRow < fromRow ? -3 : 3;
    for (int step = 1; step <= 12; ++step) {
        SetCursorPos(press.x + step, press.y + step * stepY);
        PumpMessagesFor(40);
    }
    const POINT over = RowPoint(tree, toRow, 20);
    SetCursorPos(over.x, over.y);
    PumpMessagesFor(300);
    SetCursorPos(over.x + 1, over.y);
    PumpMessagesFor(300);
}

void Key(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0);
}

// The caret on the tree's row, moved there with the keyboard (a click would open a leaf).
void SelectRow(const TRunningBrowser& browser, HWND tree, int row) {
    Key(tree, VK_HOME);
    for (int i = 0; i < row; ++i) Key(tree, VK_DOWN);
    browser.Settle();
}

class EndToEndFavoritesPane : public ::testing::Test {
protected:
    void SetUp() override {
        SetCursorPos(1000, 740);
        page = WritePage(pages.Path(), "example.html", L"示例页");
        const std::string store = "<?xml version=\"1.0\"?>\n<favorites>"
                                  "<folder caption=\"新闻\"><link caption=\"首页\" url=\"http://home.test/\"/>"
                                  "<link caption=\"体育\" url=\"http://sports.test/\"/></folder>"
                                  "<feed caption=\"博客\" url=\"http://blog.test/feed.xml\"/>"
                                  "<link caption=\"示例\" url=\"" +
                                  WideToUtf8(page) +
                                  "\"/>"
                                  "<folder caption=\"空文件夹\"/></favorites>";
        ASSERT_TRUE(WriteFileBytes(ProgramFile("bookmark.xml"), store));
    }
    void TearDown() override { SetCursorPos(1000, 740); }

    TempDir pages;
    std::wstring page;
};

TEST_F(EndToEndFavoritesPane, OpenDragRenameAndDeleteInThePaneAreInBookmarkXmlAtOnce) {
    TProgramSettings settings{Settings};
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    HWND tree = FavoritesTree(browser);
    ASSERT_NE(nullptr, tree) << "[Side] Index=0 opens the favorites pane";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tree) && ItemCount(tree) == 4; }, 5000))
        << "the top level: " << ItemCount(tree) << " items";

    // A click on a link opens its page in the active tab.
    const POINT link = RowPoint(tree, 2, 20);
    POINT client = link;
    ScreenToClient(tree, &client);
    PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    EXPECT_TRUE(browser.WaitForCaption(L"示例页")) << browser.Caption();

    // Escape during the drag cancels it: nothing moves.
    PressAndDrag(tree, 2, 0, 0);
    EXPECT_TRUE(DragIsOver(tree, 0)) << "the drag to cancel";
    KeyInput(VK_ESCAPE, 0);
    KeyInput(VK_ESCAPE, KEYEVENTF_KEYUP);
    PumpMessagesFor(300);
    MouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessagesFor(500);
    EXPECT_EQ(L"新闻[首页,体育],博客,示例,空文件夹", FileShape()) << "cancelled";
    EXPECT_EQ(4, ItemCount(tree));

    // Pressed at the tree's x = 0 on the third item, dragged by the real pointer onto the first.
    PressAndDrag(tree, 2, 0, 0);
    EXPECT_TRUE(DragIsOver(tree, 0)) << "the drag to drop";
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(FileBecomes(L"示例,新闻[首页,体育],博客,空文件夹")) << FileShape();
    SetCursorPos(1000, 740);

    // F2 renames the selected item (the one just moved).
    SelectRow(browser, tree, 0);
    Key(tree, VK_F2);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = FindWindowExW(tree, nullptr, L"Edit", nullptr)) != nullptr; }, 5000));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"改名的示例"));
    Key(edit, VK_RETURN);
    EXPECT_TRUE(FileBecomes(L"改名的示例,新闻[首页,体育],博客,空文件夹")) << FileShape();

    // Delete deletes the selected item: here the feed.
    SelectRow(browser, tree, 2);
    Key(tree, VK_DELETE);
    EXPECT_TRUE(FileBecomes(L"改名的示例,新闻[首页,体育],空文件夹")) << FileShape();
    EXPECT_EQ(3, ItemCount(tree));

    // A right click on a link offers open, rename and delete; delete is the last entry.
    const POINT onFirst = RowPoint(tree, 0, 30);
    SetCursorPos(onFirst.x, onFirst.y);
    PumpMessagesFor(200);
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    std::vector<HWND> menus;
    ASSERT_TRUE(WaitUntil([&] { return !(menus = browser.PopupMenus()).empty(); }, 5000)) << "the item menu opens";
    SendMessageTimeoutW(menus[0], WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    for (int i = 0; i < 3; ++i) PostMessageW(menus[0], WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menus[0], WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(FileBecomes(L"新闻[首页,体育],空文件夹")) << FileShape();
    SetCursorPos(1000, 740);

    EXPECT_EQ(0u, browser.Close());
    EXPECT_EQ(L"新闻[首页,体育],空文件夹", FileShape());
    EXPECT_EQ("0", TProgramSettings::Read("Side", "Index"));
}

} // namespace
