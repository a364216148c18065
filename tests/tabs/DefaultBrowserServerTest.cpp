// The InternetExplorer.Application server object through its class factory, in process, on the
// process's tab list: which tab's control a client gets, and what it gets when there is none.
#include <gtest/gtest.h>

#include "tabs/DefaultBrowserServer.h"
#include "tests/shell/CommandsTestFixture.h"

namespace {

// A non-null value that no real interface pointer has, put into out parameters before a call so
// that a pointer set to null can be told from one left untouched.
void* const Poison = reinterpret_cast<void*>(static_cast<uintptr_t>(0xDEADBEEF));

class DefaultBrowserServer : public TCommandsFixture {
protected:
    // What a client gets for IWebBrowser2, as CoCreateInstance asks the factory.
    HRESULT Create(ComPtr<IWebBrowser2>& browser) {
        void* out = Poison;
        const HRESULT result = factory.CreateInstance(nullptr, IID_IWebBrowser2, &out);
        // CreateInstance hands out a counted reference, which the smart pointer takes over here.
        // An out parameter still holding Poison becomes null first, because the smart pointer
        // would otherwise call Release on that address.
        browser = ComPtr<IWebBrowser2>::Attach(static_cast<IWebBrowser2*>(out == Poison ? nullptr : out));
        return result;
    }
    // COM guarantees one stable pointer per object only for IUnknown, so pointers to different
    // interfaces are compared by asking both for it. Neither argument may be null.
    static bool Same(IUnknown* left, IUnknown* right) {
        ComPtr<IUnknown> a, b;
        left->QueryInterface(IID_IUnknown, a.PutVoid());
        right->QueryInterface(IID_IUnknown, b.PutVoid());
        return a.Get() == b.Get();
    }

    TDefaultBrowserFactory factory;
};

TEST_F(DefaultBrowserServer, ABlankActiveTabIsHandedOutAsItIs) {
    ASSERT_EQ(1, tabs.TabCount());
    ComPtr<IWebBrowser2> browser;
    ASSERT_EQ(S_OK, Create(browser));
    ASSERT_TRUE(browser);
    EXPECT_EQ(1, tabs.TabCount());
    EXPECT_TRUE(Same(browser.Get(), tabs.CurrentBrowser().Get()));
}

// Indexes count from zero: three tabs with the first selected become four with index 3 active,
// then five with index 4 active. The page loaded between the requests matters, since a tab still
// blank would be handed out again.
TEST_F(DefaultBrowserServer, ATabShowingAPageGetsANewSelectedTabAtTheEndEveryTime) {
    OpenPageTabs(3, 0);
    for (int request = 1; request <= 2; ++request) {
        SCOPED_TRACE(request);
        // The client's tab shows a page by the next request.
        if (request == 2) LoadInActiveTab(Page(L"client"));
        ComPtr<IWebBrowser2> browser;
        ASSERT_EQ(S_OK, Create(browser));
        EXPECT_EQ(3 + request, tabs.TabCount());
        EXPECT_EQ(2 + request, tabs.ActiveTab()) << "selected, at the end";
        EXPECT_TRUE(Same(browser.Get(), tabs.At(2 + request)->GetBrowser().Get()));
    }
}

TEST_F(DefaultBrowserServer, OtherInterfacesOfTheControlAndNoAggregation) {
    struct Row {
        const char* label;
        REFIID iid;
        HRESULT expected;
    } rows[] = {
        {"IDispatch", IID_IDispatch, S_OK},
        {"IWebBrowserApp", IID_IWebBrowserApp, S_OK},
        {"IUnknown", IID_IUnknown, S_OK},
        {"IClassFactory", IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        void* out = Poison;
        EXPECT_EQ(row.expected, factory.CreateInstance(nullptr, row.iid, &out));
        if (row.expected == S_OK) {
            ASSERT_NE(Poison, out);
            EXPECT_TRUE(Same(static_cast<IUnknown*>(out), tabs.CurrentBrowser().Get()));
            // The raw pointer carries a reference that no smart pointer holds, so each successful
            // row gives it back by hand.
            static_cast<IUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(nullptr, out);
        }
    }
    // Any live object serves as the outer one. The request names IID_IUnknown, the one interface
    // COM allows when aggregating, so the refusal can only be about the outer object and not about
    // the interface asked for.
    ComPtr<IUnknown> outer(static_cast<IUnknown*>(factory.CreateObject(nullptr)->InnerUnknown()));
    void* out = Poison;
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory.CreateInstance(outer.Get(), IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
}

TEST_F(DefaultBrowserServer, WithNoTabToHandOutTheClientGetsNoInterfaceAndANullPointer) {
    tabs.Shutdown();
    ComPtr<IWebBrowser2> browser;
    EXPECT_EQ(E_NOINTERFACE, Create(browser));
    EXPECT_FALSE(browser);
    EXPECT_EQ(0, tabs.TabCount()) << "no tab is opened into a list that is shutting down";
}

} // namespace
