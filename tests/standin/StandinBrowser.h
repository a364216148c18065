// The stand-in WebBrowser control: one COM object that answers the control's OLE interfaces,
// IWebBrowser2, its event connection point, the travel log service and the test-only
// IStandinControl. The object layout is shared by the files that implement it, one file per group
// of interfaces:
//   StandinBrowser.cpp      creation, QueryInterface, services, the task queue, DomHost
//   StandinOleObject.cpp    IOleObject, IOleInPlaceObject, IOleInPlaceActiveObject, IOleControl
//   StandinWebBrowser.cpp   IWebBrowser2
//   StandinNavigation.cpp   loading a page and the events of a navigation
//   StandinPageWindow.cpp   the in-place window: painting and input
//   StandinTestControl.cpp  IStandinControl
//
// Work that must not run inside a caller's COM call (loading, completing a navigation, a page's
// own navigation) is queued and posted to a message-only window, as the real control does, so
// callers see the real ordering and a sink may release the control from inside any event.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <oleidl.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ComPtr.h"
#include "tests/standin/DomDocument.h"
#include "tests/standin/EventConnectionPoint.h"
#include "tests/standin/PageDownload.h"
#include "tests/standin/StandinControl.h"
#include "tests/standin/TravelLog.h"
#include "tests/standin/WebBrowserDefaults.h"

namespace standin {

// What a navigation does to the history when it completes.
enum class HistoryMove { NewEntry, Travel, Reload };

class StandinBrowser final : public WebBrowserDefaults,
                             public IOleObject,
                             public IOleInPlaceObject,
                             public IOleInPlaceActiveObject,
                             public IOleControl,
                             public IConnectionPointContainer,
                             public IServiceProvider,
                             public IStandinControl,
                             public DomHost,
                             public TravelNavigator {
public:
    static HRESULT Create(REFIID iid, void** out);

    // IUnknown (one count for every interface)
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IWebBrowser2
    HRESULT STDMETHODCALLTYPE GoBack() override;
    HRESULT STDMETHODCALLTYPE GoForward() override;
    HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* frame, VARIANT* postData,
                                       VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* url, VARIANT* flags, VARIANT* frame, VARIANT* postData,
                                        VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Refresh() override;
    HRESULT STDMETHODCALLTYPE Refresh2(VARIANT* level) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_Container(IDispatch** container) override;
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
    HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* topLevel) override;
    HRESULT STDMETHODCALLTYPE get_Type(BSTR* type) override;
    HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) override;
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) override;
    HRESULT STDMETHODCALLTYPE get_HWND(SHANDLE_PTR* window) override;
    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
    HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) override;
    HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) override;
    HRESULT STDMETHODCALLTYPE QueryStatusWB(OLECMDID command, OLECMDF* status) override;
    HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* input, VARIANT* output) override;
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* state) override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR application, LPCOLESTR object) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advises) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;

    // IOleControl
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* message) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID property) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** out) override;

    // IStandinControl
    HRESULT STDMETHODCALLTYPE OpenWindow(LPCWSTR url) override;
    HRESULT STDMETHODCALLTYPE ClosePageWindow() override;
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCWSTR text) override;
    HRESULT STDMETHODCALLTYPE ScriptNavigate(LPCWSTR url) override;
    HRESULT STDMETHODCALLTYPE SetUnloadNavigations(LPCWSTR addresses) override;
    HRESULT STDMETHODCALLTYPE ClickElement(LPCWSTR id, BOOL shift) override;
    HRESULT STDMETHODCALLTYPE RaiseScriptError(LPCWSTR message, HRESULT* hostResult,
                                               VARIANT_BOOL* keepRunning) override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DWORD* flags, BSTR* styleSheet) override;
    HRESULT STDMETHODCALLTYPE GetDownloadControl(DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetTextSize(LONG* level) override;
    HRESULT STDMETHODCALLTYPE GetExecWBCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetExecWB(LONG index, OLECMDID* command, OLECMDEXECOPT* option, VARIANT* input) override;
    HRESULT STDMETHODCALLTYPE GetDocumentCommandCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetDocumentCommand(LONG index, GUID* group, DWORD* id, DWORD* option, BSTR* name,
                                                 BSTR* argument) override;
    HRESULT STDMETHODCALLTYPE GetScriptCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetScript(LONG index, BSTR* code, BSTR* language) override;
    HRESULT STDMETHODCALLTYPE SetEditCommandState(LPCWSTR name, BOOL supported, BOOL enabled) override;

    // DomHost
    void DomNavigate(const std::wstring& url) override;
    void DomTitleChanged(const std::wstring& title) override;
    void DomContentChanged() override;

    // TravelNavigator
    HRESULT TravelToPosition(int position) override;
    TravelHistory& History() override { return history_; }

    // Called by the page window's procedure.
    LRESULT PageWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the oldest queued task (the task window got its message).
    void RunNextTask();

private:
    StandinBrowser();
    ~StandinBrowser();

    IDispatch* BrowserDispatch() { return static_cast<IWebBrowser2*>(this); }
    IUnknown* Identity() { return static_cast<IWebBrowser2*>(this); }
    void Post(std::function<void()> task);

    // --- navigation (StandinNavigation.cpp) ---
    // Starts a top-level navigation: BeforeNavigate2 at once (Cancel honoured), then the load on
    // the message loop. Returns false when cancelled or nothing is to load.
    bool BeginNavigation(const std::wstring& address, HistoryMove move, int travelPosition);
    void StartDownloadSoon();
    void StartLoad(unsigned serial);
    void FinishLoad(unsigned serial, DownloadResult result);
    void FailLoad(HRESULT status);
    void LoadSubresources();
    void SubresourceDone(unsigned serial);
    void CompleteNavigation();
    // Drops the load under way; DownloadComplete for a download that had begun.
    void AbandonLoad();
    // Drops the load under way silently (closing, destruction).
    void CancelLoad();
    bool FireBeforeNavigate2(const std::wstring& address);
    void FireNavigateError(const std::wstring& address, HRESULT status);
    void FireWithAddress(DISPID event, const std::wstring& address);
    void FireTitleChange();
    void FireCommandStates();
    void FireSimple(DISPID event);
    bool FireNewWindow2(ComPtr<IDispatch>* browser);
    // window.open and Shift+click: NewWindow2, then the handed-back browser loads the address.
    bool OpenNewWindow(const std::wstring& address);
    // A link or script navigation of the page, resolved against the page's address.
    void NavigateFromPage(const std::wstring& link);
    // The security manager of the site (its own answer first, the system's default when the site
    // defers); false when scripts may not run for the address.
    bool ScriptsAllowed(const std::wstring& address);
    void AskHostInfo();
    std::wstring TitleShown() const;

    // --- OLE (StandinOleObject.cpp) ---
    HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT position);
    void ReadDownloadControl();
    void DestroyPageWindow();

    // --- window (StandinPageWindow.cpp) ---
    HWND CreatePageWindow(HWND parent, const RECT& position);
    void PaintPage(HDC dc, const RECT& area);
    int ElementAt(int y);
    void ClickAt(int element, bool shift);
    void FollowActiveLink(bool shift);
    bool LinkOpensWindow(int element);

    LONG references_ = 1;
    EventConnectionPoint events_;
    ComPtr<IOleClientSite> site_;
    ComPtr<IOleInPlaceSite> inPlaceSite_;
    HWND taskWindow_ = nullptr;
    // The in-place window the host is given (as the real control's "Shell Embedding" window) and,
    // inside it, the page window that paints and takes input (as "Internet Explorer_Server").
    HWND controlWindow_ = nullptr;
    HWND pageWindow_ = nullptr;
    RECT position_ = {};
    SIZEL extent_ = {};
    bool uiActive_ = false;
    bool visible_ = true;
    bool silent_ = false;
    bool closed_ = false;
    std::vector<std::wstring> unloadNavigations_; // of the current document

    std::deque<std::function<void()>> tasks_;

    // The page shown and the navigation under way.
    ComPtr<DomDocument> document_;
    std::wstring locationUrl_;
    READYSTATE readyState_ = READYSTATE_UNINITIALIZED;
    unsigned navigationSerial_ = 0; // a newer navigation makes the callbacks of older ones moot
    bool busy_ = false;
    bool downloadBegun_ = false;
    std::wstring pendingAddress_;
    HistoryMove pendingMove_ = HistoryMove::NewEntry;
    int pendingTravelPosition_ = -1;
    bool pendingScriptsAllowed_ = true;
    ComPtr<PageDownload> download_;
    std::vector<ComPtr<PageDownload>> subresources_;
    size_t subresourcesLeft_ = 0;
    TravelHistory history_;

    // What the host told the control, and what the tests read back.
    DWORD downloadControl_;
    bool hostInfoReceived_ = false;
    DWORD hostFlags_ = 0;
    std::wstring hostStyleSheet_;
    LONG textSize_ = 2;
    struct ExecRecord {
        OLECMDID command;
        OLECMDEXECOPT option;
        VARIANT input;
    };
    std::vector<ExecRecord> execRecords_;
    struct CommandState {
        bool supported;
        bool enabled;
    };
    std::map<std::wstring, CommandState> editCommandStates_;
};

} // namespace standin
