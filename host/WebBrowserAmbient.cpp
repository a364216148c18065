// The container's ambient properties, which the control reads through the client site's IDispatch.
// Only the download-control flags are the container's to give; every other ambient property keeps
// the control's default.
#include "host/WebBrowser.h"
#include "host/NoTypeInfo.h"

#include <mshtmdid.h>

HRESULT TWebBrowser::GetTypeInfoCount(UINT* count) {
    return NoTypeInfoCount(count);
}

HRESULT TWebBrowser::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return NoTypeInfo(info);
}

HRESULT TWebBrowser::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    return E_NOTIMPL;
}

HRESULT TWebBrowser::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                            EXCEPINFO* exception, UINT* argumentError) {
    if (!(flags & DISPATCH_PROPERTYGET) || !result || id != DISPID_AMBIENT_DLCONTROL) return DISP_E_MEMBERNOTFOUND;
    VariantInit(result);
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(DownloadControl);
    return S_OK;
}
