#include "DomDispatch.h"

#include <map>
#include <mutex>

namespace standin {
namespace {

// {3050F1C5-98B5-11CF-BB82-00AA00BDCE0B}, version 4.0: the MSHTML type library.
const GUID kMshtmlLibrary = {0x3050f1c5, 0x98b5, 0x11cf, {0xbb, 0x82, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x0b}};

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof a) < 0; }
};

ITypeLib* MshtmlLibrary() {
    // Loaded once and kept for the life of the process: releasing COM objects while the DLL is
    // being unloaded is not allowed.
    static ITypeLib* library = [] {
        ITypeLib* loaded = nullptr;
        if (FAILED(LoadRegTypeLib(kMshtmlLibrary, 4, 0, LOCALE_NEUTRAL, &loaded))) loaded = nullptr;
        return loaded;
    }();
    return library;
}

} // namespace

ITypeInfo* DomTypeInfo(const IID& iid) {
    // Pages may live in several apartment threads of one process; they share this cache.
    static std::mutex guard;
    static std::map<GUID, ITypeInfo*, GuidLess> cache;
    std::lock_guard<std::mutex> lock(guard);
    auto found = cache.find(iid);
    if (found != cache.end()) return found->second;
    ITypeInfo* result = nullptr;
    ITypeLib* library = MshtmlLibrary();
    ITypeInfo* described = nullptr;
    if (library && SUCCEEDED(library->GetTypeInfoOfGuid(iid, &described))) {
        // The library describes dual interfaces by their dispinterface; Invoke needs the vtable
        // description that it refers to.
        HREFTYPE vtable = 0;
        if (SUCCEEDED(described->GetRefTypeOfImplType(-1, &vtable)) &&
            SUCCEEDED(described->GetRefTypeInfo(vtable, &result))) {
            described->Release();
        } else {
            result = described;
        }
    }
    cache[iid] = result;
    return result;
}

DomDispatch::DomDispatch(std::initializer_list<DomFace> faces) {
    for (const DomFace& face : faces)
        if (count_ < kMaxFaces) faces_[count_++] = face;
}

HRESULT DomDispatch::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = DomTypeInfo(*faces_[0].iid) ? 1 : 0;
    return S_OK;
}

HRESULT DomDispatch::GetTypeInfo(UINT index, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ITypeInfo* typeInfo = DomTypeInfo(*faces_[0].iid);
    if (!typeInfo) return TYPE_E_ELEMENTNOTFOUND;
    typeInfo->AddRef();
    *info = typeInfo;
    return S_OK;
}

HRESULT DomDispatch::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    for (size_t i = 0; i < count_; ++i) {
        ITypeInfo* typeInfo = DomTypeInfo(*faces_[i].iid);
        if (typeInfo && SUCCEEDED(typeInfo->GetIDsOfNames(names, count, ids))) return S_OK;
    }
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT DomDispatch::Invoke(DISPID id, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                            UINT* argumentError) {
    DISPPARAMS none = {};
    if (!parameters) parameters = &none;
    for (size_t i = 0; i < count_; ++i) {
        ITypeInfo* typeInfo = DomTypeInfo(*faces_[i].iid);
        if (!typeInfo) continue;
        HRESULT hr = typeInfo->Invoke(faces_[i].pointer, id, flags, parameters, result, exception, argumentError);
        if (hr != DISP_E_MEMBERNOTFOUND) return hr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace standin
