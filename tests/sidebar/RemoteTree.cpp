/*
 * Reads another process's tree view by sending it messages. Steps from item to item pass only
 * handles, while captions and rectangles travel through one buffer allocated in that process: the
 * request is written there, the message gets its address, and the answer is read back. Find and
 * Shape are built from these steps. The const readers share the buffer, so calls on one object
 * must not overlap.
 */
#include "tests/sidebar/RemoteTree.h"

namespace {

constexpr size_t BufferSize = 4096;
constexpr int TextLength = 300;

// A call that fails or gets no answer within five seconds leaves result at 0, which the callers
// take as no item or as failure.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return LRESULT(result);
}

} // namespace

TRemoteTree::TRemoteTree(HWND tree) : tree_(tree) {
    DWORD processId = 0;
    GetWindowThreadProcessId(tree, &processId);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    // Without the process handle or the buffer, Text and Row come back empty, while Child, Next
    // and Selected still work.
    if (process_) buffer_ = VirtualAllocEx(process_, nullptr, BufferSize, MEM_COMMIT, PAGE_READWRITE);
}

TRemoteTree::~TRemoteTree() {
    // Freed before the handle is closed, since the release goes through it; MEM_RELEASE requires a
    // size of 0.
    if (buffer_) VirtualFreeEx(process_, buffer_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

HTREEITEM TRemoteTree::Child(HTREEITEM parent) const {
    const WPARAM code = parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD;
    return reinterpret_cast<HTREEITEM>(
        Send(tree_, TVM_GETNEXTITEM, code, parent == TVI_ROOT ? 0 : reinterpret_cast<LPARAM>(parent)));
}

HTREEITEM TRemoteTree::Next(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(Send(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM TRemoteTree::Selected() const {
    return reinterpret_cast<HTREEITEM>(Send(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

std::wstring TRemoteTree::Text(HTREEITEM item) const {
    if (!buffer_ || !item) return {};
    // The text area follows the structure, and pszText holds its address in the other process, not
    // in this one.
    auto* remoteText = static_cast<char*>(buffer_) + sizeof(TVITEMW);
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = reinterpret_cast<wchar_t*>(remoteText);
    info.cchTextMax = TextLength;
    wchar_t text[TextLength] = {};
    if (!WriteProcessMemory(process_, buffer_, &info, sizeof info, nullptr) ||
        !WriteProcessMemory(process_, remoteText, text, sizeof text, nullptr) ||
        !Send(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer_)) ||
        !ReadProcessMemory(process_, remoteText, text, sizeof text, nullptr))
        return {};
    text[TextLength - 1] = 0;
    return text;
}

RECT TRemoteTree::Row(HTREEITEM item) const {
    RECT rect = {};
    if (!buffer_) return rect;
    // The message reads the item from the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(&rect) = item;
    if (!WriteProcessMemory(process_, buffer_, &rect, sizeof rect, nullptr) ||
        !Send(tree_, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(buffer_)) ||
        !ReadProcessMemory(process_, buffer_, &rect, sizeof rect, nullptr))
        return {};
    return rect;
}

HTREEITEM TRemoteTree::Find(const std::wstring& path) const {
    HTREEITEM parent = TVI_ROOT;
    size_t start = 0;
    for (;;) {
        // For "A/B" the first round looks for "A" among the top items; then start is 2 and "B" is
        // sought among the children of "A". The first of several equal captions wins.
        const size_t slash = path.find(L'/', start);
        const std::wstring name = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
        HTREEITEM found = nullptr;
        for (HTREEITEM item = Child(parent); item && !found; item = Next(item))
            if (Text(item) == name) found = item;
        if (!found || slash == std::wstring::npos) return found;
        parent = found;
        start = slash + 1;
    }
}

std::wstring TRemoteTree::Shape(HTREEITEM parent) const {
    std::wstring shape;
    for (HTREEITEM item = Child(parent); item; item = Next(item)) {
        if (!shape.empty()) shape += L",";
        shape += Text(item);
        if (Child(item)) shape += L"[" + Shape(item) + L"]";
    }
    return shape;
}
