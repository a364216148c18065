// The pop-up notice's site over the tab list.
#include "shell/MainWindowNotice.h"

#include "tabs/Explorer.h"
#include "tabs/Popup.h"
#include "tabs/TabList.h"

// Answers the notice band from the tab list, looking up the active tab at the time of the call, so
// a tab switch needs no update here. With no active tab, the calls that need one do nothing or
// return an empty string. Both constructor arguments are held as references and must outlive this
// object.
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
    return tab ? ::AllowPopupsForNow(*tab) : std::string();
}

void TMainWindowNoticeSite::AllowPopupsAlways() {
    if (TExplorer* tab = tabs_.CurrentTab()) ::AllowPopupsAlways(*tab, settingsFile_);
}

void TMainWindowNoticeSite::NoticeClosed() {
    if (TExplorer* tab = tabs_.CurrentTab()) tab->PopupNotice.clear();
}
