// What the bars ask of the program around them: the command dispatcher, the main menu and its
// owner-drawn items, the sidebar, the tab host and the settings the bars start from and change.
// The bars know none of those modules; the main window implements this interface (overriding what
// exists) and hands it to CreateBars. Every default does nothing, so a bar works before the
// module behind a call is there.
#pragma once

#include <windows.h>
#include <string>

class TChromeHost {
public:
    virtual ~TChromeHost() = default;

    // A command chosen in a chrome menu (WM_COMMAND at the bar container, low word).
    virtual void ExecuteCommand(WORD command) {}
    // A popup of a chrome menu is about to open (WM_INITMENUPOPUP at the bar container).
    virtual void PrepareSubmenu(HMENU menu) {}
    // The main menu, whose third top-level popup holds the toolbars submenu; nullptr for none.
    virtual HMENU MainMenu() { return nullptr; }
    // Owner-drawn menu items of chrome menus; return false when not handled.
    virtual bool MeasureMenuItem(MEASUREITEMSTRUCT& item) { return false; }
    virtual bool DrawMenuItem(const DRAWITEMSTRUCT& item) { return false; }
    // Appends one item to a chrome popup (the tab-list menu). The default appends a plain string
    // item; the owner-drawn menus replace it with their item builder.
    virtual void AppendMenuItem(HMENU menu, const std::wstring& text, WORD command);

    // The sidebar's share of the layout: place the panel at the area's left and take its width.
    virtual void PlaceSidebar(RECT& area) {}
    // The page area below the tab bar.
    virtual void SetTabHostBounds(const RECT& area) {}
    // The selected sidebar pane (0 favorites, 1 history, 2 folders) or -1 when the sidebar is closed.
    virtual int SidebarPane() { return -1; }
    // The pointer rests on the selected pane's button: bring an auto-hidden sidebar back.
    virtual void RevealSidebar() {}
    // A pane button was clicked.
    virtual void ShowSidebarPane(int pane) {}
    // Whether a pane can be shown; the button of one that cannot is drawn grey and takes no click.
    virtual bool SidebarPaneAvailable(int pane) { return true; }

    // The settings the bars start from, read once by CreateBars: the stored visibility of the bars
    // in the form DecodeBarFlags reads ("" when nothing is stored), and the selected search engine.
    virtual std::string StoredBarFlags() { return {}; }
    virtual int StoredSearchEngine() { return 0; }
    // The user chose another search engine in the engine menu: store it for the next start.
    virtual void SearchEngineChosen(int index) {}

    // Removes and dispatches one pending message of the thread; false when none was pending. Used
    // by the tab swap animation to stay responsive. The default is the message loop's pump.
    virtual bool PumpOneMessage();
};
