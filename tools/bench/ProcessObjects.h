// What a process holds, counted for the memory figures: its GDI objects, the bytes in use in its
// heaps and its windows. Wine's GetGuiResources is a stub that answers 0, so GDI objects are counted in the
// process's own handle table.
#pragma once

#include <windows.h>
#include <cstddef>

// Used entries of the GDI handle table of the process (this one or another it can read); -1 when
// the table cannot be read. The PEB points at the table (GdiSharedHandleTable) as on Windows;
// Wine keeps one table per process.
int GdiObjects(HANDLE process);
// Bytes of the busy blocks of every heap of this process.
size_t HeapBytesInUse();
// Every window below `window`, however deep.
int WindowsUnder(HWND window);
