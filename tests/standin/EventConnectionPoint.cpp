// Event delivery of the stand-in browser.
#include "tests/standin/EventConnectionPoint.h"

#include <exdisp.h>
#include <olectl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace standin {

// Both pointers are kept without AddRef. The point shares its owner's count, so a reference held
// here would keep the owner alive for good.
EventConnectionPoint::EventConnectionPoint(IUnknown* owner, IConnectionPointContainer* container)
    : owner_(owner), container_(container) {}

HRESULT EventConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    // Other interfaces are refused, not passed on to the owner; a caller reaches the container
    // through GetConnectionPointContainer.
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG EventConnectionPoint::AddRef() {
    return owner_->AddRef();
}
ULONG EventConnectionPoint::Release() {
    return owner_->Release();
}

HRESULT EventConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
}

HRESULT EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = container_;
    container_->AddRef();
    return S_OK;
}

HRESULT EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // The cookie is cleared before the other checks, so a failed Advise leaves 0, while issued
    // cookies count up from 1.
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    // The real control accepts a sink that answers DWebBrowserEvents2 or plain IDispatch.
    ComPtr<IDispatch> dispatch;
    // The second query runs only if the first fails. Either answer can be held as IDispatch,
    // because DWebBrowserEvents2 is a dispinterface.
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, dispatch.PutVoid())) &&
        FAILED(sink->QueryInterface(IID_IDispatch, dispatch.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    // The stored pointer keeps the sink alive until Unadvise. A sink advised twice gets two
    // cookies and two calls for each event.
    connections_.push_back({*cookie, dispatch});
    return S_OK;
}

HRESULT EventConnectionPoint::Unadvise(DWORD cookie) {
    auto found = std::find_if(connections_.begin(), connections_.end(),
                              [cookie](const Connection& connection) { return connection.cookie == cookie; });
    if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
    // Drops only the list's reference; a firing in progress holds its own copy.
    connections_.erase(found);
    return S_OK;
}

HRESULT EventConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return E_NOTIMPL;
}

void EventConnectionPoint::Fire(DISPID event, std::vector<VARIANTARG> arguments) {
    // Automation expects the last argument first: a, b, c become c, b, a, with rgvarg[0] holding
    // c.
    std::reverse(arguments.begin(), arguments.end());
    // A copy of the list, because a sink may change connections_ during its call and upset the
    // iteration. A sink removed midway is therefore still called, and one added midway waits for
    // the next event.
    std::vector<ComPtr<IDispatch>> sinks;
    for (const Connection& connection : connections_)
        sinks.push_back(connection.sink);
    // Holds the owner through the loop, so a sink that releases the last outside reference cannot
    // destroy this point while it is running.
    ComPtr<IUnknown> keepAlive(owner_);
    for (const ComPtr<IDispatch>& sink : sinks) {
        DISPPARAMS parameters = {arguments.empty() ? nullptr : arguments.data(), nullptr,
                                 static_cast<UINT>(arguments.size()), 0};
        // The result is ignored, so one failing sink does not stop the others. All sinks get the
        // same arguments, so a later one sees what an earlier one wrote through a by-reference
        // value.
        sink->Invoke(event, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    }
}

namespace {

VARIANTARG Argument(VARTYPE type) {
    VARIANTARG argument;
    VariantInit(&argument);
    argument.vt = type;
    return argument;
}

} // namespace

// The target must stay valid until Fire returns, since sinks read and write the caller's variable
// through it.
VARIANTARG ByRefVariant(VARIANT* target) {
    VARIANTARG argument = Argument(VT_BYREF | VT_VARIANT);
    argument.pvarVal = target;
    return argument;
}

VARIANTARG ByRefBool(VARIANT_BOOL* target) {
    VARIANTARG argument = Argument(VT_BYREF | VT_BOOL);
    argument.pboolVal = target;
    return argument;
}

// Takes no reference, and Fire clears no arguments, so the caller must keep the object alive
// across the firing.
VARIANTARG DispatchArgument(IDispatch* dispatch) {
    VARIANTARG argument = Argument(VT_DISPATCH);
    argument.pdispVal = dispatch;
    return argument;
}

VARIANTARG LongArgument(LONG value) {
    VARIANTARG argument = Argument(VT_I4);
    argument.lVal = value;
    return argument;
}

VARIANTARG BoolArgument(bool value) {
    VARIANTARG argument = Argument(VT_BOOL);
    // VARIANT_TRUE is -1, so a C++ bool cannot be stored directly.
    argument.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return argument;
}

VARIANTARG StringArgument(BSTR text) {
    VARIANTARG argument = Argument(VT_BSTR);
    argument.bstrVal = text;
    return argument;
}

// Copies by length, so embedded nulls survive and empty text gives an empty BSTR, not a null one.
// The caller frees it with SysFreeString.
HRESULT GiveString(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

Bstr::Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
Bstr::~Bstr() {
    // Does nothing for null, which is what Detach or a default-built object leaves.
    SysFreeString(text_);
}
BSTR Bstr::Detach() {
    // Clears the member so that the destructor does not free a string the caller now owns.
    return std::exchange(text_, nullptr);
}

} // namespace standin
