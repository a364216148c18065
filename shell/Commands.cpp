// The command table: which number does what, on the active tab or on the shell.
#include "shell/Commands.h"

#include <exdisp.h>
#include <mshtmdid.h>
#include "chrome/Bars.h"
#include "chrome/ButtonBar.h"
#include "base/OleCheck.h"
#include "shell/CommandTables.h"
#include "shell/CommandsDocument.h"
#include "shell/CommandsEdit.h"
#include "shell/CommandsFavoritesFiles.h"
#include "shell/CommandsFileDialogs.h"
#include "shell/CommandsNodes.h"
#include "base/CommandNumbers.h"
#include "shell/CommandsOffline.h"
#include "shell/CommandsSendLink.h"
#include "shell/CommandsSystem.h"
#include "base/Language.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowCommands.h"
#include "shell/MenuState.h"
#include "shell/SessionLists.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

// Each hook is tested before its call, because calling an empty std::function throws
// std::bad_function_call, which ExecuteCommand does not catch. A command whose hook is empty does
// nothing.
TCommandHooks CommandHooks;
WORD LastScriptCommand = 0;

namespace {

// The add-to-favorites window's third argument.
constexpr int AddFavoriteExtra = 24;
// The command number minus FirstClosedTab is the position in the list, so a larger capacity would
// leave entries that no command reaches.
static_assert(TClosedTabs::Capacity == Command::LastClosedTab - Command::FirstClosedTab + 1,
              "each closed tab has a command");
static_assert(TRecentFiles::Capacity == Command::LastRecentFile - Command::FirstRecentFile + 1,
              "each recent file has a command");
// The document commands of CGID_IWebBrowser.
constexpr DWORD FindCommand = 1;
constexpr DWORD ViewSourceCommand = 2;
constexpr DWORD InternetOptionsCommand = 3;

bool InRange(WORD command, WORD first, WORD last) {
    return command >= first && command <= last;
}

void OpenAddress(const std::wstring& address) {
    TabList().OpenInTab(true, true, address);
}

// An empty page name opens the site's base address. That address ends in a slash, so page names
// are appended without one.
void OpenHelpPage(const char* page) {
    OpenAddress(AnsiToWide(ProductSiteAddress() + page));
}

void ToggleBar(TToolBar* bar) {
    if (bar) ShowBar(*bar, !bar->Visible);
}

// The three callers differ only in the mode: 0 for AddFavorite, 1 for SubscribeFeed and 2 for
// AddAllTabs.
void ShowAddFavorite(int mode) {
    if (!CommandHooks.ShowAddFavorite) return;
    // Stays all zero when there is no tab host window, so the hook then gets the point 0, 0.
    RECT host = {};
    if (HWND window = TabList().TabHostWindow()) GetWindowRect(window, &host);
    CommandHooks.ShowAddFavorite(mode, POINT{host.left, host.top}, AddFavoriteExtra);
}

void OpenFileCommand() {
    const std::string path = ChooseFileToOpen(MainWindow);
    if (path.empty()) return;
    const std::wstring widePath = AnsiToWide(path);
    // Opened before it is recorded: if the control refuses the address, the exception skips
    // AddRecentFile and the list stays as it was.
    OpenAddress(widePath);
    AddRecentFile(widePath);
}

void OpenRecentFile(int position) {
    const std::wstring path = RecentFiles().Entry(position);
    if (!path.empty()) OpenAddress(path);
}

void SendLink(TExplorer& tab) {
    const std::wstring address = SendLinkAddress(tab.Title, tab.GetLocationUrl());
    if (!address.empty()) tab.Navigate(address);
}

template <typename Action> void ForEachTab(Action action) {
    TTabList& tabs = TabList();
    for (int i = 0; i < tabs.TabCount(); ++i)
        action(*tabs.At(i));
}

// Commands on the active tab; false when the number is not one of them.
bool ExecuteTabCommand(TExplorer& tab, WORD command) {
    // The number minus FirstPageCommandBase is itself the OLECMDID, so the commands from Save to
    // Properties must keep the order of that enumeration. SaveCopyAs and SpellCheck lie inside the
    // range but are not sent to ExecWB.
    if (InRange(command, Command::Save, Command::Properties) && command != Command::SaveCopyAs &&
        command != Command::SpellCheck) {
        const auto commandId = static_cast<OLECMDID>(command - Command::FirstPageCommandBase);
        OleCheck(tab.GetBrowser()->ExecWB(commandId, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
        return true;
    }
    if (InRange(command, Command::FirstAutoRefresh, Command::LastAutoRefresh)) {
        tab.SetRefreshInterval(AutoRefreshSeconds(command));
        return true;
    }
    if (InRange(command, Command::FirstZoom, Command::LastZoom)) {
        tab.SetZoom(ZoomPercent(command));
        return true;
    }
    if (InRange(command, Command::FirstTextSize, Command::LastTextSize)) {
        tab.SetTextSize(TextSizeOfCommand(command));
        return true;
    }
    if (InRange(command, Command::FirstBackStep, Command::LastBackStep)) {
        // Steps count from one: FirstBackStep travels by -1 and the third back command by -3. The
        // forward range below does the same with positive steps.
        tab.TravelBy(-(command - Command::FirstBackStep + 1));
        return true;
    }
    if (InRange(command, Command::FirstForwardStep, Command::LastForwardStep)) {
        tab.TravelBy(command - Command::FirstForwardStep + 1);
        return true;
    }
    if (InRange(command, Command::ShowImages, Command::RunActiveX)) {
        // Only the flag is used here; CheckedWhenSet concerns the menu's check mark. Toggling is
        // the same for flags that allow something and flags that forbid it.
        tab.ToggleDownloadFlag(ContentControl(command).Flag);
        return true;
    }
    switch (command) {
    case Command::Find:
        tab.ExecDocumentCommand(FindCommand, 0);
        return true;
    case Command::ViewSource:
        tab.ExecDocumentCommand(ViewSourceCommand, 0);
        return true;
    case Command::InternetOptions:
        tab.ExecDocumentCommand(InternetOptionsCommand, 0);
        return true;
    case Command::DesignMode:
        // Without a document there is nothing to toggle, yet the command counts as handled, so
        // ExecuteCommand does not pass it to the shell.
        if (ComPtr<IHTMLDocument2> document = tab.GetDocument()) ToggleDesignMode(document.Get());
        return true;
    case Command::SendLink:
        SendLink(tab);
        return true;
    case Command::Stop:
        OleCheck(tab.GetBrowser()->Stop());
        return true;
    case Command::Refresh:
        OleCheck(tab.GetBrowser()->Refresh());
        return true;
    case Command::Back:
        // The test keeps GoBack from failing at the start of the history; the command counts as
        // handled either way.
        if (tab.CanGoBack) OleCheck(tab.GetBrowser()->GoBack());
        return true;
    case Command::Forward:
        if (tab.CanGoForward) OleCheck(tab.GetBrowser()->GoForward());
        return true;
    case Command::ZoomIn:
        // Steps of 5 leave the fixed zooms: from 100 the next value is 105, which no zoom command
        // sets.
        tab.SetZoom(tab.Zoom + 5);
        return true;
    case Command::ZoomOut:
        tab.SetZoom(tab.Zoom - 5);
        return true;
    default:
        return false;
    }
}

// The last stop for a number, reached from the default branch of ExecuteShellCommand. One that
// matches neither a case nor a range here is ignored.
void ExecuteTabListCommand(WORD command) {
    TTabList& tabs = TabList();
    switch (command) {
    case Command::NewTab:
        tabs.NewBlankTab();
        break;
    case Command::Close:
        tabs.CloseTab(tabs.ActiveTab());
        break;
    case Command::CloseAll:
        tabs.CloseAllTabs();
        break;
    case Command::PreviousTab:
        tabs.SelectTab(tabs.ActiveTab() - 1);
        break;
    case Command::NextTab:
        tabs.SelectTab(tabs.ActiveTab() + 1);
        break;
    case Command::FirstTab:
        tabs.SelectTab(0);
        break;
    case Command::LastTab:
        tabs.SelectTab(tabs.TabCount() - 1);
        break;
    case Command::StopAll:
        ForEachTab([](TExplorer& tab) { OleCheck(tab.GetBrowser()->Stop()); });
        break;
    case Command::RefreshAll:
        ForEachTab([](TExplorer& tab) { OleCheck(tab.GetBrowser()->Refresh()); });
        break;
    case Command::Home:
        OpenAddress(AnsiToWide(Homepage));
        break;
    default:
        // Each range turns its number into a position counted from zero, so FirstClosedTab + 2
        // reopens entry 2.
        if (InRange(command, Command::FirstClosedTab, Command::LastClosedTab)) {
            tabs.ReopenClosedTab(command - Command::FirstClosedTab);
        } else if (InRange(command, Command::FirstTabItem, Command::LastTabItem)) {
            // The number can stand for a position beyond the open tabs, so it is checked before
            // the selection.
            if (tabs.IsTabIndex(command - Command::FirstTabItem)) tabs.SelectTab(command - Command::FirstTabItem);
        } else if (InRange(command, Command::FirstRecentFile, Command::LastRecentFile)) {
            OpenRecentFile(command - Command::FirstRecentFile);
        }
        break;
    }
}

void ExecuteShellCommand(WORD command) {
    switch (command) {
    case Command::NewWindow:
        StartNewWindow();
        break;
    case Command::Open:
        OpenFileCommand();
        break;
    case Command::WorkOffline:
        SetOffline(!IsOffline());
        break;
    case Command::Exit:
    case Command::StatusBar:
    case Command::FullScreen:
        ExecuteWindowCommand(command);
        break;
    case Command::Undo:
    case Command::Redo:
    case Command::Cut:
    case Command::Copy:
    case Command::Paste:
    case Command::SelectAll:
    case Command::Delete:
        RunEditCommand(command);
        break;
    case Command::Preferences:
        if (CommandHooks.ShowPreferences) CommandHooks.ShowPreferences();
        break;
    case Command::MenuBar:
        ToggleBar(::MenuBar);
        break;
    case Command::StandardButtons:
        ToggleStandardButtons();
        break;
    case Command::FavoritesBar:
        FavoritesMenu();
        ToggleBar(::FavoritesBar);
        break;
    case Command::SearchBox:
        ToggleSearchBox();
        break;
    case Command::PaneBar:
        ToggleBar(::PaneBar);
        break;
    case Command::AddFavorite:
        ShowAddFavorite(0);
        break;
    case Command::SubscribeFeed:
        ShowAddFavorite(1);
        break;
    case Command::AddAllTabs:
        ShowAddFavorite(2);
        break;
    case Command::ImportFavorites:
        ImportFavoritesWithDialog(MainWindow);
        break;
    case Command::ExportFavorites:
        ExportFavoritesWithDialog(MainWindow);
        break;
    case Command::OrganizeFavorites:
        if (CommandHooks.OrganizeFavorites) CommandHooks.OrganizeFavorites();
        break;
    case Command::RepeatScript:
        // LastScriptCommand starts at zero, and the test keeps a repeat from running a number that
        // is not a node command.
        if (IsNodeCommand(LastScriptCommand)) ExecuteNodeCommand(LastScriptCommand);
        break;
    case Command::BlockPopups:
        BlockPopup = !BlockPopup;
        break;
    case Command::DeleteHistory:
        ShowDeleteHistory(MainWindow);
        break;
    case Command::HelpContents:
        OpenHelpPage("contents.htm");
        break;
    case Command::HelpHome:
        OpenHelpPage("");
        break;
    case Command::Feedback:
        OpenHelpPage("feedback.htm");
        break;
    case Command::About:
        OpenHelpPage("about.htm");
        break;
    default:
        // The order of these tests matters. The FirstNode test has no upper bound, so a sidebar or
        // tool range numbered above it would be swallowed if tested later. Tab list commands must
        // lie below FirstNode, or they would never reach ExecuteTabListCommand.
        if (InRange(command, Command::FirstSidebarPane, Command::LastSidebarPane)) {
            if (CommandHooks.OpenSidebarPane) CommandHooks.OpenSidebarPane(command - Command::FirstSidebarPane);
        } else if (InRange(command, Command::FirstExternalTool, Command::LastExternalTool)) {
            // The tool hook gets the full command number, while the sidebar hook gets a position
            // counted from zero.
            if (CommandHooks.RunExternalTool) CommandHooks.RunExternalTool(command);
        } else if (command >= Command::FirstNode) {
            ExecuteNodeCommand(command);
        } else {
            ExecuteTabListCommand(command);
        }
        break;
    }
}

} // namespace

void ExecuteCommand(WORD command) {
    // A control that refuses ends the command at hand; the user is not told.
    try {
        TExplorer* tab = TabList().CurrentTab();
        // The active tab goes first, and what it handles ends here. NextTab, for instance, is
        // declined by ExecuteTabCommand, falls to the default branch of ExecuteShellCommand and
        // from there to ExecuteTabListCommand. With no current tab the shell gets the number at
        // once.
        if (tab && ExecuteTabCommand(*tab, command)) return;
        ExecuteShellCommand(command);
    } catch (const TOleError&) {
    }
}
