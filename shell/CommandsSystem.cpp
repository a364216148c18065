/*
 * Starts a second process of this executable and reaches the system's delete-history dialog
 * through a module loaded at run time. The wrapper holds the module as long as its object lives:
 * the availability test frees it at once, while showing the dialog keeps it loaded until the call
 * returns. A missing module or export comes back as a null pointer, which both callers test.
 */
#include "shell/CommandsSystem.h"

#include <string>

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {

using TShowDeleteBrowsingHistory = void(WINAPI*)(HWND owner);

class TControlPanelModule {
public:
    TControlPanelModule() : module_(LoadLibraryExW(L"inetcpl.cpl", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~TControlPanelModule() {
        if (module_) FreeLibrary(module_);
    }
    // A copy would free the same module twice.
    TControlPanelModule(const TControlPanelModule&) = delete;
    TControlPanelModule& operator=(const TControlPanelModule&) = delete;

    TShowDeleteBrowsingHistory DeleteHistoryDialog() const {
        if (!module_) return nullptr;
        return reinterpret_cast<TShowDeleteBrowsingHistory>(
            reinterpret_cast<void*>(GetProcAddress(module_, "ShowDeleteBrowsingHistoryDialog")));
    }

private:
    HMODULE module_;
};

} // namespace

void StartNewWindow() {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    // A length equal to the buffer size means the path was cut off.
    if (length == 0 || length >= MAX_PATH * 2) return;
    // Quoted, so that a path with spaces is one argument and not a program name plus arguments.
    std::wstring commandLine = L"\"" + std::wstring(path, length) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it needs a writable buffer.
    if (!CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    // Closing the handles does not end the new process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

bool DeleteHistoryAvailable() {
    return TControlPanelModule().DeleteHistoryDialog() != nullptr;
}

void ShowDeleteHistory(HWND owner) {
    TControlPanelModule module;
    if (TShowDeleteBrowsingHistory show = module.DeleteHistoryDialog()) show(owner);
}
