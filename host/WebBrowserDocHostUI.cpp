// The container as the document host UI handler: the control keeps its own context menu, option
// keys and accelerator handling; the container only styles documents and supplies the drop target.
#include "host/WebBrowser.h"

#include <cstring>
#include "base/TextConvert.h"

namespace {

constexpr DWORD HostUiFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_FLAT_SCROLLBAR |
                              DOCHOSTUIFLAG_URL_ENCODING_ENABLE_UTF8 | DOCHOSTUIFLAG_ENABLE_FORMS_AUTOCOMPLETE |
                              DOCHOSTUIFLAG_THEME;

// A CoTaskMemAlloc copy, which the document frees.
OLECHAR* TaskMemCopy(const std::wstring& text) {
    size_t bytes = (text.size() + 1) * sizeof(OLECHAR);
    auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc(bytes));
    if (copy) std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

} // namespace

HRESULT TWebBrowser::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) {
    return S_FALSE;
}

HRESULT TWebBrowser::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info) return E_POINTER;
    // The structure's size on this platform: 20 bytes in 32-bit builds, 32 in 64-bit ones.
    info->cbSize = sizeof(DOCHOSTUIINFO);
    info->dwFlags = HostUiFlags;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    if (!HostStyleSheet.empty()) info->pchHostCss = TaskMemCopy(AnsiToWide(HostStyleSheet));
    return S_OK;
}

HRESULT TWebBrowser::ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                            IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) {
    return S_FALSE;
}

HRESULT TWebBrowser::HideUI() {
    return S_FALSE;
}

HRESULT TWebBrowser::UpdateUI() {
    return S_FALSE;
}

HRESULT TWebBrowser::EnableModeless(BOOL enable) {
    return S_FALSE;
}

HRESULT TWebBrowser::OnDocWindowActivate(BOOL activate) {
    return S_FALSE;
}

HRESULT TWebBrowser::OnFrameWindowActivate(BOOL activate) {
    return S_FALSE;
}

HRESULT TWebBrowser::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) {
    return S_FALSE;
}

// Keyboard accelerators are the message loop's, before the control sees the keys.
HRESULT TWebBrowser::TranslateAccelerator(LPMSG message, const GUID* group, DWORD command) {
    return S_FALSE;
}

HRESULT TWebBrowser::GetOptionKeyPath(LPOLESTR* key, DWORD reserved) {
    return S_FALSE;
}

HRESULT TWebBrowser::GetDropTarget(IDropTarget* documentTarget, IDropTarget** target) {
    if (!target) return E_POINTER;
    *target = DropTarget.Get();
    if (*target) (*target)->AddRef();
    return S_OK;
}

HRESULT TWebBrowser::GetExternal(IDispatch** external) {
    if (external) *external = nullptr;
    return S_FALSE;
}

HRESULT TWebBrowser::TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) {
    return S_FALSE;
}

HRESULT TWebBrowser::FilterDataObject(IDataObject* data, IDataObject** filtered) {
    if (filtered) *filtered = nullptr;
    return S_FALSE;
}
