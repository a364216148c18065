// What the bar and tab bar tests share: the skin loaded once, a tab list kept in a vector, a host
// that records what the bars ask of the program, and a main window with the bars created and laid
// out from a settings file of the test's own.
#pragma once

#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/TabBarModel.h"
#include "base/Settings.h"
#include "tests/chrome/SkinCanvas.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <memory>
#include <string>
#include <vector>

// Starts GDI+ for the tests and loads the skin, once per process.
void EnsureSkinLoaded();

// A tab list in a vector that acts on the tab bar's requests the way the program's tab list does
// (new widths after adding or removing, a repaint after every change) and logs each request.
class TFakeTabs : public TabBarModel {
public:
    std::vector<std::wstring> Titles;
    std::vector<HICON> Icons;
    int Active = -1;
    std::vector<std::string> Log; // "select 1", "close 2", "open 3 about:blank", "exchange 1"

    void Reset(int count, int active);

    int TabCount() override { return static_cast<int>(Titles.size()); }
    int ActiveTabIndex() override { return Active; }
    std::wstring TabTitle(int position) override;
    HICON TabIcon(int position) override;
    void SelectTabAt(int position) override;
    void CloseTabAt(int position) override;
    void OpenTabAt(int position, const std::wstring& address) override;
    void ExchangeWithActiveTab(int position) override;

private:
    bool Valid(int position) const { return position >= 0 && position < static_cast<int>(Titles.size()); }
    void Changed();
};

class TRecordingHost : public TChromeHost {
public:
    std::vector<WORD> Commands;
    std::vector<HMENU> PreparedMenus;
    std::vector<int> ShownPanes;
    int Reveals = 0;
    int Pane = -1;
    int UnavailablePane = -1; // a pane the program cannot show
    int SidebarWidth = 0; // taken from the left of the area when not 0
    RECT TabHostBounds = {-1, -1, -1, -1};
    int TabHostPlacements = 0;
    HMENU Menu = nullptr;
    // Called for every pumped message during the tab swap animation.
    std::function<void()> OnPump;

    void ExecuteCommand(WORD command) override { Commands.push_back(command); }
    void PrepareSubmenu(HMENU menu) override { PreparedMenus.push_back(menu); }
    HMENU MainMenu() override { return Menu; }
    void PlaceSidebar(RECT& area) override { area.left += SidebarWidth; }
    void SetTabHostBounds(const RECT& area) override {
        TabHostBounds = area;
        ++TabHostPlacements;
    }
    int SidebarPane() override { return Pane; }
    void RevealSidebar() override { ++Reveals; }
    void ShowSidebarPane(int pane) override { ShownPanes.push_back(pane); }
    bool SidebarPaneAvailable(int pane) override { return pane != UnavailablePane; }
    bool PumpOneMessage() override {
        if (OnPump) OnPump();
        return TChromeHost::PumpOneMessage();
    }
    // The settings store: what the bars read at creation and what the engine menu stores.
    std::string StoredBars;
    int StoredEngine = 0;
    std::string StoredBarFlags() override { return StoredBars; }
    int StoredSearchEngine() override { return StoredEngine; }
    void SearchEngineChosen(int index) override { StoredEngine = index; }
};

// A main window with client size width x height holding the bars, created with `bars` as the
// host's stored bar flags (nullptr: nothing stored). The bars are laid out once and ChromeReady
// is set, as the main window does after its first tab.
class TBarsWindow {
public:
    TBarsWindow(int width, int height, const char* bars, TFakeTabs& tabs, TRecordingHost& host,
                TBarContents contents = {}, bool visible = false);
    ~TBarsWindow();
    TBarsWindow(const TBarsWindow&) = delete;
    TBarsWindow& operator=(const TBarsWindow&) = delete;

    HWND Handle() const { return window_; }
    // The area the layout left for the page.
    RECT ContentArea() const { return content_; }
    // Lays the bars out again in the window's client rectangle.
    void Layout();

private:
    TempDir folder_;
    std::string savedSettingsFile_;
    HWND window_ = nullptr;
    RECT content_ = {};
};

// A window's rectangle in its parent's client coordinates.
RECT BarRectInParent(HWND window);

// The bounding box of the pixels in which two canvases of the same size differ; empty when none do.
RECT DifferingPixels(const TSkinCanvas& first, const TSkinCanvas& second);

// Sends a mouse message with client coordinates.
LRESULT SendMouse(HWND window, UINT message, int x, int y, WPARAM keys = 0);

// Tabs on a tab bar 854 wide: the window is that wide and the pane switcher hidden. MaxTabWidth
// is the test's own and restored afterwards.
class TTabBarFixture : public ::testing::Test {
public:
    static constexpr int BarWidth = 854;

protected:
    TFakeTabs tabs;
    TRecordingHost host;
    std::unique_ptr<TBarsWindow> window;

    // A fresh window with `count` tabs "Tab 0", "Tab 1", ... and the log cleared.
    void Open(int count, int active, int maxTabWidth = 200, bool visible = false);
    void TearDown() override;

private:
    int savedMaxTabWidth_ = MaxTabWidth;
};
