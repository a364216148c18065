// Asynchronous page and sub-resource downloads of the stand-in browser.
#include "tests/standin/PageDownload.h"

#include <algorithm>
#include <utility>

namespace standin {
namespace {

// Pages larger than this are cut off: the stand-in only shows text, and a huge binary file must
// not exhaust the test process.
constexpr size_t kMaximumPageBytes = 16 * 1024 * 1024;

} // namespace

PageDownload::PageDownload(Completion completion) : completion_(std::move(completion)) {}

ComPtr<PageDownload> PageDownload::Start(const std::wstring& url, Completion completion) {
    // SimpleComObject starts at one reference, and Attach takes that one over rather than adding a
    // second.
    ComPtr<PageDownload> download = ComPtr<PageDownload>::Attach(new PageDownload(std::move(completion)));
    ComPtr<IMoniker> moniker;
    HRESULT hr = CreateURLMonikerEx(nullptr, url.c_str(), moniker.Put(), URL_MK_UNIFORM);
    ComPtr<IBindCtx> context;
    // The bind context carries this object as the status callback; through it urlmon reaches
    // GetBindInfo, OnDataAvailable and OnStopBinding during the bind.
    if (SUCCEEDED(hr)) hr = CreateAsyncBindCtx(0, download.Get(), nullptr, context.Put());
    if (SUCCEEDED(hr)) {
        ComPtr<IStream> stream;
        hr = moniker->BindToStorage(context.Get(), nullptr, IID_IStream, stream.PutVoid());
        // S_OK with a stream means the data came at once; OnStopBinding has run or will run.
        if (hr == MK_S_ASYNCHRONOUS || SUCCEEDED(hr)) return download;
    }
    // A failed start also reports through Finish, so here the completion runs before Start returns
    // and the caller has its pointer. If OnStopBinding already finished the download, the emptied
    // completion_ keeps it from being called twice.
    download->Finish(FAILED(hr) ? hr : E_FAIL);
    return download;
}

void PageDownload::Cancel() {
    // Cleared before Abort, because aborting can lead to OnStopBinding, whose Finish must then
    // find nothing to call. The binding is moved into a local for the same reason: Finish resets
    // binding_ while Abort may still be running.
    completion_ = nullptr;
    if (ComPtr<IBinding> binding = std::exchange(binding_, nullptr)) binding->Abort();
}

void PageDownload::Finish(HRESULT status) {
    binding_ = nullptr;
    stream_ = nullptr;
    // Taking the completion out of the member first makes any later Finish return early, which
    // keeps the call to a single one. No member is touched after the call.
    Completion completion = std::exchange(completion_, nullptr);
    if (!completion) return;
    result_.status = status;
    completion(std::move(result_));
}

HRESULT PageDownload::QueryInterface(REFIID iid, void** out) {
    // The base class answers only for IUnknown and IBindStatusCallback, so the second interface is
    // handled here, with its own pointer cast.
    if (out && iid == IID_IHttpNegotiate) {
        *out = static_cast<IHttpNegotiate*>(this);
        AddRef();
        return S_OK;
    }
    return SimpleComObject::QueryInterface(iid, out);
}

HRESULT PageDownload::BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* additionalHeaders) {
    if (additionalHeaders) *additionalHeaders = nullptr;
    return S_OK;
}

HRESULT PageDownload::OnResponse(DWORD code, LPCWSTR, LPCWSTR, LPWSTR* additionalHeaders) {
    if (additionalHeaders) *additionalHeaders = nullptr;
    result_.httpStatus = code;
    return S_OK;
}

HRESULT PageDownload::OnStartBinding(DWORD, IBinding* binding) {
    // Kept so that Cancel has something to abort; Finish lets go of it.
    binding_ = ComPtr<IBinding>(binding);
    // Cancelled before urlmon reported the start: stop the transfer now.
    if (!completion_ && binding) binding->Abort();
    return S_OK;
}

HRESULT PageDownload::GetPriority(LONG* priority) {
    if (!priority) return E_POINTER;
    *priority = THREAD_PRIORITY_NORMAL;
    return S_OK;
}

HRESULT PageDownload::OnLowResource(DWORD) {
    return S_OK;
}

HRESULT PageDownload::OnProgress(ULONG, ULONG, ULONG statusCode, LPCWSTR statusText) {
    if (statusCode == BINDSTATUS_MIMETYPEAVAILABLE && statusText) result_.mimeType = statusText;
    return S_OK;
}

HRESULT PageDownload::OnStopBinding(HRESULT result, LPCWSTR) {
    // The completion may drop the owner's last reference to this download, so a local one keeps
    // the object alive until Finish has returned.
    ComPtr<IBindStatusCallback> keepAlive(this);
    Finish(result);
    return S_OK;
}

HRESULT PageDownload::GetBindInfo(DWORD* flags, BINDINFO* info) {
    if (!flags || !info) return E_INVALIDARG;
    *flags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA | BINDF_GETNEWESTVERSION;
    // The caller fills in cbSize and the zeroing wipes it, so it is saved first and put back.
    ULONG size = info->cbSize;
    ZeroMemory(info, size);
    info->cbSize = size;
    info->dwBindVerb = BINDVERB_GET;
    return S_OK;
}

HRESULT PageDownload::OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium) {
    if (!medium || medium->tymed != TYMED_ISTREAM || !medium->pstm) return S_OK;
    stream_ = ComPtr<IStream>(medium->pstm);
    char buffer[8192];
    for (;;) {
        ULONG read = 0;
        HRESULT hr = medium->pstm->Read(buffer, sizeof buffer, &read);
        // Bytes are taken before the result is looked at, since a last read can deliver data
        // together with a status other than S_OK. Past the limit the stream is still drained but
        // nothing is stored: with 100 bytes of room left, a read of 8192 adds 100.
        if (read > 0 && result_.bytes.size() < kMaximumPageBytes)
            result_.bytes.append(buffer, std::min<size_t>(read, kMaximumPageBytes - result_.bytes.size()));
        // E_PENDING ends the loop as well: it means no more data for now, and urlmon calls again
        // when more arrives.
        if (hr != S_OK || read == 0) break;
    }
    return S_OK;
}

HRESULT PageDownload::OnObjectAvailable(REFIID, IUnknown*) {
    return S_OK;
}

} // namespace standin
