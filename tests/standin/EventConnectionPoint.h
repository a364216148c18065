// The DWebBrowserEvents2 connection point of the stand-in browser, and the one way its events go
// out: IDispatch::Invoke on every advised sink, arguments in reverse order in rgvarg, positional
// only, as Wine's ieframe fires them.
//
// The point lives inside the browser object and shares its reference count, so a caller that keeps
// the point keeps the browser.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

#include "base/ComPtr.h"

namespace standin {

class EventConnectionPoint final : public IConnectionPoint {
public:
    EventConnectionPoint(IUnknown* owner, IConnectionPointContainer* container);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

    // Calls every sink advised when the firing starts. arguments are in declaration order; they
    // are reversed into rgvarg here. A sink may unadvise or release the browser from inside.
    void Fire(DISPID event, std::vector<VARIANTARG> arguments);

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IDispatch> sink;
    };
    IUnknown* owner_;
    IConnectionPointContainer* container_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

// VARIANT builders for event arguments; the VARIANTs they fill own nothing unless stated.
VARIANTARG ByRefVariant(VARIANT* target);
VARIANTARG ByRefBool(VARIANT_BOOL* target);
VARIANTARG DispatchArgument(IDispatch* dispatch);
VARIANTARG LongArgument(LONG value);
VARIANTARG BoolArgument(bool value);
// The BSTR stays owned by the caller (for example a Bstr kept alive across the firing).
VARIANTARG StringArgument(BSTR text);

// Hands out a new BSTR copy of the text (an out-parameter of a COM method).
HRESULT GiveString(const std::wstring& text, BSTR* out);

// An owned BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::wstring& text);
    ~Bstr();
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return text_; }
    BSTR Detach();

private:
    BSTR text_ = nullptr;
};

} // namespace standin
