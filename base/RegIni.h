// Small string helpers over the private-profile (INI) and registry functions. Text is ANSI (the
// system code page, GBK for this program's users); write failures are not reported, and a value
// that cannot be read gives the default.
#pragma once

#include <windows.h>
#include <string>

// GetPrivateProfileString with a 2048-byte buffer: the value, cut to 2047 characters, or
// `defaultValue` when the file, section or key is missing.
std::string ReadIniString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          const std::string& file);

// GetPrivateProfileInt: the decimal value, `defaultValue` when the key is missing, 0 when the text
// is not a number.
int ReadIniInt(const std::string& section, const std::string& key, int defaultValue, const std::string& file);

// Sets one key through the settings writer (base/SettingsWriter.h), which keeps the file whole and
// every other key as it is; several changes that belong together go in one TSettingsChanges.
void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file);

// Writes the decimal text of `number`.
void WriteIniInt(const std::string& section, const std::string& key, const std::string& file, int number);

// The data of a registry value; "" when it is missing or empty. String values (REG_SZ,
// REG_EXPAND_SZ) end at their first NUL; other types come back as their raw bytes. An empty
// value name reads the key's default value.
std::string ReadRegString(HKEY key, const std::string& valueName);
// For callers to whom only a string value counts: true and its text, read as ReadRegString reads it,
// when the value is REG_SZ or REG_EXPAND_SZ; false and `text` untouched when it is missing, of
// another type or cannot be read.
bool ReadRegText(HKEY key, const std::string& valueName, std::string& text);

// Writes `text` as REG_SZ, its terminating NUL included.
void WriteRegString(HKEY key, const std::string& valueName, const std::string& text);
