/*
 * Asks a page's document about itself through MSHTML and turns each failed query into "no" or an
 * empty text. The toggle builds on the same design-mode query, so a document that cannot report
 * its mode is asked to switch on.
 */
#include "shell/CommandsDocument.h"

#include "base/ComPtr.h"
#include "base/OleCheck.h"

bool DesignModeOn(IHTMLDocument2* document) {
    TBstr mode;
    if (FAILED(document->get_designMode(mode.Put()))) return false;
    return _wcsicmp(mode.Text().c_str(), L"On") == 0;
}

void ToggleDesignMode(IHTMLDocument2* document) {
    TBstr mode(DesignModeOn(document) ? L"Off" : L"On");
    OleCheck(document->put_designMode(mode.Get()));
}

std::wstring DocumentProtocol(IHTMLDocument2* document) {
    ComPtr<IHTMLLocation> location;
    if (FAILED(document->get_location(location.Put())) || !location) return {};
    TBstr protocol;
    if (FAILED(location->get_protocol(protocol.Put()))) return {};
    return protocol.Text();
}

bool PageCommandAvailable(IHTMLDocument2* document, const wchar_t* name) {
    TBstr command(name);
    VARIANT_BOOL supported = VARIANT_FALSE;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    // Success and a true answer are both needed; an unsupported command is not asked whether it is
    // enabled.
    if (FAILED(document->queryCommandSupported(command.Get(), &supported)) || supported != VARIANT_TRUE) return false;
    return SUCCEEDED(document->queryCommandEnabled(command.Get(), &enabled)) && enabled == VARIANT_TRUE;
}
