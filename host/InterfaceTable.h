// Per-class tables of the COM interfaces an object implements, and the one lookup that answers
// QueryInterface from them. Every COM object of the program (the TComObject family, the class
// factory, the WebBrowser container and its event sink) finds its interfaces this way.
//
// A table names its base class's table, so a lookup that misses in the most derived class goes on
// to the base classes in turn. TRoot is the class through which the table's entries reach the
// object (TComObject for its descendants); an entry turns a TRoot pointer into one of the object's
// interface pointers.
#pragma once

#include <unknwn.h>
#include <cstddef>

template <typename TRoot> struct TInterfaceEntry {
    IID Iid;
    IUnknown* (*Get)(TRoot* object);
};

template <typename TRoot> class TInterfaceTable {
public:
    template <size_t Count>
    TInterfaceTable(const TInterfaceTable* base, const TInterfaceEntry<TRoot> (&entries)[Count])
        : base_(base), entries_(entries), count_(Count) {}

    // The entry for the IID in this table or the first base table that has one; nullptr on a miss.
    const TInterfaceEntry<TRoot>* Find(REFIID iid) const {
        for (const TInterfaceTable* table = this; table; table = table->base_) {
            for (size_t i = 0; i < table->count_; ++i) {
                if (IsEqualIID(table->entries_[i].Iid, iid)) return &table->entries_[i];
            }
        }
        return nullptr;
    }

    // QueryInterface semantics: *out is cleared first; on a hit it receives the interface with one
    // reference added through that interface (so an aggregated object's outward interfaces count on
    // the outer object), S_OK; on a miss E_NOINTERFACE and *out stays nullptr.
    HRESULT Lookup(TRoot* object, REFIID iid, void** out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        const TInterfaceEntry<TRoot>* entry = Find(iid);
        if (!entry) return E_NOINTERFACE;
        IUnknown* found = entry->Get(object);
        found->AddRef();
        *out = found;
        return S_OK;
    }

private:
    const TInterfaceTable* base_;
    const TInterfaceEntry<TRoot>* entries_;
    size_t count_;
};

// An entry answering `iid` (by default the interface's own IID) with the object's TInterface base.
template <typename TRoot, typename TClass, typename TInterface>
TInterfaceEntry<TRoot> MakeInterfaceEntry(REFIID iid = __uuidof(TInterface)) {
    return {iid, [](TRoot* object) -> IUnknown* { return static_cast<TInterface*>(static_cast<TClass*>(object)); }};
}

// Adds interfaces to TBase, a class that already answers IUnknown, and routes the IUnknown methods
// of the added interfaces to TBase's. Used as TComInterfaces<IFoo> for TComObject descendants and
// to add interfaces to a container class or any other descendant.
template <typename TBase, typename... TAdded> class TAddInterfaces : public TBase, public TAdded... {
public:
    using TBase::TBase;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return TBase::QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return TBase::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return TBase::Release(); }
};
