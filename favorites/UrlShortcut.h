// Internet shortcut files (".url"): INI text whose "[InternetShortcut]" section holds the address
// under "URL". The shell writes the address a second time, in UTF-7, in "[InternetShortcut.W]"
// when it does not fit the ANSI code page; other programs write the whole file in UTF-8 or UTF-16.
#pragma once

#include <string>

// The shortcut's address: the Unicode section's when it has one, otherwise the plain section's
// decoded as UTF-16 (byte-order mark), UTF-8 (when the bytes are UTF-8) or the ANSI code page.
// Empty when the file cannot be read or names no address.
std::wstring ShortcutAddress(const std::wstring& path);
// The same for the file's bytes.
std::wstring ShortcutAddressFromBytes(const std::string& bytes);
