// Creation, identity and the task queue of the stand-in browser, and what its documents ask of it.
#include "tests/standin/StandinBrowser.h"

#include <mshtmdid.h>
#include <olectl.h>

#include "tests/standin/StandinModule.h"

namespace standin {
namespace {

const wchar_t kTaskWindowClass[] = L"StandinEngineTasks";
constexpr UINT kRunTaskMessage = WM_APP + 1;

// The engine's own default when the site gives no DLCONTROL: images, videos and sounds.
constexpr DWORD kDefaultDownloadControl = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS;

// Runs one queued task for each message. The browser is found through the window's user data,
// which is null until the constructor sets it and again once the destructor has cleared it; a task
// message is then swallowed.
LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunTaskMessage) {
        auto* browser = reinterpret_cast<StandinBrowser*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (browser) browser->RunNextTask();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterTaskWindowClass() {
    WNDCLASSW windowClass = {};
    // The class is shared by all browsers of the module, so only the first one registers it.
    if (GetClassInfoW(ModuleInstance(), kTaskWindowClass, &windowClass)) return;
    windowClass.lpfnWndProc = TaskWindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = kTaskWindowClass;
    RegisterClassW(&windowClass);
}

} // namespace

HRESULT StandinBrowser::Create(REFIID iid, void** out) {
    // The local pointer owns the creation reference and gives it up on return. The caller keeps
    // only what QueryInterface added, so an unsupported iid leaves no browser behind.
    ComPtr<IUnknown> browser = ComPtr<IUnknown>::Attach(static_cast<IWebBrowser2*>(new StandinBrowser()));
    return browser->QueryInterface(iid, out);
}

StandinBrowser::StandinBrowser()
    : events_(static_cast<IWebBrowser2*>(this), static_cast<IConnectionPointContainer*>(this)),
      downloadControl_(kDefaultDownloadControl) {
    ModuleAddRef();
    RegisterTaskWindowClass();
    // A message-only window: it is never shown and serves just to bring posted tasks back through
    // the thread's message loop.
    taskWindow_ =
        CreateWindowExW(0, kTaskWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
    SetWindowLongPtrW(taskWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

StandinBrowser::~StandinBrowser() {
    CancelLoad();
    DestroyPageWindow();
    if (taskWindow_) {
        // Cleared before the window goes, so that no message handled during DestroyWindow can
        // reach the half-destroyed browser.
        SetWindowLongPtrW(taskWindow_, GWLP_USERDATA, 0);
        DestroyWindow(taskWindow_);
    }
    if (document_) document_->DetachHost();
    // A VARIANT does not free its string or release its interface by itself, so each recorded
    // input is cleared here.
    for (ExecRecord& record : execRecords_)
        VariantClear(&record.input);
    ModuleRelease();
}

HRESULT StandinBrowser::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // COM identity requires the same pointer for every IUnknown request. The class inherits
    // IUnknown along several paths, so the IWebBrowser2 one is the fixed choice, and each other
    // interface needs its own cast to get the right vtable.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser || iid == IID_IWebBrowserApp ||
        iid == IID_IWebBrowser2)
        *out = static_cast<IWebBrowser2*>(this);
    else if (iid == IID_IOleObject)
        *out = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
        *out = static_cast<IOleInPlaceObject*>(this);
    else if (iid == IID_IOleInPlaceActiveObject)
        *out = static_cast<IOleInPlaceActiveObject*>(this);
    else if (iid == IID_IOleControl)
        *out = static_cast<IOleControl*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *out = static_cast<IConnectionPointContainer*>(this);
    else if (iid == IID_IServiceProvider)
        *out = static_cast<IServiceProvider*>(this);
    else if (iid == IID_IStandinControl)
        *out = static_cast<IStandinControl*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// The count is a plain increment, not an interlocked one, so references must be taken and released
// on the browser's own thread.
ULONG StandinBrowser::AddRef() {
    return ++references_;
}

ULONG StandinBrowser::Release() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT StandinBrowser::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points) return E_POINTER;
    *points = nullptr;
    return E_NOTIMPL;
}

HRESULT StandinBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    // The outgoing event interface is the only connection point offered. It is a member of the
    // browser, and the reference is counted through events_.
    if (iid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
    *point = &events_;
    events_.AddRef();
    return S_OK;
}

HRESULT StandinBrowser::QueryService(REFGUID service, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // SID_STravelLogCursor is the IID of ITravelLogStg; libuuid does not carry it.
    if (service != __uuidof(ITravelLogStg)) return E_NOINTERFACE;
    // Each request makes a new cursor. After the return it lives only through the reference
    // QueryInterface gave the caller, and is deleted at once if the iid is not supported.
    ComPtr<TravelLogCursor> cursor = ComPtr<TravelLogCursor>::Attach(new TravelLogCursor(Identity(), this));
    return cursor->QueryInterface(iid, out);
}

// Tasks run later, in the order posted, with one message for each. Without a task window the task
// is dropped, as nothing would ever run it.
void StandinBrowser::Post(std::function<void()> task) {
    if (!taskWindow_) return;
    tasks_.push_back(std::move(task));
    PostMessageW(taskWindow_, kRunTaskMessage, 0, 0);
}

void StandinBrowser::RunNextTask() {
    if (tasks_.empty()) return;
    // A task may lead the site to release the browser, so a reference is held until the task has
    // returned.
    ComPtr<IUnknown> keepAlive(Identity());
    // The task leaves the queue before it runs, because it may post more tasks or pump messages
    // and re-enter here; left at the front, it would run again. With A and B queued and A posting
    // C, the order is A, B, C.
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
}

void StandinBrowser::DomNavigate(const std::wstring& url) {
    // Posting lets the document code that asked return before the navigation starts. Capturing the
    // bare pointer works because the queue belongs to the browser and goes with it.
    Post([this, url] { NavigateFromPage(url); });
}

void StandinBrowser::DomTitleChanged(const std::wstring&) {
    // The history entry gets the new title before the event fires, so it is already up to date
    // while handlers run. The title passed in is ignored in favour of TitleShown.
    history_.SetCurrentTitle(TitleShown());
    FireTitleChange();
    DomContentChanged();
}

void StandinBrowser::DomContentChanged() {
    // Only marks the whole window for repainting, so several changes in a row can end in one
    // paint.
    if (pageWindow_) InvalidateRect(pageWindow_, nullptr, TRUE);
}

} // namespace standin
