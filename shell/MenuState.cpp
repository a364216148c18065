// Enabling, checking and refilling the main menu's items as each menu opens.
#include "shell/MenuState.h"

#include <exdisp.h>
#include <mshtmdid.h>
#include <mshtml.h>
#include "chrome/Bars.h"
#include "chrome/FavoriteEntry.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoritesStore.h"
#include "base/OleCheck.h"
#include "shell/Commands.h"
#include "shell/CommandTables.h"
#include "shell/CommandsDocument.h"
#include "base/CommandNumbers.h"
#include "shell/CommandsOffline.h"
#include "shell/CommandsSystem.h"
#include "shell/EditCommands.h"
#include "shell/MainWindowFullScreen.h"
#include "shell/SessionLists.h"
#include "base/Settings.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"
#include "base/Variants.h"

namespace {

// Fixed positions inside the main menu's popups.
constexpr int ReopenPosition = 3;
// Zero-based positions, which must match the menu's layout: GetSubMenu would return another popup,
// or null, if items were moved.
constexpr int ToolbarsPosition = 0;
constexpr int BrowserBarsPosition = 1;
constexpr int AutoRefreshPosition = 8;
constexpr int FontSizePosition = 10;
constexpr int ClosedPagesPosition = 0;
// Positions 0 to 7 of the Go menu are fixed; PrepareGoMenu deletes and rebuilds what follows from
// here.
constexpr int FirstTabListPosition = 8;
constexpr int ContentControlPosition = 1;
constexpr int ExternalToolsPosition = 2;
// A position in the main menu itself, not in a popup; it matches case 4 of
// TMenuState::PrepareMenu.
constexpr int FavoritesMenuPosition = 4;
constexpr int RepeatScriptPosition = 0;

// A lookup by command number also finds items inside the submenus of the given menu.
void Enable(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Check(HMENU menu, UINT command, bool checked) {
    CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The last position is included. A checked position of -1 clears the marks, and an empty menu,
// with last position -1, skips the loop.
void CheckOnlyPosition(HMENU menu, int checkedPosition, int lastPosition) {
    for (int i = 0; i <= lastPosition; ++i)
        CheckMenuItem(menu, UINT(i), MF_BYPOSITION | (i == checkedPosition ? MF_CHECKED : MF_UNCHECKED));
}

// A caption that goes with the item's owner-drawn record and its text, which the system reads for
// the mnemonic.
void SetCaption(HMENU menu, UINT position, const std::wstring& caption) {
    // The record may be missing; the system's own text is still set then.
    if (TMenuItem* item = MenuItemAt(menu, position)) item->Caption = caption;
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_STRING;
    // The cast is needed because the structure also serves for reading text; SetMenuItemInfoW does
    // not write through the pointer.
    info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
    SetMenuItemInfoW(menu, position, TRUE, &info);
}

// Turns a COM failure into a null document, so that the menu still opens and the items that need a
// page are grayed or unchecked.
ComPtr<IHTMLDocument2> ActiveDocument() {
    try {
        return TabList().CurrentDocument();
    } catch (const TOleError&) {
        return nullptr;
    }
}

// Decides whether the Edit menu describes the address box or the page.
bool AddressEditFocused() {
    HWND edit = TabList().Chrome().AddressEdit();
    return edit && GetFocus() == edit;
}

void PrepareAddressEditItems(HMENU menu, HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    // The positions are fetched through pointers because the message's return value packs them
    // into 16 bits apiece.
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    // Equal positions mean a bare caret, for example 5 and 5, with nothing to cut, copy or delete.
    const bool selection = start != end;
    Enable(menu, Command::Undo, SendMessageW(edit, EM_CANUNDO, 0, 0) != 0);
    Enable(menu, Command::Redo, false);
    Enable(menu, Command::Cut, selection);
    Enable(menu, Command::Copy, selection);
    Enable(menu, Command::Delete, selection);
    Enable(menu, Command::SelectAll, true);
    // Windows offers CF_TEXT also when a program has put Unicode text on the clipboard, so this
    // one test covers both.
    Enable(menu, Command::Paste, IsClipboardFormatAvailable(CF_TEXT) != FALSE);
}

// The auto-refresh item of the interval, or the custom one for any other.
void CheckAutoRefresh(HMENU menu, int seconds) {
    const WORD checked = AutoRefreshCommand(seconds);
    for (WORD command = Command::FirstAutoRefresh; command <= Command::LastAutoRefresh; ++command)
        Check(menu, command, command == checked);
    Check(menu, Command::CustomAutoRefresh, checked == Command::CustomAutoRefresh);
}

// The text size item of the control's level; none when it does not say.
void CheckTextSize(HMENU menu, int level) {
    for (WORD command = Command::FirstTextSize; command <= Command::LastTextSize; ++command)
        Check(menu, command, TextSizeOfCommand(command) == level);
}

// The control's text size level, 0 smallest to 4 largest; -1 when it does not say.
int TextSizeLevel(TExplorer& tab) {
    TVariant level;
    // With no input value the zoom command reports the current level instead of setting one.
    if (FAILED(tab.GetBrowser()->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, level.Put()))) return -1;
    TVariant number;
    // The level is converted to a 32-bit integer first, since reading lVal from a variant of
    // another type would misread the union.
    if (FAILED(VariantChangeType(number.Put(), &level.Get(), 0, VT_I4))) return -1;
    return number.Get().lVal;
}

// Rebuilt at each opening, because the list changes as tabs close. The command number carries the
// list index.
void FillClosedPages(HMENU menu) {
    ClearMenu(menu);
    const TClosedTabs& closed = TabList().ClosedTabs();
    for (int i = 0; i < TClosedTabs::Capacity; ++i) {
        TExplorer* tab = closed.At(i);
        // The first empty slot ends the list.
        if (!tab) break;
        AppendDataMenuItem(menu, tab->Title, WORD(Command::FirstClosedTab + i));
    }
}

void FillReopenList(HMENU menu) {
    TRecentFiles& recent = RecentFiles();
    // An empty first entry is taken as an empty list. The menu is not cleared then, so its
    // existing first item stays visible, grayed.
    if (recent.Entry(0).empty()) {
        EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
        return;
    }
    ClearMenu(menu);
    // Blank entries are skipped but the numbering is not closed up: entry 2 keeps FirstRecentFile
    // + 2 even when entry 1 is blank, so the command still leads to the right file.
    for (int i = 0; i < TRecentFiles::Capacity; ++i)
        if (!recent.Entry(i).empty()) AppendDataMenuItem(menu, recent.Entry(i), WORD(Command::FirstRecentFile + i));
}

// A bar that does not exist counts as hidden. The standard buttons and the search box have flags
// of their own instead of a bar pointer.
void CheckToolbars(HMENU menu) {
    Check(menu, Command::MenuBar, MenuBar && MenuBar->Visible);
    Check(menu, Command::StandardButtons, StandardButtonsShown);
    Check(menu, Command::FavoritesBar, FavoritesBar && FavoritesBar->Visible);
    Check(menu, Command::SearchBox, SearchBoxShown);
    Check(menu, Command::PaneBar, PaneBar && PaneBar->Visible);
}

void CheckContentControl(HMENU menu, TExplorer& tab) {
    const DWORD flags = tab.GetDownloadControl();
    for (WORD command = Command::ShowImages; command <= Command::RunActiveX; ++command) {
        const TContentControl& control = ContentControl(command);
        // Some flags permit content and others forbid it, and CheckedWhenSet tells which. With
        // CheckedWhenSet false, a set flag compares true with false and clears the mark, while a
        // clear flag sets it.
        Check(menu, command, ((flags & control.Flag) != 0) == control.CheckedWhenSet);
    }
}

// A favorites or scripts folder opens: fill it the first time, and drop its "<空>" entry once
// other entries have joined it.
void PrepareFolderMenu(HMENU menu) {
    const WORD command = FolderCommandOfMenu(menu);
    // PrepareSubmenu sends popups it does not recognise here, so one that is not a favorites or
    // scripts folder must leave untouched.
    if (!IsNodeCommand(command) || !CommandHooks.FillFavoritesMenu || !CommandHooks.NodeAt) return;
    // Node commands are numbered from FirstNode, so the difference is the node's index.
    ComPtr<IXMLDOMElement> folder = CommandHooks.NodeAt(command - Command::FirstNode);
    PrepareFavoritesFolderMenu(menu, folder.Get(), CommandHooks.FillFavoritesMenu);
}

// The screen height left below the menu bar, where the favorites columns go.
int HeightBelowMenuBar() {
    POINT bottom = {0, 0};
    if (MenuBar && MenuBar->Handle) {
        // The bar's height is the y of its lower edge in its own client coordinates, which
        // ClientToScreen turns into a screen position. A bar 22 high whose client area starts at y
        // 30 ends at 52; with a screen height of 1080, that leaves 1028. Without a menu bar the
        // full height is returned.
        bottom.y = MenuBar->Height;
        ClientToScreen(MenuBar->Handle, &bottom);
    }
    return GetSystemMetrics(SM_CYVIRTUALSCREEN) - bottom.y;
}

} // namespace

// Picks the handler by position in the main menu; other positions do nothing. The handlers for
// File, View, Go and Tools also record submenu handles at their first run, and PrepareSubmenu can
// recognise those submenus only after that.
void TMenuState::PrepareMenu(HMENU menu, int position) {
    switch (position) {
    case 0:
        PrepareFileMenu(menu);
        break;
    case 1:
        PrepareEditMenu(menu);
        break;
    case 2:
        PrepareViewMenu(menu);
        break;
    case 3:
        PrepareGoMenu(menu);
        break;
    case 4:
        PrepareFavoritesMenu(menu);
        break;
    case 5:
        PrepareScriptsMenu(menu);
        break;
    case 6:
        PrepareToolsMenu(menu);
        break;
    default:
        break;
    }
}

void TMenuState::PrepareFileMenu(HMENU menu) {
    // Done at the first opening: the recent files are not loaded before they are needed, and the
    // submenu handle is kept for PrepareSubmenu.
    if (!fileMenuSeen_) {
        fileMenuSeen_ = true;
        LoadRecentFiles();
        reopenMenu_ = GetSubMenu(menu, ReopenPosition);
    }
    ComPtr<IHTMLDocument2> document = ActiveDocument();
    // Saving in place needs a page in design mode that came from a file. The protocol is compared
    // without regard to case, and a null document ends the test before it is used.
    Enable(menu, Command::Save,
           document && DesignModeOn(document.Get()) &&
               _wcsicmp(DocumentProtocol(document.Get()).c_str(), L"file:") == 0);
    Check(menu, Command::WorkOffline, IsOffline());
}

void TMenuState::PrepareEditMenu(HMENU menu) {
    ComPtr<IHTMLDocument2> document = ActiveDocument();
    // With the focus in the address box the commands describe its text; otherwise the page is
    // asked about them one by one, and no document grays the whole range.
    if (AddressEditFocused()) {
        PrepareAddressEditItems(menu, TabList().Chrome().AddressEdit());
    } else {
        for (WORD command = FirstEditCommand; command <= LastEditCommand; ++command)
            Enable(menu, command, document && PageCommandAvailable(document.Get(), EditCommandName(command)));
    }
    // Design mode belongs to the page, so it is shown wherever the focus is.
    Check(menu, Command::DesignMode, document && DesignModeOn(document.Get()));
}

void TMenuState::PrepareViewMenu(HMENU menu) {
    // The handles are looked up once and then compared with the menu that PrepareSubmenu receives.
    if (!viewMenuSeen_) {
        viewMenuSeen_ = true;
        toolbarsMenu_ = GetSubMenu(menu, ToolbarsPosition);
        browserBarsMenu_ = GetSubMenu(menu, BrowserBarsPosition);
        autoRefreshMenu_ = GetSubMenu(menu, AutoRefreshPosition);
        fontSizeMenu_ = GetSubMenu(menu, FontSizePosition);
    }
    Check(menu, Command::StatusBar, StatusBarShown);
    Check(menu, Command::FullScreen, FullScreen);
    // Items whose module is not in the program show grayed instead of doing nothing.
    for (WORD pane = Command::FirstSidebarPane; pane <= Command::LastSidebarPane; ++pane)
        Enable(menu, pane,
               CommandHooks.SidebarPaneAvailable && CommandHooks.SidebarPaneAvailable(pane - Command::FirstSidebarPane));
}

void TMenuState::PrepareGoMenu(HMENU menu) {
    if (!goMenuSeen_) {
        goMenuSeen_ = true;
        closedPagesMenu_ = GetSubMenu(menu, ClosedPagesPosition);
        // Removes the item the submenu starts with; FillClosedPages supplies the real entries when
        // it opens.
        if (closedPagesMenu_) DeleteMenuItem(closedPagesMenu_, 0);
    }
    TTabList& tabs = TabList();
    // Addressed by position because the item opens a submenu instead of carrying a command.
    EnableMenuItem(menu, ClosedPagesPosition, MF_BYPOSITION | (tabs.ClosedTabs().Count() > 0 ? MF_ENABLED : MF_GRAYED));
    const int active = tabs.ActiveTab();
    const int count = tabs.TabCount();
    // The comparisons hold without tabs too: active -1 and count 0 make both active > 0 and active
    // < count - 1 false. With three tabs and the last active, 2 < 2 grays the forward moves.
    Enable(menu, Command::PreviousTab, active > 0);
    Enable(menu, Command::FirstTab, active > 0);
    Enable(menu, Command::NextTab, active < count - 1);
    Enable(menu, Command::LastTab, active < count - 1);
    TExplorer* tab = tabs.CurrentTab();
    Enable(menu, Command::Back, tab && tab->CanGoBack);
    Enable(menu, Command::Forward, tab && tab->CanGoForward);
    // Deleting at one fixed position works because later items move up. It removes the tab entries
    // of the previous opening, whose titles may be out of date.
    while (GetMenuItemCount(menu) > FirstTabListPosition)
        DeleteMenuItem(menu, FirstTabListPosition);
    // Stops at the end of the tab command range, so that further tabs cannot take numbers outside
    // it.
    for (int i = 0; i < count && i <= Command::LastTabItem - Command::FirstTabItem; ++i)
        AppendDataMenuItem(menu, tabs.At(i)->Title, WORD(Command::FirstTabItem + i));
    // A tab beyond that range has no item to check.
    if (active >= 0 && active <= Command::LastTabItem - Command::FirstTabItem)
        CheckMenuItem(menu, Command::FirstTabItem + active, MF_BYCOMMAND | MF_CHECKED);
}

// Called both when the menu opens and from FavoritesMenu, whichever comes first; the flag prevents
// a second set of entries.
void TMenuState::BuildFavoritesMenu(HMENU favoritesMenu) {
    if (favoritesBuilt_ || !favoritesMenu || !CommandHooks.FillFavoritesMenu) return;
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    if (!root) return;
    // Set only once a root exists, so a call made before the favorites are loaded leaves the next
    // call free to build the menu.
    favoritesBuilt_ = true;
    CommandHooks.FillFavoritesMenu(favoritesMenu, root.Get());
}

void TMenuState::PrepareFavoritesMenu(HMENU menu) {
    BuildFavoritesMenu(menu);
    // Worked out anew at each opening, since the menu bar's position decides how much height the
    // columns have.
    ApplyFavoritesColumnBreaks(menu, HeightBelowMenuBar());
    TExplorer* tab = TabList().CurrentTab();
    // Subscribing is offered when the active tab holds a feed title.
    Enable(menu, Command::SubscribeFeed, tab && !tab->FeedTitle.empty());
    Enable(menu, Command::OrganizeFavorites, CommandHooks.OrganizeFavorites != nullptr);
}

void TMenuState::PrepareScriptsMenu(HMENU menu) {
    // The menu is filled once; later openings just refresh the repeat item.
    if (!scriptsLoaded_) {
        scriptsLoaded_ = true;
        if (CommandHooks.LoadScripts) CommandHooks.LoadScripts(menu);
    }
    // Zero means that there is no script to repeat. A number outside the node range is ruled out
    // too, as it has no node to take a caption from.
    const bool repeatable = LastScriptCommand != 0 && IsNodeCommand(LastScriptCommand);
    if (repeatable) {
        ComPtr<IXMLDOMElement> script = CommandHooks.NodeAt(LastScriptCommand - Command::FirstNode);
        // The script's caption goes between quotation marks: a script called Test shows as 重复
        // "Test". When nothing can be repeated, the old caption stays and the item is grayed
        // below.
        SetCaption(menu, RepeatScriptPosition,
                   L"重复 \"" + MenuCaptionFromData(ElementAttribute(script.Get(), L"caption")) + L"\"");
    }
    Enable(menu, Command::RepeatScript, repeatable);
}

void TMenuState::PrepareToolsMenu(HMENU menu) {
    Check(menu, Command::BlockPopups, BlockPopup);
    Enable(menu, Command::Preferences, CommandHooks.ShowPreferences != nullptr);
    // External tools and the availability of history deletion are determined at the first opening
    // and not again, unlike the marks above.
    if (!toolsMenuSeen_) {
        toolsMenuSeen_ = true;
        contentControlMenu_ = GetSubMenu(menu, ContentControlPosition);
        externalToolsMenu_ = GetSubMenu(menu, ExternalToolsPosition);
        if (externalToolsMenu_ && CommandHooks.FillExternalTools) CommandHooks.FillExternalTools(externalToolsMenu_);
        deleteHistoryAvailable_ = DeleteHistoryAvailable();
        Enable(menu, Command::DeleteHistory, deleteHistoryAvailable_);
    }
}

void TMenuState::PrepareSubmenu(HMENU menu) {
    // Submenu handles not looked up yet are null; without this test a null menu could match one of
    // them.
    if (!menu) return;
    TExplorer* tab = TabList().CurrentTab();
    try {
        if (menu == closedPagesMenu_) {
            FillClosedPages(menu);
        } else if (menu == reopenMenu_) {
            FillReopenList(menu);
        } else if (menu == toolbarsMenu_) {
            CheckToolbars(menu);
        } else if (menu == browserBarsMenu_) {
            // The pane number doubles as the item's position. Without the hook, -1 clears the
            // marks.
            const int pane = CommandHooks.SidebarPane ? CommandHooks.SidebarPane() : -1;
            CheckOnlyPosition(menu, pane, GetMenuItemCount(menu) - 1);
        } else if (menu == autoRefreshMenu_) {
            // With no active tab the old marks stay, while the text size menu below passes -1 for
            // that case.
            if (tab) CheckAutoRefresh(menu, tab->RefreshInterval);
        } else if (menu == fontSizeMenu_) {
            CheckTextSize(menu, tab ? TextSizeLevel(*tab) : -1);
        } else if (menu == contentControlMenu_) {
            if (tab) CheckContentControl(menu, *tab);
        } else {
            // Reached for popups that match no remembered handle, including those of a top menu
            // that has not been prepared yet.
            PrepareFolderMenu(menu);
        }
    } catch (const TOleError&) {
        // A control that does not answer leaves the marks as they were.
    }
}

// Created at the first call and shared by the functions below, so handles and built flags hold for
// both ways into the menus.
TMenuState& MainMenuState() {
    static TMenuState state;
    return state;
}

void PrepareMenu(HMENU menu, int position) {
    MainMenuState().PrepareMenu(menu, position);
}

void PrepareSubmenu(HMENU menu) {
    MainMenuState().PrepareSubmenu(menu);
}

// Gives the favorites popup filled, without the main menu having been opened. The handle belongs
// to the main menu, so callers must not destroy it. It is null without a main menu or when that
// position has no submenu, which BuildFavoritesMenu tolerates.
HMENU FavoritesMenu() {
    if (!MainMenu) return nullptr;
    HMENU menu = GetSubMenu(MainMenu, FavoritesMenuPosition);
    MainMenuState().BuildFavoritesMenu(menu);
    return menu;
}
