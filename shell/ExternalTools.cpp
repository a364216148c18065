/*
 * Copies registered tools into a menu and later opens the one chosen. FillExternalTools walks the
 * subkeys of one registry key and stores the text to open in each new item's record, so the menu
 * itself is the lookup table: RunExternalTool finds the item by its command number and opens what
 * its record holds. Both share the handle kept by the last fill, so a run before a fill or after
 * ForgetExternalTools returns false.
 */
#include "shell/ExternalTools.h"

#include "base/CommandNumbers.h"
#include "chrome/MenuItem.h"

#include <shellapi.h>
#include <string>
#include <vector>

const wchar_t ExtensionsKey[] = L"Software\\Microsoft\\Internet Explorer\\Extensions";

namespace {

// Only a borrowed handle, which can outlive its menu; RunExternalTool therefore asks IsMenu before
// it uses it.
HMENU FilledMenu = nullptr;

class TRegistryKey {
public:
    TRegistryKey(HKEY parent, const std::wstring& name) {
        // Read only: a standard user may read HKLM but not open it for writing.
        if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~TRegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A string value; REG_EXPAND_SZ values come back expanded (RRF_RT_REG_SZ takes both kinds then).
// Empty when missing or of another type.
std::wstring ReadString(HKEY key, const wchar_t* name) {
    DWORD bytes = 0;
    // This call only asks for the size in bytes, terminating zero included; the second call
    // fetches the text.
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
        return {};
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, &value[0], &bytes) != ERROR_SUCCESS) return {};
    // Cuts the terminating zero that the size counted: a plain "abc" comes as 8 bytes, makes 4
    // characters and is cut to 3.
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

std::vector<std::wstring> SubkeyNames(HKEY key) {
    std::vector<std::wstring> names;
    DWORD count = 0;
    DWORD longest = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS)
        return names;
    // The longest length leaves out the terminating zero.
    std::vector<wchar_t> name(size_t(longest) + 1);
    for (DWORD index = 0; index < count; ++index) {
        // The call overwrites length with the length of the name it found, so each round starts
        // again from the full buffer size; otherwise a short name would leave too little room for
        // a longer one after it.
        DWORD length = DWORD(name.size());
        if (RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        names.emplace_back(name.data(), length);
    }
    return names;
}

void AppendTool(HMENU menu, const std::wstring& caption, const std::wstring& exec, WORD command) {
    if (TMenuItem* record = AppendOwnerDrawnItem(menu, MenuCaptionFromData(caption), command)) record->Data = exec;
}

} // namespace

void FillExternalTools(HMENU menu) {
    if (!menu) return;
    FilledMenu = menu;
    TRegistryKey extensions(HKEY_LOCAL_MACHINE, ExtensionsKey);
    WORD next = Command::FirstExternalTool;
    if (extensions.Get()) {
        for (const std::wstring& name : SubkeyNames(extensions.Get())) {
            // Only subkeys with both values use up a number, so skipped ones leave no gap. Once
            // next reaches 7120 the remaining subkeys are left out.
            if (next > Command::LastExternalTool) break;
            TRegistryKey extension(extensions.Get(), name);
            if (!extension.Get()) continue;
            const std::wstring exec = ReadString(extension.Get(), L"Exec");
            const std::wstring caption = ReadString(extension.Get(), L"MenuText");
            if (exec.empty() || caption.empty()) continue;
            AppendTool(menu, caption, exec, next++);
        }
    }
    // A count of 1 means that only the placeholder is there. With two tools added the count is 3,
    // and item 0 goes once its command shows that it is the placeholder.
    if (GetMenuItemCount(menu) == 1)
        EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
    else if (GetMenuItemID(menu, 0) == Command::EmptyToolsPlaceholder)
        DeleteMenuItem(menu, 0);
}

bool RunExternalTool(WORD command) {
    if (!FilledMenu || !IsMenu(FilledMenu)) return false;
    const int count = GetMenuItemCount(FilledMenu);
    for (int position = 0; position < count; ++position) {
        if (GetMenuItemID(FilledMenu, position) != command) continue;
        const TMenuItem* record = MenuItemAt(FilledMenu, UINT(position));
        if (!record || record->Data.empty()) return false;
        SHELLEXECUTEINFOW execute = {sizeof execute};
        // The shell shows no error box of its own; a failure reaches the caller only as false.
        execute.fMask = SEE_MASK_FLAG_NO_UI;
        execute.lpVerb = L"open";
        execute.lpFile = record->Data.c_str();
        execute.nShow = SW_SHOWNORMAL;
        return ShellExecuteExW(&execute) != FALSE;
    }
    return false;
}

void ForgetExternalTools() {
    FilledMenu = nullptr;
}
