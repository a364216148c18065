// The one gate for text entering the favorites store from outside (imported titles and addresses,
// .url files, page titles, names typed into the dialogs): XML 1.0 has no way to write some
// characters, and MSXML saves them anyway, giving a file it then refuses to load. Control
// characters other than tab, line feed and carriage return, and the non-characters U+FFFE and
// U+FFFF are dropped; a surrogate without its partner becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::wstring StoreText(std::wstring_view text);
