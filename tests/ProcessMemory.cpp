#define PSAPI_VERSION 2 // GetProcessMemoryInfo from kernel32, no psapi library needed
#include "ProcessMemory.h"

#include <windows.h>
#include <psapi.h>

size_t PrivateBytesNow() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // The commit charge: Wine 8 leaves PROCESS_MEMORY_COUNTERS_EX::PrivateUsage at 0 and reports
    // the private bytes here, as Windows does too.
    return counters.PagefileUsage;
}
