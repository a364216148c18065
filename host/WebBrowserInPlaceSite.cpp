// The container as the control's in-place site: the control's window lives in ParentWindow at
// Bounds, with no frame, menus or accelerators of the container's own.
#include "host/WebBrowser.h"

HRESULT TWebBrowser::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = ParentWindow;
    return ParentWindow ? S_OK : E_FAIL;
}

HRESULT TWebBrowser::ContextSensitiveHelp(BOOL enterMode) {
    return S_OK;
}

HRESULT TWebBrowser::CanInPlaceActivate() {
    return S_OK;
}

HRESULT TWebBrowser::OnInPlaceActivate() {
    if (OleObject && SUCCEEDED(OleObject.As(&InPlaceObject))) {
        HWND window = nullptr;
        if (SUCCEEDED(InPlaceObject->GetWindow(&window)) && window) SubclassControlWindow(window);
    }
    return S_OK;
}

HRESULT TWebBrowser::OnUIActivate() {
    return S_OK;
}

HRESULT TWebBrowser::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;
    if (position) *position = Bounds;
    if (clip) *clip = {0, 0, 32767, 32767};
    if (frameInfo) {
        // cb stays as the control set it: it tells which version of the structure it passed.
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = ParentWindow;
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT TWebBrowser::Scroll(SIZE extent) {
    return E_NOTIMPL;
}

HRESULT TWebBrowser::OnUIDeactivate(BOOL undoable) {
    return S_OK;
}

HRESULT TWebBrowser::OnInPlaceDeactivate() {
    InPlaceObject.Reset();
    return S_OK;
}

HRESULT TWebBrowser::DiscardUndoState() {
    return E_NOTIMPL;
}

HRESULT TWebBrowser::DeactivateAndUndo() {
    if (InPlaceObject) InPlaceObject->UIDeactivate();
    return S_OK;
}

HRESULT TWebBrowser::OnPosRectChange(LPCRECT position) {
    return S_OK;
}
