/*
 * Copies registry trees into memory and writes them back, with small key and value operations
 * beside that. The constructor takes the mutex first and then saves each place through SaveKey,
 * which recurses into subkeys. The destructor deletes each place, rebuilds it through RestoreKey
 * and only then gives up the mutex. The lists of places and saved trees run in parallel, so an
 * index means the same key in both.
 */
#include "tests/shell/RegistrySnapshot.h"

// One key in memory: its values as raw bytes with their types, and its subkeys by name, each owned
// by its parent.
struct TRegistrySnapshot::TSavedKey {
    struct TValue {
        std::string Name;
        DWORD Type;
        std::string Bytes;
    };
    std::vector<TValue> Values;
    std::vector<std::pair<std::string, std::unique_ptr<TSavedKey>>> Subkeys;
};

namespace {

using TSavedKey = TRegistrySnapshot::TSavedKey;

// Reads the values first, then goes down into the subkeys. Both loops end at the first enumeration
// error, which normally means that no entries are left.
std::unique_ptr<TSavedKey> SaveKey(HKEY key) {
    auto saved = std::make_unique<TSavedKey>();
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameLength = sizeof name;
        DWORD type = 0, size = 0;
        // A null data pointer makes this call report only the name, type and size, so that the
        // buffer can be made to fit.
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string bytes(size, '\0');
        // The length is both input and output: the first call left the name's length in it, which
        // would be too small a buffer size for the second.
        nameLength = sizeof name;
        RegEnumValueA(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        // The second call may report fewer bytes than the first, so the string takes the size
        // really read.
        bytes.resize(size);
        saved->Values.push_back({std::string(name, nameLength), type, bytes});
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY subkey = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS) continue;
        saved->Subkeys.emplace_back(std::string(name, nameLength), SaveKey(subkey));
        RegCloseKey(subkey);
    }
    return saved;
}

// Creates the key even when it held no values, so empty keys come back too. Subkeys follow their
// parent, each by its full path: "Software\Clients" and "Mail" give "Software\Clients\Mail".
void RestoreKey(HKEY root, const std::string& path, const TSavedKey& saved) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const auto& value : saved.Values) {
        RegSetValueExA(key, value.Name.c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(value.Bytes.data()),
                       static_cast<DWORD>(value.Bytes.size()));
    }
    // Closed before the recursion, so a deep tree doesn't keep a handle open for each level.
    RegCloseKey(key);
    for (const auto& [name, subkey] : saved.Subkeys)
        RestoreKey(root, path + "\\" + name, *subkey);
}

} // namespace

TRegistrySnapshot::TRegistrySnapshot(std::vector<TRegistryPlace> places)
    : turn_(CreateMutexW(nullptr, FALSE, L"Quillfen.Tests.RegistrySnapshot")), places_(std::move(places)) {
    // The keys are read only after this wait; read earlier, they could hold what another test is
    // in the middle of writing.
    if (turn_) WaitForSingleObject(turn_, 120000);
    for (const TRegistryPlace& place : places_) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(place.Root, place.Path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            // The null entry keeps saved_ as long as places_, which the destructor's shared index
            // relies on.
            saved_.push_back(nullptr);
            continue;
        }
        saved_.push_back(SaveKey(key));
        RegCloseKey(key);
    }
}

TRegistrySnapshot::~TRegistrySnapshot() {
    // Runs backwards without wrapping the unsigned index: three places give 2, 1, 0, and an empty
    // list gives no pass.
    for (size_t index = places_.size(); index-- > 0;) {
        // RestoreKey only adds and overwrites, so anything a test created would stay if the key
        // were not deleted first.
        DeleteRegistryKey(places_[index].Root, places_[index].Path);
        if (saved_[index]) RestoreKey(places_[index].Root, places_[index].Path, *saved_[index]);
    }
    if (turn_) {
        // Released after the last key is restored, so the next owner saves the restored state. A
        // mutex can be released only by the thread that owns it, so the snapshot must be destroyed
        // on the thread that made it.
        ReleaseMutex(turn_);
        CloseHandle(turn_);
    }
}

// Also true when the key already exists; missing parents are created along the way.
bool CreateRegistryKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// RegDeleteKey refuses a key that has subkeys, so the contents go first and then the key itself,
// if it is still there.
void DeleteRegistryKey(HKEY root, const std::string& path) {
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

bool RegistryKeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Creates the key when it is missing and stores the bytes exactly as given, with no terminator
// added.
void SetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                      const std::string& bytes) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

void SetRegistryText(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
    // The registry keeps exactly the bytes it is handed, so the terminator is added here: "ab" is
    // stored as three bytes.
    SetRegistryValue(root, path, name, REG_SZ, text + '\0');
}

std::string RegistryText(HKEY root, const std::string& path, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
    DWORD type = 0, size = 0;
    std::string result = "<missing>";
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::string bytes(size, '\0');
        RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        // Cut at the first null: the bytes "ab\0" give "ab", and a value stored without a
        // terminator is taken whole. A REG_EXPAND_SZ value gives "<type 2>".
        result = type == REG_SZ ? bytes.substr(0, bytes.find('\0')) : "<type " + std::to_string(type) + ">";
    }
    RegCloseKey(key);
    return result;
}

ULONGLONG RegistryWriteTime(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    FILETIME time = {};
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     &time);
    RegCloseKey(key);
    // The high half is widened before the shift, as a 32-bit value would lose it. High 1 and low 5
    // give 4294967301.
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::vector<TRegistryPlace> DefaultBrowserRegistryPlaces() {
    // HKCR is a merged view that includes HKCU\Software\Classes, so the HTTP entries of the two
    // roots can cover the same keys.
    return {{HKEY_CLASSES_ROOT, ".htm"},
            {HKEY_CLASSES_ROOT, ".html"},
            {HKEY_CLASSES_ROOT, ".shtm"},
            {HKEY_CLASSES_ROOT, ".shtml"},
            {HKEY_CLASSES_ROOT, "htmlfile\\shell"},
            {HKEY_CLASSES_ROOT, "mhtmlfile\\shell"},
            {HKEY_CLASSES_ROOT, "InternetShortcut\\shell"},
            {HKEY_CLASSES_ROOT, "HTTP\\shell"},
            {HKEY_CLASSES_ROOT, "file\\shell"},
            {HKEY_CLASSES_ROOT, "https\\shell"},
            {HKEY_CURRENT_USER, "Software\\Classes\\HTTP"},
            {HKEY_CURRENT_USER, "Software\\Classes\\HTTPS"},
            {HKEY_CLASSES_ROOT, "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32"},
            {HKEY_LOCAL_MACHINE, "Software\\Clients"}};
}
