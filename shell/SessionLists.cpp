// Session and history lists: last tabs, recent files and closed tabs.
#include "shell/SessionLists.h"

#include <windows.h>
#include <algorithm>
#include "host/OleCheck.h"
#include "shell/RegIni.h"
#include "shell/Settings.h"
#include "shell/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

namespace {

const char LastTabsSection[] = "LastTabs";
const char RecentSection[] = "Recent";
const int RemembersAtMost = 10;
// A recent file is a path; a longer value is not one the Open command could have written.
const size_t RecentPathLimit = 260;

void DeleteIniSection(const char* section, const std::string& file) {
    WritePrivateProfileStringA(section, nullptr, nullptr, file.c_str());
}

// Keys "0" to "9" up to the first missing or empty one.
std::vector<std::string> ReadNumberedValues(const char* section, const std::string& file) {
    std::vector<std::string> values;
    for (int key = 0; key < RemembersAtMost; ++key) {
        std::string value = ReadIniString(section, std::to_string(key), "", file);
        if (value.empty()) break;
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace

void WriteLastTabs(const std::string& settingsFile, int startup, const std::vector<std::wstring>& addresses) {
    DeleteIniSection(LastTabsSection, settingsFile);
    if (startup != 2) return;
    for (size_t position = 0; position < addresses.size(); ++position) {
        WriteIniString(LastTabsSection, std::to_string(position), WideToAnsi(addresses[position]), settingsFile);
    }
}

std::vector<std::wstring> ReadLastTabs(const std::string& settingsFile) {
    std::vector<std::wstring> addresses;
    for (const std::string& value : ReadNumberedValues(LastTabsSection, settingsFile)) {
        addresses.push_back(AnsiToWide(value));
    }
    return addresses;
}

void RestoreLastTabs(TTabList& tabs, const std::string& settingsFile) {
    for (const std::wstring& address : ReadLastTabs(settingsFile)) {
        // One address the control refuses must not keep the others from coming back.
        try {
            tabs.OpenInTab(true, true, address);
        } catch (const TOleError&) {
        }
    }
}

TRecentFiles::TRecentFiles(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {}

void TRecentFiles::Load() {
    if (loaded_) return;
    loaded_ = true;
    std::vector<std::string> values = ReadNumberedValues(RecentSection, settingsFile_);
    for (size_t position = 0; position < values.size(); ++position) {
        std::string& value = values[position];
        if (value.size() > RecentPathLimit) value.resize(RecentPathLimit);
        entries_[position] = AnsiToWide(value);
    }
}

const std::wstring& TRecentFiles::Entry(int position) {
    static const std::wstring none;
    Load();
    if (position < 0 || position >= Capacity) return none;
    return entries_[position];
}

void TRecentFiles::Add(const std::wstring& path) {
    Load();
    if (path.empty()) return;
    if (std::find(entries_.begin(), entries_.end(), path) != entries_.end()) return;
    if (!entries_[0].empty()) std::move_backward(entries_.begin(), entries_.end() - 1, entries_.end());
    entries_[0] = path;
}

void TRecentFiles::Save() {
    Load();
    if (entries_[0].empty()) return;
    DeleteIniSection(RecentSection, settingsFile_);
    for (int position = 0; position < Capacity && !entries_[position].empty(); ++position) {
        WriteIniString(RecentSection, std::to_string(position), WideToAnsi(entries_[position]), settingsFile_);
    }
}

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

void SaveLastTabs() {
    WriteLastTabs(SettingsFile, Startup, TabList().Addresses());
}

void RestoreLastTabs() {
    RestoreLastTabs(TabList(), SettingsFile);
}

TRecentFiles& RecentFiles() {
    static TRecentFiles recentFiles(SettingsFile);
    return recentFiles;
}

void LoadRecentFiles() {
    RecentFiles().Load();
}

void AddRecentFile(const std::wstring& path) {
    RecentFiles().Add(path);
}

void SaveRecentFiles() {
    RecentFiles().Save();
}
