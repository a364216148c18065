// The pop-up notice's view of the tabs: the chrome's notice band (chrome/PopupNotice.h) knows no
// tabs, so the main window gives it this site over its tab list. The notice text itself belongs
// to each tab (TExplorer::PopupNotice); the band shows the active tab's.
#pragma once

#include <string>
#include "chrome/PopupNotice.h"

class TTabList;

class TMainWindowNoticeSite : public TNoticeSite {
public:
    // The list and the settings file ([New Window] is written there) stay the caller's.
    TMainWindowNoticeSite(TTabList& tabs, const std::string& settingsFile);

    HWND TabHostWindow() override;
    RECT PageRect() override;
    void PlaceActiveBrowser(const RECT& bounds) override;

    // The active tab may open its pop-ups until it goes to another site; it says so in its notice
    // and loads its page again, so that the pop-up that was blocked now opens.
    std::string AllowPopupsForNow() override;
    // The active tab's site ([New Window] key = its host, value "1") may always open windows; the
    // page is loaded again. A page without a host part (a file, about:blank) writes nothing.
    void AllowPopupsAlways() override;
    void NoticeClosed() override;

private:
    TTabList& tabs_;
    const std::string& settingsFile_;
};
