// The container as the control's client site: an embedding without monikers or a container
// document, which never saves anything.
#include "host/WebBrowser.h"

HRESULT TWebBrowser::SaveObject() {
    return S_OK;
}

HRESULT TWebBrowser::GetMoniker(DWORD assign, DWORD whichMoniker, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT TWebBrowser::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT TWebBrowser::ShowObject() {
    return S_OK;
}

HRESULT TWebBrowser::OnShowWindow(BOOL show) {
    return S_OK;
}

HRESULT TWebBrowser::RequestNewObjectLayout() {
    if (!OleObject) return E_FAIL;
    SIZEL extent = {};
    return OleObject->GetExtent(DVASPECT_CONTENT, &extent);
}
