// Registry keys put back as they were: the tests of the default-browser registration write the
// test prefix's real HKCR, HKCU and HKLM keys, which other programs of the prefix read.
#pragma once

#include <windows.h>
#include <memory>
#include <string>
#include <vector>

struct TRegistryPlace {
    HKEY Root;
    std::string Path;
};

// While one lives it holds a mutex of the machine, so that tests of parallel shards that write the
// same keys take turns.
class TRegistrySnapshot {
public:
    // Saves each key with everything under it; keys that do not exist are remembered as missing.
    explicit TRegistrySnapshot(std::vector<TRegistryPlace> places);
    // Deletes each key and writes back what was saved (nothing for a missing one).
    ~TRegistrySnapshot();
    TRegistrySnapshot(const TRegistrySnapshot&) = delete;
    TRegistrySnapshot& operator=(const TRegistrySnapshot&) = delete;

    struct TSavedKey;

private:
    HANDLE turn_;
    std::vector<TRegistryPlace> places_;
    std::vector<std::unique_ptr<TSavedKey>> saved_; // nullptr: the key was missing
};

// Every key the default-browser registration reads or writes, parents included where a test
// creates them.
std::vector<TRegistryPlace> DefaultBrowserRegistryPlaces();

// Small registry operations for the tests; paths are ANSI.
bool CreateRegistryKey(HKEY root, const std::string& path);
void DeleteRegistryKey(HKEY root, const std::string& path);
bool RegistryKeyExists(HKEY root, const std::string& path);
void SetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                      const std::string& bytes);
void SetRegistryText(HKEY root, const std::string& path, const std::string& name, const std::string& text);
// A string value's text; "<missing>" when the key or value is missing, "<type N>" for other types.
std::string RegistryText(HKEY root, const std::string& path, const std::string& name = "");
// The key's last-write time, 0 when it is missing.
ULONGLONG RegistryWriteTime(HKEY root, const std::string& path);
