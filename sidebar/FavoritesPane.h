// The sidebar's favorites pane: the sidebar's favorites tree and what the user does to it there.
// A click or Enter opens a leaf (its command runs), F2 renames the selected item in place, Delete
// deletes it with all it holds, a right click offers the same on a menu; the tip of a link or feed
// is its address. Every change is written
// to the store at once.
#pragma once

#include "sidebar/FavoriteTree.h"
#include "sidebar/SidebarPanel.h"

#include <functional>

// Builds the Favorites menu from the store when it was never built; set where the main window is
// wired. The pane cannot be shown while it is empty.
extern std::function<void()> BuildFavoritesMenu;

class TFavoritesPane : public TSidebarPaneContent {
public:
    explicit TFavoritesPane(HWND panel);
    ~TFavoritesPane() override;

    HWND Window() const override { return tree_ ? tree_->Handle : nullptr; }
    bool Notify(NMHDR& header, LRESULT& result) override;
    TFavoriteTree* Tree() const { return tree_.Get(); }

private:
    void RenameSelected();
    void ShowItemMenu();

    ComPtr<TFavoriteTree> tree_;
};
