#include "host/EventDispatch.h"

#include <exdisp.h>
#include <vector>
#include "host/NoTypeInfo.h"
#include "host/WebBrowser.h"

namespace {

// Events outside this range (NavigateError 271, NewWindow3 273 and later ones) are not delivered.
constexpr DISPID FirstDeliveredEvent = 100;
constexpr DISPID LastDeliveredEvent = 270;

} // namespace

TEventDispatch::TEventDispatch(TWebBrowser* owner) : Owner(owner) {}

const TInterfaceTable<TEventDispatch>& TEventDispatch::ClassInterfaces() {
    static const TInterfaceEntry<TEventDispatch> entries[] = {
        MakeInterfaceEntry<TEventDispatch, TEventDispatch, IDispatch>(),
        MakeInterfaceEntry<TEventDispatch, TEventDispatch, IDispatch>(IID_IUnknown),
    };
    static const TInterfaceTable<TEventDispatch> table(nullptr, entries);
    return table;
}

HRESULT TEventDispatch::QueryInterface(REFIID iid, void** out) {
    HRESULT result = ClassInterfaces().Lookup(this, iid, out);
    if (result == E_NOINTERFACE && IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        AddRef();
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return result;
}

ULONG TEventDispatch::AddRef() {
    return Owner ? Owner->AddRef() : 1;
}

ULONG TEventDispatch::Release() {
    return Owner ? Owner->Release() : 1;
}

HRESULT TEventDispatch::GetTypeInfoCount(UINT* count) {
    return NoTypeInfoCount(count);
}

HRESULT TEventDispatch::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return NoTypeInfo(info);
}

HRESULT TEventDispatch::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    return E_NOTIMPL;
}

HRESULT TEventDispatch::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
    if (!Owner || id < FirstDeliveredEvent || id > LastDeliveredEvent) return S_OK;
    // Events without arguments (DownloadBegin, DownloadComplete, OnQuit) are of no use to a container.
    if (!parameters || parameters->cArgs == 0) return S_OK;
    const UINT count = parameters->cArgs;
    // Positions nobody names stay -1, which EventArgument reads as "not given".
    std::vector<LONG> argumentMap(count, -1);
    if (parameters->cNamedArgs > 0 && parameters->rgdispidNamedArgs) {
        for (UINT i = 0; i < parameters->cNamedArgs && i < count; ++i) {
            DISPID named = parameters->rgdispidNamedArgs[i];
            if (named >= 0 && static_cast<UINT>(named) < count) argumentMap[named] = static_cast<LONG>(i);
        }
    } else {
        // Positional arguments lie in rgvarg in reverse order of their declaration.
        for (UINT i = 0; i < count; ++i)
            argumentMap[i] = static_cast<LONG>(count - 1 - i);
    }
    // A failure inside a handler must not unwind into the control, which called us from C code; the
    // event is simply over for it.
    try {
        Owner->HandleEvent(id, *parameters, argumentMap.data());
    } catch (...) {
    }
    return S_OK;
}
