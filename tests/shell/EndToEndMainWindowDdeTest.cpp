// The "iexplore" DDE service of a real program instance, with this test process as the DDEML
// client: which application names it answers, and the execute commands that open tabs.
#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <ddeml.h>
#include <memory>
#include <cstdio>
#include <thread>
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

// Passing a real timeout rather than TIMEOUT_ASYNC makes each transaction synchronous: the call
// returns only with the server's answer or after 15 s, so an unresponsive program fails a check
// instead of blocking the run.
const DWORD TransactionTimeout = 15000;

// DDEML demands a callback, but this client makes only synchronous calls and reads their results
// from the return values, so there is nothing to handle here.
HDDEDATA CALLBACK IgnoreDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

// A Unicode DDEML client instance.
class TDdeClient {
public:
    TDdeClient() { DdeInitializeW(&instance_, IgnoreDdeCallback, APPCMD_CLIENTONLY, 0); }
    // The conversation belongs to the instance, so it is ended first. The checks cover a client
    // whose Connect failed, as in the rows with a refused name.
    ~TDdeClient() {
        if (conversation_) DdeDisconnect(conversation_);
        if (instance_) DdeUninitialize(instance_);
    }
    TDdeClient(const TDdeClient&) = delete;
    TDdeClient& operator=(const TDdeClient&) = delete;

    // The string handles are needed only while DdeConnect runs and are freed whether or not a
    // server answered. Call it once per object: conversation_ is overwritten, and the destructor
    // disconnects only the handle it holds last.
    bool Connect(const wchar_t* service, const wchar_t* topic = L"WWW_OpenURL") {
        HSZ serviceName = DdeCreateStringHandleW(instance_, service, CP_WINUNICODE);
        HSZ topicName = DdeCreateStringHandleW(instance_, topic, CP_WINUNICODE);
        conversation_ = DdeConnect(instance_, serviceName, topicName, nullptr);
        DdeFreeStringHandle(instance_, serviceName);
        DdeFreeStringHandle(instance_, topicName);
        return conversation_ != nullptr;
    }
    // Sends the bytes as they are: no terminating zero is added.
    bool Execute(const std::string& bytes) {
        // DdeClientTransaction takes a non-const pointer, hence the writable copy. The length
        // comes from size(), so zero bytes inside the command are sent too.
        std::string copy = bytes;
        return DdeClientTransaction(reinterpret_cast<BYTE*>(copy.data()), static_cast<DWORD>(copy.size()),
                                    conversation_, nullptr, 0, XTYP_EXECUTE, TransactionTimeout, nullptr) != nullptr;
    }
    // DdeGetLastError also resets the stored code to DMLERR_NO_ERROR, so read it once, right after
    // the call that failed.
    UINT LastError() const { return DdeGetLastError(instance_); }

private:
    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
};

std::string Ansi(const std::wstring& text) {
    return WideToAnsi(text);
}

// The + 1 includes the terminating zero that c_str() guarantees: three characters give (3 + 1) * 2
// = 8 bytes.
std::string Utf16Bytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

class EndToEndMainWindowDde : public ::testing::Test {
protected:
    void SetUp() override {
        browser = std::make_unique<TRunningBrowser>();
        // A fatal failure here skips the test body, but TearDown still runs and closes the
        // browser.
        ASSERT_TRUE(browser->Started());
    }
    void TearDown() override {
        if (browser) {
            EXPECT_EQ(browser->Close(), 0u);
        }
    }

    // Being a member, this exists before SetUp starts the program, and it is destroyed only after
    // TearDown has closed it. The tests count on the single blank tab that this start gives them.
    TProgramSettings settings{"[General]\r\nStartup=0\r\n"};
    TempDir folder;
    std::unique_ptr<TRunningBrowser> browser;
};

TEST_F(EndToEndMainWindowDde, OnlyTheApplicationNameIexploreIsAnswered) {
    struct TNameCase {
        const char* Label;
        const wchar_t* Service;
        bool Answered;
    };
    const TNameCase rows[] = {
        {"the name itself", L"iexplore", true},
        {"in capitals", L"IEXPLORE", true},
        {"mixed case", L"IExplore", true},
        {"longer", L"iexplorer", false},
        {"shorter", L"iexplor", false},
        {"another browser", L"netscape", false},
        {"the product name", L"Quillfen浏览器", false},
    };
    for (const TNameCase& row : rows) {
        SCOPED_TRACE(row.Label);
        // A fresh client for each row, so that no conversation or error code carries over from the
        // row before.
        TDdeClient client;
        EXPECT_EQ(client.Connect(row.Service), row.Answered);
        if (!row.Answered) {
            // This code means that no server took up the conversation, which tells a refused name
            // from a bad parameter or a failed initialisation.
            EXPECT_EQ(client.LastError(), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
        }
    }
}

TEST_F(EndToEndMainWindowDde, AQuotedAddressWithFieldsOpensThatAddress) {
    const std::wstring first = WritePage(folder.Path(), "dde1.html", L"DDE 第一页");
    const std::wstring second = WritePage(folder.Path(), "dde2.html", L"DDE 第二页");
    TDdeClient client;
    ASSERT_TRUE(client.Connect(L"iexplore"));

    // The blank first tab takes the first address; the second opens a tab after it.
    ASSERT_TRUE(client.Execute("\"" + Ansi(first) + "\",,-1,0,,,,"));
    EXPECT_TRUE(browser->WaitForCaption(L"DDE 第一页")) << browser->Caption();
    EXPECT_EQ(browser->TabControls(), 1);
    ASSERT_TRUE(client.Execute("\"" + Ansi(second) + "\",,-1,0,,,,"));
    EXPECT_TRUE(browser->WaitForCaption(L"DDE 第二页")) << browser->Caption();
    EXPECT_EQ(browser->TabControls(), 2);
}

TEST_F(EndToEndMainWindowDde, CommandsAreReadWithinTheirBlock) {
    struct TCommandCase {
        const char* Label;
        std::string Bytes;
        const wchar_t* Title;
    };
    const std::wstring unquoted = WritePage(folder.Path(), "whole.html", L"整条命令");
    const std::wstring terminated = WritePage(folder.Path(), "terminated.html", L"带结束符");
    const std::wstring wide = WritePage(folder.Path(), "wide.html", L"宽字符命令");
    // One conversation carries both ANSI and UTF-16 commands. The zero byte is added as
    // std::string(1, '\0') because a string built from a literal would stop at it. Each page has
    // its own title, so a wait cannot be met by the page of the previous row.
    const TCommandCase rows[] = {
        {"a command without a leading quote is the address as a whole, with no zero byte at its end", Ansi(unquoted),
         L"整条命令"},
        {"a zero byte ends the command before the rest of the block",
         std::string("\"") + Ansi(terminated) + "\"" + std::string(1, '\0') + "\"ignored\"", L"带结束符"},
        {"UTF-16 from a Unicode client", Utf16Bytes(L"\"" + wide + L"\",,-1"), L"宽字符命令"},
    };
    TDdeClient client;
    ASSERT_TRUE(client.Connect(L"iexplore"));
    for (const TCommandCase& row : rows) {
        SCOPED_TRACE(row.Label);
        EXPECT_TRUE(client.Execute(row.Bytes));
        EXPECT_TRUE(browser->WaitForCaption(row.Title)) << browser->Caption();
    }
}

TEST_F(EndToEndMainWindowDde, ACommandThatNamesNoAddressIsRefused) {
    TDdeClient client;
    ASSERT_TRUE(client.Connect(L"iexplore"));
    // The three ways to name nothing: a quote that is never closed, an empty pair of quotes, and a
    // block holding just a zero byte.
    for (const std::string& command :
         {std::string("\"file:///no-closing-quote.html,,-1"), std::string("\"\",,-1"), std::string(1, '\0')}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(client.Execute(command));
        // The server answered and declined; a command left unanswered would give a timeout code
        // instead.
        EXPECT_EQ(client.LastError(), static_cast<UINT>(DMLERR_NOTPROCESSED));
    }
    // Let the program finish pending work first, or a tab opened late would escape the checks
    // below.
    browser->Settle();
    EXPECT_EQ(browser->TabControls(), 1);
    EXPECT_EQ(browser->Caption(), BrowserClass);
}

// A client window whose thread never reads its messages, as a hung program's.
class THungClient {
public:
    THungClient() {
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A window's messages are handled by the thread that created it, so the window is made on
        // a thread that then blocks on an event. A message sent to it from elsewhere gets no
        // reply.
        thread_ = std::thread([this, created] {
            window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
            SetEvent(created);
            WaitForSingleObject(release_, INFINITE);
            DestroyWindow(window_);
        });
        // Waits for the thread to store window_, which Window() hands out without further
        // synchronisation.
        WaitForSingleObject(created, 5000);
        CloseHandle(created);
    }
    ~THungClient() {
        // The thread must be released before the join, or the join would never return; the event
        // is closed only once nobody waits on it.
        SetEvent(release_);
        thread_.join();
        CloseHandle(release_);
    }
    HWND Window() const { return window_; }

private:
    HANDLE release_;
    HWND window_ = nullptr;
    std::thread thread_;
};

TEST_F(EndToEndMainWindowDde, AClientThatReadsNoMessagesCannotHoldTheWindow) {
    THungClient client;
    ASSERT_TRUE(client.Window());
    const ATOM application = GlobalAddAtomW(L"iexplore");
    const ATOM topic = GlobalAddAtomW(L"WWW_OpenURL");
    // The initiate is posted by hand because a DDEML client would go on answering messages. Its
    // lParam carries the application atom in the low word and the topic atom in the high word, so
    // both are deleted only at the end, after the window has had time to read them.
    PostMessageW(browser->Window(), WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client.Window()),
                 MAKELPARAM(application, topic));
    // Behind the initiate in the window's queue: it is handled once the acknowledgement gave up.
    const HWND window = browser->Window();
    // Taken before the post, so the printed time includes the wait behind the initiate.
    const DWORD posted = GetTickCount();
    PostMessageW(window, WM_CLOSE, 0, 0);
    // DestroyWindow hides the window before the rest of the shutdown work.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 1000)) << "still shown after 1 s";
    std::printf("WM_CLOSE handled %lu ms after it was posted\n", GetTickCount() - posted);
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
}

} // namespace
