// The settings the whole program reads, held in memory after LoadSettings. Each value is named
// after its key in the settings file (an INI file beside the executable, SettingsFile); the
// section is given beside it. Values not listed here ([Show], [Side], [Recent], [LastTabs],
// [New Window], [General] Search, [Advanced] OnlyOne) are read and written by their owners
// through base/RegIni.h at the moment they need them.
//
// User-interface thread only.
#pragma once

#include <windows.h>
#include <string>

// Set by the entry before anything else runs: the executable's path with its three-letter
// extension replaced by "ini", and the executable's folder with its trailing backslash.
extern std::string SettingsFile;
extern std::string ProgramDir;

// ProgramDir + "bookmark.xml", set by LoadSettings.
extern std::string FavoritesFile;

// Section names of the settings file.
extern const char GeneralSection[];  // "General"
extern const char TabsSection[];     // "Tabs"
extern const char SecuritySection[]; // "Security"
extern const char AdvancedSection[]; // "Advanced"
extern const char ShowSection[];     // "Show"
extern const char SideSection[];     // "Side"

// The built-in home page, used when [General] Homepage is absent.
extern const char DefaultHomepage[];

// [General]
extern std::string Homepage; // at most 2047 characters
extern int Startup;          // 0 blank page, 1 home page, 2 the tabs open at the last exit
extern bool CheckDefault;    // offer to become the default browser at start-up

// [Tabs]
extern bool AlwaysShowTabBar; // show the tab bar even with a single tab
extern bool SelectNewTab;     // select tabs that pages open as new windows
extern bool ConfirmClose;     // confirm before closing several tabs
extern int MaxTabWidth;       // pixels

// [Security]
extern bool BlockPopup;           // toggled in memory by the block pop-ups command, never written back
extern std::string BlockFileType; // blocked download types, such as "*.gif;*.jpg;*.swf;"

// [Advanced]
extern bool MinimizeToTray;  // minimising hides the main window behind a tray icon
extern bool ShowScriptError; // true (the default) SUPPRESSES the control's script error dialogs

// The download-control (DLCTL_*) flags every new tab's control gets through its ambient
// property, rebuilt by each LoadSettings from [Security] ShowImages, RunScripts, RunJava,
// RunActiveX and DownloadActiveX. Tabs keep their own copy.
extern DWORD DownloadControlFlags;

// Reads the values above from SettingsFile. A missing file or key gives the default; on a reload
// an integer or boolean key that is missing keeps the value currently in memory, while Homepage,
// BlockFileType and the download-control flags are rebuilt from their built-in defaults.
void LoadSettings();
