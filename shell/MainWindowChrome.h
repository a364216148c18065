// The main window's wiring between the tabs and the window chrome: the tab list reaches the tab
// bar, the button bar, the address edit, the caption, the status strip and the pop-up notice
// through a TTabChrome, and the bars reach the commands and the tab host through a TChromeHost.
// Neither side includes the other's headers; the main window hands both these objects.
#pragma once

#include "chrome/ChromeHost.h"
#include "tabs/TabChrome.h"

class TMainWindowChrome : public TTabChrome {
public:
    void ComputeTabWidths() override;
    void ShowTabBar(bool shown) override;
    void RepaintTabBar() override;

    // The back and forward states are the button bar's (chrome/ButtonBar.h).
    bool ButtonEnabled(int index) const override;
    void SetButtonEnabled(int index, bool enabled) override;
    void RepaintButtonBar() override;
    void DrawAddressBox() override;

    HWND AddressEdit() const override;
    void SetCaption(const std::wstring& caption) override;
    void SetStatusText(const std::wstring& text) override;

    void SetNotice(const std::string& text) override;
    void ShowNoticeText(const std::string& text) override;
    std::string NoticeText() const override;
    void PaintNotice(HDC dc) override;
    void NoticeTimer(HWND tabHost, WPARAM timerId) override;
    void NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The tabs' history menus get owner-drawn items, like every chrome menu.
    void AppendMenuItem(HMENU menu, const std::wstring& text, UINT command) override;
};

// The bars' commands go to the command dispatcher, their menus are the main menu's owner-drawn
// items with the states the menu state gives them, and the settings they start from and change are
// kept in the settings file ([Show] Bars, [General] Search).
class TMainWindowChromeHost : public TChromeHost {
public:
    void ExecuteCommand(WORD command) override;
    void PrepareSubmenu(HMENU menu) override;
    HMENU MainMenu() override;
    bool MeasureMenuItem(MEASUREITEMSTRUCT& item) override;
    bool DrawMenuItem(const DRAWITEMSTRUCT& item) override;
    void AppendMenuItem(HMENU menu, const std::wstring& text, WORD command) override;
    void SetTabHostBounds(const RECT& area) override;
    void PlaceSidebar(RECT& area) override;
    int SidebarPane() override;
    void RevealSidebar() override;
    void ShowSidebarPane(int pane) override;
    bool SidebarPaneAvailable(int pane) override;
    std::string StoredBarFlags() override;
    int StoredSearchEngine() override;
    void SearchEngineChosen(int index) override;
};
