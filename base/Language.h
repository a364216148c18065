// The product strings of the string table and the built-in interface texts. The texts are ANSI in
// the system code page (GBK on the Chinese systems this program is made for), converted once from
// the compiled-in UTF-16 when first asked for; nothing at run time replaces them.
#pragma once

#include <string>

// String table entry 65498, "Quillfen浏览器": the main window's class name and title, message
// box captions, the tray tip and the default-browser verb.
const std::wstring& ProductDisplayNameW();
const std::string& ProductDisplayName();

// String table entry 65499, the product web site's base address ("http://.../"); help pages are
// this plus "contents.htm", "feedback.htm" or "about.htm".
const std::string& ProductSiteAddress();

// Tips of the standard buttons, in this order.
enum TStandardButtonTip {
    TipBack,
    TipForward,
    TipStop,
    TipRefresh,
    TipHome,
    TipAddToFavorites,
    TipSendLink,
    TipGo,
    TipSearch,
    StandardButtonTipCount
};
const std::string& StandardButtonTip(TStandardButtonTip tip);

// Names of the sidebar panes; the favorites name is also the favorites root's caption.
enum TPaneName { PaneFavorites, PaneHistory, PaneFolders, PaneNameCount };
const std::string& PaneName(TPaneName pane);

// Buttons of the organize favorites dialog.
enum TFolderCommand { FolderNew, FolderMove, FolderRename, FolderDelete, FolderCommandCount };
const std::string& FolderCommandText(TFolderCommand command);

// Tips of the tab bar's buttons.
enum TTabBarTip { TipTabList, TipCloseTab, TipNewTab, TabBarTipCount };
const std::string& TabBarTip(TTabBarTip tip);

// Titles of the add-to-favorites dialog, one per mode.
enum TFavoritesAction { ActionAddFavorite, ActionSubscribe, ActionAddAllTabs, FavoritesActionCount };
const std::string& FavoritesActionTitle(TFavoritesAction action);

// Messages shown to the user.
enum TMessageText {
    MessagePopupBlocked,      // the notice after a pop-up was blocked
    MessagePopupAllowed,      // the notice while pop-ups are allowed for the moment
    MessageConfirmCloseTabs,  // its %d is the number of tabs about to close
    MessageNotDefaultBrowser, // shown after the product display name
    MessageTextCount
};
const std::string& MessageText(TMessageText message);
