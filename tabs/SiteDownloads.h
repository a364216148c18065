// The downloads behind a tab's site icon and feed display, and the URL-cache lookup that spares the
// icon download for hosts seen before. They block and run on worker threads (tabs/SiteJobs.h);
// only the start-up's look-up of the search engines' icons calls GetCachedUrlIcon on the
// user-interface thread.
#pragma once

#include <windows.h>
#include <string>

// Icons are accepted from more than this many bytes up to (not including) the limit; a larger
// answer is no site icon, however it starts.
constexpr size_t FaviconMinimumBytes = 256;
constexpr size_t FaviconLimitBytes = 4096;
// Feeds larger than this are not shown: reading on would let any server fill the memory.
constexpr size_t FeedLimitBytes = 16u << 20;

// "http://HOST/favicon.ico": the icon address of a host, whatever the scheme of its pages.
std::string FaviconAddress(const std::string& host);

// The icon stored in the URL cache for the address, 0 when the cache has none that loads. Icons
// are made at the small-icon size (tabs/SiteIconFile.h).
HICON GetCachedUrlIcon(const std::string& address);

// Downloads the host's favicon.ico over http. An answer that starts as an icon file and has more
// than FaviconMinimumBytes and fewer than FaviconLimitBytes is written to the URL cache under its
// address and made into the icon; anything else gives 0 and leaves the cache alone.
HICON DownloadFavicon(const std::string& host);

// The host's icon: from the URL cache when an earlier visit left it there, else downloaded.
HICON FindFavicon(const std::string& host);

// The feed document at the address as the server sent it, with the character set its answer named
// (empty when none); empty when the address cannot be opened or the document passes FeedLimitBytes.
struct TFeedDownload {
    std::string Document;
    std::string Charset;
};
TFeedDownload DownloadFeed(const std::wstring& address);
