// The pop-up notice strip's view of the tab list (chrome/PopupNotice.h): the tab host window and
// its page area, the active tab's control placed below the strip, and the user's choices on the
// strip carried out on the active tab. The main window attaches one for the process's tab list:
//     static TPopupNoticeSite noticeSite(TabList());
//     AttachNoticeSite(&noticeSite);
#pragma once

#include "chrome/PopupNotice.h"

class TTabList;

class TPopupNoticeSite : public TNoticeSite {
public:
    explicit TPopupNoticeSite(TTabList& tabs) : tabs_(tabs) {}

    HWND TabHostWindow() override;
    RECT PageRect() override;
    void PlaceActiveBrowser(const RECT& bounds) override;
    std::string AllowPopupsForNow() override;
    void AllowPopupsAlways() override;
    void NoticeClosed() override;

private:
    TTabList& tabs_;
};
