// The base of the program's own COM objects (drop target, drag source, tree views, the automation
// server object, the file-type filter) and the class factory that creates them.
//
// A descendant derives from TComInterfaces<IFoo, IBar> (or TAddInterfaces<TBase, IBaz> to add
// interfaces to a descendant), and declares its interface table:
//
//     class TDropTarget : public TComInterfaces<IDropTarget> {
//     public:
//         static const TComInterfaceTable& ClassInterfaces();
//         const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }
//         ...IDropTarget methods...
//     };
//
//     const TComInterfaceTable& TDropTarget::ClassInterfaces() {
//         static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TDropTarget, IDropTarget>()};
//         static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
//         return table;
//     }
//
// The IUnknown methods of every added interface delegate to the controlling outer object when the
// object is aggregated and to the object's own count otherwise; the inner (non-delegating) IUnknown
// is what an aggregating outer object receives.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include "host/InterfaceTable.h"

class TComObject;
class TComObjectFactory;

using TComInterfaceEntry = TInterfaceEntry<TComObject>;
using TComInterfaceTable = TInterfaceTable<TComObject>;

template <typename TClass, typename TInterface>
TComInterfaceEntry ComInterfaceEntry(REFIID iid = __uuidof(TInterface)) {
    return MakeInterfaceEntry<TComObject, TClass, TInterface>(iid);
}

class TComObject : public ISupportErrorInfo {
public:
    TComObject();
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;
    // Still referenced when destroyed: the COM runtime is told to drop its stubs of the object.
    virtual ~TComObject();

    // Called once while a factory creates the object, with the count held at 1.
    virtual void Setup();
    virtual ULONG InnerAddRef();
    virtual HRESULT InnerQueryInterface(REFIID iid, void** out);
    // Destroys the object when the count reaches 0.
    virtual ULONG InnerRelease();

    // The most derived class's table; every class with interfaces of its own overrides it.
    virtual const TComInterfaceTable& Interfaces() const { return ClassInterfaces(); }
    static const TComInterfaceTable& ClassInterfaces();

    // The non-delegating IUnknown.
    IUnknown* InnerUnknown() { return &innerUnknown_; }

    // The delegating forms, shared by every interface of the object except the inner IUnknown.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // ISupportErrorInfo: S_OK for every interface in the class tables, S_FALSE for the rest.
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

protected:
    IUnknown* Outer = nullptr;            // the aggregating object, not counted
    TComObjectFactory* Factory = nullptr; // not owned; nullptr when created directly
    LONG RefCount = 0;

private:
    friend class TComObjectFactory;

    class TInnerUnknown : public IUnknown {
    public:
        explicit TInnerUnknown(TComObject* object) : object_(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return object_->InnerQueryInterface(iid, out); }
        STDMETHODIMP_(ULONG) AddRef() override { return object_->InnerAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return object_->InnerRelease(); }

    private:
        TComObject* object_;
    };
    TInnerUnknown innerUnknown_{this};
};

template <typename... TAdded> using TComInterfaces = TAddInterfaces<TComObject, TAdded...>;

// The class reference a factory creates: constructs one object of a TComObject descendant.
using TComObjectClass = TComObject* (*)();
template <typename TClass> TComObject* ComObjectClass() {
    return new TClass();
}

class TComObjectFactory : public IClassFactory {
public:
    // Stores the values; registers nothing. Instancing and threading model are kept for the
    // registration code (2 and 1 throughout the program).
    TComObjectFactory(TComObjectClass objectClass, const CLSID& classId, BYTE instancing, BYTE threadingModel);
    TComObjectFactory(const TComObjectFactory&) = delete;
    TComObjectFactory& operator=(const TComObjectFactory&) = delete;
    // Revokes the running class object when it was registered.
    virtual ~TComObjectFactory();

    // A new object of ObjectClass, Setup called, count 0. Whatever the class's constructor or Setup
    // throws goes to the caller.
    virtual TComObject* CreateObject(IUnknown* outer);

    // Makes this factory the process's running class object for ClassId (CoRegisterClassObject);
    // the registration lasts until the factory is destroyed.
    HRESULT RegisterClassObject(DWORD classContext, DWORD flags);

    const CLSID& ClassId() const { return classId_; }
    BYTE Instancing() const { return instancing_; }
    BYTE ThreadingModel() const { return threadingModel_; }

    static const TInterfaceTable<TComObjectFactory>& ClassInterfaces();

    // IClassFactory. AddRef and Release count process-wide and never free the factory.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

    // Process-wide counters of factory references and server locks.
    static LONG FactoryRefCount();
    static LONG ServerLockCount();

private:
    TComObjectClass objectClass_;
    CLSID classId_;
    BYTE instancing_;
    BYTE threadingModel_;
    LONG registerCookie_ = -1;
};
