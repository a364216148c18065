/*
 * Each extension is one subkey of ExtensionsKey that WriteExtension opens or creates, fills
 * through SetString and closes, until RemoveExtensions deletes the whole tree.
 */
#include "tests/shell/RegistryExtensions.h"

#include "shell/ExternalTools.h"

namespace {

// The size is in bytes and counts the terminator: L"abc" gives (3 + 1) * 2 = 8.
void SetString(HKEY key, const wchar_t* name, DWORD type, const wchar_t* value) {
    if (value)
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value),
                       DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
}

} // namespace

void WriteExtension(const std::wstring& name, const wchar_t* exec, const wchar_t* caption, DWORD execType) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(ExtensionsKey) + L"\\" + name).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    SetString(key, L"Exec", execType, exec);
    SetString(key, L"MenuText", REG_SZ, caption);
    RegCloseKey(key);
}

void RemoveExtensions() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ExtensionsKey);
}
