// Late binding for the stand-in document's objects. Callers that script the page through
// IDispatch (GetIDsOfNames + Invoke by name) reach the same methods as early-bound callers: the
// names and dispatch identifiers come from the platform's own MSHTML type library, and
// ITypeInfo::Invoke calls the object's vtable.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <initializer_list>

namespace standin {

// One interface of an object: its IID and the object's pointer for it.
struct DomFace {
    const IID* iid;
    IDispatch* pointer;
};

// An object's IDispatch over several of its interfaces, searched in the order given.
class DomDispatch {
public:
    DomDispatch(std::initializer_list<DomFace> faces);

    HRESULT GetTypeInfoCount(UINT* count);
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info);
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                   UINT* argumentError);

private:
    static constexpr size_t kMaxFaces = 6;
    DomFace faces_[kMaxFaces] = {};
    size_t count_ = 0;
};

// The vtable type information of an MSHTML interface, or null when the type library is missing.
ITypeInfo* DomTypeInfo(const IID& iid);

} // namespace standin

// The IDispatch part of a COM class of the document model, forwarded to its DomDispatch member.
#define STANDIN_DOM_DISPATCH(member)                                                                                   \
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {                                                 \
        return member.GetTypeInfoCount(count);                                                                         \
    }                                                                                                                  \
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {                               \
        return member.GetTypeInfo(index, info);                                                                        \
    }                                                                                                                  \
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {         \
        return member.GetIDsOfNames(names, count, ids);                                                                \
    }                                                                                                                  \
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,     \
                                     EXCEPINFO* exception, UINT* argumentError) override {                             \
        return member.Invoke(id, flags, parameters, result, exception, argumentError);                                 \
    }
