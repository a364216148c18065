// The favorites, the scripts and the external tools as a user of quillfen.exe meets them: the
// 收藏 menu and the favorites bar built from a bookmark.xml, a link opened from each, the chevron of
// a narrowed window; the add-to-favorites pop-up opened with Ctrl+D and the menu in its three
// modes on a page announcing two feeds; the 脚本 menu from a script.xml and the tools registered in
// the registry. With QUILLFEN_SHOTS naming a folder, the screen is saved there at each step.
#include "tests/shell/RunningBrowser.h"

#include "base/CommandNumbers.h"
#include "base/TextConvert.h"
#include "chrome/FavoritesBar.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuBar.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"
#include "tests/DisplayPointer.h"
#include "tests/TestSupport.h"
#include "tests/shell/FileDialogInput.h"
#include "tests/shell/RegistryExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const char Settings[] = "[Show]\r\nMain.State=0\r\nMain.Left=0\r\nMain.Top=0\r\nMain.Width=800\r\nMain.Height=560\r\n"
                        "Bars=TTTTTT\r\n[General]\r\nStartup=0\r\nSingleInstance=0\r\n";

std::string FileUrl(const std::wstring& address) {
    return WideToUtf8(address);
}

// Saves the screen as QUILLFEN_SHOTS\favorites-NAME.bmp when that folder is given.
void Shot(const char* name) {
    const char* folder = std::getenv("QUILLFEN_SHOTS");
    if (!folder || !*folder) return;
    // Popups open before they have painted.
    PumpMessagesFor(500);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = DWORD((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * height), 0, 0,
                             sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), stride * height);
    WriteFileBytes(std::string(folder) + "\\favorites-" + name + ".bmp", bytes);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The menu bar, the button bar and the favorites bar, top to bottom.
std::vector<HWND> Bars(HWND mainWindow) {
    HWND container = FindWindowExW(mainWindow, nullptr, L"toolbar_ostrivo", nullptr);
    std::vector<HWND> bars;
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        bars.push_back(child);
    std::sort(bars.begin(), bars.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return bars;
}

// The program's add-to-favorites pop-ups.
std::vector<HWND> AddFavoriteWindows(const TRunningBrowser& browser) {
    return VisibleTopLevelWindows(L"favorite_ostrivo", browser.ProcessId());
}

bool WaitForPopups(const TRunningBrowser& browser, size_t count) {
    return WaitUntil([&] { return browser.PopupMenus().size() == count; }, 10000);
}

// Opens the popup of the main menu's title at `index` by clicking it on the menu bar with the
// pointer. A click posted to the bar could overtake input the program has queued for itself: the
// character of the Enter its start posts to the address edit would then reach the open menu and
// close it, which no click from the mouse can do.
bool OpenTitle(const TRunningBrowser& browser, int index) {
    InitMenus();
    POINT title = {MenuBarTitleLeft(index) + 4, 8};
    ClientToScreen(Bars(browser.Window())[0], &title);
    return MoveDisplayPointer(title, true) && WaitForPopups(browser, 1);
}

std::wstring Text(HWND window) {
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, LPARAM(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

class EndToEndFavorites : public ::testing::Test {
protected:
    void SetUp() override {
        first = WritePage(pages.Path(), "first.html", L"第一页");
        second = WritePage(pages.Path(), "second.html", L"第二页");
        std::string store = "<?xml version=\"1.0\"?>\n<favorites>"
                            "<link caption=\"首页链接\" url=\"" +
                            FileUrl(first) +
                            "\"/>"
                            "<folder caption=\"新闻\"><link caption=\"新闻一\" url=\"" +
                            FileUrl(second) +
                            "\"/>"
                            "<link caption=\"新闻二\" url=\"" +
                            FileUrl(first) +
                            "\"/></folder>"
                            "<feed caption=\"博客订阅\" url=\"http://feeds.test/blog.xml\"/>"
                            "<java caption=\"问候脚本\">document.title='hello'</java>"
                            "<folder caption=\"空文件夹\"/>";
        for (int i = 3; i <= 14; ++i) {
            const std::wstring title = L"链接" + std::to_wstring(i);
            store += "<link caption=\"" + WideToUtf8(title) + "\" url=\"" +
                     FileUrl(WritePage(pages.Path(), "page" + std::to_string(i) + ".html", title)) + "\"/>";
        }
        storeBytes = store + "</favorites>";
        ASSERT_TRUE(WriteFileBytes(ProgramFile("bookmark.xml"), storeBytes));
    }

    // The favorites bar's layout at a width, computed from the same store in this process.
    TFavoritesBarLayout ExpectedBarLayout(int width, std::vector<std::wstring>& captions) {
        TempDir copy;
        WriteFileBytes(copy.File("bookmark.xml"), storeBytes);
        InitMenus();
        LoadFavorites(copy.Path());
        HMENU menu = CreatePopupMenu();
        for (int i = 0; i < FavoritesMenuFixedItems; ++i)
            AppendDataMenuItem(menu, L"fixed", WORD(1 + i));
        FillFavoritesMenu(menu, FavoritesRoot().Get());
        TFavoritesBarLayout layout = LayoutFavoritesBar(menu, width);
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            captions.push_back(MenuItemAt(menu, UINT(i))->Caption);
        ClearMenu(menu);
        DestroyMenu(menu);
        ReleaseFavorites();
        ClearNodeTable();
        return layout;
    }

    TempDir pages;
    std::wstring first;
    std::wstring second;
    std::string storeBytes;
    TProgramSettings settings{Settings};
};

TEST_F(EndToEndFavorites, TheFavoritesMenuListsTheStoreAndOpensItsLinksAndFolders) {
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(OpenTitle(browser, 4));
    Shot("menu");
    HWND popup = browser.PopupMenus()[0];
    // Add, subscribe, utilities, (separator), 首页链接, 新闻: Right opens the folder.
    PostMenuKey(popup, VK_DOWN, 5);
    PostMenuKey(popup, VK_RIGHT);
    ASSERT_TRUE(WaitForPopups(browser, 2));
    Shot("menu-folder");
    PostMenuKey(browser.PopupMenus()[0], VK_RETURN);
    EXPECT_TRUE(browser.WaitForCaption(L"第二页")) << browser.Caption();
    ASSERT_TRUE(WaitForPopups(browser, 0));

    // The empty folder shows its placeholder; it opens nothing.
    ASSERT_TRUE(OpenTitle(browser, 4));
    PostMenuKey(browser.PopupMenus()[0], VK_DOWN, 8);
    PostMenuKey(browser.PopupMenus()[0], VK_RIGHT);
    EXPECT_TRUE(WaitForPopups(browser, 2));
    for (int attempt = 0; attempt < 3 && !browser.PopupMenus().empty(); ++attempt) {
        const size_t open = browser.PopupMenus().size();
        PostMenuKey(browser.PopupMenus()[0], VK_ESCAPE);
        WaitUntil([&] { return browser.PopupMenus().size() < open; }, 5000);
    }
    EXPECT_TRUE(browser.PopupMenus().empty());
    EXPECT_EQ(browser.Close(), 0u);
    EXPECT_EQ(storeBytes, ReadFileBytes(ProgramFile("bookmark.xml"))) << "opening favorites writes nothing";
}

// A bookmark.xml the program cannot read: it starts, the 收藏 menu opens with what an empty store
// shows, and the file's bytes are kept (as the store, or set aside beside the new one).
TEST_F(EndToEndFavorites, AStoreThatCannotBeReadLeavesAWorkingMenuAndItsBytesKept) {
    // The 收藏 popup's height, which grows by every entry it lists.
    const auto favoritesPopupHeight = [] {
        TRunningBrowser browser;
        if (!browser.Started() || !OpenTitle(browser, 4)) return -1;
        const HWND menu = browser.TopPopupMenu();
        RECT popup;
        if (!GetWindowRect(menu, &popup)) return -1;
        PostMenuKey(menu, VK_ESCAPE);
        WaitForPopups(browser, 0);
        return browser.Close() == 0u ? int(popup.bottom - popup.top) : -1;
    };
    ASSERT_TRUE(WriteFileBytes(ProgramFile("bookmark.xml"), "<?xml version=\"1.0\"?>\n<favorites/>"));
    const int emptyHeight = favoritesPopupHeight();
    ASSERT_GT(emptyHeight, 0);

    std::string nested = "<?xml version=\"1.0\"?><favorites>";
    for (int i = 0; i < 10000; ++i)
        nested += "<folder caption=\"f\">";
    struct Case {
        const char* label;
        std::string file;
    } cases[] = {
        {"cut off in the middle", storeBytes.substr(0, storeBytes.size() / 2)},
        {"binary", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\0", 12) + std::string(100000, '\xff')},
        {"ten thousand folders deep, never closed", nested},
    };
    for (const Case& row : cases) {
        DeleteFileA(ProgramFile("bookmark.xml.bad").c_str());
        ASSERT_TRUE(WriteFileBytes(ProgramFile("bookmark.xml"), row.file)) << row.label;
        EXPECT_EQ(emptyHeight, favoritesPopupHeight()) << row.label;
        EXPECT_EQ(row.file, ReadFileBytes(ProgramFile("bookmark.xml.bad"))) << row.label;
    }
    DeleteFileA(ProgramFile("bookmark.xml.bad").c_str());
}

// A bookmark file imported after the 收藏 menu was built joins it at once as a folder of its own;
// a title with a character XML 1.0 forbids (U+0001) leaves a store the next start reads whole.
TEST_F(EndToEndFavorites, AnImportedFileJoinsTheBuiltMenuAndTheNextStartReadsItWhole) {
    const std::string imported = pages.File("imported.html");
    ASSERT_TRUE(WriteFileBytes(imported, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n"
                                         "<DT><A HREF=\"http://a.test/\">A\x01"
                                         "B</A>\r\n</DL><p>\r\n"));
    const auto popupHeight = [](const TRunningBrowser& browser) {
        if (!OpenTitle(browser, 4)) return -1;
        RECT popup;
        GetWindowRect(browser.PopupMenus()[0], &popup);
        PostMenuKey(browser.PopupMenus()[0], VK_ESCAPE);
        return WaitForPopups(browser, 0) ? int(popup.bottom - popup.top) : -1;
    };
    int afterImport = 0;
    {
        TRunningBrowser browser;
        ASSERT_TRUE(browser.Started());
        const int built = popupHeight(browser);
        ASSERT_GT(built, 0);
        HWND container = FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr);
        PostMessageW(container, WM_COMMAND, Command::ImportFavorites, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = FindFileDialog(browser.ProcessId())) != nullptr; }, 15000));
        AnswerFileDialog(dialog, imported, GetTickCount() + 15000);
        ASSERT_TRUE(WaitUntil([&] { return !FindFileDialog(browser.ProcessId()); }, 15000));
        ASSERT_TRUE(WaitUntil(
            [&] { return ReadFileBytes(ProgramFile("bookmark.xml")).find("imported") != std::string::npos; }, 15000));
        afterImport = popupHeight(browser);
        EXPECT_GT(afterImport, built) << "the folder imported is listed";
        EXPECT_EQ(browser.Close(), 0u);
    }
    const std::string stored = ReadFileBytes(ProgramFile("bookmark.xml"));
    EXPECT_NE(std::string::npos, stored.find("<link caption=\"AB\" url=\"http://a.test/\"")) << stored;
    TRunningBrowser again;
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(afterImport, popupHeight(again)) << "the next start lists the same entries";
    EXPECT_EQ(again.Close(), 0u);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ProgramFile("bookmark.xml.bad").c_str()));
    EXPECT_EQ(stored, ReadFileBytes(ProgramFile("bookmark.xml"))) << "read, not rewritten";
}

// The pointer moves over the bar at the X server, as a user's mouse does, while the folders' popups
// are open (see tests/DisplayPointer.h).
TEST_F(EndToEndFavorites, TheFavoritesBarShowsTheStoreAndItsChevronTheItemsThatDoNotFit) {
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());
    HWND bar = Bars(browser.Window())[2];
    PostClick(bar, 6, 10);
    EXPECT_TRUE(browser.WaitForCaption(L"第一页")) << "the first button is the first link";

    // With a folder's popup open, moving the pointer over a link keeps it; over another folder
    // the other folder's popup opens.
    RECT wide;
    GetClientRect(bar, &wide);
    std::vector<std::wstring> unused;
    const std::vector<TFavoritesBarItem> buttons = ExpectedBarLayout(wide.right, unused).Visible;
    ASSERT_GE(buttons.size(), 5u);
    const TFavoritesBarItem news = buttons[1], feed = buttons[2], empty = buttons[4];
    auto pointAt = [&](const TFavoritesBarItem& button) {
        POINT point = {button.Left + 8, 10};
        ClientToScreen(bar, &point);
        return point;
    };
    auto popupLeft = [&] {
        std::vector<HWND> open = browser.PopupMenus();
        RECT rect = {-1000, 0, 0, 0};
        if (open.size() == 1) GetWindowRect(open[0], &rect);
        return rect.left;
    };
    ASSERT_TRUE(MoveDisplayPointer(pointAt(news), true));
    ASSERT_TRUE(WaitForPopups(browser, 1));
    const LONG newsLeft = popupLeft();
    EXPECT_NEAR(pointAt(news).x - 8, newsLeft, 4) << "新闻's popup hangs under its button";
    ASSERT_TRUE(MoveDisplayPointer(pointAt(feed)));
    PumpMessagesFor(700);
    EXPECT_EQ(newsLeft, popupLeft()) << "a link takes no popup over";
    ASSERT_TRUE(MoveDisplayPointer(pointAt(empty)));
    EXPECT_TRUE(WaitUntil([&] { return std::abs(popupLeft() - (pointAt(empty).x - 8)) <= 4; }, 10000))
        << "the other folder's popup opens";
    PumpMessagesFor(1000);
    EXPECT_NEAR(pointAt(empty).x - 8, popupLeft(), 4) << "and stays open";
    Shot("bar-switch");
    // A quick click on another folder, the pointer moved and pressed at once: that folder's popup.
    ASSERT_TRUE(MoveDisplayPointer(pointAt(news), true));
    EXPECT_TRUE(WaitUntil([&] { return popupLeft() == newsLeft; }, 10000)) << "the clicked folder's popup opens";
    PumpMessagesFor(1000);
    EXPECT_EQ(newsLeft, popupLeft()) << "and stays open";
    while (!browser.PopupMenus().empty()) {
        const size_t open = browser.PopupMenus().size();
        PostMenuKey(browser.PopupMenus()[0], VK_ESCAPE);
        if (!WaitUntil([&] { return browser.PopupMenus().size() < open; }, 5000)) break;
    }
    ASSERT_TRUE(MoveDisplayPointer(POINT{1000, 740}));

    SetWindowPos(browser.Window(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
    browser.Settle();
    RECT client;
    GetClientRect(bar, &client);
    std::vector<std::wstring> captions;
    const TFavoritesBarLayout layout = ExpectedBarLayout(client.right, captions);
    ASSERT_GT(layout.OverflowPosition, 0) << "the narrowed bar overflows";
    PostClick(bar, client.right - 5, 10);
    ASSERT_TRUE(WaitForPopups(browser, 1));
    Shot("bar-chevron");
    PostMenuKey(browser.PopupMenus()[0], VK_DOWN);
    PostMenuKey(browser.PopupMenus()[0], VK_RETURN);
    EXPECT_TRUE(browser.WaitForCaption(captions[size_t(layout.OverflowPosition)]))
        << "the chevron's first entry is the first hidden favorite";
    EXPECT_EQ(browser.Close(), 0u);
}

// The keys and the click reach the program as keyboard and mouse input, in the order a user gives
// them: a key posted to the chooser would overtake the second Ctrl+D still waiting in the input
// queue, and Enter translated while that Ctrl is down is Ctrl+Enter, which chooses nothing.
TEST_F(EndToEndFavorites, TheAddDialogFilesThePageItsFeedsAndTheTabsIntoTheChosenFolder) {
    const std::string feeds = pages.File("feeds.html");
    WriteFileBytes(feeds, "<html><head><meta charset=\"utf-8\"><title>" + WideToUtf8(L"订阅页") +
                              "</title><link rel=\"alternate\" type=\"application/rss+xml\" title=\"" +
                              WideToUtf8(L"新闻源") +
                              "\" href=\"http://feeds.test/news.xml\">"
                              "<link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\">"
                              "<link rel=\"alternate\" type=\"Application/RSS+XML\" title=\"" +
                              WideToUtf8(L"体育源") +
                              "\" href=\"http://feeds.test/sport.xml\"></head>"
                              "<body>feeds</body></html>");
    TRunningBrowser browser("\"" + feeds + "\"");
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.WaitForCaption(L"订阅页"));
    HWND container = FindWindowExW(browser.Window(), nullptr, L"toolbar_ostrivo", nullptr);

    SetForegroundWindow(browser.Window());
    PressKeys({VK_CONTROL, 'D'});
    ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).size() == 1; }, 10000));
    HWND dialog = AddFavoriteWindows(browser)[0];
    HWND name = GetWindow(dialog, GW_CHILD);
    HWND box = GetWindow(name, GW_HWNDNEXT);
    HWND ok = GetWindow(box, GW_HWNDNEXT);
    EXPECT_EQ(L"订阅页", Text(name));
    PressKeys({VK_CONTROL, 'D'});
    Shot("add-page");

    // The chooser: 收藏夹, 新闻, 空文件夹. Its popup opens once the program has read the second
    // Ctrl+D, which came before the click.
    POINT boxPoint = {5, 5};
    ClientToScreen(box, &boxPoint);
    ASSERT_TRUE(MoveDisplayPointer(boxPoint, true));
    ASSERT_TRUE(WaitForPopups(browser, 1));
    EXPECT_EQ(1u, AddFavoriteWindows(browser).size()) << "Ctrl+D again opens no second one";
    Shot("chooser");
    PressKeys({VK_DOWN});
    PressKeys({VK_DOWN});
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitForPopups(browser, 0));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), LPARAM(ok));
    ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).empty(); }, 10000));

    struct Mode {
        WORD command;
        const char* shot;
        const wchar_t* name;
    } modes[] = {{Command::SubscribeFeed, "add-feed", L"两个源"}, {Command::AddAllTabs, "add-tabs", L"所有标签"}};
    for (const Mode& mode : modes) {
        PostMessageW(container, WM_COMMAND, mode.command, 0);
        ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).size() == 1; }, 10000));
        dialog = AddFavoriteWindows(browser)[0];
        name = GetWindow(dialog, GW_CHILD);
        ok = GetWindow(GetWindow(name, GW_HWNDNEXT), GW_HWNDNEXT);
        SendMessageTimeoutW(name, WM_SETTEXT, 0, LPARAM(mode.name), SMTO_ABORTIFHUNG, 5000, nullptr);
        Shot(mode.shot);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), LPARAM(ok));
        ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).empty(); }, 10000));
    }
    EXPECT_EQ(browser.Close(), 0u);

    const std::string stored = ReadFileBytes(ProgramFile("bookmark.xml"));
    const std::string feedsUrl = WideToUtf8(L"file:///" + AnsiToWide(feeds));
    const std::string folder = WideToUtf8(L"<folder caption=\"新闻\">");
    const size_t news = stored.find(folder);
    ASSERT_NE(std::string::npos, news) << stored;
    const std::string inNews =
        stored.substr(news, stored.find("</folder>", stored.find(WideToUtf8(L"所有标签"))) - news);
    EXPECT_NE(std::string::npos, inNews.find(WideToUtf8(L"<link caption=\"订阅页\""))) << stored;
    EXPECT_NE(std::string::npos, inNews.find(WideToUtf8(L"<folder caption=\"两个源\"><feed caption=\"新闻源\" "
                                                        L"url=\"http://feeds.test/news.xml\"/><feed caption=\"体育源\" "
                                                        L"url=\"http://feeds.test/sport.xml\"/></folder>")))
        << stored;
    EXPECT_NE(std::string::npos, inNews.find(WideToUtf8(L"<folder caption=\"所有标签\"><link caption=\"订阅页\"")))
        << stored;
}

// The star beside the address box opens the same pop-up without a title band, hanging from the
// star's lower left corner; Enter files the page at the top of the store.
TEST_F(EndToEndFavorites, TheStarOpensThePopupUnderItselfAndEnterFilesThePage) {
    const std::string page = pages.File("second.html");
    TRunningBrowser browser("\"" + page + "\"");
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.WaitForCaption(L"第二页"));
    SetForegroundWindow(browser.Window());
    HWND buttonBar = Bars(browser.Window())[1];
    // The star's place on the button bar while the standard buttons are shown.
    const RECT star = {166, 5, 188, 27};
    POINT press = {star.left + 8, star.top + 8};
    ClientToScreen(buttonBar, &press);
    ASSERT_TRUE(MoveDisplayPointer(press, true));
    ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).size() == 1; }, 10000));
    HWND dialog = AddFavoriteWindows(browser)[0];
    Shot("add-star");
    POINT corner = {star.left, star.bottom - 1};
    ClientToScreen(buttonBar, &corner);
    RECT placed;
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(corner.x, placed.left);
    EXPECT_EQ(corner.y, placed.top);
    EXPECT_EQ(120, placed.bottom - placed.top) << "no title band";
    EXPECT_EQ(L"第二页", Text(GetWindow(dialog, GW_CHILD)));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] { return AddFavoriteWindows(browser).empty(); }, 10000));
    EXPECT_EQ(browser.Close(), 0u);

    const std::string stored = ReadFileBytes(ProgramFile("bookmark.xml"));
    const std::string added = WideToUtf8(L"<link caption=\"第二页\" url=\"" + second + L"\"");
    const size_t at = stored.find(added);
    ASSERT_NE(std::string::npos, at) << stored;
    EXPECT_EQ(std::string::npos, stored.find("</folder>", at)) << "filed after the last folder, at the top: " << stored;
}

class TExtensionKeys {
public:
    TExtensionKeys() {
        RemoveExtensions();
        WriteExtension(L"{A}", nullptr, L"只有标题");
        WriteExtension(L"{B}", L"%TEMP%\\quillfen-tool.bat", L"测试工具");
        WriteExtension(L"{C}", L"C:\\only-exec.exe", nullptr);
    }
    ~TExtensionKeys() { RemoveExtensions(); }
    TExtensionKeys(const TExtensionKeys&) = delete;
    TExtensionKeys& operator=(const TExtensionKeys&) = delete;
};

TEST_F(EndToEndFavorites, TheScriptsMenuComesFromScriptXmlAndTheToolsFromTheRegistry) {
    ASSERT_TRUE(WriteFileBytes(ProgramFile("script.xml"),
                               WideToUtf8(L"<?xml version=\"1.0\"?>\n<scripts><java caption=\"改标题\">"
                                          L"document.title='x'</java><folder caption=\"脚本夹\"><java "
                                          L"caption=\"内层\"/></folder><link caption=\"脚本链接\" url=\"") +
                                   FileUrl(first) + "\"/></scripts>"));
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string marker = std::string(temp) + "quillfen-tool.ran";
    DeleteFileA(marker.c_str());
    ASSERT_TRUE(WriteFileBytes(std::string(temp) + "quillfen-tool.bat", "echo ran > \"" + marker + "\"\r\n"));
    TExtensionKeys keys;
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());

    ASSERT_TRUE(OpenTitle(browser, 5));
    Shot("scripts");
    // 重复上一脚本 (grayed), (separator), 改标题, 脚本夹, 脚本链接.
    PostMenuKey(browser.PopupMenus()[0], VK_DOWN, 4);
    PostMenuKey(browser.PopupMenus()[0], VK_RETURN);
    EXPECT_TRUE(browser.WaitForCaption(L"第一页")) << "the scripts file's link opens";
    ASSERT_TRUE(WaitForPopups(browser, 0));

    ASSERT_TRUE(OpenTitle(browser, 6));
    // 阻止弹出窗口, 内容控制, 外部工具: Right opens the tools.
    PostMenuKey(browser.PopupMenus()[0], VK_DOWN, 3);
    PostMenuKey(browser.PopupMenus()[0], VK_RIGHT);
    ASSERT_TRUE(WaitForPopups(browser, 2));
    Shot("tools");
    PostMenuKey(browser.PopupMenus()[0], VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, 15000))
        << "the one complete extension runs its Exec value, expanded";
    EXPECT_EQ(browser.Close(), 0u);
    DeleteFileA(marker.c_str());
    DeleteFileA((std::string(temp) + "quillfen-tool.bat").c_str());
}

} // namespace
