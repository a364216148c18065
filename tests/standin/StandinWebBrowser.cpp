// IWebBrowser2 of the stand-in browser: navigation requests, the page's address and state, and
// ExecWB.
#include "tests/standin/StandinBrowser.h"

#include "tests/standin/PageAddress.h"

namespace standin {
namespace {

// Turns the host's calls into navigations and reports the state they leave. Navigate, Navigate2,
// GoBack and GoForward all lead to BeginNavigation, with a history move that says whether an entry
// is added or an existing one revisited. Refresh goes round it, filling the pending fields itself
// before it schedules the download. Once closed_ is set, navigation and refresh are refused with
// E_UNEXPECTED, while the property getters still answer.
HRESULT GiveBool(bool value, VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// VARIANT_TRUE is -1, but any nonzero value counts as true here.
HRESULT StoreBool(VARIANT_BOOL value, bool* kept) {
    *kept = value != VARIANT_FALSE;
    return S_OK;
}

// The address of Navigate2: a BSTR (also by reference or inside a VARIANT reference).
bool AddressOf(const VARIANT* url, std::wstring* address) {
    // Follows a chain of VARIANT references to the value at its end; a null reference on the way
    // ends in false.
    while (url && url->vt == (VT_BYREF | VT_VARIANT))
        url = url->pvarVal;
    if (!url) return false;
    // A null BSTR is by convention an empty string, so it counts as an address here and it is left
    // to Navigate to judge it.
    if (url->vt == VT_BSTR) {
        *address = url->bstrVal ? url->bstrVal : L"";
        return true;
    }
    if (url->vt == (VT_BYREF | VT_BSTR) && url->pbstrVal) {
        *address = *url->pbstrVal ? *url->pbstrVal : L"";
        return true;
    }
    return false;
}

} // namespace

// Only the address is used; flags, frame, post data and headers are ignored. An address that
// CanonicalAddress turns into nothing gives E_INVALIDARG before any load begins, and -1 means that
// no history position is involved.
HRESULT StandinBrowser::Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) {
    if (closed_) return E_UNEXPECTED;
    std::wstring address = CanonicalAddress(url ? url : L"");
    if (address.empty()) return E_INVALIDARG;
    BeginNavigation(address, HistoryMove::NewEntry, -1);
    return S_OK;
}

HRESULT StandinBrowser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* frame, VARIANT* postData, VARIANT* headers) {
    std::wstring address;
    if (!AddressOf(url, &address)) return E_INVALIDARG;
    // Owns the BSTR for the length of the Navigate call, which does not free it.
    Bstr text(address);
    return Navigate(text.Get(), flags, frame, postData, headers);
}

HRESULT StandinBrowser::GoBack() {
    return history_.CanGoBack() ? TravelToPosition(history_.Current() - 1) : E_FAIL;
}

HRESULT StandinBrowser::GoForward() {
    return history_.CanGoForward() ? TravelToPosition(history_.Current() + 1) : E_FAIL;
}

// Takes an absolute position, while the history is asked by distance: going back from position 3
// means position 2 and Relative(-1). A position without an entry gives E_INVALIDARG.
HRESULT StandinBrowser::TravelToPosition(int position) {
    if (closed_) return E_UNEXPECTED;
    ComPtr<TravelEntry> entry = history_.Relative(position - history_.Current());
    if (!entry) return E_INVALIDARG;
    BeginNavigation(entry->Url(), HistoryMove::Travel, position);
    return S_OK;
}

// A refresh reloads the page without a new history entry and without BeforeNavigate2, as the real
// control does; the current download-control flags apply to the reload.
HRESULT StandinBrowser::Refresh() {
    if (closed_) return E_UNEXPECTED;
    if (locationUrl_.empty()) return S_OK;
    ComPtr<IUnknown> keepAlive(Identity());
    AbandonLoad();
    // Tested again because the browser may have been closed while the load was being abandoned.
    if (closed_) return S_OK;
    pendingAddress_ = locationUrl_;
    pendingMove_ = HistoryMove::Reload;
    pendingTravelPosition_ = -1;
    // Decided anew for this reload, so a change of flags since the first load takes effect.
    pendingScriptsAllowed_ = ScriptsAllowed(locationUrl_);
    StartDownloadSoon();
    return S_OK;
}

HRESULT StandinBrowser::Refresh2(VARIANT*) {
    return Refresh();
}

HRESULT StandinBrowser::Stop() {
    ComPtr<IUnknown> keepAlive(Identity());
    AbandonLoad();
    return S_OK;
}

HRESULT StandinBrowser::get_Application(IDispatch** application) {
    if (!application) return E_POINTER;
    *application = BrowserDispatch();
    // BrowserDispatch gives a plain pointer, so the reference the caller will release is added by
    // hand.
    AddRef();
    return S_OK;
}

HRESULT StandinBrowser::get_Parent(IDispatch** parent) {
    return get_Application(parent);
}

HRESULT StandinBrowser::get_Container(IDispatch** container) {
    if (!container) return E_POINTER;
    *container = nullptr;
    return S_OK;
}

// Without a page the real control answers S_FALSE and no document (measured on Wine).
HRESULT StandinBrowser::get_Document(IDispatch** document) {
    if (!document) return E_POINTER;
    *document = nullptr;
    if (!document_) return S_FALSE;
    // QueryInterface adds the caller's reference; the one held by the temporary ends with this
    // statement.
    return document_->Document()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(document));
}

HRESULT StandinBrowser::get_TopLevelContainer(VARIANT_BOOL* topLevel) {
    return GiveBool(true, topLevel);
}

// Without a page the answer is a null string and still S_OK, unlike get_Document.
HRESULT StandinBrowser::get_Type(BSTR* type) {
    if (!type) return E_POINTER;
    *type = nullptr;
    return document_ ? GiveString(L"HTML Document", type) : S_OK;
}

HRESULT StandinBrowser::get_LocationName(BSTR* name) {
    return GiveString(document_ ? TitleShown() : L"", name);
}
HRESULT StandinBrowser::get_LocationURL(BSTR* url) {
    return GiveString(locationUrl_, url);
}
HRESULT StandinBrowser::get_Busy(VARIANT_BOOL* busy) {
    return GiveBool(busy_, busy);
}

HRESULT StandinBrowser::get_HWND(SHANDLE_PTR* window) {
    if (!window) return E_POINTER;
    *window = 0;
    return E_FAIL;
}

HRESULT StandinBrowser::get_Visible(VARIANT_BOOL* visible) {
    return GiveBool(visible_, visible);
}
HRESULT StandinBrowser::put_Visible(VARIANT_BOOL visible) {
    return StoreBool(visible, &visible_);
}
HRESULT StandinBrowser::get_Silent(VARIANT_BOOL* silent) {
    return GiveBool(silent_, silent);
}
HRESULT StandinBrowser::put_Silent(VARIANT_BOOL silent) {
    return StoreBool(silent, &silent_);
}

// Reports each command as available, in keeping with ExecWB, which accepts and records those it
// does not carry out.
HRESULT StandinBrowser::QueryStatusWB(OLECMDID, OLECMDF* status) {
    if (!status) return E_POINTER;
    *status = static_cast<OLECMDF>(OLECMDF_SUPPORTED | OLECMDF_ENABLED);
    return S_OK;
}

// The text size is kept by the control (it outlives each page); every other command is recorded
// for the tests, since the stand-in prints, saves and shows no dialogs.
HRESULT StandinBrowser::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* input, VARIANT* output) {
    if (command == OLECMDID_ZOOM) {
        // A missing, empty or null input makes the call a pure query: the size stays and is only
        // written to output.
        if (input && input->vt != VT_EMPTY && input->vt != VT_NULL) {
            VARIANT level;
            VariantInit(&level);
            if (FAILED(VariantChangeType(&level, input, 0, VT_I4))) return E_INVALIDARG;
            // textSize_ indexes the five line heights without a further check when the page is
            // painted, so only 0 to 4 may be stored.
            if (level.lVal < 0 || level.lVal > 4) return E_INVALIDARG;
            textSize_ = level.lVal;
            DomContentChanged();
        }
        if (output) {
            // Frees what the caller's variant held before it is overwritten, so it must have been
            // initialised.
            VariantClear(output);
            output->vt = VT_I4;
            output->lVal = textSize_;
        }
        return S_OK;
    }
    ExecRecord record = {command, option, {}};
    VariantInit(&record.input);
    // The record gets its own copy of the input, so GetExecWB can still return it after the host
    // has cleared its variant.
    if (input) VariantCopy(&record.input, input);
    execRecords_.push_back(record);
    return S_OK;
}

HRESULT StandinBrowser::get_ReadyState(READYSTATE* state) {
    if (!state) return E_POINTER;
    *state = readyState_;
    return S_OK;
}

} // namespace standin
