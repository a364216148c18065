// The settings file writer.
#include "base/SettingsWriter.h"

#include <windows.h>

#include "base/FileReplace.h"
#include "base/TextConvert.h"

namespace {

// The mutex is held only while one file is read and written: milliseconds. A holder that keeps it
// for this long is hung; its writes and ours cannot both be kept, so ours is dropped.
const DWORD MutexWaitMilliseconds = 10000;

// Files larger than this are not settings files this program wrote; they are left alone.
const LONGLONG LargestSettingsFile = 64LL * 1024 * 1024;

class THandle {
public:
    explicit THandle(HANDLE handle) : handle_(handle) {}
    ~THandle() {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

class TMutexLock {
public:
    explicit TMutexLock(HANDLE mutex) : mutex_(mutex) {
        // WAIT_ABANDONED: a writer died holding it; the file is whole all the same, since the
        // writer only ever replaces it in one step.
        const DWORD result = mutex_ ? WaitForSingleObject(mutex_, MutexWaitMilliseconds) : WAIT_FAILED;
        owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~TMutexLock() {
        if (owned_) ReleaseMutex(mutex_);
    }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;
    bool Owned() const { return owned_; }

private:
    HANDLE mutex_;
    bool owned_ = false;
};

enum class TFileRead { Missing, Read, Unreadable };

TFileRead ReadWholeFile(const std::wstring& path, std::string& bytes) {
    THandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? TFileRead::Missing : TFileRead::Unreadable;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > LargestSettingsFile) return TFileRead::Unreadable;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), &bytes[done], static_cast<DWORD>(bytes.size() - done), &read, nullptr) || !read)
            return TFileRead::Unreadable;
        done += read;
    }
    return TFileRead::Read;
}

enum class TEncoding { Ansi, Utf16Le, Utf16Be, Utf8 };

const char Utf8Mark[] = "\xEF\xBB\xBF";

TEncoding EncodingOf(const std::string& bytes) {
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return TEncoding::Utf16Le;
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return TEncoding::Utf16Be;
    if (bytes.compare(0, 3, Utf8Mark) == 0) return TEncoding::Utf8;
    return TEncoding::Ansi;
}

std::wstring Utf16FromBytes(const std::string& bytes, bool bigEndian) {
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const unsigned char first = static_cast<unsigned char>(bytes[at]);
        const unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
        text += static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

std::string BytesFromUtf16(const std::wstring& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t character : text) {
        const char high = static_cast<char>(character >> 8);
        const char low = static_cast<char>(character & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::vector<TIniChange<wchar_t>> WideChanges(const std::vector<TIniChange<char>>& changes) {
    std::vector<TIniChange<wchar_t>> wide;
    for (const TIniChange<char>& change : changes) {
        wide.push_back({static_cast<typename TIniChange<wchar_t>::TKind>(change.Kind), AnsiToWide(change.Section),
                        AnsiToWide(change.Key), AnsiToWide(change.Value)});
    }
    return wide;
}

std::string AppliedBytes(const std::string& bytes, const std::vector<TIniChange<char>>& changes) {
    switch (EncodingOf(bytes)) {
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be: {
        const bool bigEndian = EncodingOf(bytes) == TEncoding::Utf16Be;
        return BytesFromUtf16(ApplyIniChanges(Utf16FromBytes(bytes, bigEndian), WideChanges(changes)), bigEndian);
    }
    case TEncoding::Utf8:
        return Utf8Mark + WideToUtf8(ApplyIniChanges(Utf8ToWide(bytes.substr(3)), WideChanges(changes)));
    case TEncoding::Ansi:
        break;
    }
    return ApplyIniChanges(bytes, changes);
}

std::wstring FullPath(const std::string& file) {
    const std::wstring path = AnsiToWide(file);
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
    return length && length < MAX_PATH * 4 ? std::wstring(full, length) : path;
}

} // namespace

TSettingsChanges& TSettingsChanges::Set(const std::string& section, const std::string& key, const std::string& value) {
    changes_.push_back({TIniChange<char>::TKind::SetValue, section, key, value});
    return *this;
}

TSettingsChanges& TSettingsChanges::SetInt(const std::string& section, const std::string& key, int number) {
    return Set(section, key, std::to_string(number));
}

TSettingsChanges& TSettingsChanges::DeleteKey(const std::string& section, const std::string& key) {
    changes_.push_back({TIniChange<char>::TKind::DeleteKey, section, key, {}});
    return *this;
}

TSettingsChanges& TSettingsChanges::DeleteSection(const std::string& section) {
    changes_.push_back({TIniChange<char>::TKind::DeleteSection, section, {}, {}});
    return *this;
}

bool TSettingsChanges::Commit(const std::string& file) const {
    if (changes_.empty() || file.empty()) return true;
    const std::wstring path = FullPath(file);
    THandle mutex(CreateMutexW(nullptr, FALSE, SettingsMutexName(file).c_str()));
    TMutexLock lock(mutex.Get());
    if (!lock.Owned()) return false;
    std::string bytes;
    if (ReadWholeFile(path, bytes) == TFileRead::Unreadable) return false;
    // One temporary name per settings file is enough: only the holder of the mutex writes it, and
    // one left behind by a writer that was killed is simply written over.
    return ReplaceFileWith(path, path + L".tmp", AppliedBytes(bytes, changes_));
}

std::wstring SettingsMutexName(const std::string& file) {
    // A kernel object name may not hold backslashes beyond its namespace; the path is hashed
    // (FNV-1a over the upper-cased full path, since the file system ignores case).
    std::wstring path = FullPath(file);
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    unsigned long long hash = 14695981039346656037ULL;
    for (wchar_t character : path) {
        hash ^= static_cast<unsigned long long>(character);
        hash *= 1099511628211ULL;
    }
    wchar_t name[64];
    wsprintfW(name, L"Local\\Quillfen.Settings.%08lX%08lX", static_cast<unsigned long>(hash >> 32),
              static_cast<unsigned long>(hash & 0xFFFFFFFF));
    return name;
}
