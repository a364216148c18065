// The closed-tabs list.
#include "tabs/ClosedTabs.h"

#include <algorithm>
#include "base/OleCheck.h"
#include "tabs/Explorer.h"

TExplorer* TClosedTabs::Push(TExplorer* tab) {
    if (!tab) return nullptr;
    if (tab->Title == BlankPageTitle) return tab;
    TExplorer* pushedOut = tabs_[Capacity - 1];
    std::move_backward(tabs_.begin(), tabs_.end() - 1, tabs_.end());
    tabs_[0] = tab;
    // Its history stays in the control's travel log: reopening goes back from the blank page.
    try {
        tab->Navigate(L"about:blank");
    } catch (const TOleError&) {
    }
    return pushedOut;
}

TExplorer* TClosedTabs::Take(int position) {
    TExplorer* tab = At(position);
    if (!tab) return nullptr;
    std::move(tabs_.begin() + position + 1, tabs_.end(), tabs_.begin() + position);
    tabs_[Capacity - 1] = nullptr;
    return tab;
}

TExplorer* TClosedTabs::At(int position) const {
    if (position < 0 || position >= Capacity) return nullptr;
    return tabs_[position];
}

int TClosedTabs::Count() const {
    return static_cast<int>(std::count_if(tabs_.begin(), tabs_.end(), [](TExplorer* tab) { return tab; }));
}

std::vector<TExplorer*> TClosedTabs::TakeAll() {
    std::vector<TExplorer*> all;
    for (TExplorer*& tab : tabs_) {
        if (tab) all.push_back(tab);
        tab = nullptr;
    }
    return all;
}
