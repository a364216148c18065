// IDispatch of the stand-in browser over the platform's WebBrowser type library (ieframe's
// SHDocVw library, registered in every prefix), so that scripting clients reach the same methods
// as early-bound ones.
#include "tests/standin/WebBrowserDefaults.h"

#include <oleauto.h>

namespace standin {
namespace {

// {EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B}
const GUID kWebBrowserLibrary = {0xeab22ac0, 0x30c1, 0x11cf, {0xa7, 0xeb, 0x00, 0x00, 0xc0, 0x5b, 0xae, 0x0b}};

// The vtable description of IWebBrowser2 (the library describes the dual interface by its
// dispinterface first); null when the library is not registered. Kept for the process.
ITypeInfo* WebBrowserTypeInfo() {
    static ITypeInfo* const info = [] {
        ITypeLib* library = nullptr;
        if (FAILED(LoadRegTypeLib(kWebBrowserLibrary, 1, 1, 0, &library))) return static_cast<ITypeInfo*>(nullptr);
        ITypeInfo* described = nullptr;
        ITypeInfo* vtable = nullptr;
        if (SUCCEEDED(library->GetTypeInfoOfGuid(IID_IWebBrowser2, &described))) {
            HREFTYPE reference = 0;
            if (FAILED(described->GetRefTypeOfImplType(-1, &reference)) ||
                FAILED(described->GetRefTypeInfo(reference, &vtable))) {
                vtable = described;
                described = nullptr;
            }
            if (described) described->Release();
        }
        library->Release();
        return vtable;
    }();
    return info;
}

} // namespace

HRESULT WebBrowserDefaults::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = WebBrowserTypeInfo() ? 1 : 0;
    return S_OK;
}

HRESULT WebBrowserDefaults::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = index == 0 ? WebBrowserTypeInfo() : nullptr;
    if (!*info) return DISP_E_BADINDEX;
    (*info)->AddRef();
    return S_OK;
}

HRESULT WebBrowserDefaults::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    ITypeInfo* info = WebBrowserTypeInfo();
    if (!info) return E_NOTIMPL;
    return DispGetIDsOfNames(info, names, count, ids);
}

HRESULT WebBrowserDefaults::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) {
    // The default member (DISPID_VALUE, the control's Name) is not answered: VariantChangeType
    // calls it to turn a VT_DISPATCH into text, and the program's event handlers must go on seeing
    // a browser argument that does not convert, as they always have with the stand-in.
    ITypeInfo* info = id == DISPID_VALUE ? nullptr : WebBrowserTypeInfo();
    if (!info) return DISP_E_MEMBERNOTFOUND;
    return DispInvoke(static_cast<IWebBrowser2*>(this), info, id, flags, parameters, result, exception,
                      argumentError);
}

} // namespace standin
