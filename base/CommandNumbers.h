// The command numbers of the main menu ("MAINMENU" in resources/menus.rc), the standard buttons
// and the accelerators, and the ranges of the items that menus fill at run time. Every number here
// is handed to ExecuteCommand (shell/Commands.h).
#pragma once

#include <windows.h>

namespace Command {

// File
constexpr WORD NewTab = 101;
constexpr WORD NewWindow = 102;
constexpr WORD Open = 103;
constexpr WORD Close = 106;
constexpr WORD CloseAll = 107;
constexpr WORD WorkOffline = 108;
constexpr WORD Exit = 199;
constexpr WORD Save = 903;
// 903 to 910 are ExecWB commands: the OLECMDID is the command minus this.
constexpr WORD FirstPageCommandBase = 900;
constexpr WORD SaveAs = 904;
constexpr WORD SaveCopyAs = 905; // OLECMDID_SAVECOPYAS: no menu item, never passed to the page
constexpr WORD Print = 906;
constexpr WORD PrintPreview = 907;
constexpr WORD PageSetup = 908;
constexpr WORD SpellCheck = 909; // OLECMDID_SPELL: no menu item, never passed to the page
constexpr WORD Properties = 910;

// Edit: 201 undo to 207 delete (shell/EditCommands.h), then find and design mode.
constexpr WORD Undo = 201;
constexpr WORD Redo = 202;
constexpr WORD Cut = 203;
constexpr WORD Copy = 204;
constexpr WORD Paste = 205;
constexpr WORD SelectAll = 206;
constexpr WORD Delete = 207;
constexpr WORD Find = 208;
constexpr WORD DesignMode = 209;

// The standard button that mails the page's address.
constexpr WORD SendLink = 283;
constexpr WORD Preferences = 299;

// View
constexpr WORD StatusBar = 304;
constexpr WORD Stop = 305;
constexpr WORD Refresh = 306;
constexpr WORD StopAll = 307;
constexpr WORD RefreshAll = 308;
constexpr WORD ViewSource = 314;
constexpr WORD FullScreen = 315;
constexpr WORD MenuBar = 3010;
constexpr WORD StandardButtons = 3011;
constexpr WORD FavoritesBar = 3012;
constexpr WORD SearchBox = 3014;
constexpr WORD PaneBar = 3015;
constexpr WORD FirstSidebarPane = 3020; // 3020 favorites, 3021 history, 3022 folders
constexpr WORD LastSidebarPane = 3022;
constexpr WORD FirstAutoRefresh = 3090; // off, 30 s, 1 min, 2 min, 5 min
constexpr WORD LastAutoRefresh = 3094;
constexpr WORD CustomAutoRefresh = 3099;
constexpr WORD FirstZoom = 3130; // 75 %, 100 %, 125 %, 150 %
constexpr WORD LastZoom = 3133;
constexpr WORD ZoomIn = 3138;
constexpr WORD ZoomOut = 3139;
constexpr WORD FirstTextSize = 3165; // smallest to largest
constexpr WORD LastTextSize = 3169;

// Go
constexpr WORD PreviousTab = 401;
constexpr WORD NextTab = 402;
constexpr WORD FirstTab = 403;
constexpr WORD LastTab = 404;
constexpr WORD Back = 405;
constexpr WORD Forward = 406;
constexpr WORD Home = 407;

// Favorites
constexpr WORD AddFavorite = 501;
constexpr WORD SubscribeFeed = 502;
constexpr WORD AddAllTabs = 503;
constexpr WORD ImportFavorites = 5010;
constexpr WORD ExportFavorites = 5011;
constexpr WORD OrganizeFavorites = 5012;

// Scripts
constexpr WORD RepeatScript = 601;

// Tools
constexpr WORD BlockPopups = 701;
constexpr WORD DeleteHistory = 702;
constexpr WORD InternetOptions = 799;
constexpr WORD ShowImages = 7010;
constexpr WORD PlaySounds = 7011;
constexpr WORD RunScripts = 7012;
constexpr WORD RunJava = 7013;
constexpr WORD RunActiveX = 7014;

// Help
constexpr WORD HelpContents = 801;
constexpr WORD HelpHome = 802;
constexpr WORD Feedback = 803;
constexpr WORD About = 899;

// Items filled at run time: number = first + position. Every list that fills one of these ranges
// ties its length to the range with a static_assert where it is defined.
constexpr WORD FirstRecentFile = 1041;
constexpr WORD LastRecentFile = 1050;
constexpr WORD FirstClosedTab = 4000;
constexpr WORD LastClosedTab = 4009;
constexpr WORD FirstBackStep = 4050;
constexpr WORD LastBackStep = 4059;
constexpr WORD FirstForwardStep = 4060;
constexpr WORD LastForwardStep = 4069;
constexpr WORD FirstExternalTool = 7020;
constexpr WORD LastExternalTool = 7119;
constexpr WORD FirstSearchEngine = 9000; // the engine menu; chosen with TPM_RETURNCMD, never executed
constexpr WORD LastSearchEngine = 9099;
constexpr WORD FirstTabItem = 10000;
constexpr WORD LastTabItem = 10255;
constexpr WORD FirstNode = 20000;

// The grayed "<空>" items of the external tools, reopen and closed pages submenus; never run.
constexpr WORD EmptyToolsPlaceholder = 65533;
constexpr WORD EmptyReopenPlaceholder = 65534;
constexpr WORD EmptyClosedPlaceholder = 65535;

} // namespace Command
