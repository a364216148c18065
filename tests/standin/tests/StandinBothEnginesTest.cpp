// What the stand-in engine copies from Wine's real WebBrowser control, checked against both: the
// same cases run with ENGINE=standin and ENGINE=system, so the stand-in cannot drift from the
// control it replaces on the points the program relies on.
#include <exdispid.h>

#include "tests/standin/tests/StandinTestHost.h"

namespace {

class StandinBothEngines : public StandinFixture {};

HRESULT Navigate(IWebBrowser2* browser, const std::wstring& address) {
    BSTR url = SysAllocString(address.c_str());
    HRESULT hr = browser->Navigate(url, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(url);
    return hr;
}

} // namespace

// Measured on Wine: GetWindow, CanInPlaceActivate, GetWindow, OnInPlaceActivate, GetWindowContext.
// The container subclasses the control's window from OnInPlaceActivate, so it must exist by then.
TEST_F(StandinBothEngines, ControlWindowExistsWhenTheSiteIsToldOfActivation) {
    HostedBrowser& browser = Open(false);
    ASSERT_TRUE(browser.Created());
    ComPtr<IOleObject> object = ComPtr<IWebBrowser2>(browser.Browser()).As<IOleObject>();
    HWND windowAtActivation = nullptr;
    site.onInPlaceActivate = [&] {
        if (ComPtr<IOleInPlaceObject> inPlace = object.As<IOleInPlaceObject>()) inPlace->GetWindow(&windowAtActivation);
    };
    ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, parent.Get(), &site.bounds), S_OK);
    int window = site.IndexOf("GetWindow"), activate = site.IndexOf("OnInPlaceActivate"),
        context = site.IndexOf("GetWindowContext");
    ASSERT_GE(window, 0);
    EXPECT_LT(window, activate);
    EXPECT_LT(activate, context);
    ASSERT_NE(windowAtActivation, nullptr);
    EXPECT_EQ(windowAtActivation, browser.Window());
    EXPECT_TRUE(IsChild(parent.Get(), windowAtActivation));
}

TEST_F(StandinBothEngines, NavigateFiresBeforeNavigate2AndDownloadBeginInsideTheCall) {
    std::wstring path = Page("both.html", "<title>Both</title>");
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(Navigate(browser.Browser(), path), S_OK);
    ASSERT_FALSE(sink.events.empty());
    // Measured on Wine: BeforeNavigate2 and DownloadBegin come inside the call; a page is never
    // complete before Navigate returns.
    ASSERT_GE(sink.events.size(), 2u);
    const RecordedEvent& before = sink.events[0];
    ASSERT_EQ(before.id, DISPID_BEFORENAVIGATE2);
    EXPECT_EQ(sink.events[1].id, DISPID_DOWNLOADBEGIN);
    EXPECT_EQ(sink.Count(DISPID_NAVIGATECOMPLETE2), 0);
    ASSERT_EQ(before.arguments.size(), 7u);
    EXPECT_EQ(before.arguments[0].type, VT_DISPATCH);
    EXPECT_EQ(before.arguments[1].type, VT_BYREF | VT_VARIANT);
    EXPECT_EQ(before.arguments[1].innerType, VT_BSTR);
    EXPECT_EQ(before.arguments[1].text, path) << "a file address arrives as a Windows path";
    EXPECT_EQ(before.arguments[6].type, VT_BYREF | VT_BOOL);
}

TEST_F(StandinBothEngines, CancelledNavigationDownloadsNothing) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    sink.reaction = [](DISPID id, DISPPARAMS* parameters) {
        if (id == DISPID_BEFORENAVIGATE2) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
    };
    ASSERT_EQ(Navigate(browser.Browser(), Page("never.html", "<title>Never</title>")), S_OK);
    PumpMessagesFor(500);
    EXPECT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
}
