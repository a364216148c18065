// TWebBrowser hosts one instance of the system's WebBrowser control as a plain OLE container of
// its own: it is the control's client site, in-place site, document host UI handler, command
// target and ambient-property dispatch; it receives the control's events through its sink and hands
// each to the virtual HandleEvent; and it subclasses the control's window so that the control can
// never move itself out of the rectangle the container gives it.
//
// TExplorer (a tab) and THTMLBrowser (the preferences dialog's browser) derive from it and override
// HandleEvent and WndProc. A class that adds COM interfaces derives from
// TAddInterfaces<TWebBrowser, IFoo> and overrides Interfaces() with a table whose base is
// &TWebBrowser::ClassInterfaces().
//
// Everything runs on the user-interface thread. The container is owned by ordinary object
// ownership, never by its COM reference count. A handler called from the control (HandleEvent,
// WndProc) must not destroy the container it runs in; post a message and destroy it afterwards.
//
// When the control cannot be created (no engine registered, a broken registration) the container
// is inert: HasControl() is false, it never gets a window, Navigate and the other operations do
// nothing, and GetBrowser throws.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <memory>
#include <string>
#include "base/ComPtr.h"
#include "host/InterfaceTable.h"

class TEventDispatch;

// CGID_DocHostCommandHandler: the group of the control's questions to its host (script errors).
inline constexpr GUID CommandGroupDocHost = {
    0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
// CGID_IWebBrowser: the document commands find (1), view source (2) and Internet options (3).
inline constexpr GUID CommandGroupWebBrowser = {
    0xED016940, 0xBD5B, 0x11CF, {0xBA, 0x4E, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x16}};

// One message of the control's window as WndProc sees it; Result (0 on entry) is what the window
// procedure returns.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class TWebBrowser : public IDocHostUIHandler,
                    public IOleCommandTarget,
                    public IOleInPlaceSite,
                    public IOleClientSite,
                    public IDispatch {
public:
    // Creates the control, gives it this client site and subscribes to its events. The control may
    // call the site during construction, while a derived class's constructor has not run yet.
    TWebBrowser();
    // Closes the control and drops it; the window goes with it.
    virtual ~TWebBrowser();
    TWebBrowser(const TWebBrowser&) = delete;
    TWebBrowser& operator=(const TWebBrowser&) = delete;

    // One DWebBrowserEvents2 event that came with arguments. Declared parameter k of the event is
    // parameters.rgvarg[argumentMap[k]]; EventArgument does that lookup safely. Empty here.
    virtual void HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap);
    // Every message of the control's window. This one keeps the window inside Bounds and passes the
    // message on to the control; overrides call it for what they do not consume.
    virtual void WndProc(TMessage& message);
    // The control window's subclass procedure (base/WindowBinding.h): hands every message to WndProc.
    LRESULT HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Declared parameter k of an event, or nullptr when the call did not bring it.
    static VARIANT* EventArgument(DISPPARAMS& parameters, const LONG* argumentMap, UINT k);

    bool HasControl() const { return static_cast<bool>(OleObject); }
    // The control's automation interface, fetched once and kept. Throws TOleError when there is
    // none (an inert container, a control without IWebBrowser2).
    ComPtr<IWebBrowser2> GetBrowser();
    // Stores new DLCTL flags and tells the control, which reads them again through the ambient
    // property. The current value again does nothing.
    void SetDownloadControl(DWORD flags);
    // In-place activates the control in the window. A new window empties Bounds until SetBounds;
    // the current window again does nothing.
    void SetParentWindow(HWND window);
    // Places the control's window at the rectangle (parent client coordinates), on top of its
    // siblings, shown or hidden as Visible says.
    void SetBounds(const RECT& bounds);
    // Shows or hides the control's window at Bounds, which stay as they are.
    void SetVisible(bool visible);
    // Throws TOleError when the control refuses.
    void Navigate(const std::wstring& url);
    // A document command of the group CommandGroupWebBrowser on the current document; nothing when
    // there is no document or it takes no commands.
    void ExecDocumentCommand(DWORD command, DWORD option);

    HWND GetParentWindow() const { return ParentWindow; }
    HWND GetControlWindow() const { return ControlWindow; }
    const RECT& GetBounds() const { return Bounds; }
    bool IsVisible() const { return Visible; }
    DWORD GetDownloadControl() const { return DownloadControl; }
    LONG GetContainerRefs() const { return ContainerRefs; }

    // Set by the owner. true: the control shows its script error dialog; false: it is suppressed.
    bool ShowScriptErrors = false;
    // The host's style sheet for every document (ANSI); empty: none.
    std::string HostStyleSheet;
    // Given to documents in place of their own drop target; empty: the document's own.
    ComPtr<IDropTarget> DropTarget;

    // The interface table of the most derived class.
    virtual const TInterfaceTable<TWebBrowser>& Interfaces() const { return ClassInterfaces(); }
    static const TInterfaceTable<TWebBrowser>& ClassInterfaces();

    // IUnknown of all the container's interfaces: the table lookup, and a count kept only for
    // bookkeeping.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD whichMoniker, IMoniker** moniker) override;
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL show) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow and IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override;
    STDMETHODIMP Scroll(SIZE extent) override;
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT position) override;

    // IDocHostUIHandler
    STDMETHODIMP ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) override;
    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
    STDMETHODIMP ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                        IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
    STDMETHODIMP HideUI() override;
    STDMETHODIMP UpdateUI() override;
    STDMETHODIMP EnableModeless(BOOL enable) override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
    STDMETHODIMP TranslateAccelerator(LPMSG message, const GUID* group, DWORD command) override;
    STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    STDMETHODIMP GetDropTarget(IDropTarget* documentTarget, IDropTarget** target) override;
    STDMETHODIMP GetExternal(IDispatch** external) override;
    STDMETHODIMP TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) override;
    STDMETHODIMP FilterDataObject(IDataObject* data, IDataObject** filtered) override;

    // IOleCommandTarget
    STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT* text) override;
    STDMETHODIMP Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in, VARIANT* out) override;

    // IDispatch: the ambient properties; only DISPID_AMBIENT_DLCONTROL is answered.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

protected:
    // Closes the control (IOleObject::Close) the first time it is called; the destructor calls it
    // for a container whose owner did not. A class whose handlers must see the control's last
    // events (a page's unload) calls it from its own destructor, while it is still whole.
    void CloseControl();

    ComPtr<IWebBrowser2> Browser;
    DWORD DownloadControl = 0;
    HWND ParentWindow = nullptr;
    HWND ControlWindow = nullptr;
    RECT Bounds = {};
    bool Visible = true;
    LONG ContainerRefs = 0;
    std::unique_ptr<TEventDispatch> EventSink;
    ComPtr<IOleObject> OleObject;
    ComPtr<IOleInPlaceObject> InPlaceObject;
    DWORD AdviseCookie = 0;
    bool ControlClosed = false;

private:
    ComPtr<IConnectionPoint> FindEventConnectionPoint() const;
    void SubclassControlWindow(HWND window);
    void RemoveControlWindowSubclass();
};
