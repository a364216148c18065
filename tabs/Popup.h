// Windows that pages open, and pop-up blocking. Every window a page asks for (window.open, a link
// with a target, a Shift+click) reaches its tab as NewWindow2, which TExplorer::HandleNewWindow
// (defined with the rest of this module in tabs/Popup.cpp) turns into a new tab right after the
// active tab, or blocks with a notice on the opener tab.
//
// A window is allowed when the user clicked or pressed Enter in the active tab at most
// PopupGraceMilliseconds before (LastUserActionTick, base/MessagePump.h), when the opener tab's
// pop-ups are allowed for now, or when the opener's site is listed in the "New Window" section of
// the settings file. One user action allows one window. With the BlockPopup setting off every
// window opens. User-interface thread only.
#pragma once

#include <string>

class TExplorer;

// Section of the settings file listing the sites whose pages may always open windows: the key is
// the site's host as TExplorer::HostOf gives it, any value but 0 allows it.
extern const char NewWindowSection[]; // "New Window"

// A window asked for this long after the user's action, or sooner, counts as the user's.
constexpr unsigned long PopupGraceMilliseconds = 999;

// Whether a window the tab's page asks for now is a pop-up to block. Uses up the last user action:
// LastUserActionTick is 0 afterwards, whatever the answer.
bool IsPopupBlocked(TExplorer& tab);

// Whether the "New Window" section allows the site's pages to open windows. An empty host (a local
// file, about:blank) is never listed.
bool IsSiteAlwaysAllowed(const std::string& host);

// What the pop-up notice's two menu items (chrome/PopupNotice.h) do to the active tab; the main
// window's notice site over the tab list calls them, and the strip then shows or hides itself.
//
// Item 10001: the tab's pop-ups open from now until its page moves to another host, its notice
// becomes the allowed-for-now text, and its page is reloaded so that the windows it asked for
// open. Returns the new notice text for the strip to show.
std::string AllowPopupsForNow(TExplorer& tab);

// Item 10002: the tab's notice goes, the site of its page is listed in the "New Window" section
// of the settings file and the page is reloaded. A page without a host writes nothing and is not reloaded; neither is a
// host that cannot be a key of the settings file (one with "=" in its user part, say), which would
// otherwise list some other site.
void AllowPopupsAlways(TExplorer& tab, const std::string& settingsFile);
