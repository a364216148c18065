// The tab object on the stand-in engine: events, titles, the site state, zoom, text size, refresh,
// content flags, the history menus and the URL security manager.
#include <gtest/gtest.h>
#include <exdispid.h>
#include <mshtml.h>
#include <mshtmdid.h>
#include "host/ComObject.h"
#include "host/EventDispatch.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/tabs/TabTestFixture.h"

namespace {

using Explorer = TTabListFixture;

// Delivers an event to a tab the way the control does: positional arguments, in reverse order,
// through the tab's own kind of event sink.
void Fire(TExplorer& tab, DISPID id, std::vector<VARIANT> arguments) {
    // DISPPARAMS holds the last argument first. A test writes {Int(CSC_NAVIGATEBACK), Bool(true)}
    // in declaration order, and the Bool ends up at index 0.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS parameters = {arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    TEventDispatch sink(&tab);
    sink.Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    // Fire owns the arguments it is given: clearing them frees the strings and releases the
    // objects, so callers pass freshly made values and free nothing themselves.
    for (VARIANT& argument : arguments)
        VariantClear(&argument);
}

// An empty text still gives an allocated string of length zero rather than a null BSTR, so the
// rows with an empty title deliver a real empty string. The caller owns the result, and Fire frees
// it.
VARIANT Text(const std::wstring& text) {
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return value;
}

VARIANT Int(LONG number) {
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

// VARIANT_TRUE is -1 with all bits set, so a plain C++ true, which converts to 1, must not be
// stored directly.
VARIANT Bool(bool flag) {
    VARIANT value;
    value.vt = VT_BOOL;
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

// The added reference is the one VariantClear releases in Fire; without it the caller's own
// reference would be used up. Null is allowed and needs no count.
VARIANT Dispatch(IDispatch* object) {
    VARIANT value;
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    if (object) object->AddRef();
    return value;
}

// Longer texts are cut at 511 characters, as the buffer also holds the terminator.
std::wstring EditText(HWND edit) {
    wchar_t text[512] = L"";
    GetWindowTextW(edit, text, 512);
    return text;
}

// Walks from the document to the body's style and reads its zoom as text, such as "125%". Each
// step that can fail returns its own bracketed marker instead, so a failed comparison shows how
// far the walk got. A zoom that is not a string reads as empty.
std::wstring BodyZoom(TExplorer& tab) {
    ComPtr<IHTMLDocument2> document = tab.GetDocument();
    if (!document) return L"(no document)";
    ComPtr<IHTMLElement> body;
    if (FAILED(document->get_body(body.Put())) || !body) return L"(no body)";
    ComPtr<IHTMLStyle> style;
    if (FAILED(body->get_style(style.Put())) || !style) return L"(no style)";
    ComPtr<IHTMLStyle3> zoomable = style.As<IHTMLStyle3>();
    if (!zoomable) return L"(no IHTMLStyle3)";
    VARIANT zoom;
    VariantInit(&zoom);
    if (FAILED(zoomable->get_zoom(&zoom))) return L"(get_zoom failed)";
    std::wstring text = zoom.vt == VT_BSTR && zoom.bstrVal ? zoom.bstrVal : L"";
    VariantClear(&zoom);
    return text;
}

// One title change: the title the tab holds, the text the event brings, and the title expected
// afterwards.
struct TTitleCase {
    const char* Label;
    const wchar_t* TitleBefore;
    const wchar_t* EventText;
    const wchar_t* TitleAfter;
};

// An event text that is empty or about:blank does not replace a real title or an address. It gives
// the blank title only when the tab's title is itself empty or about:blank. Any other text is
// taken as it is.
TEST_F(Explorer, TitleChangeKeepsOrBlanksTheTitle) {
    const TTitleCase cases[] = {
        {"a page title replaces the address", L"http://site.test/a", L"新闻", L"新闻"},
        {"about:blank keeps the address the navigation began with", L"http://site.test/a", L"about:blank",
         L"http://site.test/a"},
        {"about:blank on an untitled tab shows the blank title", L"", L"about:blank", BlankPageTitle},
        {"about:blank on a tab titled about:blank shows the blank title", L"about:blank", L"about:blank",
         BlankPageTitle},
        {"an empty title on an untitled tab shows the blank title", L"", L"", BlankPageTitle},
        {"an empty title keeps a page title", L"新闻", L"", L"新闻"},
        {"about:blank keeps a closed page's title", L"新闻", L"about:blank", L"新闻"},
    };
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    for (const TTitleCase& row : cases) {
        SCOPED_TRACE(row.Label);
        // The field is set directly, so each row starts from exactly this title whatever the row
        // before left behind.
        tab.Title = row.TitleBefore;
        Fire(tab, DISPID_TITLECHANGE, {Text(row.EventText)});
        EXPECT_EQ(row.TitleAfter, tab.Title);
    }
}

TEST_F(Explorer, PageTitlesArriveFromTheEngine) {
    const std::wstring titled = Page(L"site.test", L"chinese");
    tabs->OpenTab(true, 0, titled);
    TExplorer& tab = *tabs->CurrentTab();
    EXPECT_TRUE(WaitUntil([&] { return tab.Title == L"新闻标题"; })) << "title " << WideToUtf8(tab.Title);
    EXPECT_EQ(L"新闻标题 - Quillfen浏览器", chrome.Captions.back());

    // A page titled about:blank keeps the address the tab was titled with.
    const std::wstring blankTitled = Page(L"site.test", L"blanktitle");
    tabs->OpenInTab(true, false, blankTitled);
    ASSERT_TRUE(WaitForLocation(tab, blankTitled));
    // The location can be reached before the title event arrives. Waiting on gives a late
    // about:blank title the chance to overwrite the address, which the next check would then show.
    Settle();
    EXPECT_EQ(blankTitled, tab.Title);
}

// Setting the title a tab already has does nothing. A changed title repaints the tab bar for
// either tab, but only the active one also writes the window caption.
TEST_F(Explorer, SetTitleRepaintsOnlyOnChangeAndCaptionsTheActiveTab) {
    OpenBlankTabs(2);
    TExplorer& active = *tabs->At(0);
    TExplorer& background = *tabs->At(1);
    const int repaints = chrome.TabBarRepaints;
    const size_t captions = chrome.Captions.size();

    active.SetTitle(active.Title);
    EXPECT_EQ(repaints, chrome.TabBarRepaints);
    EXPECT_EQ(captions, chrome.Captions.size());

    active.SetTitle(L"首页");
    EXPECT_EQ(repaints + 1, chrome.TabBarRepaints);
    EXPECT_EQ(L"首页 - Quillfen浏览器", chrome.Captions.back());
    // The blank title is left out of the caption together with its separator, leaving the
    // program's name alone.
    active.SetTitle(BlankPageTitle);
    EXPECT_EQ(L"Quillfen浏览器", chrome.Captions.back());

    const size_t activeCaptions = chrome.Captions.size();
    background.SetTitle(L"后台");
    // Three changes have been made since the count was taken: two on the active tab and this one
    // in the background.
    EXPECT_EQ(repaints + 3, chrome.TabBarRepaints);
    EXPECT_EQ(activeCaptions, chrome.Captions.size());
}

TEST_F(Explorer, ANewHostResetsTheSiteStateAndTheSameHostKeepsIt) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    // Gives the three per-site fields values that differ from their reset state of -1, an empty
    // notice and false, so a reset cannot go unnoticed.
    auto markSite = [&] {
        tab.ResultsEngine = 1;
        tab.PopupNotice = "blocked";
        tab.AllowPopupsNow = true;
    };
    auto go = [&](const std::wstring& address) {
        tabs->OpenInTab(true, false, address);
        return WaitForLocation(tab, address);
    };

    // The first page of a tab comes from no site: nothing is reset.
    markSite();
    ASSERT_TRUE(go(Page(L"a.test:8080", L"one")));
    // The port is part of the host that is compared, so the same name on another port would be a
    // different text.
    EXPECT_EQ("a.test:8080", tab.Host);
    EXPECT_EQ(1, tab.ResultsEngine);
    EXPECT_EQ("blocked", tab.PopupNotice);
    EXPECT_TRUE(tab.AllowPopupsNow);

    ASSERT_TRUE(go(Page(L"a.test:8080", L"two")));
    EXPECT_EQ(1, tab.ResultsEngine);
    EXPECT_EQ("blocked", tab.PopupNotice);
    EXPECT_TRUE(tab.AllowPopupsNow);
    EXPECT_TRUE(chrome.Notices.empty());

    // The host changes from a.test:8080 to b.test, which clears all three fields. The chrome gets
    // exactly one notice, an empty one; the two navigations before it sent none.
    ASSERT_TRUE(go(Page(L"b.test", L"three")));
    EXPECT_EQ("b.test", tab.Host);
    EXPECT_EQ(-1, tab.ResultsEngine);
    EXPECT_EQ("", tab.PopupNotice);
    EXPECT_FALSE(tab.AllowPopupsNow);
    ASSERT_EQ(1u, chrome.Notices.size());
    EXPECT_EQ("", chrome.Notices.back());
}

TEST_F(Explorer, AFrameCompletingChangesNothing) {
    OpenBlankTabs(2);
    TExplorer& tab = *tabs->At(0);
    TExplorer& other = *tabs->At(1);
    tab.PendingUrl = L"http://site.test/pending";
    tab.Host = "site.test";
    // The other tab's browser plays the frame: a real browser object that is not this tab's own.
    // Had the tab taken the event as its own, the pending address would change and the host would
    // become frame.test.
    ComPtr<IWebBrowser2> frame = other.GetBrowser();
    Fire(tab, DISPID_NAVIGATECOMPLETE2, {Dispatch(frame.Get()), Text(L"http://frame.test/")});
    EXPECT_EQ(L"http://site.test/pending", tab.PendingUrl);
    EXPECT_EQ("site.test", tab.Host);
}

// User name and port stay in the result. A file address has its third slash right after the first
// two, so nothing lies between them, and about:blank has no "//" at all. The last row expects
// narrow text with two bytes for each Chinese character, where UTF-8 would need three.
TEST_F(Explorer, HostOfTakesWhatLiesBetweenTheSchemeAndThePath) {
    const struct {
        const wchar_t* Address;
        const char* Host;
    } cases[] = {
        {L"http://www.example.com/index.html", "www.example.com"},
        {L"https://user@example.com:8443/a/b", "user@example.com:8443"},
        {L"http://example.com", "example.com"},
        {L"file:///C:/page.htm", ""},
        {L"about:blank", ""},
        {L"", ""},
        {L"http://例子.测试/", "\xc0\xfd\xd7\xd3.\xb2\xe2\xca\xd4"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.Host, TExplorer::HostOf(row.Address)) << WideToUtf8(row.Address);
    }
}

// Buttons[0] shows back and Buttons[1] forward. Each tab remembers its own states, but the buttons
// change, and the bar repaints, only when an event of the active tab alters what they show.
TEST_F(Explorer, BackAndForwardStatesReachTheButtonsOfTheActiveTabOnly) {
    OpenBlankTabs(2);
    TExplorer& active = *tabs->At(0);
    TExplorer& background = *tabs->At(1);
    // Selecting the fresh tab gave the buttons its states: nothing to go back or forward to.
    ASSERT_FALSE(chrome.Buttons[0]);
    ASSERT_FALSE(chrome.Buttons[1]);
    const int repaints = chrome.ButtonBarRepaints;

    Fire(active, DISPID_COMMANDSTATECHANGE, {Int(CSC_NAVIGATEBACK), Bool(true)});
    EXPECT_TRUE(active.CanGoBack);
    EXPECT_TRUE(chrome.Buttons[0]);
    EXPECT_EQ(repaints + 1, chrome.ButtonBarRepaints);

    // The button already shows that state: no repaint.
    Fire(active, DISPID_COMMANDSTATECHANGE, {Int(CSC_NAVIGATEBACK), Bool(true)});
    EXPECT_EQ(repaints + 1, chrome.ButtonBarRepaints);

    // The background tab's event is stored in that tab only. The repaint count stays at one more
    // than at the start until the active tab reports forward as well.
    Fire(background, DISPID_COMMANDSTATECHANGE, {Int(CSC_NAVIGATEFORWARD), Bool(true)});
    EXPECT_TRUE(background.CanGoForward);
    EXPECT_FALSE(chrome.Buttons[1]);
    EXPECT_EQ(repaints + 1, chrome.ButtonBarRepaints);

    Fire(active, DISPID_COMMANDSTATECHANGE, {Int(CSC_NAVIGATEFORWARD), Bool(true)});
    EXPECT_TRUE(active.CanGoForward);
    EXPECT_TRUE(chrome.Buttons[1]);
    EXPECT_EQ(repaints + 2, chrome.ButtonBarRepaints);

    // Other commands change neither the tab nor the buttons.
    Fire(active, DISPID_COMMANDSTATECHANGE, {Int(CSC_UPDATECOMMANDS), Bool(false)});
    EXPECT_TRUE(active.CanGoBack);
    EXPECT_TRUE(active.CanGoForward);
    EXPECT_EQ(repaints + 2, chrome.ButtonBarRepaints);
}

TEST_F(Explorer, StatusTextOfTheActiveTabReachesTheStatusStrip) {
    OpenBlankTabs(2);
    ASSERT_EQ(S_OK, Standin(*tabs->At(0))->SetStatusText(L"完成"));
    ASSERT_EQ(S_OK, Standin(*tabs->At(1))->SetStatusText(L"后台"));
    Settle();
    // The whole list is compared, so a text leaking in from the background tab, or any earlier
    // text, would fail here as an extra entry.
    EXPECT_EQ(std::vector<std::wstring>{L"完成"}, chrome.StatusTexts);
}

TEST_F(Explorer, ZoomIsClampedAndAppliedOnlyWhenItChanges) {
    const std::wstring first = Page(L"site.test", L"zoom");
    tabs->OpenTab(true, 0, first);
    TExplorer& tab = *tabs->CurrentTab();
    // The zoom is applied to the page's body, so the first SetZoom has to wait for a document;
    // without one it would be dropped.
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(tab.GetDocument()); }));
    ASSERT_TRUE(WaitForLocation(tab, first));
    EXPECT_EQ(100, tab.Zoom);

    tab.SetZoom(125);
    EXPECT_EQ(125, tab.Zoom);
    EXPECT_EQ(L"125%", BodyZoom(tab));

    // The lowest zoom is 1 percent: both 0 and -40 end there instead of reaching the page as they
    // are.
    tab.SetZoom(0);
    EXPECT_EQ(1, tab.Zoom);
    EXPECT_EQ(L"1%", BodyZoom(tab));
    tab.SetZoom(-40);
    EXPECT_EQ(L"1%", BodyZoom(tab));

    // A new page does not reset the tab's zoom, and the same value again is not applied to it.
    tab.SetZoom(150);
    const std::wstring second = Page(L"site.test", L"zoom2");
    tabs->OpenInTab(true, false, second);
    ASSERT_TRUE(WaitForLocation(tab, second));
    // The old page's body reads 150%, so any other value means it has gone. The document check is
    // there because the marker for a missing document also differs from 150%.
    ASSERT_TRUE(WaitUntil([&] { return BodyZoom(tab) != L"150%" && static_cast<bool>(tab.GetDocument()); }));
    const std::wstring fresh = BodyZoom(tab);
    // The tab already stores 150, so the call is skipped and the new body keeps the zoom it loaded
    // with. Code that wants the tab's zoom on a new page cannot get it by setting the same value
    // again.
    tab.SetZoom(150);
    EXPECT_EQ(150, tab.Zoom);
    EXPECT_EQ(fresh, BodyZoom(tab));
}

// The request is dropped, not remembered. If 200 were stored without a page to apply it to, a
// later SetZoom(200) would count as unchanged and not reach the page either.
TEST_F(Explorer, ZoomWithoutAPageChangesNothing) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    ASSERT_FALSE(tab.GetDocument());
    tab.SetZoom(200);
    EXPECT_EQ(100, tab.Zoom);
}

TEST_F(Explorer, TextSizeGoesToTheControl) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    for (LONG level : {0, 4, 1}) {
        tab.SetTextSize(level);
        // Starts at a value none of the levels uses, so a size the control did not write cannot
        // match by chance.
        LONG size = -1;
        ASSERT_EQ(S_OK, Standin(tab)->GetTextSize(&size));
        EXPECT_EQ(level, size);
    }
}

TEST_F(Explorer, TheRefreshTimerReloadsThePage) {
    const std::wstring address = Page(L"site.test", L"refreshed");
    tabs->OpenTab(true, 0, address);
    TExplorer& tab = *tabs->CurrentTab();
    ASSERT_TRUE(WaitForLocation(tab, address));
    // Requests are counted per address, and the checks below compare with this starting count
    // rather than with fixed numbers.
    const int loads = TTestPages::Requests(address);

    // Timer 2 is not the tab's: only passed on.
    SendMessageW(tab.GetControlWindow(), WM_TIMER, 2, 0);
    Settle(300);
    EXPECT_EQ(loads, TTestPages::Requests(address));
    // Sent by hand while no interval is set, so the reload comes from the message alone and must
    // add exactly one request.
    SendMessageW(tab.GetControlWindow(), WM_TIMER, TimerAutoRefresh, 0);
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; }, 3000));

    tab.SetRefreshInterval(1);
    EXPECT_EQ(1, tab.RefreshInterval);
    // The running timer may tick more than once before the wait looks, so at least one further
    // request is asked for, not an exact count.
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) >= loads + 2; }, 4000));
    tab.SetRefreshInterval(0);
    // A reload the last tick started may still be on its way.
    Settle(300);
    // Counted only after the first wait, so a reload already under way is not held against the
    // stopped timer. The longer wait that follows would show another tick.
    const int stopped = TTestPages::Requests(address);
    Settle(2500);
    EXPECT_EQ(stopped, TTestPages::Requests(address));
}

TEST_F(Explorer, AContentFlagChangesThisTabOnlyAndReloads) {
    const std::wstring address = Page(L"site.test", L"flags");
    tabs->OpenTab(true, 0, address);
    tabs->OpenTab(false, 1, L"");
    TExplorer& tab = *tabs->At(0);
    TExplorer& other = *tabs->At(1);
    ASSERT_TRUE(WaitForLocation(tab, address));
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(tab.GetDocument()); }));
    const DWORD initial = tab.GetDownloadControl();
    const int loads = TTestPages::Requests(address);

    // Toggling flips just this bit: the first call sets it and the second brings back the initial
    // flags.
    tab.ToggleDownloadFlag(DLCTL_NO_SCRIPTS);
    EXPECT_EQ(initial | DLCTL_NO_SCRIPTS, tab.GetDownloadControl());
    DWORD read = 0;
    // Reads the flags back from the engine as well, because the tab's own value would change even
    // if the control were not told of it.
    ASSERT_EQ(S_OK, Standin(tab)->GetDownloadControl(&read));
    EXPECT_EQ(initial | DLCTL_NO_SCRIPTS, read);
    EXPECT_EQ(initial, other.GetDownloadControl());
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; }, 3000));

    tab.ToggleDownloadFlag(DLCTL_NO_SCRIPTS);
    EXPECT_EQ(initial, tab.GetDownloadControl());
    // Whether images are on at first depends on the flags the tab started with. The toggle clears
    // the bit only if it was set, so the check runs only then.
    if (initial & DLCTL_DLIMAGES) {
        tab.ToggleDownloadFlag(DLCTL_DLIMAGES);
        EXPECT_EQ(initial & ~DWORD(DLCTL_DLIMAGES), tab.GetDownloadControl());
    }
}

// Visiting h0 to h11 leaves h11 current with eleven entries behind it. The back menu stops at ten:
// item 0 is h10, item 9 is h1, and h0 is left out.
TEST_F(Explorer, TheHistoryMenusListTheNearestTenEntries) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    // Nothing built yet: travelling does nothing.
    tab.TravelBy(-1);
    for (int i = 0; i < 12; ++i) {
        const std::wstring address = Page(L"site.test", L"h" + std::to_wstring(i));
        tabs->OpenInTab(true, false, address);
        ASSERT_TRUE(WaitForLocation(tab, address));
        // The menu items show page titles, so each title has to arrive before the next navigation
        // replaces the page.
        ASSERT_TRUE(WaitUntil([&] { return tab.Title == L"h" + std::to_wstring(i); }));
    }

    HMENU back = tab.BuildTravelMenu(TTravelDirection::Back);
    ASSERT_EQ(10, GetMenuItemCount(back));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(FirstBackCommand + i, GetMenuItemID(back, i));
        wchar_t text[64] = L"";
        GetMenuStringW(back, i, text, 64, MF_BYPOSITION);
        EXPECT_EQ(L"h" + std::to_wstring(10 - i), text) << "item " << i;
    }
    // The menu belongs to the caller, who destroys it after use; each BuildTravelMenu here is
    // paired with one DestroyMenu.
    DestroyMenu(back);

    // Two steps back from h11 is h9, which leaves h10 and h11 ahead. The forward menu also lists
    // the nearest entry first, so h10 is item 0.
    tab.TravelBy(-2);
    EXPECT_TRUE(WaitForLocation(tab, Page(L"site.test", L"h9")));

    HMENU forward = tab.BuildTravelMenu(TTravelDirection::Forward);
    ASSERT_EQ(2, GetMenuItemCount(forward));
    EXPECT_EQ(FirstForwardCommand, GetMenuItemID(forward, 0));
    EXPECT_EQ(FirstForwardCommand + 1, GetMenuItemID(forward, 1));
    wchar_t text[64] = L"";
    GetMenuStringW(forward, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(L"h10"), text);
    DestroyMenu(forward);
}

TEST_F(Explorer, ScriptErrorDialogsFollowTheSetting) {
    // The setting is global to the process and is put back at the end, as other tests in the same
    // run may read it.
    const bool saved = ShowScriptError;
    for (bool setting : {true, false}) {
        ShowScriptError = setting;
        // Built after the setting changes, since a new tab takes its flag from it. The tab's flag
        // is the opposite of the setting: true gives false.
        TExplorer tab;
        EXPECT_EQ(!setting, tab.ShowScriptErrors);
        EXPECT_EQ(-1, tab.ResultsEngine);
        EXPECT_EQ(100, tab.Zoom);
    }
    ShowScriptError = saved;
}

// The security manager, asked the way the control asks: through its client site.
class ExplorerSecurity : public TTabListFixture {
protected:
    // Goes from the tab's control to the client site it was given and keeps the site's service
    // provider. The tests thus ask through the object the control itself would use, not through
    // the tab pointer.
    void SetUp() override {
        TTabListFixture::SetUp();
        OpenBlankTabs(1);
        tab = tabs->CurrentTab();
        ComPtr<IOleObject> control = tab->GetBrowser().As<IOleObject>();
        ASSERT_TRUE(control);
        ComPtr<IOleClientSite> site;
        ASSERT_EQ(S_OK, control->GetClientSite(site.Put()));
        services = site.As<IServiceProvider>();
        ASSERT_TRUE(services);
    }
    // The site is the tab itself, which the tab list destroys: its reference goes first.
    void TearDown() override {
        services = nullptr;
        TTabListFixture::TearDown();
    }
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. The
    // pointer may therefore be null, and callers assert it before use.
    ComPtr<IInternetSecurityManager> Manager() {
        ComPtr<IInternetSecurityManager> manager;
        EXPECT_EQ(S_OK, services->QueryService(SID_SInternetSecurityManager, IID_IInternetSecurityManager,
                                               manager.PutVoid()));
        return manager;
    }

    TExplorer* tab = nullptr;
    ComPtr<IServiceProvider> services;
};

TEST_F(ExplorerSecurity, TheSiteOffersOnlyTheSecurityManagerUnderItsOwnIid) {
    ComPtr<IInternetSecurityManager> manager = Manager();
    ASSERT_TRUE(manager);
    // The manager is the tab object itself under another interface, so it has no lifetime of its
    // own apart from the tab's.
    EXPECT_EQ(static_cast<IInternetSecurityManager*>(tab), manager.Get());

    // Each refusal must also set the out pointer to null. It is poisoned again before every query,
    // so a null left by the previous one cannot pass for a new write.
    void* poison = reinterpret_cast<void*>(0xDEADBEEF);
    void* out = poison;
    EXPECT_EQ(E_NOINTERFACE, services->QueryService(SID_SInternetSecurityManager, IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
    out = poison;
    EXPECT_EQ(E_NOINTERFACE, services->QueryService(__uuidof(ITravelLogStg), __uuidof(ITravelLogStg), &out));
    EXPECT_EQ(nullptr, out);
    out = poison;
    // The Windows headers define SID_SInternetSecurityManager as this same identifier, so the
    // query names the right service. It is refused for its interface alone, although the site does
    // implement IServiceProvider.
    EXPECT_EQ(E_NOINTERFACE, services->QueryService(IID_IInternetSecurityManager, IID_IServiceProvider, &out));
    EXPECT_EQ(nullptr, out);
}

// INET_E_DEFAULT_ACTION tells the asker to decide as if the site had no opinion. The content flags
// must not leak into these answers, so the same questions are put under four sets of flags.
TEST_F(ExplorerSecurity, EveryAnswerIsTheDefaultActionWhateverTheContentFlags) {
    ComPtr<IInternetSecurityManager> manager = Manager();
    ASSERT_TRUE(manager);
    const DWORD flagSets[] = {DownloadControlFlags, DownloadControlFlags | DLCTL_NO_SCRIPTS,
                              DownloadControlFlags | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_JAVA,
                              DownloadControlFlags & ~DWORD(DLCTL_DLIMAGES)};
    const DWORD actions[] = {URLACTION_SCRIPT_RUN, URLACTION_ACTIVEX_RUN, URLACTION_JAVA_PERMISSIONS,
                             URLACTION_HTML_SUBMIT_FORMS};
    for (DWORD flags : flagSets) {
        SCOPED_TRACE(flags);
        tab->SetDownloadControl(flags);
        DWORD zone = 0xDEADBEEF;
        EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->MapUrlToZone(L"http://site.test/", &zone, 0));
        // A deferred answer leaves the caller's zone and policy values as they were. The interface
        // pointers checked further down are different: they must come back null.
        EXPECT_EQ(0xDEADBEEFu, zone);
        for (DWORD action : actions) {
            DWORD policy = 0xDEADBEEF;
            EXPECT_EQ(INET_E_DEFAULT_ACTION,
                      manager->ProcessUrlAction(L"http://site.test/", action, reinterpret_cast<BYTE*>(&policy),
                                                sizeof(policy), nullptr, 0, PUAF_DEFAULT, 0));
            EXPECT_EQ(0xDEADBEEFu, policy);
        }
    }
    auto* poisonSite = reinterpret_cast<IInternetSecurityMgrSite*>(0xDEADBEEF);
    IInternetSecurityMgrSite* site = poisonSite;
    EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->GetSecuritySite(&site));
    EXPECT_EQ(nullptr, site);
    auto* poisonEnum = reinterpret_cast<IEnumString*>(0xDEADBEEF);
    IEnumString* mappings = poisonEnum;
    EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->GetZoneMappings(URLZONE_INTERNET, &mappings, 0));
    EXPECT_EQ(nullptr, mappings);
    BYTE id[64];
    DWORD idSize = sizeof(id);
    EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->GetSecurityId(L"http://site.test/", id, &idSize, 0));
    EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->SetSecuritySite(nullptr));
    EXPECT_EQ(INET_E_DEFAULT_ACTION, manager->SetZoneMapping(URLZONE_TRUSTED, L"http://site.test", SZM_CREATE));
    BYTE* custom = reinterpret_cast<BYTE*>(0xDEADBEEF);
    DWORD customSize = 0;
    EXPECT_EQ(INET_E_DEFAULT_ACTION,
              manager->QueryCustomPolicy(L"http://site.test/", GUID_NULL, &custom, &customSize, nullptr, 0, 0));
}

// A security-manager site as a browser gives the system's manager, handing its service queries to
// the tab's client site.
class TForwardingSecuritySite : public TComInterfaces<IInternetSecurityMgrSite, IServiceProvider> {
public:
    static const TComInterfaceTable& ClassInterfaces() {
        // Function statics are built once, on first use, and the entries live as long as the table
        // made from them. The table is chained to the base class's, so the interfaces listed there
        // stay reachable.
        static const TComInterfaceEntry entries[] = {
            ComInterfaceEntry<TForwardingSecuritySite, IInternetSecurityMgrSite>(),
            ComInterfaceEntry<TForwardingSecuritySite, IServiceProvider>(),
        };
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP GetWindow(HWND* window) override {
        *window = nullptr;
        // Offers no window to own a prompt; the questions asked below also pass PUAF_NOUI.
        return E_NOTIMPL;
    }
    STDMETHODIMP EnableModeless(BOOL enable) override { return S_OK; }
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override {
        HRESULT result = Tab->QueryService(service, iid, out);
        // Counts only successful requests for the security manager. Other services and refusals
        // are passed on uncounted, so the count shows whether the system's manager really obtained
        // the tab's.
        if (SUCCEEDED(result) && IsEqualGUID(service, SID_SInternetSecurityManager)) ++ManagersHandedOut;
        return result;
    }

    // Holds a counted reference to the tab's client site, so this object has to be gone before the
    // tab list destroys the tab.
    ComPtr<IServiceProvider> Tab;
    int ManagersHandedOut = 0;
};

// Asks two system managers the same questions, one without a site and one that consults the tab
// first. As the tab defers every time, results, zones and policies have to agree.
TEST_F(ExplorerSecurity, TheSystemManagerDecidesAsItWouldWithoutTheTab) {
    ComPtr<IInternetSecurityManager> plain;
    ASSERT_EQ(S_OK, CoInternetCreateSecurityManager(nullptr, plain.Put(), 0));
    ComPtr<IInternetSecurityManager> withTab;
    ASSERT_EQ(S_OK, CoInternetCreateSecurityManager(nullptr, withTab.Put(), 0));
    auto* site = new TForwardingSecuritySite();
    ComPtr<IInternetSecurityMgrSite> siteReference(site);
    // Must be set before SetSecuritySite, because the system's manager asks for the service during
    // that call; the count is checked right after it.
    site->Tab = services;
    ASSERT_EQ(S_OK, withTab->SetSecuritySite(site));
    EXPECT_EQ(1, site->ManagersHandedOut) << "the system manager did not take the tab's manager";

    for (const wchar_t* url : {L"http://site.test/page", L"file:///C:/page.htm", L"about:blank"}) {
        SCOPED_TRACE(WideToUtf8(url));
        // The two starting values differ on purpose. If neither manager wrote a zone, the
        // comparison would fail instead of finding two equal leftovers; the policies below work
        // the same way.
        DWORD plainZone = 0xDEADBEEF, tabZone = 0xBEEFDEAD;
        const HRESULT plainResult = plain->MapUrlToZone(url, &plainZone, 0);
        EXPECT_EQ(plainResult, withTab->MapUrlToZone(url, &tabZone, 0));
        EXPECT_EQ(plainZone, tabZone);
        for (DWORD action : {URLACTION_SCRIPT_RUN, URLACTION_ACTIVEX_RUN}) {
            DWORD plainPolicy = 0xDEADBEEF, tabPolicy = 0xBEEFDEAD;
            const HRESULT expected = plain->ProcessUrlAction(url, action, reinterpret_cast<BYTE*>(&plainPolicy),
                                                             sizeof(DWORD), nullptr, 0, PUAF_NOUI, 0);
            EXPECT_EQ(expected, withTab->ProcessUrlAction(url, action, reinterpret_cast<BYTE*>(&tabPolicy),
                                                          sizeof(DWORD), nullptr, 0, PUAF_NOUI, 0));
            EXPECT_EQ(plainPolicy, tabPolicy);
        }
    }
    // Makes the manager let go of the site, and with it of the tab, before the fixture takes the
    // tab down.
    withTab->SetSecuritySite(nullptr);
}

// The address edit and page focus: these need the keyboard focus, so they run alone.
class EndToEndExplorerFocus : public TTabListFixture {
protected:
    // The window has to be visible and in the foreground for the focus to behave as it does for a
    // user. The base fixture creates it, so its SetUp runs first.
    void SetUp() override {
        TTabListFixture::SetUp();
        ShowWindow(main.Handle(), SW_SHOW);
        SetForegroundWindow(main.Handle());
    }
};

// The typed text survives only when the edit has the focus and its text is not wholly selected.
// With everything selected, or with the focus elsewhere, the address of the completed page
// replaces it.
TEST_F(EndToEndExplorerFocus, ACompletedNavigationLeavesAnAddressBeingTypedAlone) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    const struct {
        const char* Label;
        bool Focused;
        int SelectionStart; // -1: all
        bool Overwritten;
    } cases[] = {
        {"typing in the focused edit (caret after the text)", true, 5, false},
        {"the focused edit with all its text selected", true, -1, true},
        {"the edit without the focus", false, 5, true},
    };
    int page = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Label);
        // Every row loads a page of its own, so the wait for its address cannot be met by the page
        // of the row before.
        const std::wstring address = Page(L"site.test", L"typed" + std::to_wstring(page++));
        tabs->OpenInTab(true, false, address);
        // Put in after the navigation starts and before the wait below pumps its completion, as if
        // the user typed while the page was loading.
        SetWindowTextW(chrome.Edit, L"sina.");
        if (row.Focused) {
            SetFocus(chrome.Edit);
            ASSERT_EQ(chrome.Edit, GetFocus());
        } else {
            SetFocus(main.Handle());
        }
        // An end of -1 means the end of the text. Starting at 5, just past the five characters of
        // "sina.", selects nothing and leaves a caret; starting at 0 selects everything.
        SendMessageW(chrome.Edit, EM_SETSEL, row.SelectionStart < 0 ? 0 : row.SelectionStart, -1);
        ASSERT_TRUE(WaitForLocation(tab, address));
        // Gives a late write to the edit time to happen, since the row that expects the typed text
        // would otherwise pass too early.
        Settle();
        EXPECT_EQ(row.Overwritten ? address : L"sina.", EditText(chrome.Edit));
    }
}

TEST_F(EndToEndExplorerFocus, ABlankPageSendsTheFocusToTheAddressEdit) {
    OpenBlankTabs(1);
    TExplorer& tab = *tabs->CurrentTab();
    // The focus starts outside the edit, so finding it there later shows that the blank page moved
    // it.
    SetFocus(main.Handle());
    tabs->OpenInTab(true, false, L"about:blank");
    ASSERT_TRUE(WaitForLocation(tab, L"about:blank"));
    EXPECT_TRUE(WaitUntil([&] { return GetFocus() == chrome.Edit; }, 2000));
    EXPECT_EQ(L"about:blank", EditText(chrome.Edit));
}

} // namespace
