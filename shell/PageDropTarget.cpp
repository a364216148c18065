// Text and files dropped on a page.
#include "shell/PageDropTarget.h"

#include <shlobj.h>
#include <shellapi.h>
#include "base/OleCheck.h"
#include "base/TextConvert.h"

namespace {

// A storage medium released with its scope, whatever kind the source handed out.
struct TStorageMedium {
    // Zeroed means TYMED_NULL, which the destructor takes as nothing to release.
    STGMEDIUM Medium = {};
    TStorageMedium() = default;
    // A copy would release the same medium twice.
    TStorageMedium(const TStorageMedium&) = delete;
    TStorageMedium& operator=(const TStorageMedium&) = delete;
    ~TStorageMedium() {
        if (Medium.tymed != TYMED_NULL) ReleaseStgMedium(&Medium);
    }
};

// A global memory block locked for its scope.
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {
        // GlobalSize may exceed what the source asked for, so this is a bound for reading and not
        // the length of the content. A failed lock leaves null data and size 0.
        size_ = data_ ? GlobalSize(memory) : 0;
    }
    ~TGlobalLock() {
        if (data_) GlobalUnlock(memory_);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;
    const void* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    HGLOBAL memory_;
    const void* data_;
    size_t size_ = 0;
};

FORMATETC GlobalFormat(CLIPFORMAT format) {
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// True only for a non-null global memory block. Whatever the source handed over belongs to
// `medium`, which releases it even when the answer is false.
bool GetGlobalData(IDataObject* data, CLIPFORMAT format, TStorageMedium& medium) {
    FORMATETC wanted = GlobalFormat(format);
    if (data->QueryGetData(&wanted) != S_OK) return false;
    if (FAILED(data->GetData(&wanted, &medium.Medium))) {
        // A failed GetData may leave fields half filled; clearing them keeps the destructor from
        // releasing something never received.
        medium.Medium = {};
        return false;
    }
    // The tymed is checked again because the source fills it in, whatever was asked for.
    return medium.Medium.tymed == TYMED_HGLOBAL && medium.Medium.hGlobal;
}

// The characters of the block up to its first NUL or its end, whichever comes first: a source need
// not terminate what it hands over.
template <typename TChar> std::basic_string<TChar> TextOfBlock(const TGlobalLock& block) {
    const auto* text = static_cast<const TChar*>(block.Data());
    // Division drops an incomplete last character: a 7-byte block holds three 2-byte ones.
    const size_t capacity = block.Size() / sizeof(TChar);
    size_t length = 0;
    while (length < capacity && text[length])
        ++length;
    return std::basic_string<TChar>(text, length);
}

// Whether the DROPFILES block holds its file list, terminated by two NULs, within its own size:
// DragQueryFile reads whatever the header points at.
bool IsWholeFileList(const TGlobalLock& block) {
    if (!block.Data() || block.Size() < sizeof(DROPFILES)) return false;
    const auto* header = static_cast<const DROPFILES*>(block.Data());
    // pFiles is an offset from the block's start. It must lie past the header and inside the
    // block, which also keeps the subtraction below from wrapping.
    if (header->pFiles < sizeof(DROPFILES) || header->pFiles >= block.Size()) return false;
    const char* list = static_cast<const char*>(block.Data()) + header->pFiles;
    const size_t bytes = block.Size() - header->pFiles;
    const size_t unit = header->fWide ? 2 : 1;
    size_t zeros = 0;
    // Steps by whole characters, so list[i + 1] stays in bounds. A wide list of "a" and two NULs
    // (6 bytes) passes at i = 4; with one NUL (4 bytes) the loop runs out and the answer is false.
    for (size_t i = 0; i + unit <= bytes; i += unit) {
        const bool zero = header->fWide ? (list[i] == 0 && list[i + 1] == 0) : list[i] == 0;
        zeros = zero ? zeros + 1 : 0;
        // A NUL in first place is an empty list, complete without a second one.
        if (zeros == 2 || (zero && i == 0)) return true;
    }
    return false;
}

} // namespace

TPageDropTarget::TPageDropTarget(TPageDropActions actions) : actions_(std::move(actions)) {}

const TComInterfaceTable& TPageDropTarget::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TPageDropTarget, IDropTarget>()};
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

// `offered` is a mask of what the source allows. Copy wins over link, and a move is never
// accepted: copy and move together (3) give copy (1), move alone (2) gives none.
DWORD TPageDropTarget::AcceptedEffect(DWORD offered) {
    if (offered & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (offered & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

HRESULT TPageDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    // The data isn't examined here, so the pointer may promise a drop that Drop then turns down.
    if (effect) *effect = AcceptedEffect(*effect);
    return S_OK;
}

HRESULT TPageDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (effect) *effect = AcceptedEffect(*effect);
    return S_OK;
}

HRESULT TPageDropTarget::DragLeave() {
    return S_OK;
}

HRESULT TPageDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = AcceptedEffect(*effect);
    if (*effect == DROPEFFECT_NONE || !data) return S_OK;
    // Text first: a link dragged from a page often comes with a file (an Internet shortcut) too.
    if (!DropText(data) && !DropFiles(data)) *effect = DROPEFFECT_NONE;
    // A drop that nothing took still succeeds; the source learns of it from the effect.
    return S_OK;
}

// True once a text block could be read, even if it is empty or there is no edit to take it; Drop
// then leaves the files alone. CF_TEXT is tried only when no Unicode block can be had.
bool TPageDropTarget::DropText(IDataObject* data) {
    TStorageMedium medium;
    if (GetGlobalData(data, CF_UNICODETEXT, medium)) {
        // Declared after the medium, so it is destroyed first: the memory is unlocked before it is
        // released.
        TGlobalLock block(medium.Medium.hGlobal);
        if (!block.Data()) return false;
        EnterAddress(TextOfBlock<wchar_t>(block));
        return true;
    }
    TStorageMedium ansi;
    if (!GetGlobalData(data, CF_TEXT, ansi)) return false;
    TGlobalLock block(ansi.Medium.hGlobal);
    if (!block.Data()) return false;
    EnterAddress(AnsiToWide(TextOfBlock<char>(block)));
    return true;
}

void TPageDropTarget::EnterAddress(const std::wstring& text) {
    HWND edit = actions_.AddressEdit ? actions_.AddressEdit() : nullptr;
    if (!edit) return;
    SetWindowTextW(edit, text.c_str());
    // Posted, not sent: Enter is handled when the message loop reaches it, after the text is set
    // and outside this call.
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
}

bool TPageDropTarget::DropFiles(IDataObject* data) {
    TStorageMedium medium;
    if (!GetGlobalData(data, CF_HDROP, medium)) return false;
    {
        // The inner scope ends the lock before DragQueryFileW works on the same handle.
        TGlobalLock block(medium.Medium.hGlobal);
        if (!IsWholeFileList(block)) return false;
    }
    // No DragFinish for this handle: the medium owns the memory and frees it on return.
    HDROP drop = static_cast<HDROP>(medium.Medium.hGlobal);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the NUL, hence the extra character; the resize then drops it. For
        // C:\a.txt that is 8, a buffer of 9, and a path of 8.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, &path[0], length + 1));
        if (!actions_.OpenFile) break;
        try {
            // A TOleError must not escape into the OLE caller of Drop. Files already opened stay
            // open, the rest are skipped, and the drop still counts as taken.
            actions_.OpenFile(path);
        } catch (const TOleError&) {
            break; // the tab list could take no more
        }
    }
    return true;
}

ComPtr<IDropTarget> MakePageDropTarget(TPageDropActions actions) {
    return ComPtr<IDropTarget>(static_cast<IDropTarget*>(new TPageDropTarget(std::move(actions))));
}
