// The reference counting and QueryInterface of the stand-in's small single-interface objects
// (downloads, travel log entries and enumerators). Each object keeps the module loaded while it
// lives.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "tests/standin/StandinModule.h"

namespace standin {

template <typename Interface> class SimpleComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == __uuidof(Interface)) {
            *out = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

protected:
    SimpleComObject() { ModuleAddRef(); }
    virtual ~SimpleComObject() { ModuleRelease(); }

private:
    LONG references_ = 1;
};

} // namespace standin
