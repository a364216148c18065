// Two ways back to what was open before: the tabs open at the last exit ([LastTabs]) and the
// recent-files list behind File > "重新打开(&E)" ([Recent]). The third, the closed tabs, belongs to
// the tab list (tabs/ClosedTabs.h).
//
// The classes take the settings file they work on, so a test can give each its own file; the
// process-wide functions at the end work on SettingsFile and the process's tab list.
#pragma once

#include <array>
#include <string>
#include <vector>

class TExplorer;
class TSettingsChanges;
class TTabList;

// [LastTabs]: deleted at every exit, rewritten with the addresses in tab order only when the start
// page setting says to reopen them (Startup 2). Empty addresses are left out.
void WriteLastTabs(TSettingsChanges& changes, int startup, const std::vector<std::wstring>& addresses);
// The non-empty values of keys "0" to "9", in key order.
std::vector<std::wstring> ReadLastTabs(const std::string& settingsFile);
// Opens the remembered addresses in order: the first into the blank tab the window starts with, each
// further one right after the active tab, so they come back in their old order.
void RestoreLastTabs(TTabList& tabs, const std::string& settingsFile);

// The recent-files list, most recent first, empty entries only at the end. The file is read once,
// before the list is first looked at, changed or saved.
class TRecentFiles {
public:
    static constexpr int Capacity = 10;

    explicit TRecentFiles(std::string settingsFile);

    // Reads [Recent] the first time; later calls keep what is in memory.
    void Load();
    // The entry at a position, "" for an empty or out-of-range one.
    const std::wstring& Entry(int position);
    // Puts a path first, unless it is already in the list (exact comparison): the list then keeps
    // its order.
    void Add(const std::wstring& path);
    // Rewrites [Recent] with the non-empty entries; an empty list leaves the file as it is.
    void Save(TSettingsChanges& changes);

private:
    std::string settingsFile_;
    bool loaded_ = false;
    std::array<std::wstring, Capacity> entries_;
};

// The process-wide lists, on SettingsFile and the process's tab list.
void SaveLastTabs(TSettingsChanges& changes);
void RestoreLastTabs();
TRecentFiles& RecentFiles();
void LoadRecentFiles();
void AddRecentFile(const std::wstring& path);
void SaveRecentFiles(TSettingsChanges& changes);
