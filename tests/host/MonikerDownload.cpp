/*
 * Downloads one address through the URL moniker layer and returns the outcome as a plain
 * structure. The function binds a moniker asynchronously and pumps messages, while the callback,
 * registered in the bind context, pulls the data and writes bytes, header and stop result straight
 * into the structure by reference. OnStopBinding sets the flag that ends the wait. The callback
 * lives on the stack, so it has to be revoked from the bind context before the function returns.
 */
#include "tests/host/MonikerDownload.h"

#include <urlmon.h>
#include <wininet.h>
#include <vector>
#include "base/ComPtr.h"
#include "tests/TestSupport.h"

namespace {

// Lives on the caller's stack; its count is bookkeeping only, and the caller waits for the
// binding to stop (or aborts it) before it goes.
class TDownloadCallback final : public IBindStatusCallback {
public:
    TDownloadCallback(TMonikerDownload& result, ULONG readSize) : result_(result), readSize_(readSize) {}

    // Held while the binding runs, for reading the response header and for aborting after a
    // time-out.
    ComPtr<IBinding> Binding;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IBindStatusCallback)) return E_NOINTERFACE;
        *out = static_cast<IBindStatusCallback*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override { return --references_; }

    STDMETHODIMP OnStartBinding(DWORD, IBinding* binding) override {
        Binding = ComPtr<IBinding>(binding);
        return S_OK;
    }
    STDMETHODIMP GetPriority(LONG* priority) override {
        *priority = THREAD_PRIORITY_NORMAL;
        return S_OK;
    }
    STDMETHODIMP OnLowResource(DWORD) override { return S_OK; }
    STDMETHODIMP OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR) override {
        result_.StopResult = result;
        result_.Finished = true;
        Binding = nullptr;
        return S_OK;
    }
    // The pull flag leaves reading to this callback, and the two cache flags keep the cache from
    // answering, so a repeated address goes out as a new request.
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override {
        *flags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA | BINDF_GETNEWESTVERSION | BINDF_NOWRITECACHE;
        // The caller sets cbSize to the size of its structure, so it is saved over the clearing,
        // which must not run past that size.
        ULONG size = info->cbSize;
        ZeroMemory(info, size);
        info->cbSize = size;
        info->dwBindVerb = BINDVERB_GET;
        return S_OK;
    }
    STDMETHODIMP OnDataAvailable(DWORD flags, DWORD, FORMATETC*, STGMEDIUM* medium) override {
        if (flags & BSCF_FIRSTDATANOTIFICATION) ReadContentTypeHeader();
        if (!medium || medium->tymed != TYMED_ISTREAM || !medium->pstm) return S_OK;
        std::vector<char> buffer(readSize_);
        for (;;) {
            ULONG read = 0;
            HRESULT hr = medium->pstm->Read(buffer.data(), readSize_, &read);
            // Appended before the result is looked at, because the last bytes may arrive together
            // with S_FALSE. Any result but S_OK ends the loop, including "no more data yet"; the
            // next notification then continues where this one stopped.
            result_.Bytes.append(buffer.data(), read);
            if (hr != S_OK || read == 0) break;
        }
        return S_OK;
    }
    STDMETHODIMP OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    void ReadContentTypeHeader() {
        ComPtr<IWinInetHttpInfo> info = Binding ? Binding.As<IWinInetHttpInfo>() : ComPtr<IWinInetHttpInfo>();
        if (!info) return;
        char header[256] = {};
        // One byte less than the buffer, so the zeroed last byte stays a terminator. On success
        // size holds the length of the header text.
        DWORD size = sizeof header - 1;
        if (info->QueryInfo(HTTP_QUERY_CONTENT_TYPE, header, &size, nullptr, nullptr) == S_OK)
            result_.ContentTypeHeader.assign(header, size);
    }

    TMonikerDownload& result_;
    ULONG readSize_;
    LONG references_ = 0;
};

} // namespace

TMonikerDownload DownloadThroughMoniker(const std::wstring& address, ULONG readSize, DWORD timeout) {
    TMonikerDownload result;
    TDownloadCallback callback(result, readSize);
    ComPtr<IMoniker> moniker;
    ComPtr<IBindCtx> context;
    result.BindResult = CreateURLMonikerEx(nullptr, address.c_str(), moniker.Put(), URL_MK_UNIFORM);
    if (SUCCEEDED(result.BindResult)) result.BindResult = CreateAsyncBindCtx(0, &callback, nullptr, context.Put());
    if (FAILED(result.BindResult)) return result;
    ComPtr<IStream> stream;
    result.BindResult = moniker->BindToStorage(context.Get(), nullptr, IID_IStream, stream.PutVoid());
    // An asynchronous bind normally answers with a success code other than S_OK, so the test is
    // for failure and not for equality with S_OK.
    if (FAILED(result.BindResult)) return result;
    WaitUntil([&] { return result.Finished; }, timeout);
    // Reached with Finished still false when the time ran out; the binding is then stopped so that
    // it does not go on calling the callback.
    if (!result.Finished && callback.Binding) callback.Binding->Abort();
    // The bind context holds the callback; it must let go before the callback leaves the stack.
    RevokeBindStatusCallback(context.Get(), &callback);
    return result;
}
