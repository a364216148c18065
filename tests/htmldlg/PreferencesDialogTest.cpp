// The preferences dialog over a main window of the test's own, with the process's tab list on the
// stand-in engine's test pages: modality, one dialog at a time, the caption, the page's calls, the
// save during the page's unload, what takes effect at closing, and the calls and drops a page
// that is not the program's own must not get through.
#include <gtest/gtest.h>

#include "base/Bstr.h"
#include "base/CommandNumbers.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "htmldlg/PreferencesDialog.h"
#include "shell/Commands.h"
#include "tests/htmldlg/PreferencesTestSupport.h"
#include "tests/shell/CommandsTestFixture.h"

namespace {

// Every test here opens the dialog through the Preferences command, which reaches it by a hook
// installed in SetUp. The page then loads asynchronously, so the tests go on only after Open has
// seen the program's own page. Calls a script on the page would make are issued with PageCall, and
// their effect is read from the page's fields, from the scratch settings file or from the counter
// behind the second hook.
class PreferencesDialog : public TCommandsFixture {
protected:
    void SetUp() override {
        TCommandsFixture::SetUp();
        // A fixed owner rectangle makes the centred position computable: a 640x400 dialog over
        // 900x600 at (100, 50) belongs at (230, 150).
        SetWindowPos(main.Handle(), nullptr, 100, 50, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        CommandHooks.ShowPreferences = [this] { ShowPreferences(main.Handle()); };
        PreferencesHooks.RegisterAsDefaultBrowser = [this] { ++registrations; };
    }
    void TearDown() override {
        // A test that stopped at a failed assertion can leave the dialog open. It is closed first,
        // while the hooks and the main window it was opened with are still in place.
        if (HWND dialog = PreferencesWindow()) SendMessageW(dialog, WM_CLOSE, 0, 0);
        // The hook set in SetUp captures this fixture, so it must not outlive the test.
        PreferencesHooks = TPreferencesHooks();
        TCommandsFixture::TearDown();
    }

    // Opens the dialog through its command and waits for the page.
    void Open() {
        // The window exists as soon as the command returns, while its document arrives only as
        // messages are pumped. Hence the plain assertion for the one and the wait for the other.
        ExecuteCommand(Command::Preferences);
        ASSERT_NE(nullptr, PreferencesWindow());
        ASSERT_TRUE(WaitUntil([] { return PreferencesBrowser()->Document() && PreferencesBrowser()->ShowsOwnPage(); }));
    }
    static ComPtr<IStandinControl> DialogPage() { return PreferencesBrowser()->GetBrowser().As<IStandinControl>(); }
    // Navigates to a javascript: address from inside the page, the form in which the page's own
    // script calls the program.
    static void PageCall(const std::wstring& call) { DialogPage()->ScriptNavigate((L"javascript:" + call).c_str()); }
    static std::wstring HomepageField() {
        ComPtr<IHTMLDocument3> document = PreferencesBrowser()->Document().As<IHTMLDocument3>();
        ComPtr<IHTMLElement> element;
        TBstr id(L"Homepage");
        document->getElementById(id.Get(), element.Put());
        ComPtr<IHTMLInputElement> input = element.As<IHTMLInputElement>();
        return input ? FieldState(input.Get()) : L"<none>";
    }
    void CloseDialog() {
        // SendMessageW returns only after the close has been handled, so the window must be gone
        // on the next line without any waiting.
        SendMessageW(PreferencesWindow(), WM_CLOSE, 0, 0);
        ASSERT_EQ(nullptr, PreferencesWindow());
    }

    // Counts how often the page's request to become the default browser reached the hook. It
    // starts at 0 for each test, because every test gets a fixture of its own.
    int registrations = 0;
};

TEST_F(PreferencesDialog, OpensModalCentredOnceWithThePageTitleAsCaption) {
    TScratchSettings settings("[General]\r\nHomepage=http://home.example/\r\n");
    Open();
    HWND dialog = PreferencesWindow();
    wchar_t className[32] = {};
    GetClassNameW(dialog, className, 32);
    EXPECT_STREQ(HTMLDialogClass, className);
    EXPECT_EQ(main.Handle(), GetWindow(dialog, GW_OWNER));
    RECT rect = {};
    GetWindowRect(dialog, &rect);
    // Half of the spare width is 130 and half of the spare height is 100, which gives 230 and 150.
    EXPECT_EQ(100 + (900 - 640) / 2, rect.left);
    EXPECT_EQ(50 + (600 - 400) / 2, rect.top);
    EXPECT_EQ(640, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
    // The disabled owner is what makes the dialog modal while the test's own message loop keeps
    // running.
    EXPECT_FALSE(IsWindowEnabled(main.Handle()));
    // The caption follows the page's title, which can arrive after the document does, so it is
    // polled instead of read once.
    ASSERT_TRUE(WaitUntil([&] {
        wchar_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        return std::wstring(caption) == L"参数选择...";
    }));
    DWORD flags = 0;
    TBstr styleSheet;
    ASSERT_EQ(S_OK, DialogPage()->GetHostInfo(&flags, styleSheet.Put()));
    EXPECT_EQ(L"h5,td {font-family:宋体;font-size:9pt}.lihover {background-color:#8fb9c4;color:#333333}"
              L".liston {background-color:#234364;color:#FFFFFF}",
              styleSheet.Text());

    // A second request while it is open opens nothing.
    ExecuteCommand(Command::Preferences);
    EXPECT_EQ(dialog, PreferencesWindow());
    // The unchanged handle would not reveal a second window, so the visible dialogs of this thread
    // are counted as well. The callback captures nothing and gets the counter's address through
    // its LPARAM.
    int dialogs = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (lstrcmpW(name, HTMLDialogClass) == 0 && IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    EXPECT_EQ(1, dialogs);

    CloseDialog();
    // The owner has to be usable again after closing. A main window left disabled would take no
    // more input.
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_FALSE(IsWindow(dialog));
}


// Over a main window smaller than the dialog in the screen's corner, centring would put the
// dialog's caption and left side off the screen.
TEST_F(PreferencesDialog, OpensInsideTheWorkAreaWhereCentringWouldPutItPastAnEdge) {
    TScratchSettings settings("[General]\r\nHomepage=http://home.example/\r\n");
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Centring over this window would give work.left + (600 - 640) / 2, 20 pixels past the left
    // edge, and work.top + (300 - 400) / 2, 50 pixels past the top. The expected position is
    // therefore the corner of the work area, with the size unchanged.
    SetWindowPos(main.Handle(), nullptr, work.left, work.top, 600, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    Open();
    RECT rect = {};
    GetWindowRect(PreferencesWindow(), &rect);
    EXPECT_EQ(work.left, rect.left);
    EXPECT_EQ(work.top, rect.top);
    EXPECT_EQ(640, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
}
TEST_F(PreferencesDialog, AnEmptyHomepageIsWrittenWithTheDefaultBeforeTheFieldIsFilled) {
    TScratchSettings settings("[General]\r\nStartup=2\r\n");
    Open();
    // Read before any call from the page, so the default must have been written by opening the
    // dialog alone.
    EXPECT_EQ(DefaultHomepage, settings.Read("General", "Homepage"));
    PageCall(L"FillForm(General)");
    EXPECT_EQ(AnsiToWide(DefaultHomepage), HomepageField());
}

TEST_F(PreferencesDialog, HomePageLinksFillTheFieldAndOnlyClosingSavesIt) {
    TScratchSettings settings("[General]\r\nHomepage=http://old.example/\r\n");
    // The second tab, showing page1, is the active one and so the page UseCurrentPage has to pick.
    OpenPageTabs(2, 1);
    Open();
    PageCall(L"FillForm(General)");
    PageCall(L"UseCurrentPage()");
    EXPECT_EQ(Page(L"page1"), HomepageField());
    EXPECT_TRUE(PreferencesBrowser()->ShowsOwnPage()) << "the dialog never navigates away";
    // The field has changed by now but the file has not, since nothing is saved before the page
    // unloads.
    EXPECT_EQ("http://old.example/", settings.Read("General", "Homepage"));
    PageCall(L"RestoreToDefault()");
    EXPECT_EQ(AnsiToWide(DefaultHomepage), HomepageField());
    // Puts page1 back in the field, so that the value saved at closing differs from both the old
    // address and the default.
    PageCall(L"UseCurrentPage()");
    PageCall(L"SetDefaultBrowser()");
    EXPECT_EQ(1, registrations);

    // The page's unload saves the forms it showed, while the dialog closes.
    DialogPage()->SetUnloadNavigations(L"javascript:SaveForm(General)");
    CloseDialog();
    EXPECT_EQ(WideToAnsi(Page(L"page1")), settings.Read("General", "Homepage"));
    // Neither key was in the scratch file. Saving a form writes all its fields, so these appear
    // with their built-in values, while the Tabs form was not saved and its section stays absent.
    EXPECT_EQ("1", settings.Read("General", "Startup"));
    EXPECT_EQ("0", settings.Read("General", "CheckDefault"));
    EXPECT_EQ("<missing>", settings.Read("Tabs", "AlwaysShowTabBar"));
    EXPECT_EQ(WideToAnsi(Page(L"page1")), Homepage) << "settings are loaded again after the save";
}

TEST_F(PreferencesDialog, ClosingAppliesTheSavedSettingsToTabsAndTabBar) {
    TScratchSettings settings("[General]\r\nHomepage=http://home.example/\r\n");
    Open();
    // Both forms are filled before the boxes are cleared, because filling loads the fields from
    // the settings and would undo the change.
    PageCall(L"FillForm(Tabs)");
    PageCall(L"FillForm(Advanced)");
    ComPtr<IHTMLDocument3> document = PreferencesBrowser()->Document().As<IHTMLDocument3>();
    // Looks the input up by name inside one form and clears its check mark. The name travels as a
    // BSTR in a VARIANT owned here, so it is released after the lookup.
    auto uncheck = [&](const wchar_t* form, const wchar_t* name) {
        ComPtr<IHTMLElement> element;
        TBstr id(form);
        document->getElementById(id.Get(), element.Put());
        ComPtr<IHTMLFormElement> formElement = element.As<IHTMLFormElement>();
        VARIANT key;
        key.vt = VT_BSTR;
        key.bstrVal = SysAllocString(name);
        VARIANT unused;
        unused.vt = VT_EMPTY;
        ComPtr<IDispatch> item;
        formElement->item(key, unused, item.Put());
        VariantClear(&key);
        item.As<IHTMLInputElement>()->put_checked(VARIANT_FALSE);
    };
    uncheck(L"Tabs", L"AlwaysShowTabBar");
    uncheck(L"Advanced", L"ShowScriptError");
    DialogPage()->SetUnloadNavigations(L"javascript:SaveForm(Tabs)\njavascript:SaveForm(Advanced)");
    // Drops what was recorded while opening, so that the entries checked below come from closing
    // the dialog.
    chrome.TabBarShown.clear();
    CloseDialog();
    EXPECT_EQ("0", settings.Read("Tabs", "AlwaysShowTabBar"));
    EXPECT_FALSE(AlwaysShowTabBar);
    ASSERT_FALSE(chrome.TabBarShown.empty());
    EXPECT_FALSE(chrome.TabBarShown.back()) << "one tab open and AlwaysShowTabBar off: hidden";
    ASSERT_NE(nullptr, tabs.CurrentTab());
    EXPECT_TRUE(tabs.CurrentTab()->ShowScriptErrors) << "ShowScriptError 0 lets the dialogs show";
}

TEST_F(PreferencesDialog, CallsFromAnyOtherPageAreCancelledAndIgnored) {
    TScratchSettings settings("[General]\r\nHomepage=http://home.example/\r\nStartup=2\r\n");
    Open();
    THTMLBrowser* browser = PreferencesBrowser();
    // A page that got into the dialog (a dropped link, a redirect).
    browser->Navigate(Page(L"page0"));
    // Both conditions are needed: the old page has to be gone and the new document has to be there
    // to make the calls from.
    ASSERT_TRUE(WaitUntil([&] { return !browser->ShowsOwnPage() && browser->Document(); }));
    // Comparing the whole file catches a change to any key, not just to those a test thought of
    // reading.
    const std::string before = settings.Bytes();
    for (const wchar_t* call : {L"SaveForm(General)", L"SetDefaultBrowser()", L"RestoreToDefault()"})
        PageCall(call);
    EXPECT_EQ(before, settings.Bytes());
    EXPECT_EQ(0, registrations);
}

TEST_F(PreferencesDialog, RefusesWhatIsDroppedOnIt) {
    TScratchSettings settings("[General]\r\nHomepage=http://home.example/\r\n");
    Open();
    ComPtr<IDocHostUIHandler> handler;
    // The drop target is obtained as the hosted control would get it, through the browser's UI
    // handler interface.
    ASSERT_EQ(S_OK, PreferencesBrowser()->QueryInterface(IID_IDocHostUIHandler, handler.PutVoid()));
    ComPtr<IDropTarget> target;
    ASSERT_EQ(S_OK, handler->GetDropTarget(nullptr, target.Put()));
    ASSERT_TRUE(target);
    for (int step = 0; step < 3; ++step) {
        // The effect is reset to copy and link before each of the three steps, enter, over and
        // drop. DROPEFFECT_NONE afterwards must therefore have been set by that very step.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        const HRESULT result = step == 0   ? target->DragEnter(nullptr, MK_LBUTTON, POINTL{10, 10}, &effect)
                               : step == 1 ? target->DragOver(MK_LBUTTON, POINTL{10, 10}, &effect)
                                           : target->Drop(nullptr, MK_LBUTTON, POINTL{10, 10}, &effect);
        EXPECT_EQ(S_OK, result) << step;
        EXPECT_EQ(DWORD(DROPEFFECT_NONE), effect) << step;
    }
}

} // namespace
