// What the command and menu state tests share: the process's tab list (the one the dispatcher
// acts on) in a host window of its own, on test pages of the stand-in engine, with a recording
// chrome whose edit stands for the address edit; and a small node table of favorites and scripts
// entries in a real MSXML document, connected through the command hooks.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "base/XmlDocument.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"
#include "tests/host/BrowserTestSupport.h"
#include "tests/tabs/RecordingChrome.h"
#include "tests/tabs/TestPages.h"
#include "tests/TestSupport.h"

class TCommandsFixture : public ::testing::Test {
public:
    static ComPtr<IStandinControl> Standin(TExplorer& tab);

protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces every tab by tabs on http://site.test/page0, page1, ... (titled page0, ...), loaded,
    // with the tab at `active` selected.
    void OpenPageTabs(int count, int active);
    // Loads an address in the active tab (another than it shows) and waits for its document.
    void LoadInActiveTab(const std::wstring& address);
    static std::wstring Page(const std::wstring& name) { return L"http://site.test/" + name; }
    static bool WaitForLocation(TExplorer& tab, const std::wstring& address);
    std::vector<TExplorer*> Snapshot() const;

    // Node table entries built from XML (for example `<java caption="c">code</java>`), registered
    // in order: entry i has the command 20000 + i.
    void SetNodes(const std::vector<std::wstring>& elements);

    TTabList& tabs = TabList();
    THostWindow main;
    TRecordingChrome chrome;
    TTestPages pages;
    ComPtr<IXMLDOMDocument> nodeDocument;
    std::vector<ComPtr<IXMLDOMElement>> nodes;
};

// The same with a favorites store of its own in a scratch folder, for import and export.
class TFavoritesCommandsFixture : public TCommandsFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The number of child nodes of the favorites root.
    long RootItems();

    TempDir folder;
};
