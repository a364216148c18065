/*
 * Answers a client's request for a browser object with the control of a tab. The factory makes a
 * short-lived TDefaultBrowser and queries its server interface, which leads to RedirectQuery. That
 * picks or opens a tab and passes the query on to its control.
 */
#include "tabs/DefaultBrowserServer.h"

#include "base/OleCheck.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

const TComInterfaceTable& TDefaultBrowser::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {
        {IID_DefaultBrowserServer,
         [](TComObject* object) -> IUnknown* { return &static_cast<TDefaultBrowser*>(object)->server_; }},
    };
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

HRESULT TDefaultBrowser::RedirectQuery(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    TTabList& tabs = TabList();
    // Once the tab host is gone the program is closing: no tab can be opened for the client.
    if (!tabs.TabHostWindow()) return E_NOINTERFACE;
    TExplorer* tab = tabs.CurrentTab();
    // The new tab is opened selected, so CurrentBrowser below finds it instead of the tab that was
    // in use.
    if (!tab || tab->Title != BlankPageTitle) tabs.OpenTab(true, tabs.TabCount(), L"");
    ComPtr<IWebBrowser2> browser;
    try {
        // A TOleError here leaves browser empty and becomes E_NOINTERFACE for the client.
        browser = tabs.CurrentBrowser();
    } catch (const TOleError&) {
    }
    if (!browser) return E_NOINTERFACE;
    return browser->QueryInterface(iid, out);
}

TDefaultBrowserFactory::TDefaultBrowserFactory()
    : TComObjectFactory(ComObjectClass<TDefaultBrowser>, CLSID_InternetExplorerApplication, 2, 1) {}

HRESULT TDefaultBrowserFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The client is handed a control, never the object itself: there is nothing to aggregate.
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<IUnknown> server;
    // The server interface is requested first because its QueryInterface is the one that
    // redirects. The local reference goes on return, and the client keeps only what the tab's
    // control handed out.
    const HRESULT result = TComObjectFactory::CreateInstance(nullptr, IID_DefaultBrowserServer, server.PutVoid());
    if (FAILED(result)) return result;
    return server->QueryInterface(iid, out);
}

std::unique_ptr<TDefaultBrowserFactory> RegisterDefaultBrowserServer() {
    auto factory = std::make_unique<TDefaultBrowserFactory>();
    if (FAILED(factory->RegisterClassObject(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE))) return nullptr;
    return factory;
}
