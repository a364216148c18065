// The one way the program writes its settings file. Several instances may run at once (a new
// window is a new process), each writing its own keys at any moment and a dozen at exit, and a
// process can be killed halfway through; the private-profile writer rewrites the whole file for
// every key with nothing between the processes, so a file written that way loses sections or is
// left cut short.
//
// Here a set of changes is applied as one write: a named mutex shared by every instance is held
// while the current file is read, the changes are applied to its text (base/IniEdit.h: every
// other line, key and section stays as it was, whoever wrote it), and the whole text goes to a
// temporary file beside the settings file that then replaces it in one step. The file keeps its
// encoding: ANSI (GBK) bytes stay bytes, a file that starts with a UTF-16 or UTF-8 byte-order mark
// is written back in that form.
#pragma once

#include <string>
#include <vector>

#include "base/IniEdit.h"

class TSettingsChanges {
public:
    TSettingsChanges& Set(const std::string& section, const std::string& key, const std::string& value);
    TSettingsChanges& SetInt(const std::string& section, const std::string& key, int number);
    TSettingsChanges& DeleteKey(const std::string& section, const std::string& key);
    TSettingsChanges& DeleteSection(const std::string& section);

    bool Empty() const { return changes_.empty(); }

    // Applies every change collected so far to the file in one write. False when the file could
    // not be read (it is then left alone rather than replaced by the changes alone), could not be
    // written, or another instance held the file too long; the file is whole in every case.
    bool Commit(const std::string& file) const;

private:
    std::vector<TIniChange<char>> changes_;
};

// The name of the mutex that guards a settings file, the same for every process of the session
// that writes the same file however its path is spelt.
std::wstring SettingsMutexName(const std::string& file);
