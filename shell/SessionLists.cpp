// Session and history lists: last tabs and recent files.
#include "shell/SessionLists.h"

#include <windows.h>
#include <algorithm>
#include "base/OleCheck.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/SettingsWriter.h"
#include "base/TextConvert.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

namespace {

const char LastTabsSection[] = "LastTabs";
const char RecentSection[] = "Recent";
const int RemembersAtMost = 10;
// A recent file is a path; a longer value is not one the Open command could have written.
const size_t RecentPathLimit = 260;

enum class TGaps { End, Skipped };

// Keys "0" to "9": up to the first missing or empty one, or all the non-empty ones.
std::vector<std::string> ReadNumberedValues(const char* section, const std::string& file, TGaps gaps) {
    std::vector<std::string> values;
    for (int key = 0; key < RemembersAtMost; ++key) {
        std::string value = ReadIniString(section, std::to_string(key), "", file);
        if (value.empty()) {
            if (gaps == TGaps::End) break;
            continue;
        }
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace

void WriteLastTabs(TSettingsChanges& changes, int startup, const std::vector<std::wstring>& addresses) {
    changes.DeleteSection(LastTabsSection);
    if (startup != 2) return;
    // A tab that holds nothing to reopen gets no key; the keys stay numbered without gaps.
    int key = 0;
    for (const std::wstring& address : addresses) {
        if (!address.empty()) changes.Set(LastTabsSection, std::to_string(key++), WideToAnsi(address));
    }
}

// An empty value (written by an earlier version for a tab whose page had failed) must not cost
// the user the tabs after it.
std::vector<std::wstring> ReadLastTabs(const std::string& settingsFile) {
    std::vector<std::wstring> addresses;
    for (const std::string& value : ReadNumberedValues(LastTabsSection, settingsFile, TGaps::Skipped)) {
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
    std::vector<std::string> values = ReadNumberedValues(RecentSection, settingsFile_, TGaps::End);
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

void TRecentFiles::Save(TSettingsChanges& changes) {
    Load();
    if (entries_[0].empty()) return;
    changes.DeleteSection(RecentSection);
    for (int position = 0; position < Capacity && !entries_[position].empty(); ++position) {
        changes.Set(RecentSection, std::to_string(position), WideToAnsi(entries_[position]));
    }
}

void SaveLastTabs(TSettingsChanges& changes) {
    WriteLastTabs(changes, Startup, TabList().Addresses());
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

void SaveRecentFiles(TSettingsChanges& changes) {
    RecentFiles().Save(changes);
}
