/*
 * Counts what a process holds from the system's own records. The GDI count copies the handle table
 * out of the target's memory, so its process handle needs query and read access, while the heap
 * count covers the calling process alone. Each call takes a fresh snapshot, so growth shows as the
 * difference between two results.
 */
#include "ProcessObjects.h"

#include <winternl.h>
#include <vector>

namespace {

// One entry of the GDI handle table on x64, and where the PEB keeps the table's address.
struct TGdiHandleEntry {
    ULONGLONG Object;
    ULONG Owner;
    USHORT Unique;
    UCHAR Type;
    UCHAR Flags;
    ULONGLONG UserData;
};
// 8 + 4 + 2 + 1 + 1 + 8 = 24 bytes; the table is copied as one block, so another size would shift
// every later entry.
static_assert(sizeof(TGdiHandleEntry) == 24, "the x64 layout of a GDI handle table entry");
constexpr size_t GdiTableInPeb = 0xf8;
constexpr size_t GdiTableEntries = 0x10000;

} // namespace

int GdiObjects(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
    const BYTE* tableAddress = nullptr;
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    if (!ReadProcessMemory(process, peb + GdiTableInPeb, &tableAddress, sizeof tableAddress, nullptr) || !tableAddress)
        return -1;
    std::vector<TGdiHandleEntry> table(GdiTableEntries);
    if (!ReadProcessMemory(process, tableAddress, table.data(), table.size() * sizeof(TGdiHandleEntry), nullptr))
        return -1;
    int used = 0;
    for (const TGdiHandleEntry& entry : table)
        used += entry.Type != 0;
    return used;
}

int WindowsUnder(HWND window) {
    int count = 0;
    EnumChildWindows(
        window, [](HWND, LPARAM counter) -> BOOL { return ++*reinterpret_cast<int*>(counter), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

size_t HeapBytesInUse() {
    // Leaves room for 16 heaps more than were just counted, as some may be created before the
    // second call.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    size_t busy = 0;
    for (HANDLE heap : heaps) {
        // The lock keeps other threads from changing the heap during the walk, which the zeroed
        // entry starts at the first block.
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heap);
    }
    return busy;
}
