// The InternetExplorer.Application class served by a running instance. A client that creates the
// class (CoCreateInstance of CLSID_InternetExplorerApplication, a script's
// CreateObject("InternetExplorer.Application")) gets no object of its own: it gets the WebBrowser
// control of a tab, the active tab when it is blank, otherwise a new tab opened and selected at the
// end of the list for it. From then on the client holds that control.
//
// TDefaultBrowser is the COM object between: its server interface {03FBD601-...} has only the
// IUnknown methods, and its QueryInterface applies the tab rule and hands out the asked interface
// of the tab's control. The class factory asks the object for that interface, so the very first
// request of a client, CoCreateInstance's, is already redirected.
//
// The program registers the factory as the running class object for the local server
// (CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE) when it starts and revokes it when it ends; COM starts
// the executable with "-Embedding" when no instance runs. Calls come on the user-interface thread,
// through the message loop.
#pragma once

#include <windows.h>
#include <memory>
#include "host/ComObject.h"

// {0002DF01-0000-0000-C000-000000000046}
inline constexpr CLSID CLSID_InternetExplorerApplication = {
    0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {03FBD601-0F1C-42D7-8EE9-3F92F9795004}
inline constexpr IID IID_DefaultBrowserServer = {
    0x03FBD601, 0x0F1C, 0x42D7, {0x8E, 0xE9, 0x3F, 0x92, 0xF9, 0x79, 0x50, 0x04}};

class TDefaultBrowser : public TComObject {
public:
    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    // The server interface's QueryInterface: a tab by the rule, then that tab's control asked for
    // the interface. E_NOINTERFACE with *out cleared when there is no control to hand out (the
    // program is closing, the tab has no engine).
    HRESULT RedirectQuery(REFIID iid, void** out);

private:
    class TServerInterface : public IUnknown {
    public:
        explicit TServerInterface(TDefaultBrowser* object) : object_(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return object_->RedirectQuery(iid, out); }
        STDMETHODIMP_(ULONG) AddRef() override { return object_->AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return object_->Release(); }

    private:
        TDefaultBrowser* object_;
    };
    TServerInterface server_{this};
};

class TDefaultBrowserFactory : public TComObjectFactory {
public:
    TDefaultBrowserFactory();
    // A new TDefaultBrowser asked for the interface through its server interface.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
};

// The factory registered as the running class object; revoked when the pointer goes. Nullptr when
// the registration failed.
std::unique_ptr<TDefaultBrowserFactory> RegisterDefaultBrowserServer();
