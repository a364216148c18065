/*
 * Gives a tab test a live tab list in a host window and takes it down again. SetUp builds the edit
 * control, the list and its host window in that order, since the list is handed the chrome before
 * its host exists. The other methods open tabs through the list, read its state back, or pump
 * messages until loads have moved on.
 */
#include "tests/tabs/TabTestFixture.h"

#include "base/Settings.h"
#include "tests/TestSupport.h"

void TTabListFixture::SetUp() {
    ASSERT_TRUE(StandinEngine()) << "the tab tests drive the stand-in engine (ENGINE=standin)";
    ASSERT_TRUE(pages.Registered());
    savedAlwaysShowTabBar_ = AlwaysShowTabBar;
    chrome.Edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 400, 24, main.Handle(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    tabs = std::make_unique<TTabList>();
    tabs->SetChrome(&chrome);
    tabs->CreateTabHost(main.Handle());
    ASSERT_NE(nullptr, tabs->TabHostWindow());
    tabs->SetTabHostBounds(TabHostBounds);
}

void TTabListFixture::TearDown() {
    tabs.reset();
    AlwaysShowTabBar = savedAlwaysShowTabBar_;
}

void TTabListFixture::OpenBlankTabs(int count) {
    for (int i = 0; i < count; ++i)
        tabs->OpenTab(tabs->TabCount() == 0, tabs->TabCount(), L"");
}

void TTabListFixture::OpenPageTabs(int count, const std::wstring& host, const std::wstring& name) {
    // Numbering restarts at 0 in each call: a count of 3 opens page0, page1 and page2 and selects
    // page2, and a second call with the same name repeats those addresses.
    for (int i = 0; i < count; ++i)
        tabs->OpenTab(i == count - 1, tabs->TabCount(), Page(host, name + std::to_wstring(i)));
}

std::vector<TExplorer*> TTabListFixture::Snapshot() const {
    std::vector<TExplorer*> all;
    for (int i = 0; i < tabs->TabCount(); ++i)
        all.push_back(tabs->At(i));
    return all;
}

std::vector<TExplorer*> TTabListFixture::ShownTabs() const {
    std::vector<TExplorer*> shown;
    for (TExplorer* tab : Snapshot()) {
        HWND window = tab->GetControlWindow();
        // The window's own style bit is read because IsWindowVisible would also require the parent
        // windows to be visible.
        if (window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) shown.push_back(tab);
    }
    return shown;
}

void TTabListFixture::Settle(DWORD milliseconds) {
    PumpMessagesFor(milliseconds);
}

bool TTabListFixture::WaitForLocation(TExplorer& tab, const std::wstring& address, DWORD timeout) {
    // The address alone is not enough: the wait goes on until PendingUrl is empty too.
    return WaitUntil([&] { return tab.GetLocationUrl() == address && tab.PendingUrl.empty(); }, timeout);
}

ComPtr<IStandinControl> TTabListFixture::Standin(TExplorer& tab) {
    return tab.GetBrowser().As<IStandinControl>();
}
