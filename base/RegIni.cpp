// INI and registry string helpers.
#include "base/RegIni.h"

#include "base/SettingsWriter.h"

#include <algorithm>
#include <vector>

namespace {

// The private-profile functions read into a buffer of this size; longer values are cut to one less.
const DWORD IniBufferSize = 2048;

// A value rewritten between the size query and the read grows; ask again a few times, then give up.
const int RegistryReadAttempts = 4;

// The value's data and its type; "" and REG_NONE when it is missing or cannot be read.
std::string ReadRegValue(HKEY key, const std::string& valueName, DWORD& type) {
    for (int attempt = 0; attempt < RegistryReadAttempts; ++attempt) {
        DWORD size = 0;
        if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        if (size < 1) return "";
        std::vector<char> data(size);
        LONG result =
            RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) break;
        std::string text(data.data(), std::min<size_t>(size, data.size()));
        // Stored strings need not carry their NUL, and may carry more than one.
        if (type == REG_SZ || type == REG_EXPAND_SZ) text = text.substr(0, text.find('\0'));
        return text;
    }
    type = REG_NONE;
    return "";
}

} // namespace

std::string ReadIniString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          const std::string& file) {
    char buffer[IniBufferSize];
    DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer, IniBufferSize,
                                            file.c_str());
    return std::string(buffer, length);
}

int ReadIniInt(const std::string& section, const std::string& key, int defaultValue, const std::string& file) {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, file.c_str()));
}

void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) {
    TSettingsChanges().Set(section, key, value).Commit(file);
}

void WriteIniInt(const std::string& section, const std::string& key, const std::string& file, int number) {
    WriteIniString(section, key, std::to_string(number), file);
}

std::string ReadRegString(HKEY key, const std::string& valueName) {
    DWORD type = REG_NONE;
    return ReadRegValue(key, valueName, type);
}

bool ReadRegText(HKEY key, const std::string& valueName, std::string& text) {
    DWORD type = REG_NONE;
    std::string value = ReadRegValue(key, valueName, type);
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    text = std::move(value);
    return true;
}

void WriteRegString(HKEY key, const std::string& valueName, const std::string& text) {
    RegSetValueExA(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}
