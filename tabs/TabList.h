// The ordered list of open tabs with one active tab, and the operations every other module uses to
// reach the current tab: open, close, select, reorder, open-in-tab, reopen a closed tab.
//
// The list lives on the user-interface thread. It owns its tabs, the tab host window they live in
// and the closed-tabs list. Asking the chrome to repaint or the main window to change its caption
// goes through the TTabChrome the main window sets; until then nothing outside is told.
//
// A tab is never destroyed while it may be on the stack (a page's WM_CLOSE closes its own tab):
// destruction is posted to the tab host window and runs from the message loop.
//
// The main window's part: TabList().CreateTabHost (its window), SetChrome and SetDropTarget, then
// NewBlankTab for the first tab; SetTabHostBounds from its layout; at exit SaveLastTabs and
// SaveRecentFiles, then TabList().Shutdown() while OLE is still up.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <memory>
#include <string>
#include <vector>
#include "chrome/TabBarModel.h"
#include "base/ComPtr.h"
#include "tabs/ClosedTabs.h"
#include "tabs/TabChrome.h"

class TExplorer;
class TTabHost;

class TTabList : public TabBarModel {
public:
    TTabList();
    // Destroys every tab, open, closed or waiting for destruction, and the tab host window.
    virtual ~TTabList();
    TTabList(const TTabList&) = delete;
    TTabList& operator=(const TTabList&) = delete;

    // Creates the tab host window inside the main window; before any tab is opened.
    void CreateTabHost(HWND parent);
    HWND TabHostWindow() const;
    // Places the tab host (main-window client coordinates) and the active tab's control in it.
    void SetTabHostBounds(const RECT& bounds);
    // The host's client rectangle, where the active tab's control goes (below the notice strip
    // while it shows).
    const RECT& PageRect() const { return pageRect_; }
    // Places the active tab's control at PageRect, below the notice strip while the chrome shows a
    // notice: what showing or hiding the notice (TTabChrome::SetNotice) does to the page.
    void PlaceCurrentTab();

    // nullptr restores the silent chrome. The object stays the caller's.
    void SetChrome(TTabChrome* chrome);
    TTabChrome& Chrome() const { return *chrome_; }
    // The drop target every new tab hands its page, so drops go to the program (one reference held).
    void SetDropTarget(IDropTarget* dropTarget);

    TExplorer* CurrentTab() const;
    ComPtr<IWebBrowser2> CurrentBrowser() const;
    ComPtr<IHTMLDocument2> CurrentDocument() const;
    bool IsTabIndex(int position) const;
    int ActiveTab() const { return activeTab_; }
    // The tab at a position, nullptr outside the list.
    TExplorer* At(int position) const;
    // The position of a tab, -1 when it is not open (a closed or unknown tab).
    int IndexOf(const TExplorer* tab) const;

    // Opens a tab at a position (TabCount() appends). Callers that do not select it open it after
    // the active tab. The list grows beyond any fixed size; positions outside 0..TabCount() are
    // taken as the nearest end.
    TExplorer* OpenTab(bool select, int position, const std::wstring& address);
    // Closes the tab at a position; the last tab is replaced by a new blank one. A tab that showed a
    // page goes to the closed-tabs list, a blank one is destroyed.
    void CloseTab(int position);
    // Activates the tab at a position; -1 wraps to the last tab, TabCount() to the first.
    void SelectTab(int position);
    // The common way to open an address: in a new tab right after the active one, or, when the
    // active tab is blank (or newTab is false), in the active tab itself. An empty address only
    // titles that tab "Loading..." for a caller that loads something into it next.
    void OpenInTab(bool select, bool newTab, const std::wstring& address);
    // Exchanges the active tab with the tab at a position and makes that position active, with no
    // other effect: tab dragging repaints by itself.
    void ExchangeTabs(int position);
    // A new blank tab at position 0, selected, showing "about:blank" (the new-tab command).
    void NewBlankTab();
    // Replaces every tab by one new blank tab; the old tabs are destroyed, none is kept for
    // reopening (the close-all command).
    void CloseAllTabs();

    // The closed tabs, newest first.
    const TClosedTabs& ClosedTabs() const { return closedTabs_; }
    // The last step of closing a tab: keep it for reopening, or destroy it when it is blank.
    void PushClosedTab(std::unique_ptr<TExplorer> tab);
    // Brings closed tab number position back as the first tab, selected, on its old page; a blank
    // active tab makes room for it and is destroyed.
    void ReopenClosedTab(int position);

    // The addresses of the open tabs in tab order.
    std::vector<std::wstring> Addresses() const;

    // Destroys a tab from the message loop, not from inside a call that may come from the tab.
    void DestroyTabLater(std::unique_ptr<TExplorer> tab);
    // Runs the destructions posted so far (the tab host window's message does this).
    void DestroyPendingTabs();

    // TabBarModel.
    int TabCount() override { return static_cast<int>(tabs_.size()); }
    int ActiveTabIndex() override { return CurrentTab() ? activeTab_ : -1; }
    std::wstring TabTitle(int position) override;
    HICON TabIcon(int position) override;
    void SelectTabAt(int position) override;
    void CloseTabAt(int position) override;
    void OpenTabAt(int position, const std::wstring& address) override;
    void ExchangeWithActiveTab(int position) override { ExchangeTabs(position); }

    // Destroys every tab and the tab host window; the list is empty afterwards.
    void Shutdown();

private:
    // Shows the tab bar with one tab only when the settings say so.
    void UpdateTabBarVisibility();
    void ShowActiveAddress(TExplorer& tab);

    std::unique_ptr<TTabHost> host_;
    RECT pageRect_{};
    TTabChrome silentChrome_;
    TTabChrome* chrome_ = &silentChrome_;
    ComPtr<IDropTarget> dropTarget_;
    std::vector<std::unique_ptr<TExplorer>> tabs_;
    int activeTab_ = -1;
    TClosedTabs closedTabs_;
    std::vector<std::unique_ptr<TExplorer>> pendingDestruction_;
};

// The process's tab list. Static destruction never reaches it (the controls need OLE, which is
// gone by then): the main window calls TabList().Shutdown() while it is destroyed.
TTabList& TabList();
