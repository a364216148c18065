// A small container of the tests' own for the WebBrowser control, so the stand-in engine is driven
// exactly as a host drives it: a client site with in-place site, document host handler, command
// target, ambient properties and a security manager, and an event sink that records every event
// with its arguments' types and values. Each records the calls it gets, in order.
//
// The objects live on the test's stack; their reference counts are bookkeeping only, and the test
// releases the control before they go.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <urlmon.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ComPtr.h"
#include "tests/standin/StandinControl.h"

// One argument of an event as the sink got it, in declaration order.
struct RecordedArgument {
    VARTYPE type = VT_EMPTY;      // the VARIANT's own type
    VARTYPE innerType = VT_EMPTY; // for VT_BYREF | VT_VARIANT, the referenced VARIANT's type
    std::wstring text;            // a BSTR, direct or referenced
    LONG number = 0;              // a VT_I4, direct or referenced
    bool flag = false;            // a VT_BOOL, direct or by reference
    IUnknown* object = nullptr;   // a VT_DISPATCH (not kept)
};

struct RecordedEvent {
    DISPID id;
    std::vector<RecordedArgument> arguments;
};

class EventRecorder final : public IDispatch {
public:
    std::vector<RecordedEvent> events;
    // Called after an event is recorded, with its raw parameters (to cancel, hand back a window...).
    std::function<void(DISPID, DISPPARAMS*)> reaction;

    std::vector<DISPID> Ids() const;
    int Count(DISPID id) const;
    const RecordedEvent* Last(DISPID id) const;
    void Clear() { events.clear(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    LONG references = 0;
};

class TestSite final : public IOleClientSite,
                       public IOleInPlaceSite,
                       public IDocHostUIHandler,
                       public IOleCommandTarget,
                       public IDispatch,
                       public IServiceProvider,
                       public IInternetSecurityManager {
public:
    // Configuration, read when the control asks.
    HWND parent = nullptr;
    RECT bounds = {0, 0, 400, 300};
    std::optional<DWORD> downloadControl; // empty: the ambient property is not answered
    DWORD hostFlags = 0;
    std::wstring hostStyleSheet;
    bool answerHostInfo = true;
    IDropTarget* dropTarget = nullptr;
    HRESULT scriptErrorAnswer = S_OK;  // what Exec of the script error command returns
    std::optional<DWORD> scriptPolicy; // empty: ProcessUrlAction defers (INET_E_DEFAULT_ACTION)
    bool offerSecurityManager = true;
    std::function<void()> onInPlaceActivate; // runs inside OnInPlaceActivate

    // What the control asked, in order: method names, with the address for security questions.
    std::vector<std::string> calls;
    std::vector<std::wstring> securityAddresses;
    int ambientReads = 0;
    GUID lastExecGroup = GUID_NULL;
    DWORD lastExecCommand = 0;
    VARTYPE lastExecInputType = VT_EMPTY;

    bool Called(const std::string& name) const;
    // Position of a call in the log; -1 when it was not made.
    int IndexOf(const std::string& name) const;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    // IOleWindow, IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
    // IDocHostUIHandler
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                     IOleInPlaceUIWindow*) override {
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE HideUI() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** target) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** result) override;
    // IOleCommandTarget
    HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, ULONG, OLECMD*, OLECMDTEXT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Exec(const GUID* group, DWORD command, DWORD, VARIANT* input, VARIANT* output) override;
    // IDispatch (ambient properties)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override;
    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** out) override;
    // IInternetSecurityManager
    HRESULT STDMETHODCALLTYPE SetSecuritySite(IInternetSecurityMgrSite*) override { return INET_E_DEFAULT_ACTION; }
    HRESULT STDMETHODCALLTYPE GetSecuritySite(IInternetSecurityMgrSite** site) override;
    HRESULT STDMETHODCALLTYPE MapUrlToZone(LPCWSTR url, DWORD*, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetSecurityId(LPCWSTR, BYTE*, DWORD*, DWORD_PTR) override {
        return INET_E_DEFAULT_ACTION;
    }
    HRESULT STDMETHODCALLTYPE ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE*, DWORD,
                                               DWORD, DWORD) override;
    HRESULT STDMETHODCALLTYPE QueryCustomPolicy(LPCWSTR, REFGUID, BYTE**, DWORD*, BYTE*, DWORD, DWORD) override {
        return INET_E_DEFAULT_ACTION;
    }
    HRESULT STDMETHODCALLTYPE SetZoneMapping(DWORD, LPCWSTR, DWORD) override { return INET_E_DEFAULT_ACTION; }
    HRESULT STDMETHODCALLTYPE GetZoneMappings(DWORD, IEnumString** mappings, DWORD) override;

    LONG references = 0;
};

// A plain top-level window to activate the control in; destroyed with the object.
class ParentWindow {
public:
    ParentWindow();
    ~ParentWindow();
    HWND Get() const { return window_; }

private:
    HWND window_;
};

// Creates the WebBrowser control as the program does (CoCreateInstance of CLSID_WebBrowser),
// gives it the site, advises the sink and activates it in place in the site's parent window.
// Closes and releases it on destruction.
class HostedBrowser {
public:
    HostedBrowser(TestSite& site, EventRecorder& sink, bool activate = true);
    ~HostedBrowser();
    HostedBrowser(const HostedBrowser&) = delete;
    HostedBrowser& operator=(const HostedBrowser&) = delete;

    bool Created() const { return static_cast<bool>(browser_); }
    IWebBrowser2* Browser() const { return browser_.Get(); }
    // The stand-in's test interface; nil with Wine's real control.
    IStandinControl* Control() const { return control_.Get(); }
    // The in-place window the host is given.
    HWND Window() const;
    // The window inside it that draws the page and takes the clicks and keys, as the real control's
    // "Internet Explorer_Server" sits inside its in-place window.
    HWND PageWindow() const;
    // Navigate and pump until DocumentComplete or NavigateError for this navigation.
    HRESULT NavigateAndWait(const std::wstring& address, DWORD timeout = 10000);
    // Pumps until the sink has seen DocumentComplete or NavigateError after what it has now.
    bool WaitForLoad(DWORD timeout = 10000);
    bool WaitForLoadAfter(size_t eventsBefore, DWORD timeout = 10000);
    std::wstring LocationUrl() const;
    std::wstring DocumentTitle() const;
    // Lets go of the control early (a test of release from inside an event).
    void Forget() {
        control_ = nullptr;
        browser_.Detach();
    }

private:
    TestSite& site_;
    EventRecorder& sink_;
    ComPtr<IWebBrowser2> browser_;
    ComPtr<IStandinControl> control_;
    DWORD cookie_ = 0;
};

// A file path as the wide text the control is given.
std::wstring WidePath(const std::string& path);
// Writes an HTML page (UTF-8) into the folder and returns its path.
std::string WritePage(const std::string& folder, const std::string& name, const std::string& html);

#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"

// A parent window, a site, a sink and a scratch folder; the control is opened by the test (after
// it has configured the site) and closed before the site goes.
class StandinFixture : public ::testing::Test {
protected:
    void SetUp() override { site.parent = parent.Get(); }
    void TearDown() override { hosted.reset(); }

    HostedBrowser& Open(bool activate = true) {
        hosted = std::make_unique<HostedBrowser>(site, sink, activate);
        return *hosted;
    }
    // The stand-in's test interface; the test fails at once without it.
    IStandinControl* Control() {
        IStandinControl* control = hosted ? hosted->Control() : nullptr;
        EXPECT_NE(control, nullptr) << "not the stand-in engine: run with ENGINE=standin";
        return control;
    }
    std::wstring Page(const std::string& name, const std::string& html) {
        return WidePath(WritePage(folder.Path(), name, html));
    }

    ParentWindow parent;
    TestSite site;
    EventRecorder sink;
    TempDir folder;
    std::unique_ptr<HostedBrowser> hosted;
};
