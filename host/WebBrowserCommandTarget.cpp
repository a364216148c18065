// The container as the control's command target: it answers one question, whether the control
// shows its script error dialog.
#include "host/WebBrowser.h"

#include <docobj.h>

HRESULT TWebBrowser::QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT* text) {
    return S_OK;
}

HRESULT TWebBrowser::Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in, VARIANT* out) {
    if (!group) return OLECMDERR_E_UNKNOWNGROUP;
    if (IsEqualGUID(*group, CommandGroupDocHost) && command == OLECMDID_SHOWSCRIPTERROR) {
        // Either way the page keeps running its scripts.
        if (out) {
            VariantClear(out);
            out->vt = VT_BOOL;
            out->boolVal = VARIANT_TRUE;
        }
        // S_OK means handled, so the control shows nothing; not supported lets it show its dialog.
        return ShowScriptErrors ? OLECMDERR_E_NOTSUPPORTED : S_OK;
    }
    return OLECMDERR_E_NOTSUPPORTED;
}
