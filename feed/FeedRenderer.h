// Turns a downloaded RSS 2.0 channel or Atom feed into a small HTML page: the feed's title, then
// each item with its linked title, its date and its description.
#pragma once

#include <string>
#include <string_view>

// The page for the feed document (bytes as downloaded), as UTF-8 text that names its character
// set in a meta line, so no character of the feed is lost; empty when the bytes are not a
// well-formed XML document. The feed is outside input and the page is shown under the feed's own
// address: titles and dates are escaped, links keep only http, https and ftp addresses, and
// descriptions keep only harmless markup (HtmlSanitizer.h).
//
// The charset is the one the server's answer named, used when the document declares none; the
// address is the feed's own, against which relative links are resolved.
std::string RenderFeedPage(std::string_view feed, std::string_view charset = {}, std::wstring_view address = {});
