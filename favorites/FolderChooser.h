// The folder chooser: a flat popup menu of every folder of the store in store order, indented by
// depth, through which the favorites dialogs pick the folder that receives an item. Entry
// identifiers start at 1000 (the root, "收藏夹") and grow by one per folder, so an entry's position
// is its identifier - 1000. Each entry carries a TFavoriteMenu record: the folder, its caption and
// depth, and the folder's own submenu in the Favorites menu when that submenu exists.
//
// The entries are owner-drawn; the dialog that owns the chooser answers WM_MEASUREITEM and
// WM_DRAWITEM with AnswerFolderChooserItem. User-interface thread only.
#pragma once

#include "base/XmlDocument.h"

#include <windows.h>
#include <memory>
#include <string>
#include <vector>

struct TFavoriteMenu {
    std::wstring Caption;
    int Level = 0; // 2 for the root entry, 3 for top-level folders, one more per nesting
    ComPtr<IXMLDOMElement> Element;
    HMENU Menu = nullptr; // the folder's submenu (the root: the Favorites menu); nullptr when none yet
};

// The Favorites menu's fixed entries before the favorites: add, subscribe, the utilities submenu
// and a separator.
constexpr int FavoritesMenuFixedItems = 4;
constexpr UINT FirstFolderChooserId = 1000;
constexpr int RootChooserLevel = 2;

// The submenu of `folder`'s entry in the menu of its parent (`parentMenu`, the Favorites menu when
// the parent is the root), or nullptr when that menu was never filled. `elementPosition` counts the
// parent's element children before `folder`: comments and text between them have no entries.
HMENU FolderSubmenu(HMENU parentMenu, bool parentIsFavoritesMenu, int elementPosition);

class TFolderChooser {
public:
    // Lists the root and every folder below it; `favoritesMenu` is the menu of the root's entries.
    TFolderChooser(IXMLDOMElement* root, HMENU favoritesMenu, const std::wstring& rootCaption);
    ~TFolderChooser();
    TFolderChooser(const TFolderChooser&) = delete;
    TFolderChooser& operator=(const TFolderChooser&) = delete;

    HMENU Menu() const { return menu_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The record of an entry chosen by identifier; nullptr for an identifier that names none.
    const TFavoriteMenu* Entry(UINT identifier) const;

private:
    HMENU menu_ = nullptr;
    std::vector<std::unique_ptr<TFavoriteMenu>> entries_;

    void Append(std::unique_ptr<TFavoriteMenu> entry);
};

// Every entry is 192 x 18 pixels. False (nothing written) for items that are not menu items.
bool MeasureFolderChooserItem(MEASUREITEMSTRUCT& item);
// Draws an entry with its folder icon, indented by its level, in `font`. False for other items.
bool DrawFolderChooserItem(const DRAWITEMSTRUCT& item, HFONT font);
// A chooser owner's WM_MEASUREITEM or WM_DRAWITEM: measures or draws (in `font`) and returns true
// when the message is about a menu entry; false for every other message and item.
bool AnswerFolderChooserItem(UINT message, LPARAM lParam, HFONT font);
