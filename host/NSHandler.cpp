#include "host/NSHandler.h"

#include <climits>
#include <cstring>
#include "host/FileTypeFilter.h"
#include "base/TextConvert.h"

namespace {

// A "GIF89a" image of 1 x 1 pixel: a two-colour table, a graphic control extension marking index
// 0 transparent, and one pixel of index 0. Images answered with it vanish from the page; plug-in
// content fails to load.
const unsigned char TransparentGif[42] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                          0x00, 0x01, 0x00, 0x00, 0x02, 0x01, 0x44, 0x00, 0x3B};

std::wstring LowerCase(LPCWSTR text) {
    std::wstring lower = text;
    if (!lower.empty()) CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
    return lower;
}

bool IsHttpsAddress(LPCWSTR url) {
    return _wcsnicmp(url, L"https:", 6) == 0;
}

bool IsHttpAddress(LPCWSTR url) {
    return _wcsnicmp(url, L"http:", 5) == 0;
}

} // namespace

const TComInterfaceTable& TQuillfenNSHandler::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {
        ComInterfaceEntry<TQuillfenNSHandler, IInternetProtocol>(),
        ComInterfaceEntry<TQuillfenNSHandler, IInternetProtocol>(IID_IInternetProtocolRoot),
    };
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

HRESULT TQuillfenNSHandler::InnerQueryInterface(REFIID iid, void** out) {
    HRESULT result = TComObject::InnerQueryInterface(iid, out);
    if (result == E_NOINTERFACE && platformProtocol_ &&
        (IsEqualIID(iid, __uuidof(IWinInetInfo)) || IsEqualIID(iid, __uuidof(IWinInetHttpInfo))))
        result = platformProtocol_->QueryInterface(iid, out);
    return result;
}

HRESULT TQuillfenNSHandler::Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD flags,
                                  HANDLE_PTR reserved) {
    if (!url || !sink) return E_INVALIDARG;
    const std::string address = WideToAnsi(url);
    if (!InjectUrl.empty() && address == InjectUrl && !InjectContent.empty()) {
        InjectUrl.clear();
        const std::string content = std::move(InjectContent);
        InjectContent.clear();
        return Answer(content.data(), content.size(), sink);
    }
    if (IsBlockedFileType(WideToAnsi(LowerCase(url)))) return Answer(TransparentGif, sizeof TransparentGif, sink);
    return HandOn(url, sink, bindInfo, flags, reserved);
}

HRESULT TQuillfenNSHandler::Answer(const void* data, size_t size, IInternetProtocolSink* sink) {
    if (size >= static_cast<size_t>(LONG_MAX)) return E_OUTOFMEMORY;
    Position = 0;
    Size = 0;
    Stream = nullptr;
    // One byte more than the data, zeroed: the block reads as a terminated string too.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1);
    if (!block) return E_OUTOFMEMORY;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return E_OUTOFMEMORY;
    }
    memcpy(bytes, data, size);
    GlobalUnlock(block);
    HRESULT result = CreateStreamOnHGlobal(block, TRUE, Stream.Put());
    if (FAILED(result)) {
        GlobalFree(block);
        return result;
    }
    Size = static_cast<LONG>(size);
    const ULONG reported = static_cast<ULONG>(size);
    sink->ReportData(BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE, reported,
                     reported);
    sink->ReportResult(S_OK, 0, nullptr);
    return S_OK;
}

// Declining with INET_E_USE_DEFAULT_PROTOCOLHANDLER is what the documentation offers, but Wine's
// URL moniker layer does not fall back on it: the caller gets the code and the download fails,
// which would stop every http and https request of the process. The platform's own protocol object
// does the download on Windows and Wine alike.
HRESULT TQuillfenNSHandler::HandOn(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD flags,
                                   HANDLE_PTR reserved) {
    const CLSID* platformClass = IsHttpsAddress(url)  ? &CLSID_HttpSProtocol
                                 : IsHttpAddress(url) ? &CLSID_HttpProtocol
                                                      : nullptr;
    if (!platformClass) return INET_E_USE_DEFAULT_PROTOCOLHANDLER;
    ComPtr<IInternetProtocol> protocol;
    if (FAILED(
            CoCreateInstance(*platformClass, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetProtocol, protocol.PutVoid())))
        return INET_E_USE_DEFAULT_PROTOCOLHANDLER;
    // Kept before Start: the protocol may call the sink back, and the sink this object, from
    // inside Start.
    platformProtocol_ = protocol;
    return protocol->Start(url, sink, bindInfo, flags, reserved);
}

HRESULT TQuillfenNSHandler::Continue(PROTOCOLDATA* data) {
    if (platformProtocol_) return platformProtocol_->Continue(data);
    return S_OK;
}

HRESULT TQuillfenNSHandler::Abort(HRESULT reason, DWORD options) {
    if (platformProtocol_) return platformProtocol_->Abort(reason, options);
    return E_NOTIMPL;
}

// The stream stays until the object goes.
HRESULT TQuillfenNSHandler::Terminate(DWORD options) {
    if (platformProtocol_) return platformProtocol_->Terminate(options);
    Size = 0;
    return S_OK;
}

HRESULT TQuillfenNSHandler::Suspend() {
    if (platformProtocol_) return platformProtocol_->Suspend();
    return E_NOTIMPL;
}

HRESULT TQuillfenNSHandler::Resume() {
    if (platformProtocol_) return platformProtocol_->Resume();
    return E_NOTIMPL;
}

// The memory block behind the stream is one zero byte longer than the answer, and the stream
// would hand that byte out too; reads stop at Size. While data remains the answer is S_OK:
// E_PENDING would tell the URL moniker layer to wait for a data report that never comes (all data
// was reported at once), and the page would end where the first read did.
HRESULT TQuillfenNSHandler::Read(void* buffer, ULONG count, ULONG* bytesRead) {
    if (platformProtocol_) return platformProtocol_->Read(buffer, count, bytesRead);
    ULONG got = 0;
    if (Position >= Size) {
        Size = 0;
        if (bytesRead) *bytesRead = 0;
        return S_FALSE;
    }
    const ULONG remaining = static_cast<ULONG>(Size - Position);
    HRESULT result = Stream->Read(buffer, count < remaining ? count : remaining, &got);
    if (FAILED(result)) return result;
    Position += static_cast<LONG>(got);
    if (bytesRead) *bytesRead = got;
    if (Position >= Size) {
        Size = 0;
        return S_FALSE;
    }
    return S_OK;
}

HRESULT TQuillfenNSHandler::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
    if (platformProtocol_) return platformProtocol_->Seek(move, origin, newPosition);
    return E_NOTIMPL;
}

HRESULT TQuillfenNSHandler::LockRequest(DWORD options) {
    if (platformProtocol_) return platformProtocol_->LockRequest(options);
    return S_OK;
}

HRESULT TQuillfenNSHandler::UnlockRequest() {
    if (platformProtocol_) return platformProtocol_->UnlockRequest();
    return S_OK;
}
