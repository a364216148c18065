// The add-to-favorites pop-up: a small borderless window at a screen point that closes as soon as
// it loses activation. Mode 0 adds the active page as a link, mode 1 subscribes to the page's feeds
// (one feed becomes a "feed", several a folder of feeds), mode 2 adds every open tab as a folder
// of links. The user edits the name and picks the receiving folder with the folder chooser; the
// chosen folder is remembered for the rest of the run.
//
// What the dialog needs of the tabs comes through TAddFavoriteSource, which the shell implements
// over the tab list. Only one dialog exists at a time: asking for another while it is open brings
// the open one forward. User-interface thread only.
#pragma once

#include "favorites/FolderChooser.h"

#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TPageLink {
    std::wstring Title;
    std::wstring Address;
};

class TAddFavoriteSource {
public:
    virtual ~TAddFavoriteSource() = default;
    virtual std::wstring PageTitle() { return {}; }
    virtual std::wstring PageAddress() { return {}; }
    // The name proposed for a subscription: the feed's title, or the page title when it offers several.
    virtual std::wstring FeedName() { return {}; }
    // The page's feed links (LINK elements of type "application/rss+xml"), in document order.
    virtual std::vector<TPageLink> FeedLinks() { return {}; }
    // Every tab, in tab order: its title and address.
    virtual std::vector<TPageLink> Tabs() { return {}; }
};

enum TAddFavoriteMode { AddPageMode = 0, SubscribeMode = 1, AddAllTabsMode = 2 };

// Opens the dialog with its top-left corner at `point` (screen), with a title band of `band`
// pixels (0: none). `favoritesMenu` hands out the Favorites menu, building it when it never was.
// The source must outlive the dialog.
void ShowAddFavoriteDialog(POINT point, int mode, int band, TAddFavoriteSource& source,
                           std::function<HMENU()> favoritesMenu);

// The open dialog's window, or nullptr.
HWND AddFavoriteDialogWindow();
// The folder that receives the next item; its Element is null until the dialog first opened.
const TFavoriteMenu& AddFavoriteTarget();
// Forgets the remembered folder and closes an open dialog (the main window's end, and tests).
void ResetAddFavoriteDialog();
