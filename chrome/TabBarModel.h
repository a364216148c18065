// What the tab bar needs from the tab list. The tab bar only draws and reports input; the tab list
// (tabs/) implements this interface and keeps every tab, its title and its icon. Positions are
// display positions, 0 leftmost. The tab bar may pass positions that no longer exist (a stale hot
// item); implementations ignore them.
#pragma once

#include <windows.h>
#include <string>

class TabBarModel {
public:
    // Number of open tabs.
    virtual int TabCount() = 0;
    // Position of the active tab, -1 when there is none.
    virtual int ActiveTabIndex() = 0;
    // Title of the tab at a position, as shown on the tab and in the tab-list menu.
    virtual std::wstring TabTitle(int position) = 0;
    // Site icon of the tab at a position; nullptr when it has none. The tab list keeps ownership.
    virtual HICON TabIcon(int position) = 0;

    // Makes the tab at a position the active one, with everything a normal selection does.
    virtual void SelectTabAt(int position) = 0;
    // Closes the tab at a position.
    virtual void CloseTabAt(int position) = 0;
    // Opens a new tab at a position (TabCount() appends), selects it and loads the address.
    virtual void OpenTabAt(int position, const std::wstring& address) = 0;
    // Exchanges the active tab with the tab at a position and makes that position the active index,
    // without any activation work (no placement, caption, address or focus change): used while a tab
    // is dragged, and the tab bar repaints by itself.
    virtual void ExchangeWithActiveTab(int position) = 0;

protected:
    ~TabBarModel() = default;
};
