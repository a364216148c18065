// What the button bar and its address and search boxes do to the browser, over the tab list:
// opening a typed address, the search tab, the active tab's site icon and its history menus. The
// favorites menu, the add-to-favorites pop-up and the favorites icon list belong to the favorites
// module; the main window plugs them in through the three sources below, and while one is empty
// the bar offers nothing for it.
#pragma once

#include "chrome/ButtonBarActions.h"

#include <functional>

class TTabList;

class TAddressActions : public TButtonBarActions {
public:
    // The list must outlive the object.
    explicit TAddressActions(TTabList& tabs) : tabs_(tabs) {}

    void OpenAddress(const std::wstring& address) override;
    bool NavigateSearchTab(const std::wstring& address) override;
    void MarkActiveTabAsSearchTab(int engine) override;
    HICON ActiveSiteIcon(std::wstring& host) override;
    HMENU TravelMenu(bool back) override;

    HIMAGELIST PageIcons() override { return PageIconSource ? PageIconSource() : nullptr; }
    HMENU FavoritesMenu() override { return FavoritesMenuSource ? FavoritesMenuSource() : nullptr; }
    void ShowAddToFavorites(POINT screenPoint) override {
        if (AddToFavoritesPopup) AddToFavoritesPopup(screenPoint);
    }

    std::function<HIMAGELIST()> PageIconSource;
    std::function<HMENU()> FavoritesMenuSource;
    std::function<void(POINT)> AddToFavoritesPopup;

private:
    TTabList& tabs_;
};
