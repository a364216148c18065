// The HTML dialog's browser: caption, script calls and the guard on where they come from.
#include "htmldlg/HTMLBrowser.h"

#include <exdispid.h>
#include "base/Bstr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"
#include "htmldlg/RefusingDropTarget.h"

namespace {

const wchar_t ScriptScheme[] = L"javascript:";
// Length of ScriptScheme without its terminating null. The two must change together, because both
// the prefix test and the cut of the call text rely on it.
const size_t ScriptSchemeLength = 11;

// The conversion goes into a separate variant, so the event's own argument keeps its value. A
// missing or unconvertible argument gives an empty string.
std::wstring ArgumentText(VARIANT* argument) {
    TVariant text;
    if (!argument || FAILED(VariantChangeType(text.Put(), argument, 0, VT_BSTR)) || !text.Get().bstrVal) return {};
    return std::wstring(text.Get().bstrVal, SysStringLen(text.Get().bstrVal));
}

// Cancelling means writing through the event's by-reference flag; an argument of another type is
// left alone.
void SetCancel(VARIANT* argument) {
    if (argument && argument->vt == (VT_BYREF | VT_BOOL) && argument->pboolVal) *argument->pboolVal = VARIANT_TRUE;
}

bool SameAddress(const std::wstring& left, const std::wstring& right) {
    return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

THTMLBrowser::THTMLBrowser(std::wstring pageAddress, TPageCall pageCall)
    : pageAddress_(std::move(pageAddress)), pageCall_(std::move(pageCall)) {
    DropTarget = CreateRefusingDropTarget();
    // GetBrowser throws in an inert container, hence the test.
    if (HasControl()) GetBrowser()->put_RegisterAsDropTarget(VARIANT_FALSE);
}

THTMLBrowser::~THTMLBrowser() {
    // The base destructor would close it too, but by then virtual calls no longer reach this class
    // and pageCall_ is gone.
    CloseControl();
}

bool THTMLBrowser::ShowsOwnPage() {
    if (!HasControl()) return false;
    TBstr location;
    // During BeforeNavigate2 this is still the page being shown, not the address asked for.
    if (FAILED(GetBrowser()->get_LocationURL(location.Put()))) return false;
    return SameAddress(location.Text(), pageAddress_);
}

ComPtr<IHTMLDocument2> THTMLBrowser::Document() {
    ComPtr<IDispatch> document;
    if (!HasControl() || FAILED(GetBrowser()->get_Document(document.Put()))) return {};
    return document.As<IHTMLDocument2>();
}

void THTMLBrowser::HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) {
    switch (dispatchId) {
    case DISPID_TITLECHANGE:
        if (ParentWindow) SetWindowTextW(ParentWindow, ArgumentText(EventArgument(parameters, argumentMap, 0)).c_str());
        break;
    case DISPID_BEFORENAVIGATE2:
        OnBeforeNavigate(parameters, argumentMap);
        break;
    default:
        break;
    }
}

void THTMLBrowser::OnBeforeNavigate(DISPPARAMS& parameters, const LONG* argumentMap) {
    const std::wstring url = ArgumentText(EventArgument(parameters, argumentMap, 1));
    // Other addresses return with the cancel flag untouched, so they load normally.
    if (url.compare(0, ScriptSchemeLength, ScriptScheme) != 0) return;
    // The script address never loads, whoever asked for it.
    SetCancel(EventArgument(parameters, argumentMap, 6));
    if (!pageCall_ || !ShowsOwnPage()) return;
    // For example, "javascript:SaveForm(main)" arrives as "SaveForm(main)".
    pageCall_(*this, url.substr(ScriptSchemeLength));
}
