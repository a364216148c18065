/*
 * Reads, replaces, sets aside and tidies up the store's file through Win32 calls, reporting
 * failure by return value. A save goes through a temporary file in the same folder as its target,
 * so the final move stays a rename within one folder. The clean-up looks in that same folder for
 * the same name prefix, so the save and the clean-up must keep agreeing on both.
 */
#include "favorites/StoreFile.h"

#include "base/FileReplace.h"
#include "base/Variants.h"

#include <algorithm>
#include <cwctype>
#include <new>

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (Valid()) CloseHandle(handle_);
    }
    // Two copies would close the same handle twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null.
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

const wchar_t TemporaryPrefix[] = L"bmk";
// A save takes milliseconds; a temporary file this old belongs to no save still running.
constexpr ULONGLONG StaleAfter100ns = 2ULL * 60 * 10000000;

// Keeps the trailing separator so a file name can be appended directly: "C:\data\a.xml" gives
// "C:\data\", and a bare "a.xml" gives ".\".
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L".\\" : path.substr(0, slash + 1);
}

// "bmk" + one to four hex digits + ".tmp", as GetTempFileName names them.
bool IsTemporaryName(const std::wstring& name) {
    // Seven characters are fixed, three of prefix and four of extension. For a name shorter than
    // that the subtraction wraps around, which is harmless because the size test below returns
    // before the value is used.
    const size_t digits = name.size() - 7;
    if (name.size() < 8 || name.size() > 11 || _wcsnicmp(name.c_str(), TemporaryPrefix, 3) != 0 ||
        _wcsicmp(name.c_str() + 3 + digits, L".tmp") != 0)
        return false;
    for (size_t i = 3; i < 3 + digits; ++i)
        if (!iswxdigit(name[i])) return false;
    return true;
}

ULONGLONG AsNumber(const FILETIME& time) {
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Parsing needs the file in one block; beyond this the read is refused rather than risked.
constexpr LONGLONG LargestReadableFile = 0x40000000;

} // namespace

StoreFileRead ReadStoreFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StoreFileRead::Missing
                                                                              : StoreFileRead::Unreadable;
    }
    LARGE_INTEGER size;
    // An empty file passes: the loop below does not run and the result is Read with no bytes.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > LargestReadableFile) return StoreFileRead::Unreadable;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return StoreFileRead::Unreadable;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // ReadFile takes a 32-bit count and may deliver less than asked, so the file is read in
        // pieces of at most 16 MiB until the measured size is reached.
        DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 24));
        // Zero bytes before the measured size means the file ended early; the partial content is
        // dropped so that no caller takes it for the whole.
        if (!ReadFile(file.Get(), &bytes[done], wanted, &read, nullptr) || read == 0) {
            bytes.clear();
            return StoreFileRead::Unreadable;
        }
        done += read;
    }
    return StoreFileRead::Read;
}

bool SaveDocumentReplacing(IXMLDOMDocument* document, const std::wstring& path) {
    if (!document) return false;
    const std::wstring folder = FolderOf(path);
    wchar_t temporary[MAX_PATH];
    // With 0 as the number, the call picks an unused name and creates the file, so every failure
    // after this point has to delete it.
    if (!GetTempFileNameW(folder.c_str(), TemporaryPrefix, 0, temporary)) return false;

    TVariant target;
    VarSetWideText(target.Get(), temporary);
    bool saved = target.Get().bstrVal && SUCCEEDED(document->save(target.Get()));
    if (saved) {
        // The data must be on the disk before the name points at it, or a power cut right after
        // the rename could leave an empty favorites file.
        FileHandle written(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // This handle shares nothing, so it must be closed, at the end of this block, before the
        // move below.
        saved = written.Valid() && FlushFileBuffers(written.Get());
    }
    if (saved) saved = MoveOverReaders(temporary, path);
    if (!saved) DeleteFileW(temporary);
    return saved;
}

bool KeepUnusableFile(const std::wstring& path) {
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        // The first attempt gives ".bad", the second ".bad2", the last ".bad1000".
        std::wstring kept = path + L".bad" + (attempt > 1 ? std::to_wstring(attempt) : L"");
        if (MoveFileExW(path.c_str(), kept.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
        DWORD error = GetLastError();
        // Only a taken name is worth another attempt; any other error would meet the next name as
        // well.
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

void RemoveStaleStoreTemporaries(const std::wstring& path) {
    const std::wstring folder = FolderOf(path);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + TemporaryPrefix + L"*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The search pattern also matches longer names such as "bmkold.tmp", so the exact form is
        // checked before anything is deleted.
        if (!IsTemporaryName(found.cFileName)) continue;
        // The age limit is added to the file's time, not subtracted from the clock: a file dated
        // in the future would make an unsigned difference wrap and look very old.
        if (AsNumber(now) < AsNumber(found.ftLastWriteTime) + StaleAfter100ns) continue;
        DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
