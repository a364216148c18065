/*
 * Answers http addresses inside the process with small generated HTML pages and counts the
 * requests. Constructing a TTestPages registers a class factory for the http scheme with the
 * process's internet session; URL moniker then creates a TTestPageProtocol for a load, whose Start
 * builds the whole page and announces it, and whose Read hands out the bytes. The destructor
 * withdraws the registration. The request counts live apart from these objects, in one map for the
 * process.
 */
#include "tests/tabs/TestPages.h"

#include <urlmon.h>
#include <map>
#include "host/ComObject.h"
#include "base/ComPtr.h"
#include "base/TextConvert.h"

namespace {

// The counts outlast a TTestPages object and nothing here clears them, so an address used by two
// tests in one process keeps adding up.
std::map<std::wstring, int>& RequestCounts() {
    static std::map<std::wstring, int> counts;
    return counts;
}

// {5C0D9A52-6B0E-4E0B-9F0C-2D7C3A1E4B61}
const CLSID ClassTestPageProtocol = {0x5c0d9a52, 0x6b0e, 0x4e0b, {0x9f, 0x0c, 0x2d, 0x7c, 0x3a, 0x1e, 0x4b, 0x61}};

std::string PageFor(const std::wstring& url) {
    std::wstring name = url;
    const size_t query = name.find_first_of(L"?#");
    if (query != std::wstring::npos) name.resize(query);
    while (!name.empty() && name.back() == L'/')
        name.pop_back();
    name = name.substr(name.find_last_of(L'/') + 1);
    std::string head;
    if (name == L"blanktitle") {
        head = "<title>about:blank</title>";
    } else if (name == L"chinese") {
        head = "<title>" + WideToUtf8(L"新闻标题") + "</title>";
    } else if (name != L"untitled") {
        head = "<title>" + WideToUtf8(name) + "</title>";
    }
    return "<html><head><meta charset=\"utf-8\">" + head + "</head><body><p>" + WideToUtf8(url) + "</p></body></html>";
}

class TTestPageProtocol : public TComInterfaces<IInternetProtocol> {
public:
    static const TComInterfaceTable& ClassInterfaces() {
        // IInternetProtocol derives from IInternetProtocolRoot, so the second entry answers a
        // query for the base with the same interface.
        static const TComInterfaceEntry entries[] = {
            ComInterfaceEntry<TTestPageProtocol, IInternetProtocol>(),
            ComInterfaceEntry<TTestPageProtocol, IInternetProtocol>(IID_IInternetProtocolRoot),
        };
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD flags,
                       HANDLE_PTR reserved) override {
        if (!url || !sink) return E_INVALIDARG;
        // The key is the full address as passed in, query included, although the page's title
        // ignores the query.
        ++RequestCounts()[url];
        // Page and offset must be in place before the sink is told anything, because it may call
        // Read from inside ReportData.
        page_ = PageFor(url);
        offset_ = 0;
        const ULONG size = static_cast<ULONG>(page_.size());
        sink->ReportProgress(BINDSTATUS_MIMETYPEAVAILABLE, L"text/html");
        sink->ReportData(BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE, size, size);
        sink->ReportResult(S_OK, 200, nullptr);
        return S_OK;
    }
    STDMETHODIMP Continue(PROTOCOLDATA* data) override { return S_OK; }
    STDMETHODIMP Abort(HRESULT reason, DWORD options) override { return S_OK; }
    STDMETHODIMP Terminate(DWORD options) override { return S_OK; }
    STDMETHODIMP Suspend() override { return E_NOTIMPL; }
    STDMETHODIMP Resume() override { return E_NOTIMPL; }
    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override {
        const size_t left = page_.size() - offset_;
        const ULONG count = static_cast<ULONG>(left < size ? left : size);
        memcpy(buffer, page_.data() + offset_, count);
        offset_ += count;
        if (read) *read = count;
        // S_FALSE marks the end of the data and already comes with the last bytes: a 300-byte page
        // read through a 200-byte buffer gives 200 with S_OK, then 100 with S_FALSE, then 0 with
        // S_FALSE.
        return offset_ < page_.size() ? S_OK : S_FALSE;
    }
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override { return E_NOTIMPL; }
    STDMETHODIMP LockRequest(DWORD options) override { return S_OK; }
    STDMETHODIMP UnlockRequest() override { return S_OK; }

private:
    std::string page_;
    size_t offset_ = 0;
};

} // namespace

TTestPages::TTestPages()
    : factory_(std::make_unique<TComObjectFactory>(ComObjectClass<TTestPageProtocol>, ClassTestPageProtocol, 2, 1)) {
    ComPtr<IInternetSession> session;
    if (FAILED(CoInternetGetSession(0, session.Put(), 0)) || !session) return;
    registered_ = SUCCEEDED(session->RegisterNameSpace(factory_.get(), ClassTestPageProtocol, L"http", 0, nullptr, 0));
}

int TTestPages::Requests(const std::wstring& url) {
    // Uses find because indexing the map would add a zero entry for an address never requested.
    auto found = RequestCounts().find(url);
    return found == RequestCounts().end() ? 0 : found->second;
}

TTestPages::~TTestPages() {
    if (!registered_) return;
    ComPtr<IInternetSession> session;
    if (SUCCEEDED(CoInternetGetSession(0, session.Put(), 0)) && session) {
        // Takes the same factory pointer that was registered, and runs before the factory_ member
        // is destroyed.
        session->UnregisterNameSpace(factory_.get(), L"http");
    }
}
