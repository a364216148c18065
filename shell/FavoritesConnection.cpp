/*
 * Plugs the favorites, the scripts and the external tools into the command hooks, and answers the
 * add-to-favorites pop-up from the tab list as it stands when asked. ConnectFavorites sets the
 * hooks and handlers; DisconnectFavorites resets the pop-up, empties the hooks and then drops the
 * data behind them. The main window disconnects before it releases the favorites and shuts down
 * the tabs.
 */
#include "shell/FavoritesConnection.h"

#include "base/OleCheck.h"
#include "base/Settings.h"
#include "chrome/AddFavoriteDialog.h"
#include "chrome/FavoritesMenu.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/ImportFolder.h"
#include "favorites/NodeTable.h"
#include "shell/Commands.h"
#include "shell/ExternalTools.h"
#include "shell/MenuState.h"
#include "shell/Scripts.h"
#include "tabs/Explorer.h"
#include "tabs/PageFeedLinks.h"
#include "tabs/TabList.h"

namespace {

// A control that cannot be reached gives an empty address instead of an exception, so one failing
// tab does not keep Tabs() from listing the others.
std::wstring TabAddress(TExplorer& tab) {
    try {
        return tab.GetLocationUrl();
    } catch (const TOleError&) {
        return {};
    }
}

// The add-to-favorites pop-up's view of the tabs.
class TTabListFavoriteSource : public TAddFavoriteSource {
public:
    std::wstring PageTitle() override {
        TExplorer* tab = TabList().CurrentTab();
        return tab ? tab->Title : std::wstring();
    }
    std::wstring PageAddress() override {
        TExplorer* tab = TabList().CurrentTab();
        return tab ? TabAddress(*tab) : std::wstring();
    }
    std::wstring FeedName() override {
        TExplorer* tab = TabList().CurrentTab();
        if (!tab) return {};
        // A feed without a title of its own goes by the title of its tab.
        return tab->FeedTitle.empty() ? tab->Title : tab->FeedTitle;
    }
    std::vector<TPageLink> FeedLinks() override {
        try {
            return PageFeedLinks(TabList().CurrentDocument().Get());
        } catch (const TOleError&) {
            return {};
        }
    }
    std::vector<TPageLink> Tabs() override {
        std::vector<TPageLink> tabs;
        TTabList& list = TabList();
        // Null entries are skipped, so the result can be shorter than TabCount() and a position in
        // it need not be the tab's index.
        for (int i = 0; i < list.TabCount(); ++i)
            if (TExplorer* tab = list.At(i)) tabs.push_back({tab->Title, TabAddress(*tab)});
        return tabs;
    }
};

// Keeps no state of its own, so this one object serves every opening of the pop-up, which gets it
// by reference.
TTabListFavoriteSource FavoriteSource;

} // namespace

void ConnectFavorites() {
    SetFavoritesLoadedHandler([] { CreateFavoritesIconList(GetModuleHandleW(nullptr)); });
    CommandHooks.NodeCount = NodeCount;
    CommandHooks.NodeAt = NodeAt;
    CommandHooks.FillFavoritesMenu = FillFavoritesMenu;
    CommandHooks.ShowAddFavorite = [](int mode, POINT anchor, int band) {
        ShowAddFavoriteDialog(anchor, mode, band, FavoriteSource, FavoritesMenu);
    };
    CommandHooks.LoadScripts = [](HMENU menu) { LoadScripts(menu, ProgramDir); };
    CommandHooks.FillExternalTools = FillExternalTools;
    SetImportedFolderHandler([](IXMLDOMElement* folder) {
        // Appends only to a menu that is already built; before that, an imported folder adds no
        // item here.
        if (MainMenuState().FavoritesMenuBuilt()) AppendFavoriteItem(MainFavoritesMenu(), folder);
    });
    CommandHooks.RunExternalTool = [](WORD command) { RunExternalTool(command); };
}

void DisconnectFavorites() {
    ResetAddFavoriteDialog();
    // The hooks are emptied before the scripts, the node table and the icon list go, so no command
    // can reach released data through them.
    CommandHooks.NodeCount = nullptr;
    CommandHooks.NodeAt = nullptr;
    CommandHooks.FillFavoritesMenu = nullptr;
    CommandHooks.ShowAddFavorite = nullptr;
    CommandHooks.LoadScripts = nullptr;
    CommandHooks.FillExternalTools = nullptr;
    CommandHooks.RunExternalTool = nullptr;
    SetImportedFolderHandler(nullptr);
    ForgetExternalTools();
    ReleaseScripts();
    ClearNodeTable();
    DestroyFavoritesIconList();
}
