// New windows and pop-up blocking on real tabs of the stand-in engine: pages ask for windows as
// page script does (window.open), by a Shift+click or by a middle click turned into one by the
// message loop; the notice's two choices allow a tab's pop-ups for now or its site's always.
#include <gtest/gtest.h>
#include <exdisp.h>
#include <exdispid.h>
#include <stdexcept>
#include "host/ComObject.h"
#include "host/EventDispatch.h"
#include "shell/MessageLoop.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tabs/Popup.h"
#include "tests/TestSupport.h"
#include "tests/tabs/TabTestFixture.h"

namespace {

// PopupNotice and SetNotice carry narrow strings, so the expected texts go through WideToAnsi once
// here and can be compared with both directly.
const std::string BlockedText = WideToAnsi(L"阻止了一个弹出窗口。要查看此弹出窗口或其他选项，请单击此处...");
const std::string AllowedText = WideToAnsi(L"暂时允许弹出窗口。要总是允许来自此站点的弹出窗口，请单击此处...");

// Pop-up decisions depend on globals: the settings file, two switches, the tick of the last user
// action and the pending middle click. The fixture gives each test known values and puts the saved
// settings back afterwards. A typical test opens page tabs with OpenSite, sets the click or
// permission under test, asks with RequestWindow and checks with ExpectLoaded or ExpectBlocked.
class PopupBlocking : public TTabListFixture {
protected:
    void SetUp() override {
        TTabListFixture::SetUp();
        if (HasFatalFailure()) return;
        // Saved before any of them changes. The list fills saved_ by position, so its order must
        // match the order of the fields there.
        saved_ = {SettingsFile, BlockPopup, SelectNewTab};
        SettingsFile = folder_.File("quillfen.ini");
        BlockPopup = true;
        SelectNewTab = true;
        // Zero stands for no user action. A test that wants a click sets this tick itself or sends
        // a message that counts as one.
        LastUserActionTick = 0;
        MiddleClickPending = false;
    }
    void TearDown() override {
        // The hooks set by the middle-click test capture the test object, so they must be gone
        // before it is destroyed.
        MessageLoopHooks = TMessageLoopHooks();
        LastUserActionTick = 0;
        MiddleClickPending = false;
        SettingsFile = saved_.SettingsFile;
        BlockPopup = saved_.BlockPopup;
        SelectNewTab = saved_.SelectNewTab;
        TTabListFixture::TearDown();
    }

    // A fresh list: the blank tab at 0 and `count` page tabs on `host`, the last one active.
    TExplorer* OpenSite(int count = 1, const std::wstring& host = L"site.test") {
        tabs->CloseAllTabs();
        Settle(50);
        OpenPageTabs(count, host);
        // Tab 0 is the blank one and page names count from 0, so tab i shows page i - 1. With
        // count 3, tabs 1 to 3 show page0 to page2 and TabCount is 4.
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(WaitForLocation(*tabs->At(i), Page(host, L"page" + std::to_wstring(i - 1))));
        return tabs->CurrentTab();
    }

    // window.open on the tab's page: S_OK when a window opened, S_FALSE when it was refused.
    HRESULT RequestWindow(TExplorer& opener, const std::wstring& address = L"http://other.test/popup") {
        return Standin(opener)->OpenWindow(address.c_str());
    }

    // The tab a window opened into, after it loaded the page asked for.
    void ExpectLoaded(int position, const std::wstring& address) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so the null check
        // protects just the wait below.
        TExplorer* opened = tabs->At(position);
        ASSERT_NE(nullptr, opened);
        EXPECT_TRUE(WaitForLocation(*opened, address));
    }

    // A refusal has three signs: the result, an unchanged number of tabs and a notice kept on the
    // opener, even when the opener is not the active tab. tabCount includes the blank tab. Callers
    // may pass RequestWindow as an argument, since it runs before these checks.
    void ExpectBlocked(TExplorer& opener, HRESULT result, int tabCount) {
        EXPECT_EQ(S_FALSE, result);
        EXPECT_EQ(tabCount, tabs->TabCount());
        EXPECT_EQ(BlockedText, opener.PopupNotice);
    }

    void WriteSettings(const std::string& text) { ASSERT_TRUE(WriteFileBytes(SettingsFile, text)); }

    TempDir folder_;

private:
    struct {
        std::string SettingsFile;
        bool BlockPopup, SelectNewTab;
    } saved_;
};

// Notes the clock when a blocked window's notice arrives, right after the decision.
class TNoticeClockChrome : public TRecordingChrome {
public:
    DWORD NoticeTick = 0;

    void SetNotice(const std::string& text) override {
        // Read before the base class records anything, to stay as close as possible to the moment
        // of the decision.
        NoticeTick = GetTickCount();
        TRecordingChrome::SetNotice(text);
    }
};

// Each row sets the age of the last click and asks for one window. The limit is exclusive: 999 ms
// still opens a tab, 1000 ms does not. Whatever the outcome, the tick must be back at 0
// afterwards.
TEST_F(PopupBlocking, AWindowWithinASecondOfTheUsersActionOpensAsATab) {
    struct TTimingCase {
        const char* Label;
        bool Clicked;
        DWORD SinceClick;
        bool Opens;
    } rows[] = {
        {"999 ms after a click", true, 999, true},
        {"1000 ms after a click", true, 1000, false},
        {"just after a click", true, 0, true},
        {"no click since the last window", false, 0, false},
    };
    TNoticeClockChrome clock;
    tabs->SetChrome(&clock);
    for (const TTimingCase& row : rows) {
        SCOPED_TRACE(row.Label);
        // The clock only adds to the time since the click. A window that opens was decided within
        // the limit; one refused after the clock moved on says nothing about the limit, so it is
        // asked for again.
        bool measured = false;
        for (int attempt = 0; attempt < 50 && !measured; ++attempt) {
            TExplorer* opener = OpenSite();
            const int count = tabs->TabCount();
            // Counted after OpenSite, because opening and selecting tabs may send notices of their
            // own. Only what the request adds matters.
            const size_t notices = clock.Notices.size();
            const DWORD now = GetTickCount();
            LastUserActionTick = row.Clicked ? now - row.SinceClick : 0;
            const HRESULT result = RequestWindow(*opener);
            // Take the 999 ms row: if the notice comes at now + 1, the click may have been 1000 ms
            // old when it was judged, so the attempt is dropped. If the notice still carries the
            // tick now, the refusal was wrong and the checks below report it. Rows that expect a
            // refusal need no retry, as extra time only makes the click older.
            if (row.Opens && result != S_OK && clock.NoticeTick != now) continue;
            measured = true;

            EXPECT_EQ(0u, LastUserActionTick) << "the action allows one window only";
            if (row.Opens) {
                EXPECT_EQ(S_OK, result);
                ASSERT_EQ(count + 1, tabs->TabCount());
                // The blank tab is 0 and the opener 1, so the new tab lands at 2.
                EXPECT_EQ(2, tabs->ActiveTab()) << "right after the opener, selected";
                ExpectLoaded(2, L"http://other.test/popup");
                EXPECT_EQ("", opener->PopupNotice);
                EXPECT_EQ(notices, clock.Notices.size());
            } else {
                ExpectBlocked(*opener, result, count);
                EXPECT_EQ(opener, tabs->CurrentTab());
                ASSERT_EQ(notices + 1, clock.Notices.size()) << "the active tab shows its notice at once";
                EXPECT_EQ(BlockedText, clock.Notices.back());
            }
        }
        EXPECT_TRUE(measured);
    }
    // The tabs close while clock is still their chrome. The list then gets the fixture's chrome
    // back, because clock is a local that ends with this function.
    tabs->CloseAllTabs();
    tabs->SetChrome(&chrome);
}

TEST_F(PopupBlocking, OneClickOpensOneWindow) {
    // The opener stays active, so only the spent click can block the second window.
    SelectNewTab = false;
    TExplorer* opener = OpenSite();
    LastUserActionTick = GetTickCount();
    EXPECT_EQ(S_OK, RequestWindow(*opener, L"http://other.test/first"));
    EXPECT_EQ(opener, tabs->CurrentTab());
    // Three tabs are the blank one, the opener and the first window. A second window would make
    // four.
    ExpectBlocked(*opener, RequestWindow(*opener, L"http://other.test/second"), 3);
    EXPECT_EQ(BlockedText, chrome.Notice);
    ExpectLoaded(2, L"http://other.test/first");
}

TEST_F(PopupBlocking, ABackgroundTabIsBlockedRightAfterAClickUnlessAllowed) {
    WriteSettings("[New Window]\r\nlisted.test=1\r\n");
    // The click is fresh in every row, so a refusal can only come from the opener being in the
    // background. Only the tab's own permission or the site list gets past that.
    struct TBackgroundCase {
        const char* Label;
        const wchar_t* Host;
        bool AllowedNow;
        bool Opens;
    } rows[] = {
        {"a plain site", L"site.test", false, false},
        {"pop-ups allowed for now", L"site.test", true, true},
        {"a listed site", L"listed.test", false, true},
    };
    for (const TBackgroundCase& row : rows) {
        SCOPED_TRACE(row.Label);
        OpenSite(3, row.Host);
        // The opener is tab 1 and the active tab is 2, with another page tab at 3. This tells a
        // window placed after the opener (2) from one placed after the active tab (3).
        TExplorer* opener = tabs->At(1);
        tabs->SelectTab(2);
        TExplorer* active = tabs->CurrentTab();
        // Set after the page has loaded, because a navigation to another site clears this
        // permission.
        opener->AllowPopupsNow = row.AllowedNow;
        const size_t notices = chrome.Notices.size();
        LastUserActionTick = GetTickCount();

        const HRESULT result = RequestWindow(*opener);

        // The click is spent even when a permission, not the click, let the window open, and also
        // when the window was refused.
        EXPECT_EQ(0u, LastUserActionTick);
        EXPECT_EQ(notices, chrome.Notices.size()) << "the strip belongs to the active tab";
        if (row.Opens) {
            EXPECT_EQ(S_OK, result);
            ASSERT_EQ(5, tabs->TabCount());
            EXPECT_EQ(3, tabs->ActiveTab()) << "after the active tab, not after the opener";
            EXPECT_EQ(active, tabs->At(2));
            ExpectLoaded(3, L"http://other.test/popup");
        } else {
            ExpectBlocked(*opener, result, 4);
            EXPECT_EQ(active, tabs->CurrentTab());
            EXPECT_EQ("", chrome.Notice);
            // Selecting the opener must bring up the notice it kept while it was in the
            // background.
            tabs->SelectTab(1);
            EXPECT_EQ(BlockedText, chrome.Notice) << "shown once the tab is selected";
        }
    }
}

TEST_F(PopupBlocking, TheOpenersSiteOnTheListAllowsItsWindowsWithoutAClick) {
    WriteSettings("[New Window]\r\nlisted.test=1\r\nzero.test=0\r\nother.test=7\r\n");
    // No row sets a click, so the list alone decides. Any number but 0 allows the site, as 7
    // shows. The last row proves that the opener's host is looked up, not the host of the window
    // asked for.
    struct TSiteCase {
        const char* Label;
        const wchar_t* Host;
        const wchar_t* Window;
        bool Opens;
    } rows[] = {
        {"listed with 1", L"listed.test", L"http://unlisted.test/popup", true},
        {"listed with another number", L"other.test", L"http://unlisted.test/popup", true},
        {"listed with 0", L"zero.test", L"http://unlisted.test/popup", false},
        {"not listed", L"unlisted.test", L"http://unlisted.test/popup", false},
        {"a window to a listed site from an unlisted one", L"unlisted.test", L"http://listed.test/popup", false},
    };
    for (const TSiteCase& row : rows) {
        SCOPED_TRACE(row.Label);
        TExplorer* opener = OpenSite(1, row.Host);
        const HRESULT result = RequestWindow(*opener, row.Window);
        if (row.Opens) {
            EXPECT_EQ(S_OK, result);
            ExpectLoaded(2, row.Window);
        } else {
            ExpectBlocked(*opener, result, 2);
        }
    }
}

TEST_F(PopupBlocking, WithSelectNewTabOffTheWindowOpensBehindTheActiveTab) {
    SelectNewTab = false;
    OpenSite(2);
    tabs->SelectTab(1);
    TExplorer* opener = tabs->CurrentTab();
    LastUserActionTick = GetTickCount();
    EXPECT_EQ(S_OK, RequestWindow(*opener));
    ASSERT_EQ(4, tabs->TabCount());
    EXPECT_EQ(opener, tabs->CurrentTab());
    EXPECT_EQ(1, tabs->ActiveTab());
    // The new tab must not only be unselected: its window must stay hidden too, leaving the opener
    // as the single tab shown.
    EXPECT_EQ(std::vector<TExplorer*>{opener}, ShownTabs());
    ExpectLoaded(2, L"http://other.test/popup");
}

TEST_F(PopupBlocking, AMiddleClickedLinkOpensInTheBackgroundAndAShiftClickInFront) {
    const std::wstring page =
        WritePage(folder_.File("links.html"), "<html><body><a id=link href=\"http://other.test/linked\">linked</a>"
                                              "</body></html>");
    // PreTranslateShellMessage learns through these hooks which window and document are active, so
    // it can tell whether a middle press hits a link in the current page.
    MessageLoopHooks.ActiveTabWindow = [this] { return tabs->TabHostWindow(); };
    MessageLoopHooks.ActiveTabDocument = [this] { return ComPtr<IDispatch>(tabs->CurrentDocument().Get()); };
    struct TClickCase {
        const char* Label;
        bool Middle;
        bool Selected;
    } rows[] = {
        {"middle click", true, false},
        {"Shift+click", false, true},
    };
    for (const TClickCase& row : rows) {
        SCOPED_TRACE(row.Label);
        tabs->CloseAllTabs();
        Settle(50);
        tabs->OpenTab(true, 1, page);
        TExplorer* opener = tabs->CurrentTab();
        // The link can be clicked only once the document exists and no address is waiting to be
        // loaded.
        ASSERT_TRUE(WaitUntil([&] { return opener->GetDocument() && opener->PendingUrl.empty(); }));
        if (row.Middle) {
            // The engine draws the title on the first line and the link on the second.
            MSG click = {GetWindow(opener->GetControlWindow(), GW_CHILD), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(20, 30)};
            // True means the message was consumed, so it would not be dispatched to the page. No
            // tick is set in this branch: the handling of the messages has to get the window past
            // the blocking by itself.
            ASSERT_TRUE(PreTranslateShellMessage(click)) << "the press is on the link";
            click.message = WM_MBUTTONUP;
            // On release the middle button is no longer among the buttons held down, so the
            // MK_MBUTTON flag goes.
            click.wParam = 0;
            EXPECT_TRUE(PreTranslateShellMessage(click));
            EXPECT_FALSE(MiddleClickPending);
        } else {
            LastUserActionTick = GetTickCount();
            EXPECT_EQ(S_OK, Standin(*opener)->ClickElement(L"link", TRUE));
        }
        EXPECT_EQ(0u, LastUserActionTick) << "the click was spent on the window";
        ASSERT_EQ(3, tabs->TabCount());
        // SelectNewTab is on for both rows, yet the middle click leaves the opener at 1 active.
        // The Shift+click selects the new tab at 2.
        EXPECT_EQ(row.Selected ? 2 : 1, tabs->ActiveTab());
        ExpectLoaded(2, L"http://other.test/linked");
        EXPECT_EQ("", opener->PopupNotice);
    }
}

TEST_F(PopupBlocking, WithBlockingOffEveryWindowOpensAndTheClickIsKept) {
    BlockPopup = false;
    SelectNewTab = false;
    OpenSite(2);
    TExplorer* background = tabs->At(1);
    TExplorer* active = tabs->At(2);
    // A click one minute old is far too old to allow a window, and it is not 0, so both an age
    // check and a reset of the tick would show up below.
    const DWORD longAgo = GetTickCount() - 60000;
    LastUserActionTick = longAgo;
    EXPECT_EQ(S_OK, RequestWindow(*active, L"http://other.test/fromactive"));
    EXPECT_EQ(S_OK, RequestWindow(*background, L"http://other.test/frombackground"));
    EXPECT_EQ(longAgo, LastUserActionTick);
    ASSERT_EQ(5, tabs->TabCount());
    EXPECT_EQ(active, tabs->CurrentTab());
    // Each window goes right after the active tab, so the later one comes first.
    ExpectLoaded(3, L"http://other.test/frombackground");
    ExpectLoaded(4, L"http://other.test/fromactive");
    EXPECT_EQ("", background->PopupNotice);
    EXPECT_EQ("", active->PopupNotice);
}

// The engine refuses to make more controls, as a broken registration does.
class TUncreatableControl : public TComObject {
public:
    TUncreatableControl() { throw std::runtime_error("engine gone"); }
};

// NewWindow2 delivered to the tab as the control delivers it (ppDisp and Cancel by reference,
// positional, in reverse order): whether it was cancelled, and the browser handed back.
struct TNewWindowAnswer {
    bool Cancelled;
    ComPtr<IDispatch> HandedBack;
};

// Calls the event sink directly, without the engine, so a test can see the raw answer: the Cancel
// flag and the browser pointer that window.open would hide.
TNewWindowAnswer FireNewWindow2(TExplorer& tab) {
    IDispatch* handedBack = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT arguments[2];
    // Arguments stand last to first in a DISPPARAMS, so the first parameter, ppDisp, is at index 1
    // and Cancel at index 0.
    arguments[1].vt = VT_BYREF | VT_DISPATCH;
    arguments[1].ppdispVal = &handedBack;
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &cancel;
    DISPPARAMS parameters = {arguments, nullptr, 2, 0};
    TEventDispatch sink(&tab);
    EXPECT_EQ(S_OK, sink.Invoke(DISPID_NEWWINDOW2, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &parameters,
                                nullptr, nullptr, nullptr));
    // Attach takes over the reference that came with the pointer without adding one, so HandedBack
    // releases exactly what the sink gave away.
    return {cancel == VARIANT_TRUE, ComPtr<IDispatch>::Attach(handedBack)};
}

TEST_F(PopupBlocking, ATabThatGetsNoControlRefusesTheWindow) {
    TExplorer* opener = OpenSite();
    const int count = tabs->TabCount();
    TNewWindowAnswer answer;
    {
        // The failing factory lives only in this block. The second half of the test needs controls
        // that can be created again, so it must come after the closing brace.
        TComObjectFactory failingEngine{ComObjectClass<TUncreatableControl>, CLSID_WebBrowser, 2, 1};
        ASSERT_EQ(S_OK,
                  failingEngine.RegisterClassObject(CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE));
        // The click is fresh and the opener active, so blocking has no reason to refuse. The empty
        // notice checked below confirms that the failure, not the blocking, cancelled the window.
        LastUserActionTick = GetTickCount();
        answer = FireNewWindow2(*opener);
    }
    // Not cancelled, the real control would open a window of its own outside the program.
    EXPECT_TRUE(answer.Cancelled);
    EXPECT_FALSE(answer.HandedBack);
    // Gives a delayed removal of the failed tab time to finish before the tabs are counted.
    Settle(100);
    EXPECT_EQ(count, tabs->TabCount()) << "the dead tab is gone again";
    EXPECT_EQ(opener, tabs->CurrentTab());
    EXPECT_EQ(std::vector<TExplorer*>{opener}, ShownTabs());
    EXPECT_EQ("", opener->PopupNotice);

    // With an engine, the same event is answered with the new tab's browser.
    LastUserActionTick = GetTickCount();
    answer = FireNewWindow2(*opener);
    EXPECT_FALSE(answer.Cancelled);
    ASSERT_EQ(count + 1, tabs->TabCount());
    ASSERT_TRUE(answer.HandedBack);
    ComPtr<IWebBrowser2> opened = tabs->At(2)->GetBrowser();
    // COM promises one fixed pointer per object only for IUnknown. The IDispatch and IWebBrowser2
    // pointers of the same browser may differ, so both are converted before they are compared.
    EXPECT_EQ(opened.As<IUnknown>().Get(), answer.HandedBack.As<IUnknown>().Get());
    // The browser came with a reference of its own for the control to release.
    const auto references = [&] {
        // AddRef followed by Release leaves the count as it was and returns it.
        opened->AddRef();
        return opened->Release();
    };
    const ULONG held = references();
    answer.HandedBack = nullptr;
    // If held was 5, dropping HandedBack must leave 4. An unchanged count would mean that the
    // pointer came without its own reference.
    EXPECT_EQ(held - 1, references());
}

class PopupNoticeChoices : public PopupBlocking {
protected:
    // A pop-up of the active tab's page is blocked, and the notice shows.
    TExplorer* BlockedOn(const std::wstring& address) {
        tabs->CloseAllTabs();
        Settle(50);
        tabs->OpenTab(true, 1, address);
        TExplorer* tab = tabs->CurrentTab();
        EXPECT_TRUE(WaitForLocation(*tab, address));
        // No click is set and the site is not listed, so the request is refused although the tab
        // is active.
        EXPECT_EQ(S_FALSE, RequestWindow(*tab));
        EXPECT_EQ(BlockedText, chrome.Notice);
        return tab;
    }
};

TEST_F(PopupNoticeChoices, AllowingForNowLetsTheTabsWindowsOpenUntilItsSiteChanges) {
    const std::wstring address = Page(L"site.test", L"now");
    TExplorer* tab = BlockedOn(address);
    // Taken after the first load has finished, so that exactly one more request proves the reload.
    const int loads = TTestPages::Requests(address);

    EXPECT_EQ(AllowedText, AllowPopupsForNow(*tab));

    EXPECT_TRUE(tab->AllowPopupsNow);
    EXPECT_EQ(AllowedText, tab->PopupNotice);
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; })) << "the page is reloaded";
    EXPECT_EQ(S_OK, RequestWindow(*tab, L"http://other.test/first"));
    // The first window was selected when it opened, so the opener is brought to the front again
    // before it asks a second time.
    tabs->SelectTab(1);
    EXPECT_EQ(S_OK, RequestWindow(*tab, L"http://other.test/second")) << "no click needed";
    EXPECT_EQ(4, tabs->TabCount());

    // Another page of the same site keeps the permission; another site ends it.
    tab->Navigate(Page(L"site.test", L"next"));
    ASSERT_TRUE(WaitForLocation(*tab, Page(L"site.test", L"next")));
    EXPECT_TRUE(tab->AllowPopupsNow);
    tab->Navigate(Page(L"elsewhere.test", L"page"));
    ASSERT_TRUE(WaitForLocation(*tab, Page(L"elsewhere.test", L"page")));
    EXPECT_FALSE(tab->AllowPopupsNow);
    EXPECT_EQ("", tab->PopupNotice);
    // The second window is the active tab by now, so the chrome shows that tab's empty notice.
    EXPECT_EQ("", chrome.Notice);
    ExpectBlocked(*tab, RequestWindow(*tab), 4);
}

TEST_F(PopupNoticeChoices, AllowingTheSiteAlwaysListsItInTheSettingsFile) {
    const std::wstring address = Page(L"site.test:8080", L"always");
    TExplorer* tab = BlockedOn(address);
    const int loads = TTestPages::Requests(address);

    AllowPopupsAlways(*tab, SettingsFile);

    EXPECT_EQ("", tab->PopupNotice);
    // The port is part of the key, so the permission is stored for site.test:8080 and not for the
    // bare host name.
    EXPECT_EQ("1", ReadIniString("New Window", "site.test:8080", "", SettingsFile));
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; })) << "the page is reloaded";
    // The temporary permission stays off, so the window below can open only because of the entry
    // in the settings file.
    EXPECT_FALSE(tab->AllowPopupsNow);
    EXPECT_EQ(S_OK, RequestWindow(*tab)) << "no click needed";
    EXPECT_EQ(3, tabs->TabCount());
}

TEST_F(PopupNoticeChoices, AllowingAlwaysWritesNothingForAPageWithoutAUsableHost) {
    struct TNoHostCase {
        const char* Label;
        std::wstring Address;
    } rows[] = {
        {"no host part", L"about:blank"},
        // Written as a key, this user part would list the site "x" instead.
        {"an equals sign in the user part", L"http://x=1@site.test/page"},
    };
    for (const TNoHostCase& row : rows) {
        SCOPED_TRACE(row.Label);
        TExplorer* tab = BlockedOn(row.Address);
        const int loads = TTestPages::Requests(row.Address);

        AllowPopupsAlways(*tab, SettingsFile);

        EXPECT_EQ("", tab->PopupNotice);
        // The settings file did not exist before the call, so empty contents show that not even a
        // section header was written.
        EXPECT_EQ("", ReadFileBytes(SettingsFile));
        EXPECT_FALSE(IsSiteAlwaysAllowed("x"));
        // An unwanted reload would come late, so it gets time to reach the request counter before
        // the count is compared.
        Settle(100);
        EXPECT_EQ(loads, TTestPages::Requests(row.Address)) << "nothing to reload for";
        // The choice cleared the notice but gave no permission, so the next window is refused and
        // the notice comes back.
        ExpectBlocked(*tab, RequestWindow(*tab), 2);
    }
}

} // namespace
