// TQuillfenNSHandler: the protocol object that the URL moniker layer asks first for every http and
// https download of the process (pages, frames, images, plug-in content) once the file-type filter
// is registered (host/FileTypeFilter.h). One object serves one request:
//
// - an address equal to the prepared page's (InjectUrl) is answered with that page, once;
// - an address whose file extension is blocked (IsBlockedFileType) is answered with a transparent
//   1 x 1 GIF of 42 bytes, whatever the real resource is;
// - any other request is handed to the platform's own protocol object for the scheme, and every
//   later call of the request goes on to it.
//
// The URL moniker layer creates the object through the filter's class factory, aggregated in its
// own binding object; it calls it on the thread that started the download.
#pragma once

#include <windows.h>
#include <urlmon.h>
#include "host/ComObject.h"
#include "base/ComPtr.h"

// The handler's class identifier, used only to register it with the URL moniker layer.
// {C91CA3BF-2A9D-44B9-BDA6-DE231E4C78D3}
inline constexpr CLSID CLSID_QuillfenNSHandler = {
    0xC91CA3BF, 0x2A9D, 0x44B9, {0xBD, 0xA6, 0xDE, 0x23, 0x1E, 0x4C, 0x78, 0xD3}};

class TQuillfenNSHandler : public TComInterfaces<IInternetProtocol> {
public:
    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }
    // The table, and for a request handed on, the platform protocol's WinInet information
    // interfaces, through which the page engine reads the response headers.
    HRESULT InnerQueryInterface(REFIID iid, void** out) override;

    // IInternetProtocolRoot
    STDMETHODIMP Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD flags,
                       HANDLE_PTR reserved) override;
    STDMETHODIMP Continue(PROTOCOLDATA* data) override;
    STDMETHODIMP Abort(HRESULT reason, DWORD options) override;
    STDMETHODIMP Terminate(DWORD options) override;
    STDMETHODIMP Suspend() override;
    STDMETHODIMP Resume() override;

    // IInternetProtocol
    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* bytesRead) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    STDMETHODIMP LockRequest(DWORD options) override;
    STDMETHODIMP UnlockRequest() override;

protected:
    LONG Position = 0;      // bytes already handed out by Read
    LONG Size = 0;          // bytes to hand out; 0 when finished or terminated
    ComPtr<IStream> Stream; // the answer, on a global memory block freed with the stream

private:
    // Puts the bytes into Stream and reports them to the sink as all there is.
    HRESULT Answer(const void* data, size_t size, IInternetProtocolSink* sink);
    // The platform's protocol object for the scheme, started with the same arguments.
    HRESULT HandOn(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD flags,
                   HANDLE_PTR reserved);

    // Set when the request was handed on: the object that does it.
    ComPtr<IInternetProtocol> platformProtocol_;
};
