// What the button bar tests share: actions that record what the bar asked of the browser, and a
// main window 800 x 600 whose button bar is the real one.
#pragma once

#include "BarsTestSupport.h"
#include "chrome/ButtonBar.h"

#include <memory>
#include <string>
#include <vector>

class TRecordingActions : public TButtonBarActions {
public:
    std::vector<std::wstring> Opened;
    std::vector<std::wstring> SearchTabAddresses;
    bool HasSearchTab = false;
    std::vector<int> MarkedEngines;
    std::vector<bool> TravelMenusAsked; // true for back
    std::vector<POINT> AddToFavoritesPoints;
    HICON SiteIcon = nullptr;
    std::wstring SiteHost;
    HIMAGELIST PageIconList = nullptr;
    // Handed out once each; the bar destroys a travel menu, never the favorites menu.
    HMENU NextTravelMenu = nullptr;
    HMENU Favorites = nullptr;

    void OpenAddress(const std::wstring& address) override { Opened.push_back(address); }
    bool NavigateSearchTab(const std::wstring& address) override {
        if (!HasSearchTab) return false;
        SearchTabAddresses.push_back(address);
        return true;
    }
    void MarkActiveTabAsSearchTab(int engine) override { MarkedEngines.push_back(engine); }
    HICON ActiveSiteIcon(std::wstring& host) override {
        host = SiteHost;
        return SiteIcon;
    }
    HIMAGELIST PageIcons() override { return PageIconList; }
    HMENU TravelMenu(bool back) override {
        TravelMenusAsked.push_back(back);
        HMENU menu = NextTravelMenu;
        NextTravelMenu = nullptr;
        return menu;
    }
    HMENU FavoritesMenu() override { return Favorites; }
    void ShowAddToFavorites(POINT screenPoint) override { AddToFavoritesPoints.push_back(screenPoint); }
};

// The bars in a window of 800 x 600 with the real button bar over `actions`.
class TButtonBarWindow {
public:
    static constexpr int Width = 800;

    TButtonBarWindow(TRecordingHost& host, TButtonBarActions& actions, bool visible = false,
                     const char* bars = "TTFTTT");
    TButtonBar& Bar() const { return *static_cast<TButtonBar*>(ButtonBar); }
    HWND Handle() const { return window_->Handle(); }
    // Re-creates the bars as a new start of the program does, reading the same settings file.
    void Restart();

private:
    TFakeTabs tabs_;
    TRecordingHost& host_;
    TButtonBarActions& actions_;
    std::unique_ptr<TBarsWindow> window_;
};

// A 16 x 16 bitmap of one colour, and an icon of one colour.
HBITMAP SolidBitmap(COLORREF colour);
HICON SolidIcon(COLORREF colour);

// Sets the thread's key state so that exactly the given modifier keys are down.
void HoldModifiers(bool ctrl, bool shift, bool alt);
