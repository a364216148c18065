// The container's plumbing with a real control: creation, in-place activation, placement, the
// window clamp, navigation and destruction. Runs against the stand-in engine and Wine's control.
#include <gtest/gtest.h>
#include <exdispid.h>
#include <memory>
#include "host/EventDispatch.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

// A page 400 wide and 300 high, set off from the parent's corner by different amounts, so swapped
// or ignored coordinates show up.
constexpr RECT PageRect = {10, 20, 410, 320};

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

// Reads the window's own style bit. IsWindowVisible would also depend on the parents being
// visible, which is not what these tests ask.
bool HasVisibleStyle(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Gives each test a host window and a container whose control exists but has no parent yet. Tests
// that need a window call Activate themselves, so the state before activation can be checked too.
class WebBrowserBothEngines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, host.Handle());
        browser = std::make_unique<TRecordingBrowser>();
        ASSERT_TRUE(browser->HasControl());
    }
    // Activates the control in the host window and places it at PageRect.
    void Activate() {
        // The order matters: taking a new parent activates the control and empties the bounds, so
        // bounds set earlier would be lost. An assertion in here leaves this method alone, which
        // is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        browser->SetParentWindow(host.Handle());
        ASSERT_NE(nullptr, browser->GetControlWindow()) << "the control did not activate in place";
        browser->SetBounds(PageRect);
    }

    // Declared before the browser and so destroyed after it: the parent window still exists while
    // the control is being closed.
    THostWindow host;
    std::unique_ptr<TRecordingBrowser> browser;
};

// Site and event subscription are in place as soon as the container is built, whereas the parent
// and the control's window are still null, since activation waits for SetParentWindow.
TEST_F(WebBrowserBothEngines, CreationGivesTheControlTheSiteAndSubscribesToEvents) {
    EXPECT_NE(0u, browser->Cookie());
    // The control holds the client site and the advised sink.
    EXPECT_GT(browser->GetContainerRefs(), 0);
    ComPtr<IOleClientSite> site;
    ASSERT_EQ(S_OK, browser->Control()->GetClientSite(site.Put()));
    EXPECT_EQ(static_cast<IOleClientSite*>(browser.get()), site.Get());
    EXPECT_TRUE(browser->IsVisible());
    EXPECT_EQ(0u, browser->GetDownloadControl());
    EXPECT_EQ(nullptr, browser->GetParentWindow());
    EXPECT_EQ(nullptr, browser->GetControlWindow());
}

TEST_F(WebBrowserBothEngines, GetBrowserHandsOutTheControlsAutomationInterface) {
    ComPtr<IWebBrowser2> first = browser->GetBrowser();
    ASSERT_TRUE(first);
    ComPtr<IWebBrowser2> fromControl;
    ASSERT_EQ(S_OK, browser->Control()->QueryInterface(IID_IWebBrowser2, fromControl.PutVoid()));
    // Both ways must lead to the same interface pointer, and a repeated call must return it again.
    EXPECT_EQ(fromControl.Get(), first.Get());
    EXPECT_EQ(first.Get(), browser->GetBrowser().Get());
}

// Activation alone creates the window inside the parent but gives it no area; it takes SetBounds
// to place it.
TEST_F(WebBrowserBothEngines, InPlaceActivationPutsTheControlWindowInTheParentAtEmptyBounds) {
    browser->SetParentWindow(host.Handle());
    HWND control = browser->GetControlWindow();
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(host.Handle(), GetParent(control));
    EXPECT_TRUE(browser->InPlace() != nullptr);
    EXPECT_TRUE(SameRect(RECT{}, browser->GetBounds()));
}

TEST_F(WebBrowserBothEngines, SetBoundsPlacesTheShownWindowOnTopOfItsSiblings) {
    HWND sibling =
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, host.Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, sibling);
    ASSERT_NO_FATAL_FAILURE(Activate());
    HWND control = browser->GetControlWindow();
    EXPECT_TRUE(SameRect(PageRect, RectInParent(control))) << Describe(RectInParent(control));
    EXPECT_TRUE(HasVisibleStyle(control));
    // GW_CHILD gives the child at the top of the Z order, so this shows that the control lies
    // above the sibling.
    EXPECT_EQ(control, GetWindow(host.Handle(), GW_CHILD));
}

// Hiding leaves the stored bounds alone, and showing applies them again, so the window returns to
// the same place.
TEST_F(WebBrowserBothEngines, SetVisibleHidesAndShowsAtTheSameBounds) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    HWND control = browser->GetControlWindow();
    browser->SetVisible(false);
    EXPECT_FALSE(HasVisibleStyle(control));
    EXPECT_FALSE(browser->IsVisible());
    EXPECT_TRUE(SameRect(PageRect, browser->GetBounds()));
    browser->SetVisible(true);
    EXPECT_TRUE(HasVisibleStyle(control));
    EXPECT_TRUE(SameRect(PageRect, RectInParent(control))) << Describe(RectInParent(control));
}

// Bounds set while hidden are stored without making the window appear, and they take effect when
// it is shown.
TEST_F(WebBrowserBothEngines, BoundsSetWhileHiddenAreWhereTheWindowShowsAgain) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    browser->SetVisible(false);
    const RECT moved = {0, 0, 300, 200};
    browser->SetBounds(moved);
    EXPECT_FALSE(HasVisibleStyle(browser->GetControlWindow()));
    browser->SetVisible(true);
    EXPECT_TRUE(SameRect(moved, RectInParent(browser->GetControlWindow())));
}

// These calls go straight to the control's window and bypass the container, as the control itself
// or a script might. The container must hold the window at its bounds whichever of position and
// size the call tries to change.
TEST_F(WebBrowserBothEngines, TheControlWindowCannotBeMovedOutOfBounds) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    HWND control = browser->GetControlWindow();
    struct Attempt {
        const char* label;
        int x, y, cx, cy;
        UINT flags;
    };
    const Attempt attempts[] = {
        {"move and size", 100, 100, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE},
        {"move only", 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE},
        {"size only", 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE},
    };
    for (const Attempt& attempt : attempts) {
        SetWindowPos(control, nullptr, attempt.x, attempt.y, attempt.cx, attempt.cy, attempt.flags);
        EXPECT_TRUE(SameRect(PageRect, RectInParent(control)))
            << attempt.label << ": " << Describe(RectInParent(control));
    }
    MoveWindow(control, 1, 2, 3, 4, TRUE);
    EXPECT_TRUE(SameRect(PageRect, RectInParent(control))) << "MoveWindow: " << Describe(RectInParent(control));
}

// Sends the message directly to see how the container rewrites the structure. The request for 1,
// 2, 3, 4 must come back as 10, 20, 400, 300 even where the flags say that position or size is to
// be ignored, and the flags themselves must stay as they were.
TEST_F(WebBrowserBothEngines, PositionChangesCarryBoundsWhateverTheirFlags) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    const UINT flagSets[] = {0, SWP_NOMOVE, SWP_NOSIZE, SWP_NOMOVE | SWP_NOSIZE};
    for (UINT flags : flagSets) {
        WINDOWPOS position = {browser->GetControlWindow(), nullptr, 1, 2, 3, 4, flags | SWP_NOZORDER};
        SendMessageA(browser->GetControlWindow(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        EXPECT_EQ(PageRect.left, position.x) << "flags " << flags;
        EXPECT_EQ(PageRect.top, position.y) << "flags " << flags;
        EXPECT_EQ(PageRect.right - PageRect.left, position.cx) << "flags " << flags;
        EXPECT_EQ(PageRect.bottom - PageRect.top, position.cy) << "flags " << flags;
        EXPECT_EQ(flags | SWP_NOZORDER, position.flags);
    }
}

// Setting the same parent again must not count as a new one, which would activate the control
// afresh and empty the bounds.
TEST_F(WebBrowserBothEngines, SetParentWindowWithTheCurrentWindowChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    HWND control = browser->GetControlWindow();
    browser->SetParentWindow(host.Handle());
    EXPECT_TRUE(SameRect(PageRect, browser->GetBounds()));
    EXPECT_EQ(control, browser->GetControlWindow());
    EXPECT_TRUE(SameRect(PageRect, RectInParent(control)));
}

TEST_F(WebBrowserBothEngines, ANewParentEmptiesBoundsAndMessagesStillReachWndProcOnce) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    THostWindow secondHost;
    browser->SetParentWindow(secondHost.Handle());
    EXPECT_EQ(secondHost.Handle(), browser->GetParentWindow());
    EXPECT_TRUE(SameRect(RECT{}, browser->GetBounds()));
    HWND control = browser->GetControlWindow();
    ASSERT_NE(nullptr, control);
    browser->SetBounds(PageRect);
    // Activated twice, the window must still be bound to the container exactly once.
    browser->WatchedMessage = WM_USER + 77;
    SendMessageA(control, WM_USER + 77, 0, 0);
    EXPECT_EQ(1, browser->WatchedCalls);
}

TEST_F(WebBrowserBothEngines, NavigateDeliversBeforeNavigate2WithTheAddressAsDeclaredParameterOne) {
    TempDir folder;
    const std::wstring address = WritePage(folder.File("page.html"), "<html><title>t</title><body>x</body></html>");
    ASSERT_NO_FATAL_FAILURE(Activate());
    std::wstring seenUrl;
    VARTYPE seenDispatchType = VT_EMPTY;
    // Installed before Navigate so that an event raised during the call is not missed.
    browser->OnEvent = [&](DISPID id, DISPPARAMS& parameters, const LONG* map) {
        if (id != DISPID_BEFORENAVIGATE2) return;
        VARIANT* pDisp = TWebBrowser::EventArgument(parameters, map, 0);
        VARIANT* url = TWebBrowser::EventArgument(parameters, map, 1);
        if (pDisp) seenDispatchType = pDisp->vt;
        // The address arrives as a reference to a second VARIANT that holds the string, so both
        // types are checked before either pointer is followed.
        if (url && url->vt == (VT_BYREF | VT_VARIANT) && url->pvarVal->vt == VT_BSTR) seenUrl = url->pvarVal->bstrVal;
    };
    browser->Navigate(address);
    ASSERT_TRUE(WaitUntil([&] { return browser->Received(DISPID_BEFORENAVIGATE2); }));
    EXPECT_EQ(VT_DISPATCH, seenDispatchType);
    // Wine's control hands a file address over as the Windows path.
    EXPECT_NE(std::wstring::npos, seenUrl.find(L"page.html")) << WideToAnsi(seenUrl);
    // Later events of the same navigation need time to arrive, or the loop below would check
    // little more than the first.
    PumpMessagesFor(300);
    for (const auto& event : browser->Events) {
        // DownloadBegin (106) and DownloadComplete (104) lie inside this range, so the range check
        // would let them pass and they need checks of their own.
        EXPECT_TRUE(event.Id >= 100 && event.Id <= 270) << "delivered " << event.Id;
        EXPECT_NE(DISPID_DOWNLOADBEGIN, event.Id);
        EXPECT_NE(DISPID_DOWNLOADCOMPLETE, event.Id);
    }
}

TEST_F(WebBrowserBothEngines, DestructionClosesTheControlAndTakesBackTheSite) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    HWND window = browser->GetControlWindow();
    // Kept alive past the container, as a page script or another client might keep it.
    ComPtr<IOleObject> control(browser->Control());
    // The test's own reference keeps the control object alive here, so its window has to go
    // because the container closes the control, not because the last reference was released.
    browser.reset();
    EXPECT_FALSE(IsWindow(window));
    ComPtr<IOleClientSite> site;
    control->GetClientSite(site.Put());
    // A control that outlives its container must not keep a pointer to it, so the site has to be
    // null by now.
    EXPECT_FALSE(site);
}

} // namespace
