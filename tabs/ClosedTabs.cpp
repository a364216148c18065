// The closed-tabs list.
#include "tabs/ClosedTabs.h"

#include <algorithm>
#include "base/OleCheck.h"
#include "tabs/Explorer.h"

std::unique_ptr<TExplorer> TClosedTabs::Push(std::unique_ptr<TExplorer> tab) {
    if (!tab) return nullptr;
    if (tab->Title == BlankPageTitle) return tab;
    // The last slot is emptied before the shift, because moving slot 8 onto an occupied slot 9
    // would destroy that tab instead of returning it.
    std::unique_ptr<TExplorer> pushedOut = std::move(tabs_[Capacity - 1]);
    std::move_backward(tabs_.begin(), tabs_.end() - 1, tabs_.end());
    TExplorer& kept = *tab;
    tabs_[0] = std::move(tab);
    // Its history stays in the control's travel log: reopening goes back from the blank page.
    try {
        // The tab already sits in slot 0, so a failed navigation that throws TOleError leaves it
        // in the list.
        kept.Navigate(L"about:blank");
    } catch (const TOleError&) {
    }
    return pushedOut;
}

std::unique_ptr<TExplorer> TClosedTabs::Take(int position) {
    if (!At(position)) return nullptr;
    std::unique_ptr<TExplorer> tab = std::move(tabs_[position]);
    // Taking position 3 moves slots 4 to 9 into 3 to 8. The moves leave slot 9 null, so the empty
    // slots stay at the end.
    std::move(tabs_.begin() + position + 1, tabs_.end(), tabs_.begin() + position);
    return tab;
}

TExplorer* TClosedTabs::At(int position) const {
    if (position < 0 || position >= Capacity) return nullptr;
    return tabs_[position].get();
}

int TClosedTabs::Count() const {
    return static_cast<int>(std::count_if(tabs_.begin(), tabs_.end(),
                                          [](const std::unique_ptr<TExplorer>& tab) { return tab != nullptr; }));
}

std::vector<std::unique_ptr<TExplorer>> TClosedTabs::TakeAll() {
    std::vector<std::unique_ptr<TExplorer>> all;
    // Moving a pointer out nulls its slot, so the list is empty afterwards without a separate
    // clear.
    for (std::unique_ptr<TExplorer>& tab : tabs_)
        if (tab) all.push_back(std::move(tab));
    return all;
}
