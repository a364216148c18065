// Site icons from the bytes of a .ico file (a download or a URL-cache file), made at the size the
// tab bar and the address box draw them. Runs on the site-icon worker: the decoding stays off the
// user-interface thread, which only takes the finished handle.
#pragma once

#include <windows.h>
#include <string_view>

// The icon of the file's picture that suits the small-icon size best (that size exactly, with the
// most colours; else the nearest size), created at the small-icon size; 0 when the bytes are no
// icon file or its directory points outside them. The bytes come from any server: every offset and
// length is checked before it is used.
HICON SiteIconFromFile(std::string_view bytes);
