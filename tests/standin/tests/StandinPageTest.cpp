// The stand-in WebBrowser control as a page and its host see it: activation and what it asks of
// its site, input on its window, and the test interface through which tests act as page script.
#include <exdispid.h>
#include <mshtml.h>
#include <mshtmdid.h>
#include <mshtmhst.h>

#include "tests/standin/tests/StandinTestHost.h"

namespace {

// The tests share the inherited fixture: site logs what the control asks of its host, sink logs
// the events it fires, and both are set up before the call under test. googletest builds a new
// fixture object for each TEST_F.
class StandinPage : public StandinFixture {};

// {ED016940-BD5B-11CF-BA4E-00C04FD70816}
const GUID kWebBrowserCommands = {0xed016940, 0xbd5b, 0x11cf, {0xba, 0x4e, 0x00, 0xc0, 0x4f, 0xd7, 0x08, 0x16}};
// {F38BC242-B950-11D1-8918-00C04FC2C836}
const GUID kDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

// The ids are the names ClickElement looks up, and the links cover no target, _self and _blank.
// The bold element sits inside a link, so a click on it has to find the enclosing anchor. No test
// here writes next.html, so following a link for real ends in a navigation error.
const char kLinkPage[] =
    "<html><head><title>Links</title></head><body><p id=\"words\">Plain words</p>"
    "<a id=\"go\" href=\"next.html\">Next page</a>"
    "<p><a id=\"self\" target=\"_self\" href=\"next.html\"><b id=\"inside\">Same window</b></a></p>"
    "<a id=\"away\" target=\"_blank\" href=\"next.html\">Elsewhere</a></body></html>";

// A drop target that does nothing, used only for its address in registrations. It is created on
// the stack, so its owner has to keep it alive until the window it is registered on has been
// revoked or destroyed.
class NullDropTarget final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // With a single base class both interfaces share one address, so no cast is needed, and
        // with fixed reference counts no AddRef is needed either.
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Constant counts: the object's scope alone ends its life, so no number of Release calls can
    // delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return S_OK; }
};

ComPtr<IHTMLDocument2> DocumentOf(IWebBrowser2* browser) {
    ComPtr<IDispatch> dispatch;
    // Compared with S_OK instead of tested with FAILED, so a success code such as S_FALSE, with no
    // document behind it, also gives null. Callers test the result before using it.
    if (browser->get_Document(dispatch.Put()) != S_OK) return nullptr;
    return dispatch.As<IHTMLDocument2>();
}

// Gives an empty string when there is no document, no active element or no tag, so callers can
// compare with a tag name such as "A" without checking for failure first.
std::wstring ActiveTag(IWebBrowser2* browser) {
    ComPtr<IHTMLDocument2> document = DocumentOf(browser);
    ComPtr<IHTMLElement> active;
    if (!document || FAILED(document->get_activeElement(active.Put())) || !active) return L"";
    BSTR tag = nullptr;
    active->get_tagName(&tag);
    std::wstring result = tag ? tag : L"";
    // SysFreeString accepts null, so the case without a tag needs no branch.
    SysFreeString(tag);
    return result;
}

// The height on the page window at which a press focuses the link, found by pressing down the
// window as a user would; -1 when no line focuses it.
int FindLinkLine(HWND window, IWebBrowser2* browser) {
    // Tries y = 0, 3, 6 up to 198, at most 67 presses, all at x = 20. Only presses are sent, with
    // no release, so the search completes no click. It returns at the first line where ActiveTag
    // reports the link, leaving the focus there.
    for (int y = 0; y < 200; y += 3) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        if (ActiveTag(browser) == L"A") return y;
    }
    return -1;
}

// The NewWindow2 sink side: hands back the given browser (with a reference) or cancels.
std::function<void(DISPID, DISPPARAMS*)> AnswerNewWindow(IWebBrowser2* handBack, bool cancel) {
    // The lambda keeps a plain pointer, so the browser handed back must outlive the sink's use of
    // this reaction. Other events pass through untouched.
    return [handBack, cancel](DISPID id, DISPPARAMS* parameters) {
        if (id != DISPID_NEWWINDOW2) return;
        // rgvarg holds the arguments last to first: NewWindow2(ppDisp, Cancel) has Cancel at index
        // 0 and ppDisp at index 1.
        if (handBack) {
            // Whoever fired the event owns the pointer it gets back and releases it, so that
            // reference has to be added here.
            handBack->AddRef();
            *parameters->rgvarg[1].ppdispVal = handBack;
        }
        if (cancel) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
    };
}

// Has the window draw itself into a memory bitmap and counts the dark samples, so the result does
// not depend on the window being visible. Every row but only every second column is read, which
// makes the result a measure for comparison and not a full pixel count.
int DarkPixels(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a 1 by 1
    // monochrome bitmap, and a bitmap matching that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    int dark = 0;
    for (int y = 0; y < area.bottom; y += 1)
        for (int x = 0; x < area.right; x += 2) {
            COLORREF colour = GetPixel(memory, x, y);
            // Dark means a channel average below 128: a grey of 127 sums to 381 and counts, a grey
            // of 128 sums to 384 and does not.
            if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 384) ++dark;
        }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return dark;
}

} // namespace

TEST_F(StandinPage, ActivationAsksTheSiteInTheRealControlsOrder) {
    // TestSite::Invoke answers and counts the DLCONTROL property only when a value is set here;
    // without it ambientReads would stay at zero.
    site.downloadControl = DLCTL_DLIMAGES;
    HostedBrowser& browser = Open(false);
    ASSERT_TRUE(browser.Created());
    // The control may already have read the property while it was being created, so only an
    // increase over this number shows a read at activation.
    int readsBeforeActivation = site.ambientReads;
    ComPtr<IOleObject> object = ComPtr<IWebBrowser2>(browser.Browser()).As<IOleObject>();
    // The comparison that follows takes the whole call log, so an extra, missing or swapped call
    // fails it. That needs a site which has logged nothing before this verb.
    ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, parent.Get(), &site.bounds), S_OK);

    // Wine's control asks in this order; the drop target is asked for once the window is made.
    EXPECT_EQ(site.calls, (std::vector<std::string>{"GetWindow", "CanInPlaceActivate", "GetWindow", "OnInPlaceActivate",
                                                    "GetWindowContext", "GetDropTarget"}));
    // Property reads are counted apart from site.calls, which is why the list above shows none.
    EXPECT_GT(site.ambientReads, readsBeforeActivation) << "DLCONTROL is read again at activation";

    HWND page = browser.Window();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetParent(page), parent.Get());
    // The page inside the control window fills it, so that the host's IsChild(control, window)
    // tells clicks on the page apart from clicks elsewhere.
    HWND inner = browser.PageWindow();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(IsChild(page, inner));
    RECT outer, content;
    // A client rectangle starts at 0,0, so its right and bottom are already the width and height;
    // the inner window's screen rectangle has to be subtracted to give the same.
    GetClientRect(page, &outer);
    GetWindowRect(inner, &content);
    EXPECT_EQ(outer.right, content.right - content.left);
    EXPECT_EQ(outer.bottom, content.bottom - content.top);
    RECT placed;
    GetWindowRect(page, &placed);
    // Turns the screen rectangle into the parent's client coordinates, the system site.bounds
    // uses, by treating the RECT as two points.
    MapWindowPoints(nullptr, parent.Get(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &site.bounds));

    // Activating in place must not bring UI activation with it; that comes only with the separate
    // verb below.
    EXPECT_FALSE(site.Called("OnUIActivate"));
    ASSERT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &site, 0, page, &site.bounds), S_OK);
    EXPECT_TRUE(site.Called("OnUIActivate"));

    ComPtr<IOleInPlaceObject> inPlace = object.As<IOleInPlaceObject>();
    ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_TRUE(site.Called("OnInPlaceDeactivate"));
    EXPECT_FALSE(IsWindow(page));
    // Starts as a non-null value, so the check for nullptr proves that GetWindow cleared the
    // output and did not merely leave it alone.
    HWND none = reinterpret_cast<HWND>(1);
    EXPECT_EQ(inPlace->GetWindow(&none), E_FAIL);
    EXPECT_EQ(none, nullptr);
}

// OLE accepts one drop target per window, so a second registration works as a probe: it is refused
// when the control has registered the host's target and succeeds when the window has none.
TEST_F(StandinPage, HostsDropTargetIsRegisteredOnThePageWindow) {
    NullDropTarget hostTarget, another;
    struct Row {
        const char* label;
        IDropTarget* given;
        HRESULT secondRegistration;
    };
    const Row rows[] = {
        {"the host gives one", &hostTarget, DRAGDROP_E_ALREADYREGISTERED},
        {"the host gives none", nullptr, S_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        site.dropTarget = row.given;
        HostedBrowser& browser = Open();
        ASSERT_TRUE(browser.Created());
        HWND page = browser.PageWindow();
        ASSERT_NE(page, nullptr);
        HRESULT hr = RegisterDragDrop(page, &another);
        EXPECT_EQ(hr, row.secondRegistration);
        // Takes the probe off again when it was accepted, so that it is not still registered when
        // the window is destroyed.
        if (hr == S_OK) RevokeDragDrop(page);
        // Ends this row's browser while its drop target still exists, and lets the next row start
        // with a new window and the new site setting.
        hosted.reset();
    }
}

TEST_F(StandinPage, HostInfoIsAskedWhenADocumentIsCreated) {
    // Both values are set before any document exists; the control is expected to fetch them when
    // it creates one, not when it is opened.
    site.hostFlags = 0x46084;
    site.hostStyleSheet = L"h5,td {font-family:宋体;font-size:9pt}";
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    // A non-zero start value shows that the call without a document really writes zero.
    DWORD flags = 0xDEAD;
    BSTR sheet = nullptr;
    ASSERT_EQ(Control()->GetHostInfo(&flags, &sheet), S_FALSE) << "no document yet";
    EXPECT_EQ(flags, 0u);
    SysFreeString(sheet);

    ASSERT_EQ(browser.NavigateAndWait(L"about:blank"), S_OK);
    ASSERT_EQ(Control()->GetHostInfo(&flags, &sheet), S_OK);
    EXPECT_EQ(flags, 0x46084u);
    EXPECT_STREQ(sheet, site.hostStyleSheet.c_str());
    SysFreeString(sheet);

    // Changing the site does not reach the control by itself. The new sheet is expected only
    // because the next navigation creates another document, which asks the host again.
    site.hostStyleSheet = L"body {color:red}";
    ASSERT_EQ(browser.NavigateAndWait(Page("p.html", "<p>x</p>")), S_OK);
    ASSERT_EQ(Control()->GetHostInfo(&flags, &sheet), S_OK);
    EXPECT_STREQ(sheet, L"body {color:red}") << "asked again for the next document";
    SysFreeString(sheet);
}

TEST_F(StandinPage, OpenWindowFiresNewWindow2AndTheHandedBackBrowserLoads) {
    // The second browser has its own window, site and sink, so its events never mix with the
    // opener's. They are declared before it and so destroyed after it, which its destructor needs.
    ParentWindow otherParent;
    TestSite otherSite;
    otherSite.parent = otherParent.Get();
    EventRecorder otherSink;
    HostedBrowser other(otherSite, otherSink);
    ASSERT_TRUE(other.Created());

    struct Row {
        const char* label;
        IWebBrowser2* handBack;
        bool cancel;
        HRESULT expected;
    };
    // The first row hands back a browser and cancels as well, to show that cancelling wins. The
    // loading row comes last, since the first two expect the second browser to stay silent.
    const Row rows[] = {
        {"cancelled", other.Browser(), true, S_FALSE},
        {"no browser handed back", nullptr, false, S_FALSE},
        {"a browser handed back", other.Browser(), false, S_OK},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("opener.html", "<title>Opener</title>")), S_OK);
    std::wstring target = Page("popup.html", "<title>Popup</title>");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        sink.Clear();
        otherSink.Clear();
        sink.reaction = AnswerNewWindow(row.handBack, row.cancel);
        EXPECT_EQ(Control()->OpenWindow(L"popup.html"), row.expected);
        ASSERT_EQ(sink.Count(DISPID_NEWWINDOW2), 1);
        const RecordedEvent& event = *sink.Last(DISPID_NEWWINDOW2);
        ASSERT_EQ(event.arguments.size(), 2u);
        // Recorded arguments are in declaration order, the reverse of rgvarg: the browser pointer
        // is index 0 here and Cancel is index 1.
        EXPECT_EQ(event.arguments[0].type, VT_BYREF | VT_DISPATCH);
        EXPECT_EQ(event.arguments[1].type, VT_BYREF | VT_BOOL);
        bool loads = row.expected == S_OK;
        // otherSink was cleared at the start of the row, so counting from event 0 also catches a
        // load that finished inside OpenWindow. Rows that must not load wait only 300 ms to show
        // that nothing arrives.
        EXPECT_EQ(other.WaitForLoadAfter(0, loads ? 10000 : 300), loads);
        if (loads) {
            EXPECT_EQ(other.DocumentTitle(), L"Popup");
            EXPECT_EQ(otherSink.events[0].arguments[1].text, target) << "resolved against the opener's address";
        }
        // The new window request must leave the opener on its own page in all rows.
        EXPECT_EQ(browser.DocumentTitle(), L"Opener");
    }
}

TEST_F(StandinPage, ClicksOnThePageWindowFocusAndFollowLinks) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("links.html", kLinkPage)), S_OK);
    HWND page = browser.PageWindow();
    // Where the link is drawn depends on fonts and layout, so its line is searched for and not
    // written as a number.
    int linkY = FindLinkLine(page, browser.Browser());
    ASSERT_GE(linkY, 0) << "no line of the window focuses the link";
    std::wstring next = WidePath(folder.File("next.html"));

    struct Row {
        const char* label;
        WPARAM keys;
        bool shiftKeyDown;
        bool newWindow;
    };
    const Row rows[] = {
        {"plain click follows the link", 0, false, false},
        {"Shift in the message asks for a new window", MK_SHIFT, false, true},
        {"Shift in the keyboard state (a middle click) asks for a new window", 0, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        sink.Clear();
        // Cancel is the last parameter of both events and so rgvarg[0] in each. Cancelling keeps
        // links.html loaded, which lets every row click at the same linkY.
        sink.reaction = [](DISPID id, DISPPARAMS* parameters) {
            if (id == DISPID_BEFORENAVIGATE2) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
            if (id == DISPID_NEWWINDOW2) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
        };
        BYTE keys[256] = {};
        if (row.shiftKeyDown) {
            // The high bit of an entry marks the key as down. This row leaves MK_SHIFT out of the
            // message, so the keyboard state is the only place Shift can be seen.
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
        }
        SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON | row.keys, MAKELPARAM(20, linkY));
        SendMessageW(page, WM_LBUTTONUP, row.keys, MAKELPARAM(20, linkY));
        // Written back in every row, as a Shift left down in this thread's keyboard state would
        // turn later clicks into new window requests.
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        // Each click must give exactly one of the two events: a new window request replaces the
        // navigation and does not come on top of it.
        EXPECT_EQ(sink.Count(DISPID_NEWWINDOW2), row.newWindow ? 1 : 0);
        EXPECT_EQ(sink.Count(DISPID_BEFORENAVIGATE2), row.newWindow ? 0 : 1);
        if (!row.newWindow) {
            EXPECT_EQ(sink.events[0].arguments[1].text, next);
        }
        // The link keeps the focus although the navigation was cancelled.
        EXPECT_EQ(ActiveTag(browser.Browser()), L"A");
    }

    // A press on the text above focuses the paragraph; releasing there follows nothing.
    sink.Clear();
    // Walks up from just above the link in steps of 3 until a press lands on the paragraph. With
    // linkY at 30 it would try 27, 24, 21 and so on. Each press has its release at the same point,
    // so these are full clicks.
    for (int y = linkY - 3; y >= 0 && ActiveTag(browser.Browser()) != L"P"; y -= 3) {
        SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        SendMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(20, y));
    }
    EXPECT_EQ(ActiveTag(browser.Browser()), L"P");
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(StandinPage, ClickElementActsAsAClickOnThatElement) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(Control()->ClickElement(L"go", FALSE), E_UNEXPECTED) << "no document yet";
    ASSERT_EQ(browser.NavigateAndWait(Page("links.html", kLinkPage)), S_OK);
    // An unknown id is refused with a different code from a missing document, so a mistyped id can
    // be told apart from a call made too early.
    EXPECT_EQ(Control()->ClickElement(L"nobody", FALSE), E_INVALIDARG);

    sink.Clear();
    sink.reaction = AnswerNewWindow(nullptr, true);
    // This link has no target, so only the TRUE argument can make the click ask for a new window.
    // Comparing the full id list also shows that no BeforeNavigate2 was fired.
    ASSERT_EQ(Control()->ClickElement(L"go", TRUE), S_OK);
    EXPECT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_NEWWINDOW2});
    EXPECT_EQ(ActiveTag(browser.Browser()), L"A");

    struct Row {
        const char* label;
        const wchar_t* id;
        bool newWindow;
    };
    const Row rows[] = {
        {"a link with a window target", L"away", true},
        {"a link targeting its own window", L"self", false},
        {"text inside a link", L"inside", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        sink.Clear();
        // Both kinds of request are cancelled, so the page and its ids are still there for the
        // next row.
        sink.reaction = [](DISPID id, DISPPARAMS* parameters) {
            if (id == DISPID_BEFORENAVIGATE2 || id == DISPID_NEWWINDOW2) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
        };
        ASSERT_EQ(Control()->ClickElement(row.id, FALSE), S_OK);
        EXPECT_EQ(sink.Ids(), std::vector<DISPID>{row.newWindow ? DISPID_NEWWINDOW2 : DISPID_BEFORENAVIGATE2});
    }

    // Without a reaction nothing is cancelled and the navigation runs to its end. The wait returns
    // true here because WaitForLoadAfter takes NavigateError as an end too.
    sink.Clear();
    sink.reaction = nullptr;
    ASSERT_EQ(Control()->ClickElement(L"go", FALSE), S_OK);
    ASSERT_TRUE(browser.WaitForLoadAfter(0));
    EXPECT_EQ(sink.Count(DISPID_NAVIGATEERROR), 1) << "next.html does not exist";
    EXPECT_EQ(sink.events[0].arguments[1].text, WidePath(folder.File("next.html")));
}

TEST_F(StandinPage, ClosePageWindowPostsWmCloseUnlessCancelled) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    HWND page = browser.Window();
    // Static because the window procedure below must be a lambda without captures to convert to a
    // function pointer. The count is set to zero again since statics outlive one run of the test.
    static int closes;
    static WNDPROC original;
    closes = 0;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_CLOSE) ++closes;
            return CallWindowProcW(original, window, message, wParam, lParam);
        })));

    // Cancel is rgvarg[0], the last argument of WindowClosing.
    sink.reaction = [](DISPID id, DISPPARAMS* parameters) {
        if (id == DISPID_WINDOWCLOSING) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
    };
    EXPECT_EQ(Control()->ClosePageWindow(), S_FALSE);
    // A posted message arrives only when messages are pumped, so the count is checked after giving
    // a wrongly posted WM_CLOSE time to show up.
    PumpMessagesFor(100);
    EXPECT_EQ(closes, 0);

    sink.Clear();
    sink.reaction = nullptr;
    EXPECT_EQ(Control()->ClosePageWindow(), S_OK);
    ASSERT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_WINDOWCLOSING});
    EXPECT_EQ(sink.events[0].arguments[0].type, VT_BOOL);
    EXPECT_FALSE(sink.events[0].arguments[0].flag) << "the top-level window, not a frame";
    EXPECT_EQ(sink.events[0].arguments[1].type, VT_BYREF | VT_BOOL);
    EXPECT_EQ(closes, 0) << "posted, not sent";
    ASSERT_TRUE(WaitUntil([] { return closes == 1; }, 2000));
    EXPECT_TRUE(IsWindow(page)) << "the host decides what a close means";
    // Puts the control's own procedure back before the fixture tears the browser down.
    SetWindowLongPtrW(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
}

TEST_F(StandinPage, ScriptNavigationAndStatusText) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("form.html", "<title>Form</title>")), S_OK);
    // Drops the events of the first load, so that the exact id lists and events[0] below refer to
    // the calls under test.
    sink.Clear();

    ASSERT_EQ(Control()->SetStatusText(L"正在保存"), S_OK);
    ASSERT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_STATUSTEXTCHANGE});
    EXPECT_EQ(sink.events[0].arguments[0].type, VT_BSTR);
    EXPECT_EQ(sink.events[0].arguments[0].text, L"正在保存");

    sink.Clear();
    ASSERT_EQ(Control()->ScriptNavigate(L"javascript:SaveForm(document.forms[0])"), S_OK);
    // No messages are pumped between the call and this check, so the event cannot have come later
    // from the queue.
    ASSERT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2}) << "fired inside the call";
    EXPECT_EQ(sink.events[0].arguments[1].text, L"javascript:SaveForm(document.forms[0])");
    // After 200 ms of pumping the single event is still the only one: a javascript address is
    // announced to the host but starts no load.
    PumpMessagesFor(200);
    EXPECT_EQ(sink.events.size(), 1u);

    sink.Clear();
    // The file has to exist before the navigation. The relative address passed next is expected to
    // resolve to this full path.
    std::wstring other = Page("other.html", "<title>Other</title>");
    ASSERT_EQ(Control()->ScriptNavigate(L"other.html"), S_OK);
    ASSERT_TRUE(browser.WaitForLoadAfter(0));
    EXPECT_EQ(sink.events[0].arguments[1].text, other);
    EXPECT_EQ(browser.DocumentTitle(), L"Other");
}

TEST_F(StandinPage, ScriptErrorAsksTheHostsCommandTarget) {
    struct Row {
        const char* label;
        HRESULT hostAnswer;
        HRESULT expected;
    };
    const Row rows[] = {
        {"the host suppresses the dialog", S_OK, S_OK},
        {"the host lets the engine show it", OLECMDERR_E_NOTSUPPORTED, S_FALSE},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("err.html", "<title>Err</title>")), S_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        site.scriptErrorAnswer = row.hostAnswer;
        // The command and the two outputs start with values the checks reject, so a call that sets
        // nothing fails. 7 is neither VARIANT_TRUE nor VARIANT_FALSE.
        site.lastExecCommand = 0;
        HRESULT hostResult = E_UNEXPECTED;
        VARIANT_BOOL keepRunning = 7;
        EXPECT_EQ(Control()->RaiseScriptError(L"x is undefined", &hostResult, &keepRunning), row.expected);
        EXPECT_EQ(hostResult, row.hostAnswer);
        // True in both rows, because TestSite::Exec fills in its output whatever result it
        // returns.
        EXPECT_EQ(keepRunning, VARIANT_TRUE);
        EXPECT_TRUE(IsEqualGUID(site.lastExecGroup, kDocHostCommandHandler));
        EXPECT_EQ(site.lastExecCommand, static_cast<DWORD>(OLECMDID_SHOWSCRIPTERROR));
        EXPECT_EQ(site.lastExecInputType, VT_UNKNOWN) << "the document goes with the error";
    }
}

TEST_F(StandinPage, ScriptsAndDocumentCommandsAreRecorded) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("rec.html", "<title>Rec</title><p>x</p>")), S_OK);
    ComPtr<IHTMLDocument2> document = DocumentOf(browser.Browser());
    ASSERT_TRUE(document);

    ComPtr<IHTMLWindow2> window;
    ASSERT_EQ(document->get_parentWindow(window.Put()), S_OK);
    BSTR code = SysAllocString(L"alert(1)"), language = SysAllocString(L"JavaScript");
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(window->execScript(code, language, &result), S_OK);
    SysFreeString(code);
    SysFreeString(language);
    // Starts at -1 so that a call which leaves the count alone cannot pass.
    LONG count = -1;
    ASSERT_EQ(Control()->GetScriptCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    BSTR gotCode = nullptr, gotLanguage = nullptr;
    ASSERT_EQ(Control()->GetScript(0, &gotCode, &gotLanguage), S_OK);
    EXPECT_STREQ(gotCode, L"alert(1)");
    EXPECT_STREQ(gotLanguage, L"JavaScript");
    SysFreeString(gotCode);
    SysFreeString(gotLanguage);
    // One script was recorded, so index 0 is the last valid one and index 1 is already out of
    // range.
    EXPECT_EQ(Control()->GetScript(1, &gotCode, &gotLanguage), E_INVALIDARG);

    ComPtr<IOleCommandTarget> commands = document.As<IOleCommandTarget>();
    ASSERT_TRUE(commands);
    // The result is not checked; what matters is that the command shows up in the record with its
    // group, id and option.
    commands->Exec(&kWebBrowserCommands, 2, 0, nullptr, nullptr);
    ASSERT_EQ(Control()->GetDocumentCommandCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    GUID group = GUID_NULL;
    // 0 and 99 differ from the expected id 2 and option 0, so values left unwritten would fail the
    // checks.
    DWORD id = 0, option = 99;
    BSTR name = nullptr, argument = nullptr;
    ASSERT_EQ(Control()->GetDocumentCommand(0, &group, &id, &option, &name, &argument), S_OK);
    EXPECT_TRUE(IsEqualGUID(group, kWebBrowserCommands));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(option, 0u);
    SysFreeString(name);
    SysFreeString(argument);
}

TEST_F(StandinPage, EditCommandStatesHoldForThisAndLaterDocuments) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("one.html", "<p>one</p>")), S_OK);
    // Fetches the document anew on each call, since navigation replaces it and a pointer from
    // before would ask the old one.
    auto enabled = [&](const wchar_t* command) {
        ComPtr<IHTMLDocument2> document = DocumentOf(browser.Browser());
        VARIANT_BOOL state = 7;
        BSTR name = SysAllocString(command);
        EXPECT_EQ(document->queryCommandEnabled(name, &state), S_OK);
        SysFreeString(name);
        return state == VARIANT_TRUE;
    };
    EXPECT_FALSE(enabled(L"Copy"));
    // Set while a document is already loaded: it has to apply to that one at once and to the next
    // one after navigation. Paste is never set and shows that only the named command changes.
    ASSERT_EQ(Control()->SetEditCommandState(L"Copy", TRUE, TRUE), S_OK);
    EXPECT_TRUE(enabled(L"Copy"));
    ASSERT_EQ(browser.NavigateAndWait(Page("two.html", "<p>two</p>")), S_OK);
    EXPECT_TRUE(enabled(L"Copy"));
    EXPECT_FALSE(enabled(L"Paste"));
}

TEST_F(StandinPage, WindowPaintsThePagesText) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(L"about:blank"), S_OK);
    // The blank page gives the baseline: with zero dark samples here, those counted next can only
    // come from the page's content.
    EXPECT_EQ(DarkPixels(browser.PageWindow()), 0) << "a blank page paints nothing";
    ASSERT_EQ(browser.NavigateAndWait(Page("text.html", kLinkPage)), S_OK);
    // Only a low bound is asked for, as the exact count varies with font and smoothing.
    EXPECT_GT(DarkPixels(browser.PageWindow()), 20);
}
