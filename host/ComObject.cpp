/*
 * Implements reference counting, interface lookup and aggregation for COM objects, and the class
 * factory that makes them. The public IUnknown methods go to the outer object when there is one;
 * the Inner methods work on the object's own count and table. CreateObject returns an object with
 * no reference of its own, and CreateInstance lets the interface query take the first one.
 * Factories share process-wide counters and are not freed by them.
 */
#include "host/ComObject.h"

namespace {

// Process-wide; COM may call a factory's AddRef and Release from any thread.
LONG factoryRefCount = 0;
LONG serverLockCount = 0;

} // namespace

TComObject::TComObject() = default;

TComObject::~TComObject() {
    // Someone still holds the object (a proxy's stub, typically): let the runtime drop its stubs
    // instead of leaving them pointing at freed memory.
    if (RefCount > 0) CoDisconnectObject(InnerUnknown(), 0);
}

void TComObject::Setup() {}

ULONG TComObject::InnerAddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&RefCount));
}

HRESULT TComObject::InnerQueryInterface(REFIID iid, void** out) {
    return Interfaces().Lookup(this, iid, out);
}

ULONG TComObject::InnerRelease() {
    // The returned count is kept in a local, since RefCount may change on another thread and no
    // longer exists after the delete.
    LONG count = InterlockedDecrement(&RefCount);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

const TComInterfaceTable& TComObject::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {
        ComInterfaceEntry<TComObject, ISupportErrorInfo>(),
        {IID_IUnknown, [](TComObject* object) { return object->InnerUnknown(); }},
    };
    // The null parent makes this the root of the chain; a descendant's table names this one as its
    // parent.
    static const TComInterfaceTable table(nullptr, entries);
    return table;
}

HRESULT TComObject::QueryInterface(REFIID iid, void** out) {
    if (Outer) return Outer->QueryInterface(iid, out);
    return InnerQueryInterface(iid, out);
}

ULONG TComObject::AddRef() {
    if (Outer) return Outer->AddRef();
    return InnerAddRef();
}

ULONG TComObject::Release() {
    if (Outer) return Outer->Release();
    return InnerRelease();
}

HRESULT TComObject::InterfaceSupportsErrorInfo(REFIID iid) {
    return Interfaces().Find(iid) ? S_OK : S_FALSE;
}

TComObjectFactory::TComObjectFactory(TComObjectClass objectClass, const CLSID& classId, BYTE instancing,
                                     BYTE threadingModel)
    : objectClass_(objectClass), classId_(classId), instancing_(instancing), threadingModel_(threadingModel) {}

TComObjectFactory::~TComObjectFactory() {
    // The value -1 means not registered.
    if (registerCookie_ != -1) CoRevokeClassObject(static_cast<DWORD>(registerCookie_));
}

TComObject* TComObjectFactory::CreateObject(IUnknown* outer) {
    TComObject* object = objectClass_();
    // The count is held at 1 during Setup so that a reference Setup hands out and takes back
    // cannot destroy the half-made object.
    object->RefCount = 1;
    object->Factory = this;
    object->Outer = outer;
    try {
        object->Setup();
    } catch (...) {
        // The count is still at least 1 here unless Setup lowered it, so the destructor also
        // disconnects stubs that Setup may have caused.
        delete object;
        throw;
    }
    // Lowered directly, because InnerRelease would destroy the object on reaching 0. The caller
    // must take a reference or delete it.
    --object->RefCount;
    return object;
}

HRESULT TComObjectFactory::RegisterClassObject(DWORD classContext, DWORD flags) {
    // Only one cookie is kept, so a second registration would leave the first impossible to
    // revoke.
    if (registerCookie_ != -1) return CO_E_OBJISREG;
    DWORD cookie = 0;
    HRESULT result = CoRegisterClassObject(classId_, static_cast<IClassFactory*>(this), classContext, flags, &cookie);
    if (SUCCEEDED(result)) registerCookie_ = static_cast<LONG>(cookie);
    return result;
}

const TInterfaceTable<TComObjectFactory>& TComObjectFactory::ClassInterfaces() {
    static const TInterfaceEntry<TComObjectFactory> entries[] = {
        MakeInterfaceEntry<TComObjectFactory, TComObjectFactory, IClassFactory>(),
        MakeInterfaceEntry<TComObjectFactory, TComObjectFactory, IClassFactory>(IID_IUnknown),
    };
    static const TInterfaceTable<TComObjectFactory> table(nullptr, entries);
    return table;
}

HRESULT TComObjectFactory::QueryInterface(REFIID iid, void** out) {
    return ClassInterfaces().Lookup(this, iid, out);
}

// The count is shared by all factories, so the result says nothing about this one.
ULONG TComObjectFactory::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&factoryRefCount));
}

ULONG TComObjectFactory::Release() {
    return static_cast<ULONG>(InterlockedDecrement(&factoryRefCount));
}

HRESULT TComObjectFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregating outer object must take the inner IUnknown, or it could not control the object.
    if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    TComObject* object = nullptr;
    try {
        object = CreateObject(outer);
    } catch (...) {
        return E_UNEXPECTED;
    }
    // The inner query is needed for aggregation: QueryInterface would ask the outer object instead
    // of the new one.
    HRESULT result = object->InnerQueryInterface(iid, out);
    // Nobody holds it when the query failed.
    if (object->RefCount == 0) delete object;
    return result;
}

HRESULT TComObjectFactory::LockServer(BOOL lock) {
    HRESULT result = CoLockObjectExternal(static_cast<IClassFactory*>(this), lock, TRUE);
    if (lock) {
        InterlockedIncrement(&serverLockCount);
    } else {
        InterlockedDecrement(&serverLockCount);
    }
    return result;
}

// A plain read: other threads may change the count before the caller uses it.
LONG TComObjectFactory::FactoryRefCount() {
    return factoryRefCount;
}

LONG TComObjectFactory::ServerLockCount() {
    return serverLockCount;
}
