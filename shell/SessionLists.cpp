// Session and history lists: last tabs and recent files.
#include "shell/SessionLists.h"

#include <windows.h>
#include <algorithm>
#include "base/OleCheck.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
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
