// The new-window decision of a tab, the always-allowed sites and the notice's two choices.
#include "tabs/Popup.h"

#include "base/OleCheck.h"
#include "base/Language.h"
#include "base/MessagePump.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

const char NewWindowSection[] = "New Window";

namespace {

// A by-reference argument of the type NewWindow2 declares, or nullptr when the call brought
// something else: nothing is written through a pointer of another type.
VARIANT_BOOL* CancelFlag(VARIANT* argument) {
    return argument && argument->vt == (VT_BYREF | VT_BOOL) ? argument->pboolVal : nullptr;
}

IDispatch** NewWindowTarget(VARIANT* argument) {
    return argument && argument->vt == (VT_BYREF | VT_DISPATCH) ? argument->ppdispVal : nullptr;
}

void CancelNewWindow(VARIANT* cancelArgument) {
    if (VARIANT_BOOL* cancel = CancelFlag(cancelArgument)) *cancel = VARIANT_TRUE;
}

// The private-profile functions end a key at its first "=", take a line starting with ";" as a
// comment and one starting with "[" as a section, and stop at line ends: such a host written as a
// key would read back as another key, another site's, so it is never listed.
bool IsSettingsKey(const std::string& host) {
    if (host.empty() || host.front() == ';' || host.front() == '[') return false;
    for (unsigned char character : host) {
        if (character == '=' || character < ' ') return false;
    }
    return true;
}

std::string SiteOf(TExplorer& tab) {
    return TExplorer::HostOf(tab.GetLocationUrl());
}

// A page that cannot be reloaded keeps what it shows; the user's choice stands all the same.
void Reload(TExplorer& tab) {
    try {
        OleCheck(tab.GetBrowser()->Refresh());
    } catch (const TOleError&) {
    }
}

} // namespace

bool IsSiteAlwaysAllowed(const std::string& host) {
    return IsSettingsKey(host) && ReadIniInt(NewWindowSection, host, 0, SettingsFile) != 0;
}

bool IsPopupBlocked(TExplorer& tab) {
    bool blocked;
    if (tab.AllowPopupsNow) {
        blocked = false;
    } else if (!tab.IsActiveTab()) {
        blocked = true;
    } else {
        // Unsigned, so a tick count that wrapped around since the action still measures right.
        const DWORD sinceUserAction = GetTickCount() - LastUserActionTick;
        blocked = sinceUserAction > PopupGraceMilliseconds;
    }
    // Spent before anything can fail, so a second window never rides on the same click.
    LastUserActionTick = 0;
    if (!blocked) return false;
    try {
        // The opener's site decides, not the site of the window it asks for.
        return !IsSiteAlwaysAllowed(SiteOf(tab));
    } catch (const TOleError&) {
        // A page that cannot tell its address has no site on the list.
        return true;
    }
}

void TExplorer::HandleNewWindow(DISPPARAMS& parameters, const LONG* argumentMap) {
    VARIANT* targetArgument = EventArgument(parameters, argumentMap, 0);
    VARIANT* cancelArgument = EventArgument(parameters, argumentMap, 1);
    if (BlockPopup && IsPopupBlocked(*this)) {
        CancelNewWindow(cancelArgument);
        PopupNotice = MessageText(MessagePopupBlocked);
        // A background tab shows its notice when it is selected.
        if (IsActiveTab()) Chrome().SetNotice(PopupNotice);
        return;
    }
    IDispatch** target = NewWindowTarget(targetArgument);
    if (!Owner || !target) {
        // Left alone, the control would open a window of its own outside the program.
        CancelNewWindow(cancelArgument);
        return;
    }
    // A middle-clicked link opens behind the page it was clicked on, whatever the setting says.
    const bool select = SelectNewTab && !MiddleClickPending;
    TExplorer* opened = Owner->OpenTab(select, Owner->ActiveTab() + 1, std::wstring());
    if (!opened->HasControl()) {
        CancelNewWindow(cancelArgument);
        Owner->CloseTab(Owner->IndexOf(opened));
        return;
    }
    // The control loads the page into the new tab's control, which then belongs to this page as the
    // window it opened (window.opener).
    *target = opened->GetBrowser().Detach();
}

std::string AllowPopupsForNow(TExplorer& tab) {
    tab.AllowPopupsNow = true;
    tab.PopupNotice = MessageText(MessagePopupAllowed);
    Reload(tab);
    return tab.PopupNotice;
}

void AllowPopupsAlways(TExplorer& tab, const std::string& settingsFile) {
    tab.PopupNotice.clear();
    std::string host;
    try {
        host = SiteOf(tab);
    } catch (const TOleError&) {
        return;
    }
    if (!IsSettingsKey(host)) return;
    WriteIniString(NewWindowSection, host, "1", settingsFile);
    Reload(tab);
}
