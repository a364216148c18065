// The global settings and their load from the settings file.
#include "base/Settings.h"

#include <mshtmdid.h>
#include "base/RegIni.h"

std::string SettingsFile;
std::string ProgramDir;
std::string FavoritesFile;

const char GeneralSection[] = "General";
const char TabsSection[] = "Tabs";
const char SecuritySection[] = "Security";
const char AdvancedSection[] = "Advanced";
const char ShowSection[] = "Show";
const char SideSection[] = "Side";

const char DefaultHomepage[] = "http://www.quillfen.net/index.html";

std::string Homepage = DefaultHomepage;
int Startup = 1;
bool CheckDefault = false;
bool AlwaysShowTabBar = true;
bool SelectNewTab = true;
bool ConfirmClose = true;
int MaxTabWidth = 200;
bool BlockPopup = true;
std::string BlockFileType;
bool MinimizeToTray = false;
bool ShowScriptError = true;

namespace {

// Images, videos and background sounds are fetched, and URLs are sent as UTF-8.
const DWORD BaseDownloadControlFlags = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS | DLCTL_URL_ENCODING_ENABLE_UTF8;

// Only 0 turns a content switch off: any other number, negative ones too, leaves it on.
bool ContentAllowed(const char* key) {
    return ReadIniInt(SecuritySection, key, 1, SettingsFile) != 0;
}

DWORD ReadDownloadControlFlags() {
    DWORD flags = BaseDownloadControlFlags;
    if (!ContentAllowed("ShowImages")) flags &= ~DLCTL_DLIMAGES;
    if (!ContentAllowed("RunScripts")) flags |= DLCTL_NO_SCRIPTS;
    if (!ContentAllowed("RunJava")) flags |= DLCTL_NO_JAVA;
    if (!ContentAllowed("RunActiveX")) flags |= DLCTL_NO_RUNACTIVEXCTLS;
    if (!ContentAllowed("DownloadActiveX")) flags |= DLCTL_NO_DLACTIVEXCTLS;
    return flags;
}

// A missing key keeps what is in memory, so a reload changes only what the file states.
void ReloadInt(const char* section, const char* key, int& value) {
    value = ReadIniInt(section, key, value, SettingsFile);
}

void ReloadBool(const char* section, const char* key, bool& value) {
    value = ReadIniInt(section, key, value ? 1 : 0, SettingsFile) != 0;
}

} // namespace

DWORD DownloadControlFlags = BaseDownloadControlFlags;

void LoadSettings() {
    FavoritesFile = ProgramDir + "bookmark.xml";
    Homepage = ReadIniString(GeneralSection, "Homepage", DefaultHomepage, SettingsFile);
    ReloadInt(GeneralSection, "Startup", Startup);
    ReloadBool(GeneralSection, "CheckDefault", CheckDefault);
    ReloadBool(TabsSection, "AlwaysShowTabBar", AlwaysShowTabBar);
    ReloadBool(TabsSection, "SelectNewTab", SelectNewTab);
    ReloadBool(TabsSection, "ConfirmClose", ConfirmClose);
    ReloadInt(TabsSection, "MaxTabWidth", MaxTabWidth);
    ReloadBool(SecuritySection, "BlockPopup", BlockPopup);
    ReloadBool(AdvancedSection, "MinimizeToTray", MinimizeToTray);
    ReloadBool(AdvancedSection, "ShowScriptError", ShowScriptError);
    DownloadControlFlags = ReadDownloadControlFlags();
    BlockFileType = ReadIniString(SecuritySection, "BlockFileType", "", SettingsFile);
}
