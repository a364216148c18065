// The address and search boxes acting on the tab list. A control that refuses an address ends only
// that attempt: the boxes report nothing to the user.
#include "shell/AddressActions.h"

#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

void TAddressActions::OpenAddress(const std::wstring& address) {
    try {
        tabs_.OpenInTab(true, true, address);
    } catch (const TOleError&) {
    }
}

bool TAddressActions::NavigateSearchTab(const std::wstring& address) {
    for (int position = 0; position < tabs_.TabCount(); ++position) {
        TExplorer* tab = tabs_.At(position);
        if (!tab || tab->ResultsEngine < 0) continue;
        try {
            tabs_.SelectTab(position);
            tab->Navigate(address);
        } catch (const TOleError&) {
        }
        return true;
    }
    return false;
}

void TAddressActions::MarkActiveTabAsSearchTab(int engine) {
    if (TExplorer* tab = tabs_.CurrentTab()) tab->ResultsEngine = engine;
}

HICON TAddressActions::ActiveSiteIcon(std::wstring& host) {
    TExplorer* tab = tabs_.CurrentTab();
    if (!tab || !tab->Favicon) return nullptr;
    host = AnsiToWide(tab->Host);
    return tab->Favicon.Get();
}

HMENU TAddressActions::TravelMenu(bool back) {
    TExplorer* tab = tabs_.CurrentTab();
    if (!tab) return nullptr;
    try {
        return tab->BuildTravelMenu(back ? TTravelDirection::Back : TTravelDirection::Forward);
    } catch (const TOleError&) {
        return nullptr;
    }
}
