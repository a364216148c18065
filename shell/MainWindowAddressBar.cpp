// The main window's button bar and what its boxes do to the tabs.
#include "shell/MainWindowAddressBar.h"

#include "chrome/ButtonBar.h"
#include "favorites/FavoritesIcons.h"
#include "shell/AddressActions.h"
#include "shell/Commands.h"
#include "shell/MenuState.h"
#include "tabs/TabList.h"

namespace {

// The add-to-favorites pop-up opened from the star has no title band.
constexpr int StarPopupTitleBand = 0;

TAddressActions& MainAddressActions() {
    static TAddressActions actions = [] {
        TAddressActions made(TabList());
        made.FavoritesMenuSource = [] { return FavoritesMenu(); };
        made.PageIconSource = [] { return FavoritesIconList(); };
        made.AddToFavoritesPopup = [](POINT point) {
            if (CommandHooks.ShowAddFavorite) CommandHooks.ShowAddFavorite(0, point, StarPopupTitleBand);
        };
        return made;
    }();
    return actions;
}

} // namespace

std::unique_ptr<TToolBar> CreateButtonBar(TChromeHost& host) {
    return std::make_unique<TButtonBar>(host, MainAddressActions());
}
