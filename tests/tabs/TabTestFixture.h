// What the tab list and tab tests share: a tab list in a host window of its own with a recording
// chrome and a real address edit, test pages on any http host, and a few ways to look at the tabs.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "tabs/Explorer.h"
#include "tabs/TabList.h"
#include "tests/host/BrowserTestSupport.h"
#include "tests/tabs/RecordingChrome.h"
#include "tests/tabs/TestPages.h"

// The tab host's placement in the host window.
inline constexpr RECT TabHostBounds = {0, 40, 640, 520};

class TTabListFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends blank tabs that load nothing; the first one opened into an empty list is selected.
    void OpenBlankTabs(int count);
    // Appends tabs that load test pages http://HOST/NAME0, NAME1, ..., selecting the last one.
    void OpenPageTabs(int count, const std::wstring& host = L"site.test", const std::wstring& name = L"page");
    std::vector<TExplorer*> Snapshot() const;
    // The open tabs whose control window is shown.
    std::vector<TExplorer*> ShownTabs() const;
    // Lets posted work run: page loads and the tab destructions the list posts.
    void Settle(DWORD milliseconds = 200);

    static std::wstring Page(const std::wstring& host, const std::wstring& name) {
        return L"http://" + host + L"/" + name;
    }
    static bool WaitForLocation(TExplorer& tab, const std::wstring& address, DWORD timeout = 5000);
    static ComPtr<IStandinControl> Standin(TExplorer& tab);

    THostWindow main;
    TRecordingChrome chrome;
    TTestPages pages;
    std::unique_ptr<TTabList> tabs;

private:
    bool savedAlwaysShowTabBar_ = true;
};
