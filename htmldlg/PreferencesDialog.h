// The preferences dialog: the page "PREFERENCES" of the executable's resources in an HTML dialog
// (htmldlg/HTMLBrowser.h), 640 x 400 pixels, centred on and owned by the main window, which is
// disabled while it is open, so there is at most one.
//
// The page's calls: "UseCurrentPage()" and "RestoreToDefault()" put the active tab's address or
// the built-in home page into the home-page field; "SetDefaultBrowser()" registers the program at
// once (PreferencesHooks); the form calls go to the bridge (htmldlg/PreferencesBridge.h) on
// SettingsFile.
//
// Settings take effect when the dialog closes: the page's unload saves the forms it showed, then
// the settings are loaded again, every tab's script-error permission follows ShowScriptError, and
// the tab bar shows as AlwaysShowTabBar and the number of tabs say.
//
// User-interface thread only.
#pragma once

#include <windows.h>
#include <functional>
#include <string>

struct TPreferencesHooks {
    // Registers the program as the default browser, asking nothing (filled by the shell).
    std::function<void()> RegisterAsDefaultBrowser;
};
extern TPreferencesHooks PreferencesHooks;

// The dialog's window class.
inline const wchar_t HTMLDialogClass[] = L"HTMLDialog";

// Opens the dialog over the main window; does nothing while it is open already.
void ShowPreferences(HWND mainWindow);

// The open dialog's window and its browser; nullptr when none is open.
HWND PreferencesWindow();
class THTMLBrowser;
THTMLBrowser* PreferencesBrowser();

// "res://" + the running executable's path + "/preferences".
std::wstring PreferencesPageAddress();
