// IStandinControl: tests act as the page's script or user through it, and read back what the host
// told the control.
#include "tests/standin/StandinBrowser.h"

#include <exdispid.h>

namespace standin {
namespace {

// {F38BC242-B950-11D1-8918-00C04FC2C836}
const GUID kDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

HRESULT GiveCount(size_t count, LONG* out) {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(count);
    return S_OK;
}

// The sign is tested before the cast, which would turn a negative index into a huge unsigned
// number. With a count of 3, indices 0 to 2 pass and 3 does not.
bool InRange(LONG index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

} // namespace

// S_FALSE tells the test that the request was made but OpenNewWindow reported no success.
HRESULT StandinBrowser::OpenWindow(LPCWSTR url) {
    if (!url) return E_POINTER;
    return OpenNewWindow(url) ? S_OK : S_FALSE;
}

// Acts as the page's window.close(): the host is asked first through the event and can refuse by
// setting the by-reference flag, which gives S_FALSE. Otherwise WM_CLOSE is posted to the control
// window, whose own procedure ignores it, so whether the tab closes is up to the host.
HRESULT StandinBrowser::ClosePageWindow() {
    if (!pageWindow_) return E_UNEXPECTED;
    ComPtr<IUnknown> keepAlive(Identity());
    VARIANT_BOOL cancel = VARIANT_FALSE;
    events_.Fire(DISPID_WINDOWCLOSING, {BoolArgument(false), ByRefBool(&cancel)});
    if (cancel != VARIANT_FALSE) return S_FALSE;
    // The event handler may have deactivated the control meanwhile, which clears controlWindow_.
    if (!controlWindow_) return E_UNEXPECTED;
    PostMessageW(controlWindow_, WM_CLOSE, 0, 0);
    return S_OK;
}

HRESULT StandinBrowser::SetStatusText(LPCWSTR text) {
    if (!text) return E_POINTER;
    Bstr status(text);
    events_.Fire(DISPID_STATUSTEXTCHANGE, {StringArgument(status.Get())});
    return S_OK;
}

HRESULT StandinBrowser::ScriptNavigate(LPCWSTR url) {
    if (!url) return E_POINTER;
    if (closed_) return E_UNEXPECTED;
    NavigateFromPage(url);
    return S_OK;
}

// Replaces the list of addresses that Close follows before it ends the page. The text has one
// address per line; carriage returns and empty lines are dropped, so "a\r\n\r\nb" gives "a" and
// "b".
HRESULT StandinBrowser::SetUnloadNavigations(LPCWSTR addresses) {
    if (!addresses) return E_POINTER;
    if (!document_ || closed_) return E_UNEXPECTED;
    unloadNavigations_.clear();
    std::wstring line;
    for (const wchar_t* character = addresses;; ++character) {
        // The terminating null is handled like a line end, so a last address without a newline is
        // kept too.
        if (*character == L'\n' || *character == L'\0') {
            if (!line.empty()) unloadNavigations_.push_back(line);
            line.clear();
            if (*character == L'\0') break;
        } else if (*character != L'\r') {
            line += *character;
        }
    }
    return S_OK;
}

// Takes the same route as a mouse release, through ClickAt, but finds the element by its id, so it
// needs neither a window nor a painted line. An id not in the document gives E_INVALIDARG.
HRESULT StandinBrowser::ClickElement(LPCWSTR id, BOOL shift) {
    if (!id) return E_POINTER;
    if (!document_) return E_UNEXPECTED;
    int element = document_->FindElementById(id);
    if (element < 0) return E_INVALIDARG;
    ComPtr<IUnknown> keepAlive(Identity());
    ClickAt(element, shift != FALSE);
    return S_OK;
}

// Sends the host the command by which the control reports a script error, with the document as
// input. The host's own result goes into hostResult and its choice to go on into keepRunning; the
// return value is S_FALSE if the host has no command target or its Exec failed.
HRESULT StandinBrowser::RaiseScriptError(LPCWSTR, HRESULT* hostResult, VARIANT_BOOL* keepRunning) {
    if (!hostResult || !keepRunning) return E_POINTER;
    *hostResult = E_NOINTERFACE;
    *keepRunning = VARIANT_FALSE;
    ComPtr<IOleCommandTarget> target = site_.As<IOleCommandTarget>();
    if (!target) return S_FALSE;
    ComPtr<IUnknown> keepAlive(Identity());
    VARIANT input, output;
    VariantInit(&input);
    VariantInit(&output);
    if (document_) {
        input.vt = VT_UNKNOWN;
        // Detach passes the reference on to the variant, and VariantClear below releases it.
        input.punkVal = document_->Document().Detach();
    }
    *hostResult = target->Exec(&kDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, &input, &output);
    // An answer of another type is not taken as consent, and keepRunning stays false.
    if (output.vt == VT_BOOL) *keepRunning = output.boolVal;
    VariantClear(&input);
    VariantClear(&output);
    return SUCCEEDED(*hostResult) ? S_OK : S_FALSE;
}

// Both values are filled in either way; S_FALSE marks them as not yet supplied by the host.
HRESULT StandinBrowser::GetHostInfo(DWORD* flags, BSTR* styleSheet) {
    if (!flags || !styleSheet) return E_POINTER;
    *flags = hostFlags_;
    GiveString(hostStyleSheet_, styleSheet);
    return hostInfoReceived_ ? S_OK : S_FALSE;
}

HRESULT StandinBrowser::GetDownloadControl(DWORD* flags) {
    if (!flags) return E_POINTER;
    *flags = downloadControl_;
    return S_OK;
}

HRESULT StandinBrowser::GetTextSize(LONG* level) {
    if (!level) return E_POINTER;
    *level = textSize_;
    return S_OK;
}

HRESULT StandinBrowser::GetExecWBCount(LONG* count) {
    return GiveCount(execRecords_.size(), count);
}

HRESULT StandinBrowser::GetExecWB(LONG index, OLECMDID* command, OLECMDEXECOPT* option, VARIANT* input) {
    if (!command || !option || !input) return E_POINTER;
    if (!InRange(index, execRecords_.size())) return E_INVALIDARG;
    const ExecRecord& record = execRecords_[index];
    *command = record.command;
    *option = record.option;
    // VariantCopy clears its destination first, so the caller's possibly uninitialised variant
    // must be made empty before it.
    VariantInit(input);
    return VariantCopy(input, const_cast<VARIANT*>(&record.input));
}

HRESULT StandinBrowser::GetDocumentCommandCount(LONG* count) {
    return GiveCount(document_ ? document_->Commands().size() : 0, count);
}

HRESULT StandinBrowser::GetDocumentCommand(LONG index, GUID* group, DWORD* id, DWORD* option, BSTR* name,
                                           BSTR* argument) {
    if (!group || !id || !option || !name || !argument) return E_POINTER;
    // Without a document the list is empty, so each index fails the range check.
    std::vector<DomCommandRecord> commands = document_ ? document_->Commands() : std::vector<DomCommandRecord>{};
    if (!InRange(index, commands.size())) return E_INVALIDARG;
    const DomCommandRecord& record = commands[index];
    *group = record.hasGroup ? record.group : GUID_NULL;
    *id = record.id;
    *option = record.option;
    GiveString(record.name, name);
    return GiveString(record.argument, argument);
}

HRESULT StandinBrowser::GetScriptCount(LONG* count) {
    return GiveCount(document_ ? document_->Scripts().size() : 0, count);
}

HRESULT StandinBrowser::GetScript(LONG index, BSTR* code, BSTR* language) {
    if (!code || !language) return E_POINTER;
    // The list is fetched once, so the range check and both strings refer to the same state.
    std::vector<DomScriptRecord> scripts = document_ ? document_->Scripts() : std::vector<DomScriptRecord>{};
    if (!InRange(index, scripts.size())) return E_INVALIDARG;
    GiveString(scripts[index].code, code);
    return GiveString(scripts[index].language, language);
}

HRESULT StandinBrowser::SetEditCommandState(LPCWSTR name, BOOL supported, BOOL enabled) {
    if (!name) return E_POINTER;
    std::wstring key = name;
    // Upper case makes the lookup independent of how a test spells the command's name.
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    editCommandStates_[key] = {supported != FALSE, enabled != FALSE};
    // The state is stored above even without a document; a page already loaded is told at once.
    if (document_) document_->SetCommandState(key, supported != FALSE, enabled != FALSE);
    return S_OK;
}

} // namespace standin
