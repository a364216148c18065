// Text and files dragged from another program onto a page of quillfen.exe. drag_source.exe, a
// second program of the tests' own, presses the mouse on a window of its own, drags through OLE's
// drag loop with mouse input and lets go over the page; the program's drop target takes it there.
#include "tests/shell/RunningBrowser.h"

#include "base/TextConvert.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const char Settings[] = "[Show]\r\nMain.State=0\r\nMain.Left=0\r\nMain.Top=0\r\nMain.Width=800\r\nMain.Height=560\r\n"
                        "[General]\r\nStartup=0\r\nSingleInstance=0\r\n";

// Where the drags start: right of and below the main window.
const POINT DragStart = {920, 680};

// drag_source.exe's answers.
const DWORD Dropped = 0;
const DWORD Refused = 2;

class EndToEndPageDrop : public ::testing::Test {
protected:
    // Drags from DragStart to the middle of the page; drag_source.exe's exit code.
    DWORD DragOntoPage(const TRunningBrowser& browser, const std::string& effects, const std::string& what) {
        const RECT page = browser.TabHostRect();
        POINT to = {(page.left + page.right) / 2, (page.top + page.bottom) / 2};
        ClientToScreen(browser.Window(), &to);
        ChildProcess source("\"" + BuildDir() + "drag_source.exe\" " + std::to_string(DragStart.x) + " " +
                            std::to_string(DragStart.y) + " " + std::to_string(to.x) + " " + std::to_string(to.y) +
                            " " + effects + " " + what);
        EXPECT_TRUE(source.Started());
        WaitUntil([&] { return source.Wait(0) != STILL_ACTIVE; }, 60000);
        return source.Wait(0);
    }

    TempDir pages;
    TProgramSettings settings{Settings};
};

TEST_F(EndToEndPageDrop, TextIsEnteredInTheAddressBoxFilesOpenInTabsAndAMoveIsRefused) {
    const std::wstring second = WritePage(pages.Path(), "second.html", L"第二页");
    WritePage(pages.Path(), "third.html", L"第三页");
    WritePage(pages.Path(), "fourth.html", L"第四页");
    TRunningBrowser browser;
    ASSERT_TRUE(browser.Started());

    // A link dragged out of another program: its address is typed into the address box and
    // entered, which loads it in the blank tab.
    EXPECT_EQ(Dropped, DragOntoPage(browser, "any", "text \"" + WideToAnsi(second) + "\""));
    EXPECT_TRUE(browser.WaitForCaption(L"第二页")) << browser.Caption();
    EXPECT_EQ(1, browser.TabControls()) << "the blank tab takes the address";

    // A drag that can only move is refused: the source would delete what it handed over.
    EXPECT_EQ(Refused, DragOntoPage(browser, "move", "text \"" + pages.File("third.html") + "\""));
    browser.Settle();
    EXPECT_EQ(CaptionFor(L"第二页"), browser.Caption());

    // Two files from a file manager: each in a tab of its own, right after the active one.
    EXPECT_EQ(Dropped,
              DragOntoPage(browser, "any",
                           "files \"" + pages.File("third.html") + "\" \"" + pages.File("fourth.html") + "\""));
    EXPECT_TRUE(WaitUntil([&] { return browser.TabControls() == 3; }, 10000)) << browser.TabControls();
    EXPECT_TRUE(browser.WaitForCaption(L"第四页")) << browser.Caption();
    EXPECT_EQ(0u, browser.Close());
}

} // namespace
