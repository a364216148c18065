// Entry points of the stand-in engine DLL: the class object of CLSID_WebBrowser and the unload
// check. The registry (tools/wine) or a test's CoRegisterClassObject decides that this DLL answers
// for the WebBrowser control; the program never names it.
#include "tests/standin/StandinModule.h"

#include <exdisp.h>
#include <ole2.h>

#include "tests/standin/StandinBrowser.h"

namespace standin {
namespace {

HINSTANCE moduleInstance = nullptr;
LONG moduleReferences = 0;

class BrowserClassFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object: its references only keep the module loaded.
    ULONG STDMETHODCALLTYPE AddRef() override {
        ModuleAddRef();
        return 2;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ModuleRelease();
        return 1;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return StandinBrowser::Create(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            ModuleAddRef();
        else
            ModuleRelease();
        return S_OK;
    }
};

BrowserClassFactory browserClassFactory;

} // namespace

HINSTANCE ModuleInstance() {
    return moduleInstance;
}
void ModuleAddRef() {
    InterlockedIncrement(&moduleReferences);
}
void ModuleRelease() {
    InterlockedDecrement(&moduleReferences);
}

} // namespace standin

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        standin::moduleInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_WebBrowser) return CLASS_E_CLASSNOTAVAILABLE;
    return standin::browserClassFactory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return standin::moduleReferences == 0 ? S_OK : S_FALSE;
}
