// The stand-in WebBrowser control loading pages: the events and their argument types, the sources
// it loads from, failed and bad loads, history, refresh and the download-control flags. The
// control is created through CoCreateInstance(CLSID_WebBrowser), so these run with ENGINE=standin.
#include <exdispid.h>
#include <mshtml.h>
#include <shlwapi.h>
#include <olectl.h>
#include <tlogstg.h>
#include <mshtmdid.h>

#include "tests/standin/tests/StandinLoopbackServer.h"
#include "tests/standin/tests/StandinTestHost.h"
#include "base/TextConvert.h"

namespace {

// Each test gets its own instance, and LoadBytes serves the tests that feed raw bytes to the
// control instead of pages built by Html.
class StandinNavigation : public StandinFixture {
protected:
    // Writes the bytes to a new file and loads it, with the sink's record cleared first.
    HRESULT LoadBytes(HostedBrowser& browser, const std::string& bytes) {
        // The counter goes up before use, so one test's loads come from page1.html, page2.html and
        // so on. No load reuses the address of an earlier one.
        std::string path = WritePage(folder.Path(), "page" + std::to_string(++pagesWritten) + ".html", bytes);
        // Clearing must come before the navigation, which fires its first events inside the call.
        // Counts taken afterwards then belong to this load alone.
        sink.Clear();
        return browser.NavigateAndWait(WidePath(path));
    }
    int pagesWritten = 0;
};

// The exact sequence of one successful load. The two COMMANDSTATECHANGE entries, at positions 4
// and 5, are back and then forward. DOWNLOADBEGIN is closed by DOWNLOADCOMPLETE at the very end,
// after the document is complete.
const std::vector<DISPID> kLoadEvents = {DISPID_BEFORENAVIGATE2,  DISPID_DOWNLOADBEGIN,      DISPID_NAVIGATECOMPLETE2,
                                         DISPID_TITLECHANGE,      DISPID_COMMANDSTATECHANGE, DISPID_COMMANDSTATECHANGE,
                                         DISPID_STATUSTEXTCHANGE, DISPID_PROGRESSCHANGE,     DISPID_DOCUMENTCOMPLETE,
                                         DISPID_DOWNLOADCOMPLETE};

// Starts a navigation without pumping messages, so a caller can look at or disturb a load that is
// still under way. The optional arguments are null, and the address string stays the caller's to
// free after the call.
HRESULT Navigate(IWebBrowser2* browser, const std::wstring& address) {
    BSTR url = SysAllocString(address.c_str());
    HRESULT hr = browser->Navigate(url, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(url);
    return hr;
}

READYSTATE ReadyState(IWebBrowser2* browser) {
    // No READYSTATE has the value -1, so a getter that writes nothing can't pass for one that
    // reported a real state.
    READYSTATE state = static_cast<READYSTATE>(-1);
    EXPECT_EQ(browser->get_ReadyState(&state), S_OK);
    return state;
}

bool Busy(IWebBrowser2* browser) {
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0). A getter that leaves it untouched
    // therefore reads as busy and fails the tests that expect an idle control.
    VARIANT_BOOL busy = 7;
    EXPECT_EQ(browser->get_Busy(&busy), S_OK);
    return busy != VARIANT_FALSE;
}

// Takes ownership of the string: the text is copied before the BSTR is freed, so the argument must
// not be used again. Null gives an empty string, and SysFreeString accepts null.
std::wstring TakeBstr(BSTR text) {
    std::wstring result = text ? text : L"";
    SysFreeString(text);
    return result;
}

// Both parts are inserted without escaping, so a caller may pass markup as the body, while a title
// must not hold characters that HTML treats as markup.
std::string Html(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A page with an image and a script file, both relative to it.
void ServePageWithParts(LoopbackHttpServer& server) {
    // The image address starts at the server's root and the script address is relative to the
    // page. For /page.html they resolve to /picture.png and /code.js, the paths the tests ask the
    // server about.
    server.Serve("/page.html",
                 Html("Parts", "<img src=\"/picture.png\" alt=\"pic\"><script src=\"code.js\"></script>"));
    server.Serve("/picture.png", "PNG", "image/png");
    server.Serve("/code.js", "var x;", "text/javascript");
}

} // namespace

// The record is examined twice: right after Navigate, when just the first two events may have
// fired, and again after the message loop has run the load to its end.
TEST_F(StandinNavigation, FileLoadFiresTheRealControlsEventsInOrderWithItsArgumentTypes) {
    std::wstring path = Page("alpha.html", Html("Alpha", "<p>One</p>"));
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());

    ASSERT_EQ(Navigate(browser.Browser(), path), S_OK);
    // The load completes on the message loop, never inside the call.
    EXPECT_EQ(sink.Ids(), (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_DOWNLOADBEGIN}));
    EXPECT_TRUE(Busy(browser.Browser()));
    ASSERT_TRUE(browser.WaitForLoadAfter(0));
    EXPECT_EQ(sink.Ids(), kLoadEvents);

    // The events carry the control as an object pointer, so the comparison needs the same pointer
    // converted to IUnknown. Going through IDispatch names the interface that the events pass.
    IUnknown* self = static_cast<IDispatch*>(browser.Browser());
    // Recorded arguments are in the declared order of the event's parameters: index 0 is the
    // control and index 6 is Cancel. The raw DISPPARAMS array that a reaction receives runs the
    // other way round.
    const RecordedEvent& before = *sink.Last(DISPID_BEFORENAVIGATE2);
    ASSERT_EQ(before.arguments.size(), 7u);
    EXPECT_EQ(before.arguments[0].type, VT_DISPATCH);
    EXPECT_EQ(before.arguments[0].object, self);
    // Address, flags, frame name, post data and headers each arrive as a reference to a VARIANT,
    // not as a plain value. A handler written for the real control unpacks them that way.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(before.arguments[k].type, VT_BYREF | VT_VARIANT) << "parameter " << k;
    EXPECT_EQ(before.arguments[1].innerType, VT_BSTR);
    EXPECT_EQ(before.arguments[1].text, path) << "a file address arrives as a Windows path";
    EXPECT_EQ(before.arguments[2].innerType, VT_I4);
    EXPECT_EQ(before.arguments[3].innerType, VT_BSTR);
    EXPECT_EQ(before.arguments[6].type, VT_BYREF | VT_BOOL);

    std::wstring location = browser.LocationUrl();
    EXPECT_EQ(location.rfind(L"file:///", 0), 0u) << location;
    EXPECT_EQ(location.substr(location.size() - 11), L"/alpha.html");
    const RecordedEvent& complete = *sink.Last(DISPID_NAVIGATECOMPLETE2);
    ASSERT_EQ(complete.arguments.size(), 2u);
    EXPECT_EQ(complete.arguments[0].object, self);
    EXPECT_EQ(complete.arguments[1].type, VT_BYREF | VT_VARIANT);
    EXPECT_EQ(complete.arguments[1].text, location);
    EXPECT_EQ(sink.Last(DISPID_DOCUMENTCOMPLETE)->arguments[1].text, location);
    EXPECT_EQ(sink.Last(DISPID_TITLECHANGE)->arguments[0].type, VT_BSTR);
    EXPECT_EQ(sink.Last(DISPID_TITLECHANGE)->arguments[0].text, L"Alpha");
    // The two events share an id, so Last would find just the second one. They are taken by
    // position instead, and both flags are false because a first page has nothing behind or ahead
    // of it.
    const RecordedEvent& back = sink.events[4];
    const RecordedEvent& forward = sink.events[5];
    EXPECT_EQ(back.arguments[0].number, CSC_NAVIGATEBACK);
    EXPECT_EQ(back.arguments[1].type, VT_BOOL);
    EXPECT_FALSE(back.arguments[1].flag);
    EXPECT_EQ(forward.arguments[0].number, CSC_NAVIGATEFORWARD);
    EXPECT_FALSE(forward.arguments[1].flag);

    EXPECT_EQ(ReadyState(browser.Browser()), READYSTATE_COMPLETE);
    EXPECT_FALSE(Busy(browser.Browser()));
    // The pointer starts as a non-null marker, so the getter itself has to write it. The returned
    // string belongs to the caller, and TakeBstr frees it.
    BSTR name = reinterpret_cast<BSTR>(1);
    ASSERT_EQ(browser.Browser()->get_LocationName(&name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"Alpha");
    EXPECT_EQ(browser.DocumentTitle(), L"Alpha");
}

// One control goes through all the rows, so each kind of address is also a navigation away from
// the previous one and must still give the full event sequence.
TEST_F(StandinNavigation, LoadsEachKindOfAddress) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Serve("/web.html", Html("From the web", "<p>served</p>"));
    std::string filePath = WritePage(folder.Path(), "file page.html", Html("From a file", ""));
    // Escaping can turn one character into three: the space in "file page.html" becomes %20. The
    // buffer therefore has three times MAX_PATH characters, and size goes in as its capacity and
    // comes back as the length.
    wchar_t fileAddress[MAX_PATH * 3];
    DWORD size = ARRAYSIZE(fileAddress);
    ASSERT_EQ(UrlCreateFromPathW(WidePath(filePath).c_str(), fileAddress, &size, 0), S_OK);

    // A copy of a module with a page among its resources, for res: addresses.
    std::string module = folder.File("pages.dll");
    // The resource is added to a copy in the test's folder, so the built engine module stays
    // unchanged. FALSE lets the copy replace an existing file.
    ASSERT_TRUE(CopyFileA((BuildDir() + "standin_engine.dll").c_str(), module.c_str(), FALSE));
    std::string resourcePage = Html("From a resource", "<p>compiled in</p>");
    // FALSE keeps the resources the module already has, so the page is added to them.
    HANDLE update = BeginUpdateResourceA(module.c_str(), FALSE);
    ASSERT_NE(update, nullptr);
    // The resource is stored as GREETING, while the address below asks for "greeting". The lookup
    // has to ignore case for that row to load.
    ASSERT_TRUE(UpdateResourceA(update, MAKEINTRESOURCEA(23), "GREETING", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                resourcePage.data(), static_cast<DWORD>(resourcePage.size())));
    // The module file receives the page at this call, and FALSE means the update is written and
    // not discarded. It must come before the res: row is loaded.
    ASSERT_TRUE(EndUpdateResourceA(update, FALSE));

    struct Row {
        const char* label;
        std::wstring address;
        std::wstring title;
        std::wstring location;
    };
    // about:blank has no title of its own, so its address is expected as the title. For the other
    // rows the title comes from the page, and the location must equal the address that was asked
    // for.
    const Row rows[] = {
        {"about:blank", L"about:blank", L"about:blank", L"about:blank"},
        {"file: address", fileAddress, L"From a file", fileAddress},
        {"http on loopback", server.Address("/web.html"), L"From the web", server.Address("/web.html")},
        {"res: address", L"res://" + WidePath(module) + L"/greeting", L"From a resource",
         L"res://" + WidePath(module) + L"/greeting"},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        sink.Clear();
        ASSERT_EQ(browser.NavigateAndWait(row.address), S_OK);
        EXPECT_EQ(sink.Ids(), kLoadEvents);
        EXPECT_EQ(sink.Last(DISPID_TITLECHANGE)->arguments[0].text, row.title);
        EXPECT_EQ(browser.LocationUrl(), row.location);
        EXPECT_EQ(ReadyState(browser.Browser()), READYSTATE_COMPLETE);
    }
    EXPECT_TRUE(server.WasRequested("/web.html"));
}

// A page is loaded first so that the test can show it survives. A javascript: address is announced
// to the host and accepted with S_OK, but it starts no download and leaves the document alone.
TEST_F(StandinNavigation, ScriptAddressFiresOnlyBeforeNavigate2) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(Page("a.html", Html("Kept", ""))), S_OK);
    sink.Clear();

    ASSERT_EQ(Navigate(browser.Browser(), L"javascript:SaveForm(1)"), S_OK);
    // There is no closing event to wait for, so the loop runs for a fixed time to give an unwanted
    // event the chance to arrive.
    PumpMessagesFor(300);
    ASSERT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    EXPECT_EQ(sink.events[0].arguments[1].text, L"javascript:SaveForm(1)");
    EXPECT_EQ(browser.DocumentTitle(), L"Kept");
    EXPECT_FALSE(Busy(browser.Browser()));
}

TEST_F(StandinNavigation, CancelInBeforeNavigate2StopsTheNavigation) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    std::wstring first = Page("first.html", Html("First", ""));
    ASSERT_EQ(browser.NavigateAndWait(first), S_OK);
    std::wstring location = browser.LocationUrl();
    sink.Clear();
    // The reaction is set after the first page has loaded. Set earlier, it would cancel that
    // navigation too and leave no page to keep.
    sink.reaction = [](DISPID id, DISPPARAMS* parameters) {
        // DISPPARAMS holds the arguments last to first, so Cancel, the seventh parameter, is
        // rgvarg[0]. Its VARIANT_BOOL is passed by reference, and writing through it is how a host
        // refuses the navigation.
        if (id == DISPID_BEFORENAVIGATE2) *parameters->rgvarg[0].pboolVal = VARIANT_TRUE;
    };

    // A cancelled navigation still returns S_OK, so a caller can't learn of the refusal from the
    // result.
    ASSERT_EQ(Navigate(browser.Browser(), Page("second.html", Html("Second", ""))), S_OK);
    PumpMessagesFor(300);
    EXPECT_EQ(sink.Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    EXPECT_EQ(browser.LocationUrl(), location);
    EXPECT_EQ(browser.DocumentTitle(), L"First");
}

TEST_F(StandinNavigation, FailedLoadFiresNavigateErrorAndKeepsThePreviousPage) {
    std::wstring unreachable = L"http://127.0.0.1:" + std::to_wstring(LoopbackHttpServer::UnusedPort()) + L"/x.html";
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    struct Row {
        const char* label;
        std::wstring address;
        LONG httpStatus; // 0: the status is the failure's HRESULT
    };
    const Row rows[] = {
        {"missing file", WidePath(folder.File("missing.html")), 0},
        {"nothing listens", unreachable, 0},
        {"the server answers 404", server.Address("/missing.html"), 404},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    // A page that loads comes first, because each failed row must leave its location and title in
    // place.
    ASSERT_EQ(browser.NavigateAndWait(Page("shown.html", Html("Shown", ""))), S_OK);
    std::wstring location = browser.LocationUrl();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        sink.Clear();
        ASSERT_EQ(browser.NavigateAndWait(row.address, 30000), S_OK);
        // A failed load reports NavigateError in place of NavigateComplete2 and DocumentComplete,
        // so a host that waits for either of those alone would wait for ever.
        EXPECT_EQ(sink.Count(DISPID_NAVIGATECOMPLETE2), 0);
        EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 0);
        const RecordedEvent* error = sink.Last(DISPID_NAVIGATEERROR);
        ASSERT_NE(error, nullptr);
        ASSERT_EQ(error->arguments.size(), 5u);
        EXPECT_EQ(error->arguments[0].object, static_cast<IUnknown*>(static_cast<IDispatch*>(browser.Browser())));
        EXPECT_EQ(error->arguments[1].innerType, VT_BSTR);
        EXPECT_EQ(error->arguments[3].innerType, VT_I4);
        // An HTTP answer gives its own positive status, such as 404. Other failures give an
        // HRESULT, whose top bit is set, so it is negative as a LONG: 0x80004005 reads as
        // -2147467259.
        if (row.httpStatus) {
            EXPECT_EQ(error->arguments[3].number, row.httpStatus);
        } else {
            EXPECT_LT(error->arguments[3].number, 0) << "the status is the failure's HRESULT";
        }
        EXPECT_EQ(error->arguments[4].type, VT_BYREF | VT_BOOL);
        // DownloadComplete still ends the sequence after an error, so a host that counts downloads
        // from begin to complete comes back to zero.
        EXPECT_EQ(sink.Ids().back(), DISPID_DOWNLOADCOMPLETE);
        EXPECT_EQ(browser.LocationUrl(), location);
        EXPECT_EQ(browser.DocumentTitle(), L"Shown");
        // Waiting for the ready state (as the bookmark import does) must end after a failure.
        EXPECT_EQ(ReadyState(browser.Browser()), READYSTATE_COMPLETE);
        EXPECT_FALSE(Busy(browser.Browser()));
    }
}

TEST_F(StandinNavigation, BadInputLoadsWithoutCrashing) {
    std::string binary;
    // 7919 is 239 modulo 256, an odd step, so the low byte takes all 256 values before it repeats:
    // 0, 239, 222 and on. The 4096 bytes hold each value 16 times, zero bytes included.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    struct Row {
        const char* label;
        std::string bytes;
    };
    const Row rows[] = {
        {"binary bytes", binary},
        {"unclosed and misnested tags", "<html><body><p><b><i>x</p></div></table><a href=\"y"},
        {"only a doctype", "<!DOCTYPE html"},
        {"empty file", ""},
        {"invalid UTF-8 and stray markup", "<title>\xC3\x28\xFF</title><<<>>>&#xFFFFFFFF;&bogus;<"},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(LoadBytes(browser, row.bytes), S_OK);
        // Even an empty file must complete exactly once and leave a document that answers for
        // IHTMLDocument2, since a host goes on to read the document after this event.
        EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 1);
        ComPtr<IDispatch> document;
        EXPECT_EQ(browser.Browser()->get_Document(document.Put()), S_OK);
        EXPECT_TRUE(document.As<IHTMLDocument2>());
    }
}

// The history is A, B, C with C shown. The test steps back to B, travels to A through the log,
// then opens D from there. What lies behind and ahead is checked after each move.
TEST_F(StandinNavigation, HistoryMovesAndTheTravelLogListsIt) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    std::wstring pages[] = {Page("a.html", Html("A", "")), Page("b.html", Html("B", "")),
                            Page("c.html", Html("C", ""))};
    for (const std::wstring& page : pages)
        ASSERT_EQ(browser.NavigateAndWait(page), S_OK);
    EXPECT_EQ(browser.Browser()->GoForward(), E_FAIL) << "nothing ahead yet";

    sink.Clear();
    ASSERT_EQ(browser.Browser()->GoBack(), S_OK);
    ASSERT_TRUE(browser.WaitForLoadAfter(0));
    EXPECT_EQ(browser.DocumentTitle(), L"B");
    // Unlike a refresh, a move through the history is announced as a navigation, which a host can
    // see before it happens.
    EXPECT_EQ(sink.Count(DISPID_BEFORENAVIGATE2), 1);
    // Keeps just the command events, in order, as pairs of command and state. At B both directions
    // are open, since A lies behind and C ahead.
    std::vector<std::pair<LONG, bool>> states;
    for (const RecordedEvent& event : sink.events)
        if (event.id == DISPID_COMMANDSTATECHANGE)
            states.emplace_back(event.arguments[0].number, event.arguments[1].flag);
    EXPECT_EQ(states, (std::vector<std::pair<LONG, bool>>{{CSC_NAVIGATEBACK, true}, {CSC_NAVIGATEFORWARD, true}}));

    ComPtr<IServiceProvider> services = ComPtr<IWebBrowser2>(browser.Browser()).As<IServiceProvider>();
    ASSERT_TRUE(services);
    ComPtr<ITravelLogStg> log;
    ASSERT_EQ(services->QueryService(__uuidof(ITravelLogStg), __uuidof(ITravelLogStg), log.PutVoid()), S_OK);
    // Collects the titles of the entries that the flags select, from the current position at the
    // time of the call. It can therefore be used again after each move without a new log.
    auto titles = [&](DWORD flags) {
        std::vector<std::wstring> result;
        ComPtr<IEnumTravelLogEntry> entries;
        EXPECT_EQ(log->EnumEntries(static_cast<TLENUMF>(flags), entries.Put()), S_OK);
        ITravelLogEntry* entry = nullptr;
        ULONG fetched = 0;
        // Entries are fetched one at a time, and each one fetched is a reference that the loop
        // must release. Its title is a separate allocation, freed with CoTaskMemFree.
        while (entries && entries->Next(1, &entry, &fetched) == S_OK) {
            LPWSTR title = nullptr;
            EXPECT_EQ(entry->GetTitle(&title), S_OK);
            result.push_back(title ? title : L"");
            CoTaskMemFree(title);
            entry->Release();
        }
        return result;
    };
    EXPECT_EQ(titles(TLEF_RELATIVE_BACK), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(titles(TLEF_RELATIVE_FORE), std::vector<std::wstring>{L"C"});

    // Offsets count from the page shown: from B, -1 is A, and -2 lies before the start of the
    // history.
    ComPtr<ITravelLogEntry> first;
    ASSERT_EQ(log->GetRelativeEntry(-1, first.Put()), S_OK);
    // The marker is not null, so the check below shows that the failing call cleared the pointer
    // itself. A caller that releases whatever it got back relies on that.
    ITravelLogEntry* none = reinterpret_cast<ITravelLogEntry*>(1);
    EXPECT_EQ(log->GetRelativeEntry(-2, &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(log->TravelTo(first.Get()), S_OK);
    ASSERT_TRUE(browser.WaitForLoad());
    EXPECT_EQ(browser.DocumentTitle(), L"A");
    // The entries ahead are listed nearest first, so from A it is B and then C.
    EXPECT_EQ(titles(TLEF_RELATIVE_FORE), (std::vector<std::wstring>{L"B", L"C"}));

    // A new page from the middle of the history drops what lay ahead.
    ComPtr<ITravelLogEntry> ahead;
    // This entry is B, taken while it is still ahead of A. Holding the reference keeps the object
    // usable after the history has dropped it, which the last check needs.
    ASSERT_EQ(log->GetRelativeEntry(1, ahead.Put()), S_OK);
    // Opening D from A replaces B and C, so the history becomes A, D. Nothing is ahead and A alone
    // is behind.
    ASSERT_EQ(browser.NavigateAndWait(Page("d.html", Html("D", ""))), S_OK);
    EXPECT_EQ(titles(TLEF_RELATIVE_FORE), std::vector<std::wstring>{});
    EXPECT_EQ(titles(TLEF_RELATIVE_BACK), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(log->TravelTo(ahead.Get()), E_INVALIDARG) << "a dropped entry travels nowhere";
}

// One command has two uses: ZOOM with an input value sets the level, and with an output value
// alone it reads the level back.
TEST_F(StandinNavigation, TextSizeIsKeptAndOtherCommandsAreRecorded) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    IWebBrowser2* control = browser.Browser();
    VARIANT level, output;
    VariantInit(&level);
    level.vt = VT_I4;
    level.lVal = 4;
    ASSERT_EQ(control->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &level, nullptr), S_OK);
    VariantInit(&output);
    output.vt = VT_I4;
    // -99 is no valid level, so the 4 read back must have been written by the call.
    output.lVal = -99;
    ASSERT_EQ(control->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &output), S_OK);
    EXPECT_EQ(output.vt, VT_I4);
    EXPECT_EQ(output.lVal, 4);
    // 4 was accepted and 5 is one step too far. The call must refuse it and not clamp it, and the
    // level read next must still be 4.
    level.lVal = 5;
    EXPECT_EQ(control->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &level, nullptr), E_INVALIDARG);
    LONG size = -1;
    ASSERT_EQ(Control()->GetTextSize(&size), S_OK);
    EXPECT_EQ(size, 4) << "an out-of-range level changes nothing";
    ASSERT_EQ(browser.NavigateAndWait(Page("z.html", Html("Z", ""))), S_OK);
    ASSERT_EQ(Control()->GetTextSize(&size), S_OK);
    EXPECT_EQ(size, 4) << "the level outlives the page";

    ASSERT_EQ(control->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr), S_OK);
    LONG count = -1;
    ASSERT_EQ(Control()->GetExecWBCount(&count), S_OK);
    ASSERT_EQ(count, 1) << "the zoom commands were acted on, not recorded";
    // Command and option start with values other than the expected ones, so they match only if the
    // call fills them in. The print command had no input, which is recorded as an empty VARIANT.
    OLECMDID command = OLECMDID_OPEN;
    OLECMDEXECOPT option = OLECMDEXECOPT_SHOWHELP;
    VARIANT input;
    ASSERT_EQ(Control()->GetExecWB(0, &command, &option, &input), S_OK);
    EXPECT_EQ(command, OLECMDID_PRINT);
    EXPECT_EQ(option, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(input.vt, VT_EMPTY);
    // One command was recorded, so index 0 is the last valid one and 1 is out of range.
    EXPECT_EQ(Control()->GetExecWB(1, &command, &option, &input), E_INVALIDARG);
}

TEST_F(StandinNavigation, RefreshReloadsThePageWithoutANewNavigation) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    std::string path = WritePage(folder.Path(), "r.html", Html("Before", ""));
    ASSERT_EQ(browser.NavigateAndWait(WidePath(path)), S_OK);
    // The file changes on disk while the page is shown. The new title can appear only if Refresh
    // reads the source again and does not redraw what it holds.
    WriteFileBytes(path, Html("After", ""));
    sink.Clear();

    ASSERT_EQ(browser.Browser()->Refresh(), S_OK);
    // A refresh fires no NavigateComplete2, so the end of the download is what marks it as
    // finished. The record was cleared above, so the count can't include the first load.
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(DISPID_DOWNLOADCOMPLETE) == 1; }));
    EXPECT_EQ(browser.DocumentTitle(), L"After");
    EXPECT_EQ(sink.Count(DISPID_BEFORENAVIGATE2), 0);
    EXPECT_EQ(sink.Count(DISPID_NAVIGATECOMPLETE2), 0);
    EXPECT_EQ(sink.Last(DISPID_TITLECHANGE)->arguments[0].text, L"After");
    EXPECT_EQ(browser.Browser()->GoBack(), E_FAIL) << "a reload adds no history";
}

TEST_F(StandinNavigation, DownloadControlFlagsDecideWhatIsFetched) {
    struct Row {
        const char* label;
        DWORD flags;
        bool image;
        bool script;
    };
    // Images need a flag to be fetched, while scripts are fetched unless a flag forbids them. With
    // 0 there are therefore scripts but no images. The last row's value lacks the image bit and
    // contains the no-scripts bit.
    const Row rows[] = {
        {"images and scripts", DLCTL_DLIMAGES, true, true},
        {"no images", 0, false, true},
        {"no scripts", DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS, true, false},
        {"neither, as the bookmark import asks", 0x780, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        LoopbackHttpServer server;
        ServePageWithParts(server);
        // The flags are set before the control is opened, because they are expected to be in force
        // before any navigation.
        site.downloadControl = row.flags;
        HostedBrowser& browser = Open();
        ASSERT_TRUE(browser.Created());
        DWORD applied = 0xDEAD;
        ASSERT_EQ(Control()->GetDownloadControl(&applied), S_OK);
        EXPECT_EQ(applied, row.flags);
        ASSERT_EQ(browser.NavigateAndWait(server.Address("/page.html")), S_OK);
        // The server is asked right after the wait, with no further pumping, so whatever the page
        // needs must have been requested by the time the load is complete.
        EXPECT_EQ(server.WasRequested("/picture.png"), row.image);
        EXPECT_EQ(server.WasRequested("/code.js"), row.script);
        // The control is closed while its server still exists, and the next row opens a new one
        // that reads that row's flags.
        hosted.reset();
    }
}

TEST_F(StandinNavigation, AmbientChangeIsReadAgainAndAppliesToTheReload) {
    LoopbackHttpServer server;
    ServePageWithParts(server);
    site.downloadControl = DLCTL_DLIMAGES;
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(browser.NavigateAndWait(server.Address("/page.html")), S_OK);
    ASSERT_TRUE(server.WasRequested("/code.js"));

    // The new value replaces the old one entirely, so the image flag goes too. The control must
    // learn of it through the notification below, since the site only answers when asked.
    site.downloadControl = DLCTL_NO_SCRIPTS;
    int readsBefore = site.ambientReads;
    ComPtr<IOleControl> control = ComPtr<IWebBrowser2>(browser.Browser()).As<IOleControl>();
    ASSERT_TRUE(control);
    ASSERT_EQ(control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL), S_OK);
    // Only an increase is required: how often the control reads the property for one notification
    // is left open.
    EXPECT_GT(site.ambientReads, readsBefore);
    DWORD applied = 0;
    ASSERT_EQ(Control()->GetDownloadControl(&applied), S_OK);
    EXPECT_EQ(applied, static_cast<DWORD>(DLCTL_NO_SCRIPTS));

    size_t requestsBefore = server.Requests().size();
    sink.Clear();
    ASSERT_EQ(browser.Browser()->Refresh(), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(DISPID_DOWNLOADCOMPLETE) == 1; }));
    std::vector<std::string> requests = server.Requests();
    // Skips the requests of the first load: had there been three, the slice would start at index
    // 3. Only the page itself may remain, as neither scripts nor images are allowed now.
    EXPECT_EQ(std::vector<std::string>(requests.begin() + requestsBefore, requests.end()),
              std::vector<std::string>{"/page.html"});
}

// The site has three possible answers about scripts: none of its own, forbid or allow. A missing
// answer must have the same effect as allowing, since the default lets this page's script load.
TEST_F(StandinNavigation, SecurityManagerOfTheSiteIsAskedAndItsAnswerHonoured) {
    struct Row {
        const char* label;
        std::optional<DWORD> policy;
        bool scriptFetched;
    };
    const Row rows[] = {
        {"the site defers to the system default", std::nullopt, true},
        {"the site forbids scripts", URLPOLICY_DISALLOW, false},
        {"the site allows scripts", URLPOLICY_ALLOW, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        LoopbackHttpServer server;
        ServePageWithParts(server);
        site.scriptPolicy = row.policy;
        // The site object is shared by all the rows, so its records are emptied for each.
        // Otherwise an earlier row's calls would satisfy the checks.
        site.calls.clear();
        site.securityAddresses.clear();
        HostedBrowser& browser = Open();
        ASSERT_TRUE(browser.Created());
        ASSERT_EQ(browser.NavigateAndWait(server.Address("/page.html")), S_OK);
        EXPECT_TRUE(site.Called("MapUrlToZone"));
        EXPECT_TRUE(site.Called("ProcessUrlAction"));
        ASSERT_FALSE(site.securityAddresses.empty());
        // The first address the site is asked about must be that of the page, before those of its
        // parts.
        EXPECT_EQ(site.securityAddresses[0], server.Address("/page.html"));
        EXPECT_EQ(server.WasRequested("/code.js"), row.scriptFetched);
        hosted.reset();
    }
}

TEST_F(StandinNavigation, SinkMayReleaseTheControlInsideAnEvent) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    // After Forget the test handles the control through this plain pointer, and the reaction gives
    // up that reference with Release. Nothing may use the pointer after that.
    IWebBrowser2* raw = browser.Browser();
    ComPtr<IOleObject> object = ComPtr<IWebBrowser2>(raw).As<IOleObject>();
    browser.Forget();
    // The host lets go of the control as a tab closed from its NavigateComplete2 handler would.
    sink.reaction = [&](DISPID id, DISPPARAMS*) {
        // The null check makes the reaction run once, and the test waits for the same pointer to
        // become null to know that it has run.
        if (id != DISPID_NAVIGATECOMPLETE2 || !object) return;
        // The order matters: the control is closed and detached from its site while references
        // still hold it, and those go last. The event call is still on the stack then, so the
        // control must survive until that call returns.
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
        object = nullptr;
        raw->Release();
    };
    ASSERT_EQ(Navigate(raw, Page("gone.html", Html("Gone", ""))), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return !object; }));
    PumpMessagesFor(200);
    EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 0) << "a closed control fires nothing more";
    hosted.reset();
}

// No messages are pumped between Navigate and Stop, so the load can't have finished. Since no page
// was ever shown, get_Document reports S_FALSE, yet the ready state must be complete so that
// waiting hosts end.
TEST_F(StandinNavigation, StopEndsALoadThatIsUnderWay) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    ASSERT_EQ(Navigate(browser.Browser(), Page("s.html", Html("Stopped", ""))), S_OK);
    ASSERT_EQ(browser.Browser()->Stop(), S_OK);
    PumpMessagesFor(300);
    EXPECT_EQ(sink.Count(DISPID_NAVIGATECOMPLETE2), 0);
    EXPECT_FALSE(Busy(browser.Browser()));
    EXPECT_EQ(ReadyState(browser.Browser()), READYSTATE_COMPLETE);
    ComPtr<IDispatch> document;
    EXPECT_EQ(browser.Browser()->get_Document(document.Put()), S_FALSE);
}

TEST_F(StandinNavigation, EverySinkHearsEachEventUntilItUnadvises) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    // Connected by hand beside the fixture's own sink, so both records can be compared event for
    // event.
    EventRecorder second;
    ComPtr<IConnectionPointContainer> points = ComPtr<IWebBrowser2>(browser.Browser()).As<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&second), &cookie), S_OK);
    EXPECT_NE(cookie, 0u);

    ASSERT_EQ(browser.NavigateAndWait(Page("one.html", Html("One", ""))), S_OK);
    EXPECT_EQ(second.Ids(), sink.Ids());
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    // The cookie is dead after the first Unadvise, and using it again is reported as an error that
    // changes nothing.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    second.Clear();
    ASSERT_EQ(browser.NavigateAndWait(Page("two.html", Html("Two", ""))), S_OK);
    EXPECT_TRUE(second.events.empty());
    // The recorder is a local object, so a reference kept by the control would outlive it. The
    // count must be back at zero before the test returns.
    EXPECT_EQ(second.references, 0) << "the control let go of the sink";
}

TEST_F(StandinNavigation, NavigatingFromInsideAnEventSupersedesTheLoadUnderWay) {
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    std::wstring first = Page("first.html", Html("First", "")), second = Page("second.html", Html("Second", ""));
    IWebBrowser2* control = browser.Browser();
    bool redirected = false;
    sink.reaction = [&](DISPID id, DISPPARAMS*) {
        // The second page fires the same event, so without the flag each arrival would start
        // another navigation. The flag is set before Navigate because that call fires events of
        // its own.
        if (id != DISPID_NAVIGATECOMPLETE2 || redirected) return;
        redirected = true;
        Navigate(control, second);
    };
    ASSERT_EQ(Navigate(control, first), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(DISPID_DOCUMENTCOMPLETE) == 1; }));
    // The extra time would let a late completion of the first page arrive, which the count below
    // would then show as 2.
    PumpMessagesFor(200);
    EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 1) << "the first page never completes";
    EXPECT_EQ(sink.Last(DISPID_DOCUMENTCOMPLETE)->arguments[1].text, browser.LocationUrl());
    EXPECT_EQ(browser.DocumentTitle(), L"Second");
    // The superseded load must close its download as well, or a host's busy indicator would never
    // stop.
    EXPECT_EQ(sink.Count(DISPID_DOWNLOADBEGIN), sink.Count(DISPID_DOWNLOADCOMPLETE));
}

TEST_F(StandinNavigation, PageEncodingIsTakenFromThePage) {
    const std::wstring title = L"中文标题";
    std::string utf8 = WideToUtf8(title), gbk = WideToAnsi(title);
    // These two bytes mark UTF-16 with the low byte first, and the loop writes each character in
    // that order: U+4E2D becomes 2D 4E.
    std::string utf16 = "\xFF\xFE";
    for (wchar_t c : L"<title>" + title + L"</title>") {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    struct Row {
        const char* label;
        std::string bytes;
    };
    // With neither a mark nor a declaration, the bytes decide: text that is valid UTF-8 is read as
    // such, otherwise as GBK. The first character in GBK is D6 D0, and D0 can't follow D6 in
    // UTF-8.
    const Row rows[] = {
        {"UTF-8 without a declaration", "<title>" + utf8 + "</title>"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<title>" + utf8 + "</title>"},
        {"GBK declared in a META tag",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>" + gbk + "</title>"},
        {"GBK undeclared, not valid UTF-8", "<title>" + gbk + "</title>"},
        {"UTF-16 with a byte-order mark", utf16},
        {"UTF-8 declared", "<meta charset=\"utf-8\"><title>" + utf8 + "</title>"},
    };
    HostedBrowser& browser = Open();
    ASSERT_TRUE(browser.Created());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(LoadBytes(browser, row.bytes), S_OK);
        ASSERT_NE(sink.Last(DISPID_TITLECHANGE), nullptr);
        EXPECT_EQ(sink.Last(DISPID_TITLECHANGE)->arguments[0].text, title);
    }
}
