// The start-up actions.
#include "shell/MainWindowStartup.h"

#include "chrome/Bars.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoritesStore.h"
#include "favorites/ImportIEFavorites.h"
#include "base/OleCheck.h"
#include "host/FileTypeFilter.h"
#include "shell/CommandLine.h"
#include "shell/DefaultBrowser.h"
#include "shell/MainWindow.h"
#include "shell/MenuState.h"
#include "shell/SessionLists.h"
#include "shell/SidebarConnection.h"
#include "tabs/SiteJobs.h"
#include "base/Settings.h"
#include "base/TextConvert.h"

namespace {

// The first tab navigates as if the user had typed the address into the address box.
void TypeIntoAddressEdit(const std::string& address) {
    if (!AddressEdit) return;
    SetWindowTextW(AddressEdit, AnsiToWide(address).c_str());
    PostMessageW(AddressEdit, WM_KEYDOWN, VK_RETURN, 0);
}

// A first run's new store starts with the user's Internet Explorer favorites; a folder that cannot
// be read to the end leaves what was imported before it.
void ImportIEFavoritesIntoNewStore(IXMLDOMElement* root) {
    try {
        ImportIEFavorites(root);
    } catch (const TOleError&) {
    }
}

void SignalStartupDone() {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, StartupDoneEventName(GetCurrentProcessId()).c_str());
    if (!event) return;
    SetEvent(event);
    CloseHandle(event);
}

} // namespace

TStartPage ChooseStartPage(const std::string& argument, int startup, const std::string& homepage) {
    TStartPage page;
    if (IsAddressArgument(argument)) {
        page.Address = argument;
        return page;
    }
    switch (startup) {
    case 0:
        page.Address = "about:blank";
        break;
    case 1:
        page.Address = homepage;
        break;
    case 2:
        page.ReopenLastTabs = true;
        break;
    default:
        break;
    }
    return page;
}

void RunStartupActions(const std::string& argument) {
    SetNewStoreFiller(ImportIEFavoritesIntoNewStore);
    LoadFavorites(ProgramDir);
    if (MainMenu) ConvertMenu(MainMenu);
    if (FavoritesBar && FavoritesBar->Visible) {
        FavoritesMenu();
        FavoritesBar->Repaint();
    }
    LoadSearchEngineIconsFromCache();
    RegisterFileTypeFilter();
    // A start by COM leaves the first tab blank for its client, which navigates it.
    const TStartPage page = IsAutomationStart(argument) ? TStartPage() : ChooseStartPage(argument, Startup, Homepage);
    if (page.ReopenLastTabs) RestoreLastTabs();
    if (!page.Address.empty()) TypeIntoAddressEdit(page.Address);
    OpenRememberedSidebarPane();
    if (CheckDefault) RunDefaultBrowserCheck(MainWindow);
    SignalStartupDone();
}

std::wstring StartupDoneEventName(DWORD processId) {
    return L"Quillfen.StartupDone." + std::to_wstring(processId);
}
