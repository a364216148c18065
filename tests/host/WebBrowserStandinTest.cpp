// What the container and the control say to each other during page loads, seen through the stand-in
// engine, which records what it was told and acts as page script. Skipped under Wine's control.
#include <gtest/gtest.h>
#include <exdispid.h>
#include <mshtmdid.h>
#include <algorithm>
#include <memory>
#include "host/EventDispatch.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

constexpr RECT PageRect = {0, 0, 640, 480};

// Looks through one level of VT_BYREF | VT_VARIANT and then accepts only a BSTR. Anything else
// gives a marker text that shows up in the failed comparison; a null BSTR also counts as not text.
std::wstring TextOf(const VARIANT* value) {
    if (!value) return L"<missing>";
    const VARIANT* inner = value->vt == (VT_BYREF | VT_VARIANT) ? value->pvarVal : value;
    if (inner->vt != VT_BSTR || !inner->bstrVal) return L"<not text>";
    return inner->bstrVal;
}

class WebBrowserStandin : public ::testing::Test {
protected:
    void SetUp() override {
        browser = std::make_unique<TRecordingBrowser>();
        standin = browser->Standin();
        // A skip in SetUp also keeps the test body from running, so the tests can use standin
        // without checking it.
        if (!standin) GTEST_SKIP() << "needs the stand-in engine";
        browser->SetParentWindow(host.Handle());
        browser->SetBounds(PageRect);
        ASSERT_NE(nullptr, browser->GetControlWindow());
    }
    // Navigates and waits for the top-level DocumentComplete.
    void Load(const std::wstring& address) {
        // Only events after this index count, so a DocumentComplete from an earlier load cannot
        // end the wait. An index stays valid while the list grows, which an iterator might not.
        const size_t before = browser->Events.size();
        browser->Navigate(address);
        // A failed ASSERT leaves only this helper, which is why callers wrap Load in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitUntil([&] {
            return std::any_of(browser->Events.begin() + before, browser->Events.end(),
                               [](const TRecordingBrowser::TEvent& e) { return e.Id == DISPID_DOCUMENTCOMPLETE; });
        })) << "no DocumentComplete for "
            << WideToAnsi(address);
    }
    std::wstring Page(const char* name, const char* title) {
        return WritePage(folder.File(name), std::string("<html><head><title>") + title +
                                                "</title></head><body><p id=p>text</p></body></html>");
    }

    TempDir folder;
    THostWindow host;
    std::unique_ptr<TRecordingBrowser> browser;
    ComPtr<IStandinControl> standin;
};

TEST_F(WebBrowserStandin, ANavigationDeliversTheEventsWithArgumentsInTheControlsOrder) {
    std::wstring title, completedUrl;
    // Holds no reference, so it may be compared with another pointer but not called through.
    IDispatch* completedBrowser = nullptr;
    // Arguments are read here because they belong to the caller and last only as long as the event
    // call. EventArgument takes the position in the event's signature, counted from 0.
    browser->OnEvent = [&](DISPID id, DISPPARAMS& parameters, const LONG* map) {
        if (id == DISPID_TITLECHANGE) title = TextOf(TWebBrowser::EventArgument(parameters, map, 0));
        if (id == DISPID_NAVIGATECOMPLETE2) {
            VARIANT* pDisp = TWebBrowser::EventArgument(parameters, map, 0);
            if (pDisp && pDisp->vt == VT_DISPATCH) completedBrowser = pDisp->pdispVal;
            completedUrl = TextOf(TWebBrowser::EventArgument(parameters, map, 1));
        }
    };
    ASSERT_NO_FATAL_FAILURE(Load(Page("flow.html", "Flow page")));

    const DISPID expectedOrder[] = {DISPID_BEFORENAVIGATE2,    DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE,
                                    DISPID_COMMANDSTATECHANGE, DISPID_STATUSTEXTCHANGE,  DISPID_PROGRESSCHANGE,
                                    DISPID_DOCUMENTCOMPLETE};
    size_t previous = 0;
    for (DISPID id : expectedOrder) {
        // Finds the first event of each kind, so later repeats do not matter. First positions 0,
        // 3, 2 would fail at the third, since 2 is less than 3.
        auto found = std::find_if(browser->Events.begin(), browser->Events.end(),
                                  [id](const TRecordingBrowser::TEvent& e) { return e.Id == id; });
        ASSERT_NE(browser->Events.end(), found) << "event " << id << " was not delivered";
        const size_t position = static_cast<size_t>(found - browser->Events.begin());
        EXPECT_GE(position, previous) << "event " << id << " came too early";
        previous = position;
    }
    EXPECT_FALSE(browser->Received(DISPID_DOWNLOADBEGIN));
    EXPECT_FALSE(browser->Received(DISPID_DOWNLOADCOMPLETE));
    EXPECT_EQ(L"Flow page", title);
    EXPECT_NE(std::wstring::npos, completedUrl.find(L"flow.html")) << WideToAnsi(completedUrl);
    // Both sides are IDispatch pointers, as pointers to different interfaces of one object may
    // differ.
    ComPtr<IDispatch> ownBrowser = browser->GetBrowser().As<IDispatch>();
    EXPECT_EQ(ownBrowser.Get(), completedBrowser) << "the top-level page reports the tab's own browser";
}

TEST_F(WebBrowserStandin, AHandlerThatCancelsBeforeNavigate2StopsTheNavigation) {
    ASSERT_NO_FATAL_FAILURE(Load(Page("first.html", "First")));
    const std::wstring blocked = Page("blocked.html", "Blocked");
    // Installed after the first load, which would otherwise be cancelled as well.
    browser->OnEvent = [](DISPID id, DISPPARAMS& parameters, const LONG* map) {
        if (id != DISPID_BEFORENAVIGATE2) return;
        // Cancel is the seventh argument of BeforeNavigate2, hence index 6. It is passed by
        // reference, and the type is checked before writing through pboolVal.
        VARIANT* cancel = TWebBrowser::EventArgument(parameters, map, 6);
        if (cancel && cancel->vt == (VT_BYREF | VT_BOOL)) *cancel->pboolVal = VARIANT_TRUE;
    };
    // Drops the first page's events, so that Received speaks only of the blocked navigation.
    browser->Events.clear();
    browser->Navigate(blocked);
    ASSERT_TRUE(WaitUntil([&] { return browser->Received(DISPID_BEFORENAVIGATE2); }));
    // An event that must not come cannot be waited for, so it gets half a second in which to turn
    // up.
    PumpMessagesFor(500);
    EXPECT_FALSE(browser->Received(DISPID_NAVIGATECOMPLETE2));
    BSTR location = nullptr;
    ASSERT_EQ(S_OK, browser->GetBrowser()->get_LocationURL(&location));
    EXPECT_EQ(std::wstring::npos, std::wstring(location ? location : L"").find(L"blocked.html"));
    SysFreeString(location);
}

TEST_F(WebBrowserStandin, NewDownloadControlFlagsAreReadByTheControlOnlyWhenTheyChange) {
    const DWORD flags = DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA;
    browser->SetDownloadControl(flags);
    DWORD seen = 0;
    // Asked with no wait in between: the control must have the new flags by the time
    // SetDownloadControl returns.
    ASSERT_EQ(S_OK, standin->GetDownloadControl(&seen));
    EXPECT_EQ(flags, seen);
    const int reads = browser->DownloadControlReads;
    EXPECT_GT(reads, 0);
    browser->SetDownloadControl(flags);
    EXPECT_EQ(reads, browser->DownloadControlReads) << "the same flags again must not notify the control";
}

TEST_F(WebBrowserStandin, ScriptErrorsReachTheCommandTarget) {
    ASSERT_NO_FATAL_FAILURE(Load(Page("script.html", "Script")));
    struct Case {
        const char* label;
        bool show;
        HRESULT hostResult;
    };
    const Case cases[] = {{"suppressed", false, S_OK}, {"shown", true, OLECMDERR_E_NOTSUPPORTED}};
    for (const Case& c : cases) {
        browser->ShowScriptErrors = c.show;
        // Both outputs start with values no case expects, so an answer that was never filled in
        // fails the comparison.
        HRESULT hostResult = E_FAIL;
        VARIANT_BOOL keepRunning = VARIANT_FALSE;
        standin->RaiseScriptError(L"x is undefined", &hostResult, &keepRunning);
        EXPECT_EQ(c.hostResult, hostResult) << c.label;
        EXPECT_EQ(VARIANT_TRUE, keepRunning) << c.label;
    }
}

TEST_F(WebBrowserStandin, DocumentsAreGivenTheHostFlagsAndStyleSheet) {
    // Set before the load, so it is in place when the engine asks for the host information.
    browser->HostStyleSheet = "p{color:red}";
    ASSERT_NO_FATAL_FAILURE(Load(Page("styled.html", "Styled")));
    DWORD flags = 0;
    BSTR styleSheet = nullptr;
    ASSERT_EQ(S_OK, standin->GetHostInfo(&flags, &styleSheet));
    EXPECT_EQ(0x46084u, flags);
    EXPECT_EQ(L"p{color:red}", std::wstring(styleSheet ? styleSheet : L""));
    SysFreeString(styleSheet);
}

TEST_F(WebBrowserStandin, DocumentCommandsGoToTheDocumentInTheWebBrowserGroup) {
    ASSERT_NO_FATAL_FAILURE(Load(Page("commands.html", "Commands")));
    browser->ExecDocumentCommand(2, 0);
    LONG count = 0;
    ASSERT_EQ(S_OK, standin->GetDocumentCommandCount(&count));
    ASSERT_GE(count, 1);
    GUID group = GUID_NULL;
    DWORD id = 0, option = 99;
    BSTR name = nullptr, argument = nullptr;
    // Takes the newest command, because loading the page may have sent others before it. The
    // option starts at 99 to show that the 0 was really written.
    ASSERT_EQ(S_OK, standin->GetDocumentCommand(count - 1, &group, &id, &option, &name, &argument));
    EXPECT_TRUE(IsEqualGUID(CommandGroupWebBrowser, group));
    EXPECT_EQ(2u, id);
    EXPECT_EQ(0u, option);
    SysFreeString(name);
    SysFreeString(argument);
}

TEST_F(WebBrowserStandin, APageClosingItsWindowReachesWndProc) {
    ASSERT_NO_FATAL_FAILURE(Load(Page("closing.html", "Closing")));
    browser->WatchedMessage = WM_CLOSE;
    ASSERT_EQ(S_OK, standin->ClosePageWindow());
    // Waits, since the message may arrive after ClosePageWindow has returned, and expects a count
    // of exactly one.
    EXPECT_TRUE(WaitUntil([&] { return browser->WatchedCalls == 1; }));
}

} // namespace
