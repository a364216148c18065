// A middle click in a real page: on a link it becomes a Shift+click, elsewhere the page gets the
// middle button as it is. The stand-in engine makes an element the page's active element the way
// a click does; skipped under Wine's control, which shows no documents.
#include <gtest/gtest.h>
#include <exdispid.h>
#include <algorithm>
#include <memory>
#include "shell/MessageLoop.h"
#include "shell/PageActiveElement.h"
#include "tests/TestSupport.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

class MiddleClickStandin : public ::testing::Test {
protected:
    void SetUp() override {
        browser_ = std::make_unique<TRecordingBrowser>();
        standin_ = browser_->Standin();
        if (!standin_) GTEST_SKIP() << "needs the stand-in engine";
        browser_->SetParentWindow(host_.Handle());
        browser_->SetBounds(RECT{0, 0, 400, 300});
        ASSERT_NE(browser_->GetControlWindow(), nullptr);
        browser_->Navigate(WritePage(folder_.File("links.html"),
                                     "<html><body><a id=link href=\"next.html\">next</a><p id=text>plain</p>"
                                     "</body></html>"));
        ASSERT_TRUE(WaitUntil([this] { return browser_->Received(DISPID_DOCUMENTCOMPLETE); }));
        ComPtr<IWebBrowser2> control = ComPtr<IUnknown>(browser_->Control()).As<IWebBrowser2>();
        ASSERT_TRUE(control);
        ASSERT_EQ(control->get_Document(document_.Put()), S_OK);
        ASSERT_TRUE(document_);

        MessageLoopHooks = TMessageLoopHooks();
        MessageLoopHooks.ActiveTabWindow = [this] { return host_.Handle(); };
        MessageLoopHooks.ActiveTabDocument = [this] { return document_; };
        MiddleClickPending = false;
    }
    void TearDown() override {
        MessageLoopHooks = TMessageLoopHooks();
        MiddleClickPending = false;
    }

    TempDir folder_;
    THostWindow host_;
    std::unique_ptr<TRecordingBrowser> browser_;
    ComPtr<IStandinControl> standin_;
    ComPtr<IDispatch> document_;
};

TEST_F(MiddleClickStandin, OnlyALinkWithTheFocusCounts) {
    struct TFocusCase {
        const wchar_t* Element;
        bool Link;
    };
    const TFocusCase rows[] = {{L"link", true}, {L"text", false}};
    for (const TFocusCase& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.Link ? "link" : "plain text"));
        ASSERT_EQ(standin_->ClickElement(row.Element, FALSE), S_OK);
        EXPECT_EQ(ActiveElementIsLink(document_.Get()), row.Link);

        MiddleClickPending = false;
        MSG press = {};
        // The press reaches the page window inside the control window, as a real click would.
        press.hwnd = GetWindow(browser_->GetControlWindow(), GW_CHILD);
        press.message = WM_MBUTTONDOWN;
        press.wParam = MK_MBUTTON;
        EXPECT_EQ(PreTranslateShellMessage(press), row.Link);
        EXPECT_EQ(MiddleClickPending, row.Link);
    }
    EXPECT_FALSE(ActiveElementIsLink(nullptr));
}

} // namespace
