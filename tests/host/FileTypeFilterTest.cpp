// The file-type filter as the browser meets it: registered with the process's URL moniker layer,
// asked by asynchronous URL-moniker downloads of the test, against a loopback HTTP server that
// records what reaches it. Also the handler object driven directly through IInternetProtocol, as
// the URL moniker layer calls it, with a protocol sink of the test's own.
#include <gtest/gtest.h>
#include <urlmon.h>
#include "host/ComObject.h"
#include "base/ComPtr.h"
#include "host/FileTypeFilter.h"
#include "host/NSHandler.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/standin/tests/StandinLoopbackServer.h"
#include "tests/host/MonikerDownload.h"

namespace {

// The 42 bytes every blocked download gets: a transparent 1 x 1 GIF.
const std::string TransparentGif("\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9"
                                 "\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x01\x44\x00\x3B",
                                 42);
// Differs from the GIF, so the bytes of a download tell whether the filter or the server answered.
const std::string ServerBody = "<html><body>from the server</body></html>";

// Keeps the setting and the prepared page of the process as they were before the test.
class FileTypeFilter : public ::testing::Test {
protected:
    // The filter is registered for the whole process and consults the global BlockFileType, so the
    // setting is saved here before a test replaces it.
    void SetUp() override {
        ASSERT_TRUE(RegisterFileTypeFilter());
        ASSERT_TRUE(server.Running());
        savedSetting = BlockFileType;
    }
    // A prepared page nobody fetched would stay in these globals and could answer a later test's
    // request for the same address.
    void TearDown() override {
        BlockFileType = savedSetting;
        InjectUrl.clear();
        InjectContent.clear();
    }
    // Serves the body at the path and downloads the address built from it (which may carry a
    // query or fragment the path has not).
    TMonikerDownload Fetch(const std::string& address) { return DownloadThroughMoniker(server.Address(address)); }

    // A server per test, so its list of requests starts empty for each one.
    LoopbackHttpServer server;
    std::string savedSetting;
};

// The address asked for and the path the server sees are kept apart because a fragment is not sent
// over HTTP: "/x.gif#a" arrives as "/x.gif".
struct AddressCase {
    const char* label;
    const char* setting;
    const char* address;    // path on the loopback server, with query or fragment
    const char* servedPath; // what the server sees, when the request reaches it
    bool blocked;
};

const AddressCase AddressCases[] = {
    {"upper-case extension", "*.gif;*.jpg;*.swf;", "/x.GIF", "/x.GIF", true},
    {"query cut off", "*.gif;*.jpg;*.swf;", "/x.gif?v=2", "/x.gif?v=2", true},
    {"last entry of the list", "*.gif;*.jpg;*.swf;", "/movie.swf", "/movie.swf", true},
    {"longer extension", "*.gif;*.jpg;*.swf;", "/x.gifs", "/x.gifs", false},
    {"fragment stays on", "*.gif;*.jpg;*.swf;", "/x.gif#a", "/x.gif", false},
    {"no extension behind a port", "*.gif;*.jpg;*.swf;", "/page", "/page", false},
    {"empty setting", "", "/x.gif", "/x.gif", false},
    {"upper-case setting", "*.GIF;", "/x.gif", "/x.gif", false},
    {"upper-case setting and address", "*.GIF;", "/x.GIF", "/x.GIF", false},
};

TEST_F(FileTypeFilter, BlockedTypesGetTheTransparentGifAndTheRestReachTheServer) {
    for (const AddressCase& row : AddressCases) {
        SCOPED_TRACE(row.label);
        BlockFileType = row.setting;
        server.Serve(row.servedPath, ServerBody);
        // The server keeps its requests over the whole loop, so each row compares against the
        // count taken just before its own download.
        size_t requestsBefore = server.Requests().size();

        TMonikerDownload download = Fetch(row.address);

        ASSERT_TRUE(download.Finished);
        EXPECT_EQ(S_OK, download.StopResult);
        std::vector<std::string> requests = server.Requests();
        if (row.blocked) {
            // Both checks are needed: the bytes show that the GIF was delivered, and the unchanged
            // request count shows that the server was not asked as well.
            EXPECT_EQ(TransparentGif, download.Bytes);
            EXPECT_EQ(requestsBefore, requests.size()) << "a blocked download reached the server";
        } else {
            EXPECT_EQ(ServerBody, download.Bytes);
            // This one is an assertion because back() on an empty list is undefined.
            ASSERT_EQ(requestsBefore + 1, requests.size());
            EXPECT_EQ(row.servedPath, requests.back());
        }
    }
}

// A request the filter does not claim must look as if the filter were not there. The charset in
// the header shows that the server's own value comes through whole.
TEST_F(FileTypeFilter, HandedOnRequestsCarryTheServersHeadersAndErrors) {
    BlockFileType = "*.gif;";
    server.Serve("/text", "plain text", "text/plain; charset=gbk");

    TMonikerDownload download = Fetch("/text");
    ASSERT_TRUE(download.Finished);
    EXPECT_EQ(S_OK, download.StopResult);
    EXPECT_EQ("plain text", download.Bytes);
    EXPECT_EQ("text/plain; charset=gbk", download.ContentTypeHeader);

    // Nothing listens on the port: the platform's own protocol reports its connection failure,
    // not the filter's refusal.
    std::wstring nowhere = L"http://127.0.0.1:" + std::to_wstring(LoopbackHttpServer::UnusedPort()) + L"/page";
    TMonikerDownload refused = DownloadThroughMoniker(nowhere);
    ASSERT_TRUE(refused.Finished);
    EXPECT_TRUE(FAILED(refused.StopResult));
    // This code is how a handler tells the URL moniker layer to go on with the default protocol.
    // It belongs between those two and must not surface as the result of a download.
    EXPECT_NE(INET_E_USE_DEFAULT_PROTOCOLHANDLER, refused.StopResult);
    std::wstring secureNowhere = L"https://127.0.0.1:" + std::to_wstring(LoopbackHttpServer::UnusedPort()) + L"/page";
    TMonikerDownload secureRefused = DownloadThroughMoniker(secureNowhere);
    ASSERT_TRUE(secureRefused.Finished);
    EXPECT_TRUE(FAILED(secureRefused.StopResult));
    EXPECT_NE(INET_E_USE_DEFAULT_PROTOCOLHANDLER, secureRefused.StopResult);
}

// Nothing listens on the port, so a successful download with the GIF's bytes can only have been
// answered without a connection.
TEST_F(FileTypeFilter, BlockedSecureAddressesNeverReachTheNetwork) {
    BlockFileType = "*.gif;";
    std::wstring address = L"https://127.0.0.1:" + std::to_wstring(LoopbackHttpServer::UnusedPort()) + L"/x.gif";
    TMonikerDownload download = DownloadThroughMoniker(address);
    ASSERT_TRUE(download.Finished);
    EXPECT_EQ(S_OK, download.StopResult);
    EXPECT_EQ(TransparentGif, download.Bytes);
}

TEST_F(FileTypeFilter, APreparedPageIsServedOnceThenTheServerAnswers) {
    BlockFileType = "";
    server.Serve("/feed.xml", ServerBody);
    // Larger than one read of the test's buffer, so the page is handed out over several reads.
    std::string page = "<html><body>";
    // Each pass adds 24 bytes, four of them outside ASCII, so the page must come through byte for
    // byte. The finished page has 100034 bytes, which takes at least 25 reads of 4096.
    while (page.size() < 100000)
        page += "\xD0\xC2\xCE\xC5 rendered feed item ";
    page += "</body></html>";
    // The prepared address is a narrow string while the moniker takes a wide one, hence the
    // conversion. The filter has to arrive at the same narrow form to find the page.
    InjectPage(WideToAnsi(server.Address("/feed.xml")), page);

    TMonikerDownload first = DownloadThroughMoniker(server.Address("/feed.xml"), 4096);
    ASSERT_TRUE(first.Finished);
    EXPECT_EQ(S_OK, first.StopResult);
    EXPECT_EQ(page, first.Bytes);
    // The server was ready to answer this path, so an empty list shows that the prepared page took
    // its place. Serving it also emptied both globals, and that is what lets the second download
    // through to the server.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ("", InjectUrl);
    EXPECT_EQ("", InjectContent);

    TMonikerDownload second = Fetch("/feed.xml");
    ASSERT_TRUE(second.Finished);
    EXPECT_EQ(ServerBody, second.Bytes);
    EXPECT_EQ(std::vector<std::string>{"/feed.xml"}, server.Requests());
}

// The two addresses differ only in the case of one letter. The comparison is case-sensitive, so
// the request for "/Feed.xml" goes to the server and leaves the page waiting for "/feed.xml".
TEST_F(FileTypeFilter, APreparedPageWantsTheExactAddress) {
    BlockFileType = "";
    server.Serve("/Feed.xml", ServerBody);
    InjectPage(WideToAnsi(server.Address("/feed.xml")), "<html>prepared</html>");

    TMonikerDownload other = Fetch("/Feed.xml");
    ASSERT_TRUE(other.Finished);
    EXPECT_EQ(ServerBody, other.Bytes);
    EXPECT_EQ(WideToAnsi(server.Address("/feed.xml")), InjectUrl) << "another address took the prepared page";

    // Sets the address directly to one that does match, so the empty content is the one remaining
    // reason for the request to go on.
    InjectUrl = WideToAnsi(server.Address("/Feed.xml"));
    InjectContent.clear(); // an empty page is no page: the request goes on to the server
    TMonikerDownload empty = Fetch("/Feed.xml");
    ASSERT_TRUE(empty.Finished);
    EXPECT_EQ(ServerBody, empty.Bytes);
}

// A protocol sink of the test's own, recording the reports of one request.
class TRecordingSink final : public IInternetProtocolSink {
public:
    struct TDataReport {
        DWORD Flags;
        ULONG Progress;
        ULONG Maximum;
    };
    std::vector<TDataReport> Data;
    std::vector<HRESULT> Results;

    // Answers for two interfaces and takes no reference, which fits the constant counts below. The
    // caller must pass a valid out pointer, since it is written without a check.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IInternetProtocolSink)) return E_NOINTERFACE;
        *out = static_cast<IInternetProtocolSink*>(this);
        return S_OK;
    }
    // The counts are constants because the fixture owns the sink as a member; no Release may
    // destroy it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Switch(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP ReportProgress(ULONG, LPCWSTR) override { return S_OK; }
    // Keeps the raw arguments in order, so a test can check how often data was reported as well as
    // the figures.
    STDMETHODIMP ReportData(DWORD flags, ULONG progress, ULONG maximum) override {
        Data.push_back({flags, progress, maximum});
        return S_OK;
    }
    STDMETHODIMP ReportResult(HRESULT result, DWORD, LPCWSTR) override {
        Results.push_back(result);
        return S_OK;
    }
};

// Drives the handler without the URL moniker layer, so the test sees the exact return codes and
// sink reports that a download would hide. No server is involved: the addresses used here are all
// blocked ones, which the handler answers itself.
class FileTypeFilterHandler : public ::testing::Test {
protected:
    void SetUp() override {
        savedSetting = BlockFileType;
        BlockFileType = "*.gif;";
        // A new handler from the class factory for each test, because a handler carries the answer
        // and read position of one request.
        ASSERT_EQ(S_OK, factory.CreateInstance(nullptr, IID_IInternetProtocol, handler.PutVoid()));
    }
    void TearDown() override { BlockFileType = savedSetting; }

    TComObjectFactory factory{ComObjectClass<TQuillfenNSHandler>, CLSID_QuillfenNSHandler, 2, 1};
    ComPtr<IInternetProtocol> handler;
    TRecordingSink sink;
    std::string savedSetting;
};

TEST_F(FileTypeFilterHandler, ReadsHandOutTheAnswerInPiecesAndThenNothing) {
    // The mixed-case "X.Gif" matches "*.gif;" because the handler lowers the address before it
    // asks. By the time Start returns, the sink already holds both the data report and the final
    // result.
    ASSERT_EQ(S_OK, handler->Start(L"http://www.example.com/images/X.Gif", &sink, nullptr, 0, 0));
    ASSERT_EQ(1u, sink.Data.size());
    // The whole answer is ready at once, so one report is first and last together, with progress
    // equal to the maximum of 42.
    EXPECT_EQ(DWORD(BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE),
              sink.Data[0].Flags);
    EXPECT_EQ(42u, sink.Data[0].Progress);
    EXPECT_EQ(42u, sink.Data[0].Maximum);
    EXPECT_EQ(std::vector<HRESULT>{S_OK}, sink.Results);

    char buffer[64];
    // Seeded so that a Read which fails to set the count would be noticed.
    ULONG read = 0xDEADBEEF;
    EXPECT_EQ(S_OK, handler->Read(buffer, 40, &read));
    EXPECT_EQ(40u, read);
    read = 0xDEADBEEF;
    // Of the 42 bytes 2 are left, so a request for 20 gets 2 together with S_FALSE. A caller must
    // therefore use the count even when the result is not S_OK. Reading to buffer + 40 joins both
    // pieces for the comparison.
    EXPECT_EQ(S_FALSE, handler->Read(buffer + 40, 20, &read));
    EXPECT_EQ(2u, read);
    EXPECT_EQ(TransparentGif, std::string(buffer, 42));
    read = 0xDEADBEEF;
    EXPECT_EQ(S_FALSE, handler->Read(buffer, sizeof buffer, &read));
    EXPECT_EQ(0u, read);
}

// None of the 42 bytes has been read when Terminate is called, so the zero count shows that it
// discards the rest of the answer.
TEST_F(FileTypeFilterHandler, TerminateEndsTheAnswer) {
    ASSERT_EQ(S_OK, handler->Start(L"http://www.example.com/x.gif", &sink, nullptr, 0, 0));
    EXPECT_EQ(S_OK, handler->Terminate(0));
    char buffer[64];
    ULONG read = 0xDEADBEEF;
    EXPECT_EQ(S_FALSE, handler->Read(buffer, sizeof buffer, &read));
    EXPECT_EQ(0u, read);
}

// The expectations separate two groups: operations the protocol sequence may call in passing
// succeed without effect, while seeking, aborting and pausing are refused.
TEST_F(FileTypeFilterHandler, OwnAnswersRefuseWhatTheyCannotDo) {
    ASSERT_EQ(S_OK, handler->Start(L"http://www.example.com/x.gif", &sink, nullptr, 0, 0));
    LARGE_INTEGER move = {};
    EXPECT_EQ(E_NOTIMPL, handler->Seek(move, STREAM_SEEK_SET, nullptr));
    EXPECT_EQ(E_NOTIMPL, handler->Abort(E_ABORT, 0));
    EXPECT_EQ(E_NOTIMPL, handler->Suspend());
    EXPECT_EQ(E_NOTIMPL, handler->Resume());
    EXPECT_EQ(S_OK, handler->Continue(nullptr));
    EXPECT_EQ(S_OK, handler->LockRequest(0));
    EXPECT_EQ(S_OK, handler->UnlockRequest());
    // The GIF comes from no HTTP exchange, so the handler does not claim to have HTTP information.
    ComPtr<IUnknown> wininetInfo;
    EXPECT_EQ(E_NOINTERFACE, handler->QueryInterface(__uuidof(IWinInetHttpInfo), wininetInfo.PutVoid()));
}

struct ExtensionCase {
    const char* label;
    const char* setting;
    const char* address; // lower case, as the handler passes it
    bool blocked;
};

const ExtensionCase ExtensionCases[] = {
    {"plain match", "*.gif;*.jpg;", "http://a.com/p/x.jpg", true},
    {"query with a full stop", "*.gif;", "http://a.com/x.gif?name=a.b", true},
    {"query only dot", "*.php;", "http://a.com/x?file=a.php", false},
    {"bare host with slash, listed", "*.com/;", "http://www.example.com/", true},
    {"bare host with slash, not listed", "*.gif;*.com;", "http://www.example.com/", false},
    {"slash is no separator", "*.b/c;", "http://a.b/c", true},
    {"backslash after the dot", "*.gif;", "http://a.gif\\x", false},
    {"colon after the dot", "*.gif;", "http://a.gif:80/x", false},
    {"no full stop at all", "*.gif;", "http://localhost/x", false},
    {"entry needs its semicolon", "*.gif", "http://a.com/x.gif", false},
    {"substring of a longer entry", "*.giff;", "http://a.com/x.gif", false},
};

// Calls the decision function directly, with no fixture to restore the process-wide setting, so
// the test saves it and puts it back itself.
TEST(FileTypeFilterExtension, TheExtensionBeforeTheQueryDecides) {
    std::string saved = BlockFileType;
    for (const ExtensionCase& row : ExtensionCases) {
        BlockFileType = row.setting;
        EXPECT_EQ(row.blocked, IsBlockedFileType(row.address)) << row.label;
    }
    BlockFileType = saved;
}

} // namespace
