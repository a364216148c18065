// The COM object base and its class factory, driven through COM calls as the runtime, urlmon and
// OLE drag and drop make them.
#include <gtest/gtest.h>
#include <stdexcept>
#include "host/ComObject.h"
#include "base/ComPtr.h"

namespace {

// A non-null value no call would return, so a test can tell an out pointer that was cleared from
// one that was never written.
void* const Poison = reinterpret_cast<void*>(static_cast<uintptr_t>(0xDEADBEEF));

// Counts constructions and destructions of every test object.
struct TLifeCounts {
    int Constructed = 0;
    int Destroyed = 0;
};
// Shared by all tests in the file. The fixture zeroes it before each test, and loops that compare
// it zero it again for each row.
TLifeCounts lifeCounts;

// The basic test class: it implements one interface, counts its lifetime and opens the base's
// reference count, outer object and factory to the tests.
class TPersistObject : public TComInterfaces<IPersist> {
public:
    TPersistObject() { ++lifeCounts.Constructed; }
    ~TPersistObject() override { ++lifeCounts.Destroyed; }

    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TPersistObject, IPersist>()};
        // The first argument links to the base class's table, where a lookup goes on after a miss
        // here. The statics keep table and entries alive for every object of the class.
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    // Virtual, so that code in the base reaches the table of the most derived class. A descendant
    // that adds an interface has to override this as well as declare its own table.
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP GetClassID(CLSID* classId) override {
        *classId = CLSID_NULL;
        return S_OK;
    }

    LONG Count() const { return RefCount; }
    IUnknown* OuterObject() const { return Outer; }
    TComObjectFactory* CreatingFactory() const { return Factory; }
};

// A descendant adding an interface: its table is searched first, then its base's.
class TWindowObject : public TAddInterfaces<TPersistObject, IOleWindow> {
public:
    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TWindowObject, IOleWindow>()};
        static const TComInterfaceTable table(&TPersistObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    // The tests compare only the interface pointer, so no window is needed behind it.
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
};

// Setup takes a reference and gives it back, which would destroy an object held at count 0.
class TSetupReleasesObject : public TPersistObject {
public:
    void Setup() override {
        ComPtr<IPersist> self;
        InnerQueryInterface(IID_IPersist, self.PutVoid());
    }
};

class TSetupFailsObject : public TPersistObject {
public:
    // Throws when the object is already fully constructed, so the creating code has to destroy it.
    void Setup() override { throw std::runtime_error("setup failed"); }
};

class TConstructorFailsObject : public TPersistObject {
public:
    // The base constructor has already counted a construction by now. Unwinding runs the base
    // destructor, which counts the matching destruction, though this class's own destructor does
    // not run.
    TConstructorFailsObject() { throw std::runtime_error("no resources"); }
};

// An outer object aggregating one inner object: its own count, and the inner's IPersist handed out.
class TOuterObject : public IUnknown {
public:
    // Starts at 1 for the test that holds the object on its stack. Release only counts and never
    // deletes.
    LONG Count = 1;
    ComPtr<IUnknown> Inner;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        // Inner must be set before anything but IUnknown is asked for. The inner unknown answers
        // here, and the reference it hands out is counted on this outer object.
        return Inner->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++Count; }
    STDMETHODIMP_(ULONG) Release() override { return --Count; }
};

const CLSID TestClassId = {0x5C1F0F7A, 0x33D2, 0x4E67, {0x9A, 0x41, 0x27, 0x6B, 0x0E, 0x91, 0xC4, 0x18}};

class ComObject : public ::testing::Test {
protected:
    void SetUp() override { lifeCounts = {}; }
    TComObjectFactory factory{ComObjectClass<TPersistObject>, TestClassId, 2, 1};
};

// The count runs 0 after new, 1 after QueryInterface, 2 after AddRef, then 1 and 0. Only the step
// to 0 destroys the object, and Release returns the count that remains.
TEST_F(ComObject, ADirectlyCreatedObjectLivesUntilItsLastReleaseAndDiesOnce) {
    auto* object = new TPersistObject();
    EXPECT_EQ(0, object->Count());
    EXPECT_EQ(nullptr, object->CreatingFactory());
    IPersist* persist = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
    EXPECT_EQ(static_cast<IPersist*>(object), persist);
    EXPECT_EQ(2u, persist->AddRef());
    EXPECT_EQ(1u, persist->Release());
    EXPECT_EQ(0, lifeCounts.Destroyed);
    EXPECT_EQ(0u, persist->Release());
    EXPECT_EQ(1, lifeCounts.Destroyed);
}

TEST_F(ComObject, AMissLeavesTheOutPointerClearedAndAddsNoReference) {
    auto* object = new TPersistObject();
    void* out = Poison;
    EXPECT_EQ(E_NOINTERFACE, object->QueryInterface(IID_IDropTarget, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, object->Count());
    // The count never left 0, so no Release will free the object and the test has to delete it.
    delete object;
}

// The window pointer holds one reference throughout, so the object outlives each row's query and
// release. The rows reach the class's own table, its base's and the root's, and each result must
// be the exact pointer of that interface within the object.
TEST_F(ComObject, LookupSearchesTheClassTableAndThenItsBases) {
    ComPtr<IOleWindow> window;
    auto* object = new TWindowObject();
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IOleWindow, window.PutVoid()));
    struct Case {
        const char* label;
        REFIID iid;
        void* expected;
    };
    const Case cases[] = {
        {"own table", IID_IOleWindow, static_cast<IOleWindow*>(object)},
        {"base class table", IID_IPersist, static_cast<IPersist*>(object)},
        {"root table, error info", IID_ISupportErrorInfo, static_cast<ISupportErrorInfo*>(object)},
        {"root table, inner unknown", IID_IUnknown, object->InnerUnknown()},
    };
    for (const Case& c : cases) {
        void* out = Poison;
        EXPECT_EQ(S_OK, window->QueryInterface(c.iid, &out)) << c.label;
        EXPECT_EQ(c.expected, out) << c.label;
        // Each successful query added a reference that has to go back, or the final count of 1
        // would be off. Poison and null are skipped so that a failed row does not crash the test.
        // The cast from void* works because every COM interface starts with IUnknown's methods.
        if (out != Poison && out) static_cast<IUnknown*>(out)->Release();
    }
    EXPECT_EQ(1, object->Count());
}

TEST_F(ComObject, SupportsErrorInfoForExactlyTheInterfacesInItsTables) {
    auto* object = new TWindowObject();
    ComPtr<ISupportErrorInfo> errorInfo;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_ISupportErrorInfo, errorInfo.PutVoid()));
    EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_IUnknown));
    EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_ISupportErrorInfo));
    EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_IPersist));
    EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_IOleWindow));
    EXPECT_EQ(S_FALSE, errorInfo->InterfaceSupportsErrorInfo(IID_IDropTarget));

    // The link between tables runs from descendant to base only, so a plain base object does not
    // report the interface its descendant adds.
    auto* baseObject = new TPersistObject();
    ComPtr<ISupportErrorInfo> baseErrorInfo;
    ASSERT_EQ(S_OK, baseObject->QueryInterface(IID_ISupportErrorInfo, baseErrorInfo.PutVoid()));
    EXPECT_EQ(S_FALSE, baseErrorInfo->InterfaceSupportsErrorInfo(IID_IOleWindow));
}

TEST_F(ComObject, CreateInstanceReturnsTheRequestedInterfaceWithOneReference) {
    IPersist* persist = nullptr;
    ASSERT_EQ(S_OK, factory.CreateInstance(nullptr, IID_IPersist, reinterpret_cast<void**>(&persist)));
    auto* object = static_cast<TPersistObject*>(persist);
    // Only the caller's reference is left; whatever creation took for itself has been given back.
    EXPECT_EQ(1, object->Count());
    EXPECT_EQ(&factory, object->CreatingFactory());
    EXPECT_EQ(nullptr, object->OuterObject());
    persist->Release();
    EXPECT_EQ(1, lifeCounts.Destroyed);
}

TEST_F(ComObject, CreateInstanceRefusals) {
    TOuterObject outer;
    struct Case {
        const char* label;
        IUnknown* outer;
        REFIID iid;
        HRESULT expected;
        int constructed;
        int destroyed;
    };
    // The last two numbers tell when the refusal comes. Bad aggregation is refused before an
    // object is built, hence 0 and 0; a missing interface is found only by asking a finished
    // object, which is then destroyed, hence 1 and 1.
    const Case cases[] = {
        {"aggregation asking for another interface than IUnknown", &outer, IID_IPersist, CLASS_E_NOAGGREGATION, 0, 0},
        {"interface the class does not implement", nullptr, IID_IDropTarget, E_NOINTERFACE, 1, 1},
    };
    for (const Case& c : cases) {
        lifeCounts = {};
        void* out = Poison;
        EXPECT_EQ(c.expected, factory.CreateInstance(c.outer, c.iid, &out)) << c.label;
        EXPECT_EQ(nullptr, out) << c.label;
        EXPECT_EQ(c.constructed, lifeCounts.Constructed) << c.label;
        EXPECT_EQ(c.destroyed, lifeCounts.Destroyed) << c.label;
    }
    // Without an out pointer there is nothing to clear, so this call stands outside the loop.
    EXPECT_EQ(E_POINTER, factory.CreateInstance(nullptr, IID_IPersist, nullptr));
}

// An exception must not cross the COM boundary, so both kinds come back as E_UNEXPECTED with the
// out pointer cleared. Equal counts of constructions and destructions show that no half-made
// object stays behind.
TEST_F(ComObject, FailuresWhileCreatingBecomeUnexpectedAndLeaveNothingBehind) {
    struct Case {
        const char* label;
        TComObjectClass objectClass;
    };
    const Case cases[] = {
        {"constructor throws", ComObjectClass<TConstructorFailsObject>},
        {"Setup throws", ComObjectClass<TSetupFailsObject>},
    };
    for (const Case& c : cases) {
        lifeCounts = {};
        TComObjectFactory failing(c.objectClass, TestClassId, 2, 1);
        void* out = Poison;
        EXPECT_EQ(E_UNEXPECTED, failing.CreateInstance(nullptr, IID_IPersist, &out)) << c.label;
        EXPECT_EQ(nullptr, out) << c.label;
        EXPECT_EQ(lifeCounts.Constructed, lifeCounts.Destroyed) << c.label;
    }
}

TEST_F(ComObject, AReferenceTakenAndGivenBackDuringSetupDoesNotDestroyTheObject) {
    TComObjectFactory setupFactory(ComObjectClass<TSetupReleasesObject>, TestClassId, 2, 1);
    // CreateObject hands back a raw object at count 0, with Setup already run and no reference
    // owned by the caller, so it is deleted by hand below.
    TComObject* object = setupFactory.CreateObject(nullptr);
    EXPECT_EQ(0, lifeCounts.Destroyed);
    EXPECT_EQ(0, static_cast<TPersistObject*>(object)->Count());
    delete object;

    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, setupFactory.CreateInstance(nullptr, IID_IPersist, persist.PutVoid()));
    // This one destruction is the delete above; the object just created is still alive, held by
    // persist alone.
    EXPECT_EQ(1, lifeCounts.Destroyed);
    EXPECT_EQ(1, static_cast<TPersistObject*>(persist.Get())->Count());
}

// Two counts are kept apart: the inner object's own, held only through its inner unknown, and the
// outer object's, which the outward IPersist uses. persist is declared after outer, so it is
// released first even if an ASSERT leaves the test early.
TEST_F(ComObject, AnAggregatedObjectDelegatesItsOutwardInterfacesToTheOuterObject) {
    TOuterObject outer;
    IUnknown* inner = nullptr;
    ASSERT_EQ(S_OK, factory.CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)));
    // Attach takes over the reference from CreateInstance without adding one, which keeps the
    // inner count at 1.
    outer.Inner = ComPtr<IUnknown>::Attach(inner);
    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, inner->QueryInterface(IID_IPersist, persist.PutVoid()));
    auto* object = static_cast<TPersistObject*>(persist.Get());
    EXPECT_EQ(inner, object->InnerUnknown());
    EXPECT_EQ(&outer, object->OuterObject());
    EXPECT_EQ(1, object->Count()) << "the inner count holds only the outer object's reference";
    EXPECT_EQ(2, outer.Count) << "the outward interface counts on the outer object";

    persist->AddRef();
    EXPECT_EQ(3, outer.Count);
    persist->Release();
    EXPECT_EQ(2, outer.Count);
    // QueryInterface through an outward interface reaches the outer object, which answers IUnknown
    // with itself.
    void* out = Poison;
    ASSERT_EQ(S_OK, persist->QueryInterface(IID_IUnknown, &out));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), out);
    // Gives back the reference that the IUnknown query put on the outer object, taking it from 3
    // to 2. Resetting persist then brings it to 1, and the inner object still lives until outer
    // lets go of Inner.
    outer.Release();
    persist.Reset();
    EXPECT_EQ(1, outer.Count);
    EXPECT_EQ(0, lifeCounts.Destroyed);
    outer.Inner.Reset();
    EXPECT_EQ(1, lifeCounts.Destroyed);
}

TEST_F(ComObject, AFactoryCountsReferencesProcessWideAndReleaseNeverFreesIt) {
    IClassFactory* classFactory = nullptr;
    ASSERT_EQ(S_OK, factory.QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&classFactory)));
    EXPECT_EQ(static_cast<IClassFactory*>(&factory), classFactory);
    void* unknown = Poison;
    ASSERT_EQ(S_OK, factory.QueryInterface(IID_IUnknown, &unknown));
    EXPECT_EQ(static_cast<IUnknown*>(&factory), unknown);
    void* out = Poison;
    EXPECT_EQ(E_NOINTERFACE, factory.QueryInterface(IID_IPersist, &out));
    EXPECT_EQ(nullptr, out);

    // The count is shared by all factories in the process, so the test compares differences and
    // not absolute values.
    const LONG before = TComObjectFactory::FactoryRefCount();
    for (int i = 0; i < 50; ++i)
        classFactory->Release();
    EXPECT_EQ(before - 50, TComObjectFactory::FactoryRefCount());
    // Fifty releases and one AddRef make before - 49. With a before of 2, for example, the count
    // passes through -48 to -47, which the cast turns into the same ULONG that AddRef returns.
    EXPECT_EQ(static_cast<ULONG>(before - 49), classFactory->AddRef());
    ComPtr<IPersist> persist;
    // The factory still creates objects after all those releases.
    EXPECT_EQ(S_OK, classFactory->CreateInstance(nullptr, IID_IPersist, persist.PutVoid()));
}

TEST_F(ComObject, LockServerCountsLocksAndLocksTheFactoryWithTheRuntime) {
    const LONG before = TComObjectFactory::ServerLockCount();
    // Each lock is paired with an unlock, so the process-wide count is left as it was for other
    // tests.
    EXPECT_EQ(S_OK, factory.LockServer(TRUE));
    EXPECT_EQ(before + 1, TComObjectFactory::ServerLockCount());
    EXPECT_EQ(S_OK, factory.LockServer(FALSE));
    EXPECT_EQ(before, TComObjectFactory::ServerLockCount());
}

// CoCreateInstance needs COM to be initialised on this thread already; the fixture does not do it.
TEST_F(ComObject, ARegisteredFactoryServesTheClassUntilItIsDestroyed) {
    {
        TComObjectFactory registered(ComObjectClass<TPersistObject>, TestClassId, 2, 1);
        ASSERT_EQ(S_OK, registered.RegisterClassObject(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE));
        EXPECT_EQ(CO_E_OBJISREG, registered.RegisterClassObject(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE));
        // Declared after the factory, so the object is released before the factory that created it
        // is destroyed.
        ComPtr<IPersist> persist;
        ASSERT_EQ(S_OK, CoCreateInstance(TestClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, persist.PutVoid()));
        // Shows that the runtime went through this factory object and not some other registration
        // of the class.
        EXPECT_EQ(&registered, static_cast<TPersistObject*>(persist.Get())->CreatingFactory());
    }
    ComPtr<IPersist> persist;
    // The class was known to the runtime only through the registration, which ended with the
    // factory's scope.
    EXPECT_EQ(REGDB_E_CLASSNOTREG,
              CoCreateInstance(TestClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, persist.PutVoid()));
}

} // namespace
