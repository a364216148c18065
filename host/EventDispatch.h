// The IDispatch a browser container connects to the control's DWebBrowserEvents2 connection point.
// Each event call with arguments in the range 100 to 270 becomes one call of the container's
// HandleEvent, with an argument map from declared parameter numbers to rgvarg positions.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include "host/InterfaceTable.h"

class TWebBrowser;

class TEventDispatch : public IDispatch {
public:
    // The sink lives exactly as long as its owner, which creates and destroys it.
    explicit TEventDispatch(TWebBrowser* owner);
    TEventDispatch(const TEventDispatch&) = delete;
    TEventDispatch& operator=(const TEventDispatch&) = delete;
    virtual ~TEventDispatch() = default;

    static const TInterfaceTable<TEventDispatch>& ClassInterfaces();

    // Answers IDispatch, IUnknown and DIID_DWebBrowserEvents2 with the same pointer.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    // Counted on the owning container: the sink has no count of its own and Release never frees it.
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    // Always S_OK, whatever was delivered or dropped.
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

private:
    TWebBrowser* Owner;
};
