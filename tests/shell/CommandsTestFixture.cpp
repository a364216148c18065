/*
 * Puts the process-wide tab list into a host window before each test and shuts it down afterwards,
 * with a recording chrome attached in between. The helpers open or navigate tabs and then wait
 * until the engine reports the result, because loading finishes some time after the call returns.
 * SetNodes parses XML into a node table, which the command hooks read through lambdas that hold
 * the fixture pointer, so tear-down has to reset the hooks before the fixture dies. The favorites
 * variant loads its store after the base set-up and releases it before the base tear-down.
 */
#include "tests/shell/CommandsTestFixture.h"

#include "favorites/FavoritesStore.h"
#include "shell/Commands.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

void TCommandsFixture::SetUp() {
    ASSERT_TRUE(StandinEngine()) << "the command tests drive the stand-in engine (ENGINE=standin)";
    ASSERT_TRUE(pages.Registered());
    chrome.Edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 400, 24, main.Handle(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    tabs.SetChrome(&chrome);
    tabs.CreateTabHost(main.Handle());
    ASSERT_NE(nullptr, tabs.TabHostWindow());
    tabs.SetTabHostBounds(RECT{0, 40, 640, 520});
    tabs.NewBlankTab();
    // Both lambdas look at nodes when called, so a later SetNodes takes effect without installing
    // the hooks again. A negative index turns into a huge size_t, and at() throws for it instead
    // of reading outside the table.
    CommandHooks.NodeCount = [this] { return int(nodes.size()); };
    CommandHooks.NodeAt = [this](int index) { return nodes.at(size_t(index)); };
}

void TCommandsFixture::TearDown() {
    tabs.Shutdown();
    tabs.SetChrome(nullptr);
    CommandHooks = TCommandHooks();
    LastScriptCommand = 0;
}

void TCommandsFixture::OpenPageTabs(int count, int active) {
    tabs.CloseAllTabs();
    for (int i = 0; i < count; ++i) {
        const std::wstring address = Page(L"page" + std::to_wstring(i));
        if (i == 0) {
            tabs.OpenInTab(true, false, address);
        } else {
            tabs.OpenTab(false, tabs.TabCount(), address);
        }
        ASSERT_TRUE(WaitForLocation(*tabs.At(i), address));
    }
    // A tab can report its address before its title, hence the second wait. It needs a count of at
    // least 1, since 0 would ask for the tab at index -1.
    ASSERT_TRUE(WaitUntil([&] { return tabs.At(count - 1)->Title == L"page" + std::to_wstring(count - 1); }));
    tabs.SelectTab(active);
}

void TCommandsFixture::LoadInActiveTab(const std::wstring& address) {
    TExplorer* tab = tabs.CurrentTab();
    ASSERT_NE(nullptr, tab);
    // Taken before Navigate, because the wait below ends only when the address differs from this
    // one; loading the address already shown would run into the timeout.
    const std::wstring before = tab->GetLocationUrl();
    tab->Navigate(address);
    // File addresses come back in the engine's own spelling: wait for any new address.
    ASSERT_TRUE(WaitUntil([&] { return tab->PendingUrl.empty() && tab->GetLocationUrl() != before; }));
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(tab->GetDocument()); }));
}

bool TCommandsFixture::WaitForLocation(TExplorer& tab, const std::wstring& address) {
    // Compares the exact spelling, which suits the http test pages but not file addresses, which
    // the engine respells.
    return WaitUntil([&] { return tab.GetLocationUrl() == address && tab.PendingUrl.empty(); });
}

ComPtr<IStandinControl> TCommandsFixture::Standin(TExplorer& tab) {
    return tab.GetBrowser().As<IStandinControl>();
}

std::vector<TExplorer*> TCommandsFixture::Snapshot() const {
    std::vector<TExplorer*> all;
    for (int i = 0; i < tabs.TabCount(); ++i)
        all.push_back(tabs.At(i));
    return all;
}

void TCommandsFixture::SetNodes(const std::vector<std::wstring>& elements) {
    nodeDocument = CreateXmlDocument();
    ASSERT_TRUE(nodeDocument);
    std::wstring xml = L"<?xml version=\"1.0\"?><root>";
    for (const std::wstring& element : elements)
        xml += element;
    xml += L"</root>";
    ASSERT_EQ(S_OK, LoadXmlBytes(nodeDocument.Get(), WideToUtf8(xml)));
    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(S_OK, nodeDocument->get_documentElement(root.Put()));
    ComPtr<IXMLDOMNodeList> children;
    ASSERT_EQ(S_OK, root->get_childNodes(children.Put()));
    long count = 0;
    ASSERT_EQ(S_OK, children->get_length(&count));
    // The old entries go only after the new XML has parsed, so a failed assertion above leaves the
    // previous table in place.
    nodes.clear();
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> child;
        ASSERT_EQ(S_OK, children->get_item(i, child.Put()));
        nodes.push_back(child.As<IXMLDOMElement>());
    }
}

void TFavoritesCommandsFixture::SetUp() {
    TCommandsFixture::SetUp();
    LoadFavorites(folder.Path());
    ASSERT_TRUE(FavoritesRoot());
}

void TFavoritesCommandsFixture::TearDown() {
    ReleaseFavorites();
    TCommandsFixture::TearDown();
}

long TFavoritesCommandsFixture::RootItems() {
    ComPtr<IXMLDOMNodeList> children;
    EXPECT_EQ(S_OK, FavoritesRoot()->get_childNodes(children.Put()));
    // Starts at -1 so that a count that was never filled in is not mistaken for an empty root.
    long count = -1;
    EXPECT_EQ(S_OK, children->get_length(&count));
    return count;
}
