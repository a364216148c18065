// The file-type filter: a namespace handler (TQuillfenNSHandler, host/NSHandler.h) registered for
// the "http" and "https" schemes with the process's URL moniker layer, so that every download of
// every WebBrowser control in the process asks it first. It answers blocked file types (the
// setting BlockFileType, base/Settings.h) with an invisible image and serves one page that the
// program prepared in memory; everything else is downloaded by the platform as usual.
//
// Downloads the program makes itself with WinInet (site icons, feeds) do not pass through it.
// User-interface thread only: the handler runs on the thread of the browser controls, which is
// also the one that prepares the page.
#pragma once

#include <string>

// The one address for which InjectContent is served, compared exactly (case-sensitive) with the
// requested address as ANSI text; empty when none. Both are cleared by the request that takes the
// page, so a second request for the address (a refresh) goes to the network.
extern std::string InjectUrl;
// The page to serve, bytes as they are (no conversion, no MIME type: the browser finds the type
// in the data).
extern std::string InjectContent;

// Prepares the page for the address; navigate a tab to the address afterwards.
void InjectPage(const std::string& address, const std::string& content);

// Registers the filter's class factory for both schemes with the URL moniker layer. The main
// window calls it once, after the settings are loaded; later calls do nothing. The registration
// lasts until the process ends. False when the URL moniker layer gave no session or refused a
// scheme (the filter is then not active, or not for both schemes; nothing is shown to the user).
bool RegisterFileTypeFilter();

// Whether a download of the address (ANSI text, already lower-cased) is blocked by BlockFileType:
// the extension of the address, with the query cut off, followed by ";" occurs in the setting.
// The extension runs from the last full stop to the end (a slash does not end it, so ".com/" is the
// extension of a bare host with a trailing slash); a backslash or colon after that full stop, or no
// full stop at all, means the address has none, and an address without an extension is never
// blocked. The setting is compared as written, so its entries must be lower case.
bool IsBlockedFileType(const std::string& lowerCaseAddress);
