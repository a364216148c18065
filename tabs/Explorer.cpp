// One browser tab: the control's events, the title, host and site-state rules, zoom, text size,
// automatic refresh, per-tab content flags, page focus and the history menus.
#include "tabs/Explorer.h"

#include <exdispid.h>
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tabs/TabList.h"

namespace {

const wchar_t AboutBlank[] = L"about:blank";

// The tab bar, button bar and caption of a tab in no list: nobody to tell.
TTabChrome& NoChrome() {
    static TTabChrome silent;
    return silent;
}

// An event argument converted to a type, following references; false when it is missing or does
// not convert.
bool ArgumentAs(VARIANT* argument, VARTYPE type, TVariant& converted) {
    if (!argument) return false;
    return SUCCEEDED(VariantChangeType(converted.Put(), argument, 0, type));
}

std::wstring ArgumentText(VARIANT* argument) {
    TVariant text;
    if (!ArgumentAs(argument, VT_BSTR, text)) return {};
    const BSTR value = text.Get().bstrVal;
    return value ? std::wstring(value, SysStringLen(value)) : std::wstring();
}

LONG ArgumentInt(VARIANT* argument) {
    TVariant number;
    if (!ArgumentAs(argument, VT_I4, number)) return 0;
    return number.Get().lVal;
}

ComPtr<IUnknown> Identity(IUnknown* object) {
    ComPtr<IUnknown> identity;
    if (object) object->QueryInterface(IID_IUnknown, identity.PutVoid());
    return identity;
}

} // namespace

std::wstring MainCaption(const std::wstring& title) {
    const std::wstring& product = ProductDisplayNameW();
    return title.empty() ? product : title + L" - " + product;
}

TExplorer::TExplorer(TTabList* owner) : Owner(owner) {
    // The setting's 1, the default, suppresses the control's script error dialogs.
    ShowScriptErrors = ShowScriptError == 0;
}

// A worker still running keeps its own share of its job's record and never touches the tab.
TExplorer::~TExplorer() = default;

const TInterfaceTable<TWebBrowser>& TExplorer::ClassInterfaces() {
    static const TInterfaceEntry<TWebBrowser> entries[] = {
        MakeInterfaceEntry<TWebBrowser, TExplorer, IInternetSecurityManager>(),
        MakeInterfaceEntry<TWebBrowser, TExplorer, IServiceProvider>(),
    };
    static const TInterfaceTable<TWebBrowser> table(&TWebBrowser::ClassInterfaces(), entries);
    return table;
}

bool TExplorer::IsActiveTab() const {
    return Owner && Owner->CurrentTab() == this;
}

TTabChrome& TExplorer::Chrome() const {
    return Owner ? Owner->Chrome() : NoChrome();
}

void TExplorer::HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) {
    switch (dispatchId) {
    case DISPID_STATUSTEXTCHANGE:
        if (IsActiveTab()) Chrome().SetStatusText(ArgumentText(EventArgument(parameters, argumentMap, 0)));
        break;
    case DISPID_COMMANDSTATECHANGE:
        OnCommandStateChange(parameters, argumentMap);
        break;
    case DISPID_TITLECHANGE:
        OnTitleChange(parameters, argumentMap);
        break;
    case DISPID_NEWWINDOW2:
        HandleNewWindow(parameters, argumentMap);
        break;
    case DISPID_NAVIGATECOMPLETE2:
        OnNavigateComplete(parameters, argumentMap);
        break;
    default:
        break;
    }
}

void TExplorer::OnCommandStateChange(DISPPARAMS& parameters, const LONG* argumentMap) {
    const LONG command = ArgumentInt(EventArgument(parameters, argumentMap, 0));
    const bool enable = ArgumentInt(EventArgument(parameters, argumentMap, 1)) != 0;
    int button;
    if (command == CSC_NAVIGATEFORWARD) {
        CanGoForward = enable;
        button = 1;
    } else if (command == CSC_NAVIGATEBACK) {
        CanGoBack = enable;
        button = 0;
    } else {
        return;
    }
    TTabChrome& chrome = Chrome();
    if (IsActiveTab() && chrome.ButtonEnabled(button) != enable) {
        chrome.SetButtonEnabled(button, enable);
        chrome.RepaintButtonBar();
    }
}

void TExplorer::OnTitleChange(DISPPARAMS& parameters, const LONG* argumentMap) {
    const std::wstring text = ArgumentText(EventArgument(parameters, argumentMap, 0));
    if (!text.empty() && text != AboutBlank) {
        SetTitle(text);
    } else if (Title == text || Title.empty()) {
        SetTitle(BlankPageTitle);
    }
    // Otherwise a page without a title of its own keeps the address the tab was titled with when
    // the navigation began, and a closed tab sent to the blank page keeps its page's title.
}

bool TExplorer::IsOwnBrowser(VARIANT* dispatch) {
    TVariant object;
    if (!ArgumentAs(dispatch, VT_DISPATCH, object)) return false;
    ComPtr<IUnknown> eventObject = Identity(object.Get().pdispVal);
    if (!eventObject || !HasControl()) return false;
    return eventObject.Get() == Identity(GetBrowser().Get()).Get();
}

void TExplorer::OnNavigateComplete(DISPPARAMS& parameters, const LONG* argumentMap) {
    // Frames complete too; only the top-level page says where the tab is.
    if (!IsOwnBrowser(EventArgument(parameters, argumentMap, 0))) return;
    PendingUrl.clear();
    FeedTitle.clear();
    const std::string host = HostOf(GetLocationUrl());
    if (host != Host) {
        // The first page of a new tab comes from no site: nothing to forget.
        if (!Host.empty()) ResetSiteState();
        Host = host;
        StartFavicon();
    }
    if (IsActiveTab()) ShowAddressAfterNavigation();
    if (ControlWindow) SetTimer(ControlWindow, TimerFeedDiscovery, 500, nullptr);
}

void TExplorer::ResetSiteState() {
    ResultsEngine = -1;
    PopupNotice.clear();
    AllowPopupsNow = false;
    if (IsActiveTab()) Chrome().SetNotice({});
}

void TExplorer::ShowAddressAfterNavigation() {
    const std::wstring address = GetLocationUrl();
    HWND edit = Chrome().AddressEdit();
    if (edit) {
        DWORD selectionStart = 0, selectionEnd = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                     reinterpret_cast<LPARAM>(&selectionEnd));
        // A selection shorter than the text in the focused edit means the user is typing a new
        // address there: a page finishing in the meantime must not overwrite it.
        const bool typing =
            GetFocus() == edit && GetWindowTextLengthW(edit) != static_cast<int>(selectionEnd - selectionStart);
        if (typing) return;
        SetWindowTextW(edit, address.c_str());
    }
    if (address == AboutBlank) {
        if (edit && GetFocus() != edit) SetFocus(edit);
    } else {
        FocusPage();
    }
}

void TExplorer::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_CLOSE: {
        // The page closed its window (window.close): close the tab instead. A closed tab kept for
        // reopening has no position and lets the control have the message.
        const int position = Owner ? Owner->IndexOf(this) : -1;
        if (position >= 0) {
            Owner->CloseTab(position);
            return;
        }
        break;
    }
    case WM_TIMER:
        // A failed call ends only this tick; the timer keeps running.
        try {
            switch (message.WParam) {
            case TimerAutoRefresh:
                OleCheck(GetBrowser()->Refresh());
                break;
            case TimerFeedDiscovery:
                DiscoverFeed();
                break;
            case TimerFaviconDone:
                FinishFavicon();
                break;
            case TimerFeedDownloadDone:
                FinishFeedDownload();
                break;
            default:
                break;
            }
        } catch (const TOleError&) {
        }
        break;
    default:
        break;
    }
    TWebBrowser::WndProc(message);
}

ComPtr<IHTMLDocument2> TExplorer::GetDocument() {
    if (!HasControl()) return {};
    ComPtr<IDispatch> document;
    OleCheck(GetBrowser()->get_Document(document.Put()));
    return document.As<IHTMLDocument2>();
}

std::wstring TExplorer::GetLocationUrl() {
    if (!HasControl()) return PendingUrl;
    TBstr location;
    OleCheck(GetBrowser()->get_LocationURL(location.Put()));
    const std::wstring address = location.Text();
    return address.empty() ? PendingUrl : address;
}

void TExplorer::SetTitle(const std::wstring& title) {
    if (title == Title) return;
    Title = title;
    Chrome().RepaintTabBar();
    if (IsActiveTab()) Chrome().SetCaption(MainCaption(title == BlankPageTitle ? std::wstring() : title));
}

void TExplorer::SetZoom(int percent) {
    if (percent < 1) percent = 1;
    if (percent == Zoom) return;
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document) return;
    ComPtr<IHTMLElement> body;
    if (FAILED(document->get_body(body.Put())) || !body) return;
    ComPtr<IHTMLStyle> style;
    if (FAILED(body->get_style(style.Put())) || !style) return;
    ComPtr<IHTMLStyle3> zoomableStyle = style.As<IHTMLStyle3>();
    if (!zoomableStyle) return;
    TVariant zoom;
    VarSetWideText(zoom.Get(), std::to_wstring(percent) + L"%");
    OleCheck(zoomableStyle->put_zoom(zoom.Get()));
    Zoom = percent;
}

void TExplorer::SetTextSize(int level) {
    TVariant size;
    VarSetInt(size.Get(), level);
    OleCheck(GetBrowser()->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &size.Get(), nullptr));
}

void TExplorer::SetRefreshInterval(int seconds) {
    RefreshInterval = seconds;
    if (!ControlWindow) return;
    if (seconds != 0) {
        SetTimer(ControlWindow, TimerAutoRefresh, static_cast<UINT>(seconds) * 1000u, nullptr);
    } else {
        KillTimer(ControlWindow, TimerAutoRefresh);
    }
}

void TExplorer::ToggleDownloadFlag(DWORD flag) {
    const DWORD flags = GetDownloadControl();
    SetDownloadControl((flags & flag) ? (flags & ~flag) : (flags | flag));
    if (GetDocument()) OleCheck(GetBrowser()->Refresh());
}

void TExplorer::FocusPage() {
    if (!GetDocument()) return;
    ComPtr<IDispatch> application;
    OleCheck(GetBrowser()->get_Application(application.Put()));
    ComPtr<IOleObject> control = application.As<IOleObject>();
    if (!control) return;
    RECT pageRect = Owner ? Owner->PageRect() : Bounds;
    // Focus is a courtesy: a control that will not take it leaves the focus where it was, and
    // nothing else depends on it.
    control->DoVerb(OLEIVERB_UIACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, ControlWindow, &pageRect);
}

HMENU TExplorer::BuildTravelMenu(TTravelDirection direction) {
    HMENU menu = CreatePopupMenu();
    const bool back = direction == TTravelDirection::Back;
    const DWORD flags = back ? TLEF_RELATIVE_BACK : TLEF_RELATIVE_FORE;
    const UINT firstCommand = back ? FirstBackCommand : FirstForwardCommand;

    TravelLog = nullptr;
    if (!HasControl()) return menu;
    ComPtr<IDispatch> application;
    if (FAILED(GetBrowser()->get_Application(application.Put())) || !application) return menu;
    ComPtr<IServiceProvider> services = application.As<IServiceProvider>();
    if (!services) return menu;
    ComPtr<ITravelLogStg> travelLog;
    if (FAILED(services->QueryService(__uuidof(ITravelLogStg), __uuidof(ITravelLogStg), travelLog.PutVoid())) ||
        !travelLog) {
        return menu;
    }
    TravelLog = travelLog;

    ComPtr<IEnumTravelLogEntry> entries;
    if (FAILED(TravelLog->EnumEntries(flags, entries.Put())) || !entries) return menu;
    for (int i = 0; i < TravelMenuLength; ++i) {
        ComPtr<ITravelLogEntry> entry;
        ULONG fetched = 0;
        if (entries->Next(1, entry.Put(), &fetched) != S_OK || !entry) break;
        // An entry without a title keeps its number, so command - first stays the step count.
        TCoTaskText title;
        if (SUCCEEDED(entry->GetTitle(title.Put())) && title.Get())
            Chrome().AppendMenuItem(menu, title.Get(), firstCommand + i);
    }
    return menu;
}

void TExplorer::TravelBy(int offset) {
    if (!TravelLog) return;
    ComPtr<ITravelLogEntry> entry;
    if (TravelLog->GetRelativeEntry(offset, entry.Put()) == S_OK && entry) OleCheck(TravelLog->TravelTo(entry.Get()));
}

std::string TExplorer::HostOf(const std::wstring& address) {
    const size_t scheme = address.find(L"://");
    if (scheme == std::wstring::npos) return {};
    const size_t start = scheme + 3;
    const size_t end = address.find(L'/', start);
    return WideToAnsi(address.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
}
