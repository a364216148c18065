// What the button bar, the address box and the search box ask of the browser around them. The
// chrome knows nothing of tabs, favorites or pages: the shell implements this interface over the
// tab list and hands it to the button bar. Every default answers "nothing there" and does nothing,
// so the bar works (and can be tested) before the module behind a call exists.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <string>

class TButtonBarActions {
public:
    virtual ~TButtonBarActions() = default;

    // Opens an address typed into the address box: in the active tab while it shows the blank
    // page, otherwise in a new selected tab right after it (or the first tab when there is none).
    virtual void OpenAddress(const std::wstring& address) {}
    // The search tab is the first tab, in tab order, that a search marked. When there is one it is
    // selected and navigated to the address and the result is true; false when there is none.
    virtual bool NavigateSearchTab(const std::wstring& address) { return false; }
    // Marks the active tab as the search tab, showing results of engine `engine`.
    virtual void MarkActiveTabAsSearchTab(int engine) {}

    // The active tab's site icon and the host it was fetched for; nullptr when it has none.
    virtual HICON ActiveSiteIcon(std::wstring& host) { return nullptr; }
    // The image list whose image 2 is the plain web page, drawn when the site icon does not belong
    // to the address shown; nullptr while there is none.
    virtual HIMAGELIST PageIcons() { return nullptr; }

    // The back or forward history of the active tab as a pop-up menu, destroyed by the caller;
    // nullptr when there is no tab.
    virtual HMENU TravelMenu(bool back) { return nullptr; }
    // The favorites menu: kept by its owner, never destroyed by the bar; nullptr while there is none.
    virtual HMENU FavoritesMenu() { return nullptr; }
    // Opens the add-to-favorites pop-up with its top-left corner at a screen point. The pop-up
    // clears the button bar's hot and pressed item when it closes.
    virtual void ShowAddToFavorites(POINT screenPoint) {}
};
