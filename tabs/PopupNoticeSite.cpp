// The notice strip's site on the tab list.
#include "tabs/PopupNoticeSite.h"

#include "tabs/Explorer.h"
#include "tabs/Popup.h"
#include "tabs/TabList.h"

HWND TPopupNoticeSite::TabHostWindow() {
    return tabs_.TabHostWindow();
}

RECT TPopupNoticeSite::PageRect() {
    return tabs_.PageRect();
}

void TPopupNoticeSite::PlaceActiveBrowser(const RECT& bounds) {
    if (TExplorer* tab = tabs_.CurrentTab()) tab->SetBounds(bounds);
}

std::string TPopupNoticeSite::AllowPopupsForNow() {
    TExplorer* tab = tabs_.CurrentTab();
    // The leading :: reaches the function of tabs/Popup.h; without it the name would find this
    // method. No current tab gives empty text.
    return tab ? ::AllowPopupsForNow(*tab) : std::string();
}

void TPopupNoticeSite::AllowPopupsAlways() {
    if (TExplorer* tab = tabs_.CurrentTab()) ::AllowPopupsAlways(*tab);
}

void TPopupNoticeSite::NoticeClosed() {
    // Only the stored text goes; AllowPopupsNow keeps its value, so pop-ups allowed for now stay
    // allowed.
    if (TExplorer* tab = tabs_.CurrentTab()) tab->PopupNotice.clear();
}
