// One asynchronous download through the URL moniker layer, the way the real control fetches a
// page: CreateURLMonikerEx and BindToStorage with an asynchronous bind context, so namespace
// handlers registered in the process answer first and urlmon reports on the message loop.
// (Measured on Wine 8: a synchronous binding fails with INET_E_DATA_NOT_AVAILABLE when a namespace
// handler serves data without a cache file.)
#pragma once

#include <windows.h>
#include <urlmon.h>

#include <functional>
#include <string>

#include "base/ComPtr.h"
#include "tests/standin/SimpleComObject.h"

namespace standin {

struct DownloadResult {
    HRESULT status = S_OK; // the binding's result; a failure means no usable data
    DWORD httpStatus = 0;  // the HTTP response code, 0 when the address is not http
    std::string bytes;
    std::wstring mimeType; // as urlmon reported it, empty when it did not
};

class PageDownload final : public SimpleComObject<IBindStatusCallback>, public IHttpNegotiate {
public:
    using Completion = std::function<void(DownloadResult)>;

    // Starts the download; completion is called exactly once (from a urlmon callback, or from
    // Start itself when binding fails at once) unless Cancel comes first.
    static ComPtr<PageDownload> Start(const std::wstring& url, Completion completion);
    // Aborts the binding; the completion is not called any more.
    void Cancel();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return SimpleComObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return SimpleComObject::Release(); }

    // IHttpNegotiate: the response code tells an error page from the page asked for.
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR url, LPCWSTR headers, DWORD reserved,
                                                   LPWSTR* additionalHeaders) override;
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD code, LPCWSTR responseHeaders, LPCWSTR requestHeaders,
                                         LPWSTR* additionalHeaders) override;

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD reserved, IBinding* binding) override;
    HRESULT STDMETHODCALLTYPE GetPriority(LONG* priority) override;
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                                         LPCWSTR statusText) override;
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT result, LPCWSTR error) override;
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID iid, IUnknown* object) override;

private:
    explicit PageDownload(Completion completion);
    void Finish(HRESULT status);

    Completion completion_;
    ComPtr<IBinding> binding_;
    ComPtr<IStream> stream_; // kept so urlmon does not drop the data before we read it
    DownloadResult result_;
};

} // namespace standin
