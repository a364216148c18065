// The one place where text changes encoding. The program keeps ANSI text (code page 936 on its
// users' machines) in std::string and UTF-16 in std::wstring; everything that crosses between the
// two, or to UTF-8 files, goes through these helpers.
#pragma once

#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// Appends the text as UTF-8: what builds a large UTF-8 page piece by piece, never holding all of it
// in UTF-16 as well.
void AppendUtf8(std::string& out, std::wstring_view text);
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);
// UTF-7 (RFC 2152), as the shell writes the Unicode section of Internet shortcuts.
std::wstring Utf7ToWide(std::string_view text);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view text);
// Text of another code page (a feed in GB 2312, Big5, ...), as the platform decodes it.
std::wstring CodePageToWide(unsigned codePage, std::string_view text);

// Whether the text survives the trip to the ANSI code page and back unchanged: false when a
// character has no ANSI form (it would become '?' or a look-alike).
bool AnsiCanHold(std::wstring_view text);
