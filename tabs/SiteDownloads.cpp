// WinInet downloads for the site-icon and feed jobs, and the icon cache in the WinInet URL cache.
#include "tabs/SiteDownloads.h"

#include <wininet.h>
#include <memory>
#include <vector>
#include "base/AsciiCase.h"
#include "base/Language.h"
#include "tabs/SiteIconFile.h"

namespace {

struct InternetHandleCloser {
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using TInternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// A server that accepts the connection and then never answers must not keep a worker (and the
// memory of its job) forever.
constexpr DWORD ConnectTimeoutMs = 15000;
constexpr DWORD ReceiveTimeoutMs = 30000;

TInternetHandle OpenSession() {
    TInternetHandle session(InternetOpenW(ProductDisplayNameW().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                          nullptr, 0));
    if (!session) return session;
    DWORD connect = ConnectTimeoutMs, receive = ReceiveTimeoutMs;
    InternetSetOptionW(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOptionW(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
    InternetSetOptionW(session.get(), INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
    return session;
}

// Reads until the end of the answer or until limit bytes are in (one byte more than the caller
// accepts, so that "too large" is seen). WinInet may hand out less than asked in one call.
bool ReadUpTo(HINTERNET request, size_t limit, std::string& bytes) {
    char buffer[4096];
    while (bytes.size() < limit) {
        DWORD want = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
        DWORD got = 0;
        if (!InternetReadFile(request, buffer, want, &got)) return false;
        if (got == 0) return true;
        bytes.append(buffer, got);
    }
    return true;
}

std::string CharsetOf(HINTERNET request) {
    char type[256] = {};
    DWORD size = sizeof type - 1;
    if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_TYPE, type, &size, nullptr)) return {};
    const std::string text = LowerAscii(std::string(type, size));
    const size_t key = text.find("charset=");
    if (key == std::string::npos) return {};
    std::string charset = text.substr(key + 8);
    const size_t end = charset.find_first_of("; \t");
    if (end != std::string::npos) charset.resize(end);
    if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
        charset = charset.substr(1, charset.size() - 2);
    return charset;
}

// An error page is not the resource asked for, whatever its body holds.
bool Succeeded(HINTERNET request) {
    DWORD status = 0, size = sizeof status;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return true;
    return status >= 200 && status < 300;
}

bool LooksLikeIcon(const std::string& bytes) {
    return bytes.size() > FaviconMinimumBytes && bytes.size() < FaviconLimitBytes && bytes[0] == 0 && bytes[1] == 0 &&
           bytes[2] == 1;
}

// The icon in a cache file: read whole (no site icon is as large as the limit), then decoded.
HICON LoadIconFile(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    std::string bytes(FaviconLimitBytes, '\0');
    DWORD read = 0;
    const bool complete = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    if (!complete) return nullptr;
    bytes.resize(read);
    return SiteIconFromFile(bytes);
}

// Writes the icon into a new cache file and commits the entry only once every byte is on disk, so
// a cut-short write never leaves a broken icon for the next visit. The local file name, empty on
// failure.
std::string CacheIcon(const std::string& address, const std::string& bytes) {
    char file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryA(address.c_str(), static_cast<DWORD>(bytes.size()), "ico", file, 0)) return {};
    HANDLE handle = CreateFileA(file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    DWORD written = 0;
    const bool complete = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size();
    CloseHandle(handle);
    FILETIME never = {};
    if (!complete || !CommitUrlCacheEntryA(address.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, "ico",
                                           nullptr)) {
        DeleteFileA(file);
        return {};
    }
    return file;
}

} // namespace

std::string FaviconAddress(const std::string& host) {
    return "http://" + host + "/favicon.ico";
}

HICON GetCachedUrlIcon(const std::string& address) {
    DWORD size = 0;
    GetUrlCacheEntryInfoExA(address.c_str(), nullptr, &size, nullptr, nullptr, nullptr, 0);
    if (size == 0) return nullptr;
    std::vector<char> buffer(size);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    if (!GetUrlCacheEntryInfoExA(address.c_str(), entry, &size, nullptr, nullptr, nullptr, 0) ||
        !entry->lpszLocalFileName) {
        return nullptr;
    }
    return LoadIconFile(entry->lpszLocalFileName);
}

HICON DownloadFavicon(const std::string& host) {
    const std::string address = FaviconAddress(host);
    std::string bytes;
    {
        TInternetHandle session = OpenSession();
        if (!session) return nullptr;
        // Only an accepted icon goes into the cache, by CacheIcon: WinInet's own copy of the answer
        // would hand the next visit whatever the server sent.
        TInternetHandle request(InternetOpenUrlA(session.get(), address.c_str(), nullptr, 0,
                                                 INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI,
                                                 0));
        if (!request || !Succeeded(request.get()) || !ReadUpTo(request.get(), FaviconLimitBytes, bytes)) return nullptr;
    }
    if (!LooksLikeIcon(bytes) || CacheIcon(address, bytes).empty()) return nullptr;
    return SiteIconFromFile(bytes);
}

HICON FindFavicon(const std::string& host) {
    if (HICON cached = GetCachedUrlIcon(FaviconAddress(host))) return cached;
    return DownloadFavicon(host);
}

TFeedDownload DownloadFeed(const std::wstring& address) {
    TFeedDownload feed;
    TInternetHandle session = OpenSession();
    if (!session) return feed;
    TInternetHandle request(InternetOpenUrlW(session.get(), address.c_str(), nullptr, 0, INTERNET_FLAG_NO_UI, 0));
    if (!request || !Succeeded(request.get())) return feed;
    feed.Charset = CharsetOf(request.get());
    if (!ReadUpTo(request.get(), FeedLimitBytes + 1, feed.Document) || feed.Document.size() > FeedLimitBytes) {
        feed.Document.clear();
        feed.Document.shrink_to_fit();
    }
    return feed;
}
