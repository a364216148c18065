// The stand-in page engine's remote control for tests.
//
// The stand-in WebBrowser control answers QueryInterface for IStandinControl on any of its
// interfaces (IOleObject, IWebBrowser2, ...). Through it a test makes the page do what page script
// or a user inside the page would do, and reads back what the control was told by its host. The
// product never asks for this interface; Wine's real control does not have it, so a test that
// needs it should skip itself when the query fails (ENGINE=system).
//
// Texts are UTF-16. Lists are read by count and index; an index out of range gives E_INVALIDARG.
// Out-parameters are always written on success; BSTRs handed out are the caller's to free.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <docobj.h>

// {76468B47-8AD4-4134-9E5D-1BD207B1BACF}
inline constexpr IID IID_IStandinControl = {
    0x76468b47, 0x8ad4, 0x4134, {0x9e, 0x5d, 0x1b, 0xd2, 0x07, 0xb1, 0xba, 0xcf}};

struct IStandinControl : public IUnknown {
    // --- what page script does ---

    // window.open(url): fires NewWindow2 (ppDisp, Cancel). When the sink neither cancels nor leaves
    // ppDisp empty, the browser handed back (queried for IWebBrowser2) is navigated to url,
    // resolved against the page's address. S_OK: a window was opened; S_FALSE: cancelled, or no
    // browser was handed back.
    virtual HRESULT STDMETHODCALLTYPE OpenWindow(LPCWSTR url) = 0;
    // window.close(): fires WindowClosing (IsChildWindow VARIANT_FALSE, Cancel) and, unless
    // cancelled, posts WM_CLOSE to the control's in-place window, as the real control does.
    // S_OK: WM_CLOSE was posted; S_FALSE: cancelled; E_UNEXPECTED: the control has no window.
    virtual HRESULT STDMETHODCALLTYPE ClosePageWindow() = 0;
    // The page's unload handler: when the control is closed (IOleObject::Close) while a document is
    // shown, it first navigates to each address of the list, in order, as ScriptNavigate does (a
    // "javascript:" address fires BeforeNavigate2 and nothing else). The list is one address per
    // line; it belongs to the current document and goes with it; an empty text clears it.
    // E_UNEXPECTED: no document is shown.
    virtual HRESULT STDMETHODCALLTYPE SetUnloadNavigations(LPCWSTR addresses) = 0;
    // window.status = text: fires StatusTextChange (text).
    virtual HRESULT STDMETHODCALLTYPE SetStatusText(LPCWSTR text) = 0;
    // location.href = url: a navigation of the top-level page, resolved against the page's
    // address, with the same events as IWebBrowser2::Navigate. A "javascript:" address fires
    // BeforeNavigate2 (synchronously, inside this call) and nothing else.
    virtual HRESULT STDMETHODCALLTYPE ScriptNavigate(LPCWSTR url) = 0;
    // A left click on the element whose id attribute is id, as the window takes it: the element
    // becomes the active element, and a link under it is followed (with shift, requested as a
    // new window through NewWindow2, then loaded in the browser handed back).
    // E_INVALIDARG: no element has that id; E_UNEXPECTED: no document is shown.
    virtual HRESULT STDMETHODCALLTYPE ClickElement(LPCWSTR id, BOOL shift) = 0;
    // A script error on the page: IOleCommandTarget::Exec (CGID_DocHostCommandHandler,
    // OLECMDID_SHOWSCRIPTERROR, 0, the document as VT_UNKNOWN, out) on the client site's command
    // target. hostResult receives that call's HRESULT (E_NOINTERFACE when the site has no command
    // target), keepRunning the out VARIANT as VT_BOOL (VARIANT_FALSE when not VT_BOOL).
    // S_OK: the host handled it; S_FALSE: the engine would show its own error dialog (it shows
    // none, so tests never block).
    virtual HRESULT STDMETHODCALLTYPE RaiseScriptError(LPCWSTR message, HRESULT* hostResult,
                                                       VARIANT_BOOL* keepRunning) = 0;

    // --- what the host told the control ---

    // The DOCHOSTUIINFO flags and host style sheet from IDocHostUIHandler::GetHostInfo, asked when
    // the last document was created. S_FALSE (flags 0, empty style sheet) when it was never asked
    // or the site has no IDocHostUIHandler.
    virtual HRESULT STDMETHODCALLTYPE GetHostInfo(DWORD* flags, BSTR* styleSheet) = 0;
    // The DLCTL flags last read from the site's DISPID_AMBIENT_DLCONTROL (the engine's default,
    // DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS, when the site does not answer).
    virtual HRESULT STDMETHODCALLTYPE GetDownloadControl(DWORD* flags) = 0;
    // The text size level of OLECMDID_ZOOM, 0 to 4 (2 until set).
    virtual HRESULT STDMETHODCALLTYPE GetTextSize(LONG* level) = 0;

    // --- recorded commands and scripts ---

    // Every ExecWB the control received and did not act on (all but OLECMDID_ZOOM), oldest first.
    virtual HRESULT STDMETHODCALLTYPE GetExecWBCount(LONG* count) = 0;
    // input receives a copy of the input VARIANT (VT_EMPTY when none was given).
    virtual HRESULT STDMETHODCALLTYPE GetExecWB(LONG index, OLECMDID* command, OLECMDEXECOPT* option,
                                                VARIANT* input) = 0;
    // Commands the current document received (IOleCommandTarget::Exec of any group, and
    // execCommand), oldest first. group is GUID_NULL for the standard group; for execCommand, id
    // is 0 and name the command's name; argument is the input as text (empty when none).
    virtual HRESULT STDMETHODCALLTYPE GetDocumentCommandCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentCommand(LONG index, GUID* group, DWORD* id, DWORD* option, BSTR* name,
                                                         BSTR* argument) = 0;
    // Scripts handed to the current document's parentWindow.execScript, oldest first. None runs.
    virtual HRESULT STDMETHODCALLTYPE GetScriptCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScript(LONG index, BSTR* code, BSTR* language) = 0;

    // Which edit command (queryCommandSupported / queryCommandEnabled name, case-insensitive)
    // reports supported and enabled, for the current document and every later one.
    virtual HRESULT STDMETHODCALLTYPE SetEditCommandState(LPCWSTR name, BOOL supported, BOOL enabled) = 0;
};

#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IStandinControl, 0x76468b47, 0x8ad4, 0x4134, 0x9e, 0x5d, 0x1b, 0xd2, 0x07, 0xb1, 0xba, 0xcf)
#endif
