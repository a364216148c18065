// Whole-file replacement through a temporary file.
#include "base/FileReplace.h"

#include <windows.h>

namespace {

class TFileHandle {
public:
    explicit TFileHandle(HANDLE handle) : handle_(handle) {}
    ~TFileHandle() { Close(); }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Resetting the handle to the invalid value lets the destructor run after an explicit call
    // without closing the same handle twice.
    void Close() {
        if (Valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// The file is opened without sharing, so its handle has to be closed before the move; returning
// from here does that on every path.
bool WriteAndFlush(const std::wstring& temporary, const std::string& bytes) {
    // WriteFile takes a 32-bit length, and the cast below would cut a larger size short.
    if (bytes.size() > MAXDWORD) return false;
    TFileHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    DWORD written = 0;
    if (!bytes.empty() &&
        (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
         written != bytes.size()))
        return false;
    // The data must be on the disk before the name points at it, or a power cut right after the
    // rename could leave an empty file.
    return FlushFileBuffers(file.Get()) != 0;
}

// 25 attempts have 24 waits of 20 ms between them, 480 ms in all.
constexpr int ReplaceAttempts = 25;
constexpr DWORD ReplaceRetryMs = 20;

} // namespace

bool MoveOverReaders(const std::wstring& source, const std::wstring& target) {
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        // Only the two errors an open target can cause are worth waiting for; with another error
        // the move fails at once.
        const DWORD error = GetLastError();
        if (attempt == ReplaceAttempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return false;
        Sleep(ReplaceRetryMs);
    }
}

bool ReplaceFileWith(const std::wstring& path, const std::wstring& temporary, const std::string& bytes) {
    bool replaced = WriteAndFlush(temporary, bytes) && MoveOverReaders(temporary, path);
    if (!replaced) DeleteFileW(temporary.c_str());
    return replaced;
}

bool ReplaceFileWith(const std::wstring& path, const std::string& bytes) {
    const size_t slash = path.find_last_of(L"\\/");
    // The slash stays in the folder: for "C:\a.ini" this gives "C:\", while "C:" alone would mean
    // the current folder of that drive.
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
    wchar_t temporary[MAX_PATH];
    // With 0 as the number, GetTempFileNameW picks a free name and creates an empty file to
    // reserve it, which WriteAndFlush then truncates.
    if (!GetTempFileNameW(folder.c_str(), L"qfn", 0, temporary)) return false;
    return ReplaceFileWith(path, temporary, bytes);
}
