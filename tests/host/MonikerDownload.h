// A download through the process's URL moniker layer as the browser control makes one: a URL
// moniker bound to storage asynchronously, with a bind-status callback of the test's own that
// pulls the data as it becomes available, while the test thread pumps its messages.
#pragma once

#include <windows.h>
#include <string>

struct TMonikerDownload {
    bool Finished = false;       // OnStopBinding came within the time limit
    HRESULT BindResult = E_FAIL; // BindToStorage's own answer
    HRESULT StopResult = E_FAIL; // the result OnStopBinding reported
    std::string Bytes;           // everything read from the storage stream
    // The response's Content-Type header, read through the binding's IWinInetHttpInfo while data
    // arrived; empty when the binding had no HTTP information.
    std::string ContentTypeHeader;
};

// Binds the address and pumps messages until the binding stops or the time runs out. Reads the
// stream with a buffer of readSize bytes.
TMonikerDownload DownloadThroughMoniker(const std::wstring& address, ULONG readSize = 8192, DWORD timeout = 10000);
