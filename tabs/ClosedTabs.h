// The closed tabs behind Go > "已关闭页(&C)": live tabs kept out of the tab list, so that reopening
// one brings back its page with its history.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "tabs/Explorer.h"

// The most recently closed tabs, newest first, empty slots only at the end. The list owns the tabs
// it holds; a tab that loses its place is handed back to the caller to destroy.
class TClosedTabs {
public:
    static constexpr int Capacity = 10;

    TClosedTabs() = default;
    TClosedTabs(const TClosedTabs&) = delete;
    TClosedTabs& operator=(const TClosedTabs&) = delete;

    // Keeps a closed tab and navigates it to "about:blank" (its title stays). Returns the tab that
    // has no place in the list (the tab itself when it never showed a page, or the oldest one pushed
    // out of the last slot), nullptr when none.
    std::unique_ptr<TExplorer> Push(std::unique_ptr<TExplorer> tab);
    // Removes the entry at a position and closes the gap; nullptr for an empty or invalid position.
    std::unique_ptr<TExplorer> Take(int position);
    // The entry at a position, nullptr for an empty or invalid one.
    TExplorer* At(int position) const;
    int Count() const;
    // Empties the list, handing every tab back.
    std::vector<std::unique_ptr<TExplorer>> TakeAll();

private:
    std::array<std::unique_ptr<TExplorer>, Capacity> tabs_;
};
