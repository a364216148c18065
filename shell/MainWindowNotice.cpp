// The pop-up notice's site over the tab list.
#include "shell/MainWindowNotice.h"

#include "host/OleCheck.h"
#include "shell/Language.h"
#include "shell/RegIni.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

namespace {

const char NewWindowSection[] = "New Window";

// A page that cannot be reloaded keeps what it shows; the user's choice is made all the same.
void Reload(TExplorer& tab) {
    try {
        OleCheck(tab.GetBrowser()->Refresh());
    } catch (const TOleError&) {
    }
}

} // namespace

TMainWindowNoticeSite::TMainWindowNoticeSite(TTabList& tabs, const std::string& settingsFile)
    : tabs_(tabs), settingsFile_(settingsFile) {}

HWND TMainWindowNoticeSite::TabHostWindow() {
    return tabs_.TabHostWindow();
}

RECT TMainWindowNoticeSite::PageRect() {
    return tabs_.PageRect();
}

void TMainWindowNoticeSite::PlaceActiveBrowser(const RECT& bounds) {
    if (TExplorer* tab = tabs_.CurrentTab()) tab->SetBounds(bounds);
}

std::string TMainWindowNoticeSite::AllowPopupsForNow() {
    TExplorer* tab = tabs_.CurrentTab();
    if (!tab) return {};
    tab->AllowPopupsNow = true;
    tab->PopupNotice = MessageText(MessagePopupAllowed);
    Reload(*tab);
    return tab->PopupNotice;
}

void TMainWindowNoticeSite::AllowPopupsAlways() {
    TExplorer* tab = tabs_.CurrentTab();
    if (!tab) return;
    tab->PopupNotice.clear();
    std::string host;
    try {
        host = TExplorer::HostOf(tab->GetLocationUrl());
    } catch (const TOleError&) {
    }
    if (host.empty()) return;
    WriteIniString(NewWindowSection, host, "1", settingsFile_);
    Reload(*tab);
}

void TMainWindowNoticeSite::NoticeClosed() {
    if (TExplorer* tab = tabs_.CurrentTab()) tab->PopupNotice.clear();
}
