// The tab bar's list of tabs (▼) in a real program with the stand-in engine: while the list is
// open its menu holds the program's thread, and the page around it must stay on the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "base/TextConvert.h"
#include "tests/ScreenPixels.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

const char BarClass[] = "toolbar_ostrivo";

// A page whose text fills the page area, so that most of what shows of it lies outside the list.
std::string LongPage() {
    std::string page = "<html><head><meta charset=\"utf-8\"><title>long</title></head><body>";
    for (int line = 0; line < 40; ++line)
        page += "<p>Line " + std::to_string(line) + " of a page that fills the whole page area with its text</p>";
    return page + "</body></html>";
}

// The visible child of the main window of the class whose window holds the screen point.
HWND ChildAt(HWND mainWindow, const char* className, POINT point) {
    struct TSearch {
        const char* ClassName;
        POINT Point;
        HWND Found = nullptr;
    } search{className, point};
    EnumChildWindows(
        mainWindow,
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(parameter);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            RECT rect = {};
            GetWindowRect(window, &rect);
            if (lstrcmpA(name, search.ClassName) != 0 || !IsWindowVisible(window) || !PtInRect(&rect, search.Point))
                return TRUE;
            search.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Pixels of the page's text (dark on the white page) in the rectangle, leaving out what lies
// under `covered`.
int InkOutside(const std::vector<DWORD>& pixels, const RECT& rect, const RECT& covered) {
    const int width = rect.right - rect.left;
    int ink = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const POINT point = {rect.left + LONG(i % width), rect.top + LONG(i / width)};
        if (PtInRect(&covered, point)) continue;
        const DWORD pixel = pixels[i];
        if ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 3 * 128) ++ink;
    }
    return ink;
}

class EndToEndTabList : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(folder.File("long.html"), LongPage());
        ASSERT_TRUE(program.WriteSettings("[General]\r\nStartup=0\r\n"));
        browser = std::make_unique<TRunningBrowser>("\"" + WideToAnsi(FileAddress(folder.File("long.html"))) + "\"",
                                                    program.Program());
        ASSERT_TRUE(browser->Started());
        ASSERT_TRUE(browser->WaitForCaption(L"long")) << browser->Caption();
    }
    void TearDown() override {
        if (browser) EXPECT_EQ(0u, browser->Close());
    }

    TempDir folder;
    TProgramFolder program;
    std::unique_ptr<TRunningBrowser> browser;
};

TEST_F(EndToEndTabList, ThePageStaysOnTheScreenAroundTheOpenList) {
    RECT page = {};
    GetWindowRect(browser->TabHost(), &page);
    const RECT nothing = {};
    std::vector<DWORD> before;
    ASSERT_TRUE(WaitUntil([&] { return InkOutside(before = ScreenPixels(page), page, nothing) > 1000; }, 3000))
        << "the page's text is on the screen before the list opens";

    // The list button is the tab bar's leftmost item, just above the page area.
    const POINT button = {page.left + 15, page.top - 10};
    HWND tabBar = ChildAt(browser->Window(), BarClass, button);
    ASSERT_TRUE(tabBar);
    POINT client = button;
    ScreenToClient(tabBar, &client);
    // Posted, the pointer's move and press reach the bar through the program's own loop; the move
    // makes the button the bar's hot item, which the press opens.
    PostMessageW(tabBar, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    PostMessageW(tabBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = browser->TopPopupMenu()) != nullptr; }, 3000));
    RECT list = {};
    GetWindowRect(menu, &list);

    const int shownBefore = InkOutside(before, page, list);
    int shownNow = 0;
    // Wine puts a window's painting on the screen when it flushes the window surface, a few
    // milliseconds after the menu appears: the screen is read until then.
    const bool painted = WaitUntil(
        [&] {
            shownNow = InkOutside(ScreenPixels(page), page, list);
            return shownNow * 10 >= shownBefore * 9;
        },
        1000);
    EXPECT_TRUE(painted) << "of the page's " << shownBefore << " text pixels outside the list, " << shownNow
                         << " are on the screen while it is open";
    EXPECT_TRUE(browser->TopPopupMenu()) << "the list is still open while the page is read";

    // The menu's tracking loop reads the keys posted to it.
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !browser->TopPopupMenu(); }, 3000));
}

} // namespace
