// The container's COM answers to the control, called directly as the control calls them, and the
// inert container left when the control cannot be created.
#include <gtest/gtest.h>
#include <mshtmdid.h>
#include <olectl.h>
#include <cstring>
#include <memory>
#include <stdexcept>
#include "host/ComObject.h"
#include "base/OleCheck.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

// Calls the browser container's COM interfaces directly on a fresh TRecordingBrowser and checks
// both the returned HRESULT and what was written to the outputs. Outputs are filled beforehand
// with Poison or another marker, so a method that leaves one untouched is not mistaken for one
// that stored null or a default. Several tests walk a table of cases and print the row's label on
// failure. The last fixture registers a failing class object for CLSID_WebBrowser before the
// container is made, so the same container code runs with no control behind it.
void* const Poison = reinterpret_cast<void*>(static_cast<uintptr_t>(0xDEADBEEF));

// A drop target for the owner to supply. Its drag methods succeed without touching the effect,
// since the test only follows who holds references to it.
class TPageDropTarget : public TComInterfaces<IDropTarget> {
public:
    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TPageDropTarget, IDropTarget>()};
        // Linked to the base class's table, so a lookup can go on there. Both statics are built on
        // the first call and shared by all instances.
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }
    LONG Count() const { return RefCount; }
    STDMETHODIMP DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
};

class WebBrowserSites : public ::testing::Test {
protected:
    void SetUp() override { browser = std::make_unique<TRecordingBrowser>(); }
    std::unique_ptr<TRecordingBrowser> browser;
};

TEST_F(WebBrowserSites, AnswersItsSixInterfacesAndNothingElse) {
    TWebBrowser* container = browser.get();
    struct Case {
        const char* label;
        REFIID iid;
        // Null means the interface must be refused. Otherwise this is the exact pointer expected:
        // each interface base sits at its own address inside the container, and static_cast
        // selects that address.
        void* expected;
    };
    // COM compares object identity by the IUnknown pointer, so one base has to answer for it
    // consistently. The container inherits IUnknown through several interfaces, which makes a
    // direct cast ambiguous; the row therefore names the UI handler base.
    const Case cases[] = {
        {"IDocHostUIHandler", IID_IDocHostUIHandler, static_cast<IDocHostUIHandler*>(container)},
        {"IOleCommandTarget", IID_IOleCommandTarget, static_cast<IOleCommandTarget*>(container)},
        {"IOleInPlaceSite", IID_IOleInPlaceSite, static_cast<IOleInPlaceSite*>(container)},
        {"IOleClientSite", IID_IOleClientSite, static_cast<IOleClientSite*>(container)},
        {"IUnknown is the UI handler", IID_IUnknown, static_cast<IDocHostUIHandler*>(container)},
        {"IDispatch", IID_IDispatch, static_cast<IDispatch*>(container)},
        {"IServiceProvider belongs to tabs", IID_IServiceProvider, nullptr},
        {"IDocHostUIHandler2", __uuidof(IDocHostUIHandler2), nullptr},
    };
    for (const Case& c : cases) {
        const LONG before = browser->GetContainerRefs();
        void* out = Poison;
        EXPECT_EQ(c.expected ? S_OK : E_NOINTERFACE,
                  static_cast<IOleClientSite*>(container)->QueryInterface(c.iid, &out))
            << c.label;
        EXPECT_EQ(c.expected, out) << c.label;
        // A granted interface carries one new reference for the caller; a refused one must leave
        // the count as it was.
        EXPECT_EQ(before + (c.expected ? 1 : 0), browser->GetContainerRefs()) << c.label;
        // Gives the reference back so that it does not outlive the row. Reading any interface
        // pointer as IUnknown works because every COM interface starts with the IUnknown methods.
        if (c.expected) static_cast<IUnknown*>(out)->Release();
    }
}

TEST_F(WebBrowserSites, TheAmbientDownloadControlIsOnlyAPropertyRead) {
    browser->SetDownloadControl(DLCTL_NO_SCRIPTS | DLCTL_DLIMAGES);
    struct Case {
        const char* label;
        DISPID id;
        WORD flags;
        bool withResult;
        HRESULT expected;
    };
    // The second row passes DISPATCH_PROPERTYGET | DISPATCH_METHOD, which is 2 | 1 = 3, so the
    // container has to test the property bit and not compare the whole value with 2.
    const Case cases[] = {
        {"property get", DISPID_AMBIENT_DLCONTROL, DISPATCH_PROPERTYGET, true, S_OK},
        {"property get with method", DISPID_AMBIENT_DLCONTROL, DISPATCH_PROPERTYGET | DISPATCH_METHOD, true, S_OK},
        {"method only", DISPID_AMBIENT_DLCONTROL, DISPATCH_METHOD, true, DISP_E_MEMBERNOTFOUND},
        {"no result", DISPID_AMBIENT_DLCONTROL, DISPATCH_PROPERTYGET, false, DISP_E_MEMBERNOTFOUND},
        {"another ambient property", DISPID_AMBIENT_USERMODE, DISPATCH_PROPERTYGET, true, DISP_E_MEMBERNOTFOUND},
    };
    IDispatch* ambient = browser.get();
    for (const Case& c : cases) {
        VARIANT result;
        // A type the container does not use for its answer, so a refused call can be seen to have
        // left the result alone.
        result.vt = VT_UI2;
        result.uiVal = 0xBEEF;
        DISPPARAMS none = {};
        EXPECT_EQ(c.expected, ambient->Invoke(c.id, IID_NULL, 0, c.flags, &none, c.withResult ? &result : nullptr,
                                              nullptr, nullptr))
            << c.label;
        if (c.expected == S_OK) {
            EXPECT_EQ(VT_I4, result.vt) << c.label;
            // The flags are a DWORD in the container but travel as a signed VT_I4: 0x80 | 0x10
            // arrives as lVal 0x90.
            EXPECT_EQ(static_cast<LONG>(DLCTL_NO_SCRIPTS | DLCTL_DLIMAGES), result.lVal) << c.label;
        } else {
            EXPECT_EQ(VT_UI2, result.vt) << c.label;
        }
    }
}

TEST_F(WebBrowserSites, ScriptErrorsAreSuppressedUnlessTheOwnerWantsThemShown) {
    struct Case {
        const char* label;
        const GUID* group;
        DWORD command;
        bool showScriptErrors;
        HRESULT expected;
        // Kept apart from the HRESULT because the two do not go together: when the control is to
        // show the error itself, the call returns OLECMDERR_E_NOTSUPPORTED and still writes
        // VARIANT_TRUE.
        bool writesTrue;
    };
    // A null group and an unfamiliar group get different codes: OLECMDERR_E_UNKNOWNGROUP for the
    // first, OLECMDERR_E_NOTSUPPORTED for the second, even though the command number is the same.
    const Case cases[] = {
        {"suppressed", &CommandGroupDocHost, OLECMDID_SHOWSCRIPTERROR, false, S_OK, true},
        {"shown by the control", &CommandGroupDocHost, OLECMDID_SHOWSCRIPTERROR, true, OLECMDERR_E_NOTSUPPORTED, true},
        {"no group", nullptr, OLECMDID_SHOWSCRIPTERROR, false, OLECMDERR_E_UNKNOWNGROUP, false},
        {"another command of the group", &CommandGroupDocHost, OLECMDID_SHOWMESSAGE, false, OLECMDERR_E_NOTSUPPORTED,
         false},
        {"another group", &CommandGroupWebBrowser, OLECMDID_SHOWSCRIPTERROR, false, OLECMDERR_E_NOTSUPPORTED, false},
    };
    IOleCommandTarget* target = browser.get();
    for (const Case& c : cases) {
        browser->ShowScriptErrors = c.showScriptErrors;
        VARIANT out;
        // Starts as the integer 5, so an untouched output stays VT_I4 and a written one shows as
        // VT_BOOL.
        out.vt = VT_I4;
        out.lVal = 5;
        EXPECT_EQ(c.expected, target->Exec(c.group, c.command, 0, nullptr, &out)) << c.label;
        if (c.writesTrue) {
            EXPECT_EQ(VT_BOOL, out.vt) << c.label;
            EXPECT_EQ(VARIANT_TRUE, out.boolVal) << c.label;
        } else {
            EXPECT_EQ(VT_I4, out.vt) << c.label;
        }
    }
    // A control that passes no output still gets its answer.
    browser->ShowScriptErrors = false;
    EXPECT_EQ(S_OK, target->Exec(&CommandGroupDocHost, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr));
}

TEST_F(WebBrowserSites, HostInfoCarriesTheFlagsAndACopyOfTheStyleSheet) {
    IDocHostUIHandler* handler = browser.get();
    DOCHOSTUIINFO info;
    // Fills every field with junk, so that cbSize, the flags and the double-click value can only
    // match if the handler sets them itself.
    std::memset(&info, 0xCC, sizeof info);
    info.pchHostCss = nullptr;
    info.pchHostNS = static_cast<OLECHAR*>(Poison);
    ASSERT_EQ(S_OK, handler->GetHostInfo(&info));
    EXPECT_EQ(sizeof(DOCHOSTUIINFO), info.cbSize);
    EXPECT_EQ(0x46084u, info.dwFlags);
    EXPECT_EQ(static_cast<DWORD>(DOCHOSTUIDBLCLK_DEFAULT), info.dwDoubleClick);
    EXPECT_EQ(nullptr, info.pchHostCss) << "no style sheet, none handed out";
    // The namespace pointer must come back exactly as the caller left it, neither cleared nor
    // replaced.
    EXPECT_EQ(Poison, info.pchHostNS);

    // The style sheet is held as bytes and handed out as UTF-16: the pairs CB CE and CC E5 become
    // U+5B8B and U+4F53.
    browser->HostStyleSheet = "body{font-family:\xcb\xce\xcc\xe5}"; // 宋体 in GBK
    info.pchHostCss = nullptr;
    ASSERT_EQ(S_OK, handler->GetHostInfo(&info));
    ASSERT_NE(nullptr, info.pchHostCss);
    EXPECT_EQ(std::wstring(L"body{font-family:\x5b8b\x4f53}"), std::wstring(info.pchHostCss));
    // The caller owns the returned string, which comes from the COM task allocator. It is a copy,
    // so freeing it does not affect HostStyleSheet.
    CoTaskMemFree(info.pchHostCss);
}

TEST_F(WebBrowserSites, TheDocumentGetsTheOwnersDropTargetWithAReference) {
    IDocHostUIHandler* handler = browser.get();
    IDropTarget* target = static_cast<IDropTarget*>(Poison);
    // With no drop target from the owner the call still succeeds, and the null output is what
    // tells the caller there is none.
    EXPECT_EQ(S_OK, handler->GetDropTarget(nullptr, &target));
    EXPECT_EQ(nullptr, target);

    auto* pageTarget = new TPageDropTarget();
    browser->DropTarget = ComPtr<IDropTarget>(static_cast<IDropTarget*>(pageTarget));
    target = static_cast<IDropTarget*>(Poison);
    EXPECT_EQ(S_OK, handler->GetDropTarget(nullptr, &target));
    EXPECT_EQ(static_cast<IDropTarget*>(pageTarget), target);
    // One reference belongs to the browser's DropTarget and one to the caller. The Release below
    // returns the caller's, leaving the browser's to end the object's life.
    EXPECT_EQ(2, pageTarget->Count());
    target->Release();
}

TEST_F(WebBrowserSites, TheInPlaceWindowAndContextComeFromTheOwnersSettings) {
    IOleInPlaceSite* site = browser.get();
    HWND window = static_cast<HWND>(Poison);
    // The failure must also clear the output, so a caller that ignores the HRESULT finds null and
    // not a stale handle.
    EXPECT_EQ(E_FAIL, site->GetWindow(&window)) << "no parent window yet";
    EXPECT_EQ(nullptr, window);

    THostWindow host;
    browser->SetParentWindow(host.Handle());
    browser->SetBounds({5, 6, 105, 206});
    EXPECT_EQ(S_OK, site->GetWindow(&window));
    EXPECT_EQ(host.Handle(), window);

    IOleInPlaceFrame* frame = static_cast<IOleInPlaceFrame*>(Poison);
    IOleInPlaceUIWindow* document = static_cast<IOleInPlaceUIWindow*>(Poison);
    RECT position = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo;
    std::memset(&frameInfo, 0xCC, sizeof frameInfo);
    // An arbitrary size that the container must leave alone, while it overwrites the other fields
    // filled with 0xCC.
    frameInfo.cb = 123;
    ASSERT_EQ(S_OK, site->GetWindowContext(&frame, &document, &position, &clip, &frameInfo));
    EXPECT_EQ(nullptr, frame);
    EXPECT_EQ(nullptr, document);
    EXPECT_TRUE(EqualRect(&position, &browser->GetBounds()));
    // The clip rectangle is this fixed large area, not the bounds {5, 6, 105, 206} reported as the
    // position, so clipping does not follow SetBounds.
    const RECT everything = {0, 0, 32767, 32767};
    EXPECT_TRUE(EqualRect(&clip, &everything));
    EXPECT_EQ(123u, frameInfo.cb);
    EXPECT_FALSE(frameInfo.fMDIApp);
    EXPECT_EQ(host.Handle(), frameInfo.hwndFrame);
    EXPECT_EQ(nullptr, frameInfo.haccel);
    EXPECT_EQ(0u, frameInfo.cAccelEntries);
}

TEST_F(WebBrowserSites, TheClientSiteHasNoMonikerAndNoContainer) {
    IOleClientSite* site = browser.get();
    IMoniker* moniker = static_cast<IMoniker*>(Poison);
    EXPECT_EQ(E_NOTIMPL, site->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER, &moniker));
    EXPECT_EQ(nullptr, moniker);
    IOleContainer* container = static_cast<IOleContainer*>(Poison);
    EXPECT_EQ(E_NOINTERFACE, site->GetContainer(&container));
    EXPECT_EQ(nullptr, container);
    // The control's own answer about its extent is passed back.
    SIZEL extent = {};
    // The expected value is asked of the live control and not written down, so the check holds
    // whatever HRESULT the loaded engine gives.
    EXPECT_EQ(browser->Control()->GetExtent(DVASPECT_CONTENT, &extent), site->RequestNewObjectLayout());
}

// The control's class answers every creation with a failure, as a broken engine registration does.
class TUncreatableControl : public TComObject {
public:
    // The exception is thrown while the class factory builds the object. It must not cross the COM
    // boundary; the probe in the fixture below expects it to arrive as E_UNEXPECTED.
    TUncreatableControl() { throw std::runtime_error("engine not installed"); }
};

class WebBrowserWithoutEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(S_OK,
                  failingEngine.RegisterClassObject(CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE));
        ComPtr<IOleObject> probe;
        // Proves that creation reaches the failing factory. If an installed engine answered
        // instead, the container would get a working control and the test below would not exercise
        // the inert state.
        ASSERT_EQ(E_UNEXPECTED,
                  CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, probe.PutVoid()));
    }
    TComObjectFactory failingEngine{ComObjectClass<TUncreatableControl>, CLSID_WebBrowser, 2, 1};
};

TEST_F(WebBrowserWithoutEngine, TheContainerStaysInertAndNothingFails) {
    THostWindow host;
    auto browser = std::make_unique<TRecordingBrowser>();
    EXPECT_FALSE(browser->HasControl());
    EXPECT_EQ(0u, browser->Cookie());

    browser->SetParentWindow(host.Handle());
    EXPECT_EQ(host.Handle(), browser->GetParentWindow());
    browser->SetBounds({0, 0, 200, 100});
    // Hiding and then showing matters here: the request to show must not try to make a window
    // either, which the two checks below confirm.
    browser->SetVisible(false);
    browser->SetVisible(true);
    EXPECT_EQ(nullptr, browser->GetControlWindow());
    EXPECT_EQ(nullptr, GetWindow(host.Handle(), GW_CHILD)) << "no control window was made";

    EXPECT_NO_THROW(browser->Navigate(L"about:blank"));
    EXPECT_NO_THROW(browser->ExecDocumentCommand(1, 0));
    EXPECT_NO_THROW(browser->SetDownloadControl(DLCTL_SILENT));
    // The setting is kept by the container itself, so it can be read back although no control ever
    // asked for it.
    EXPECT_EQ(static_cast<DWORD>(DLCTL_SILENT), browser->GetDownloadControl());
    try {
        // Unlike the calls above, which do nothing quietly, this one has to return an object and
        // so throws when there is none.
        browser->GetBrowser();
        ADD_FAILURE() << "GetBrowser handed out a browser without a control";
    } catch (const TOleError& error) {
        EXPECT_EQ(E_NOINTERFACE, error.Result());
    }
    // With no control to ask for its extent, the container answers with a failure of its own.
    EXPECT_EQ(E_FAIL, static_cast<IOleClientSite*>(browser.get())->RequestNewObjectLayout());
    // Destroyed inside the test body while the parent window still exists, so teardown without a
    // control is exercised too.
    browser.reset();
}

} // namespace
