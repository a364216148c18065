// The registry keys of the default-browser registration, in the order they are handled.
#include "shell/DefaultBrowser.h"

#include <vector>
#include "base/Language.h"
#include "base/RegIni.h"
#include "base/TextConvert.h"

namespace {

// Relative to HKEY_CLASSES_ROOT; its default value is the command COM starts for the class.
const char InternetExplorerServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";
const char StartMenuInternetKey[] = "Software\\Clients\\StartMenuInternet";

// An open registry key, closed with its scope.
class TRegKey {
public:
    TRegKey() = default;
    ~TRegKey() {
        if (key_) RegCloseKey(key_);
    }
    // A copy would close the same handle twice.
    TRegKey(const TRegKey&) = delete;
    TRegKey& operator=(const TRegKey&) = delete;

    // Call Open or Create once per object: the destructor closes only the handle stored last.
    bool Open(HKEY root, const std::string& path, REGSAM access) {
        return RegOpenKeyExA(root, path.c_str(), 0, access, &key_) == ERROR_SUCCESS;
    }
    // An existing key is opened as it is, so its other values survive.
    bool Create(HKEY root, const std::string& path) {
        return RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr) ==
               ERROR_SUCCESS;
    }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A value that cannot be read counts as different, so refresh mode writes it.
bool HoldsText(HKEY key, const std::string& valueName, const std::string& text) {
    std::string value;
    return ReadRegText(key, valueName, value) && value == text;
}

// Writes the value unless refresh mode finds it in place already.
void SetValue(HKEY key, const std::string& valueName, const std::string& text, TRegistrationMode mode) {
    if (mode == TRegistrationMode::Refresh && HoldsText(key, valueName, text)) return;
    WriteRegString(key, valueName, text);
}

// The value in a subkey of its own, created when it is missing; false when it cannot be.
bool SetValueInCreatedKey(HKEY root, const std::string& path, const std::string& valueName, const std::string& text,
                          TRegistrationMode mode) {
    TRegKey key;
    if (!key.Create(root, path)) return false;
    SetValue(key.Get(), valueName, text, mode);
    // True means that the key is there, not that the value was written.
    return true;
}

// The value in a key that must exist already; a missing key is left missing.
void SetValueInExistingKey(HKEY root, const std::string& path, const std::string& valueName, const std::string& text,
                           TRegistrationMode mode) {
    TRegKey key;
    // Full access is asked for, so a key this user may not change is skipped like a missing one.
    if (key.Open(root, path, KEY_ALL_ACCESS)) SetValue(key.Get(), valueName, text, mode);
}

std::string UpperCase(const std::string& text) {
    // Upper-casing GBK bytes one at a time would change trail bytes; UTF-16 keeps characters whole.
    std::wstring wide = AnsiToWide(text);
    CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return WideToAnsi(wide);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

struct TShellKey {
    HKEY Root;
    const char* Path;
};

// The last two name the current user's classes directly; in the merged HKEY_CLASSES_ROOT view the
// user's entries win over the machine's.
const TShellKey ShellKeys[] = {
    {HKEY_CLASSES_ROOT, "htmlfile\\shell"},
    {HKEY_CLASSES_ROOT, "mhtmlfile\\shell"},
    {HKEY_CLASSES_ROOT, "InternetShortcut\\shell"},
    {HKEY_CLASSES_ROOT, "HTTP\\shell"},
    {HKEY_CLASSES_ROOT, "file\\shell"},
    {HKEY_CLASSES_ROOT, "https\\shell"},
    {HKEY_CURRENT_USER, "Software\\Classes\\HTTP\\shell"},
    {HKEY_CURRENT_USER, "Software\\Classes\\HTTPS\\shell"},
};

const char* const PageExtensions[] = {".htm", ".html", ".shtm", ".shtml"};

// Steps 2 to 4 for one shell key: the verb as its default, the verb's command, the open command.
void RegisterShellVerb(const TShellKey& shell, const std::string& verb, const std::string& openCommand,
                       TRegistrationMode mode) {
    TRegKey key;
    // A class without a shell key gets no verb, as the keys below are made only under one that
    // exists.
    if (!key.Open(shell.Root, shell.Path, KEY_ALL_ACCESS)) return;
    // The default value names the verb the shell runs when none is asked for, so it must match the
    // subkey created next.
    SetValue(key.Get(), "", verb, mode);
    SetValueInCreatedKey(shell.Root, std::string(shell.Path) + "\\" + verb + "\\command", "", openCommand, mode);
    // An existing "open" verb is redirected too, for callers that ask for it by name.
    SetValueInExistingKey(shell.Root, std::string(shell.Path) + "\\open\\command", "", openCommand, mode);
}

// Steps 6 to 10: the start-menu Internet client.
void RegisterStartMenuClient(const std::string& executable, const std::string& verb, TRegistrationMode mode) {
    TRegKey clients;
    // Without full access to this machine-wide key the whole start-menu part is skipped.
    if (!clients.Open(HKEY_LOCAL_MACHINE, StartMenuInternetKey, KEY_ALL_ACCESS)) return;
    const std::string client = BrowserClientName(executable);
    // Any spelling of the client name counts as this client.
    std::string current;
    const bool clientInPlace = ReadRegText(clients.Get(), "", current) && UpperCase(current) == client;
    // SetValue is not used because its exact comparison would rewrite a name that differs only in
    // case: in refresh mode a stored "Web.exe" stands for "WEB.EXE".
    if (mode == TRegistrationMode::Force || !clientInPlace) WriteRegString(clients.Get(), "", client);
    const std::string clientKey = std::string(StartMenuInternetKey) + "\\" + client;
    const std::string serverCommand = Quoted(executable);
    // The client key comes first; when it cannot be made, its subkeys are not tried.
    if (!SetValueInCreatedKey(HKEY_LOCAL_MACHINE, clientKey, "", verb, mode)) return;
    // The ",0" picks the first icon in the executable.
    SetValueInCreatedKey(HKEY_LOCAL_MACHINE, clientKey + "\\DefaultIcon", "", executable + ",0", mode);
    SetValueInCreatedKey(HKEY_LOCAL_MACHINE, clientKey + "\\InstallInfo", "ReinstallCommand",
                         serverCommand + " /reinstall", mode);
    SetValueInCreatedKey(HKEY_LOCAL_MACHINE, clientKey + "\\shell\\open\\command", "", serverCommand, mode);
}

} // namespace

std::string OwnExecutablePath() {
    char path[MAX_PATH] = {};
    // The length leaves out the terminating NUL; a failure returns 0 and so gives an empty path.
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

std::string BrowserClientName(const std::string& executable) {
    const size_t slash = executable.find_last_of("\\/");
    // In "C:\Apps\web.exe" the last separator is at 7, so the name starts at 8 and gives
    // "WEB.EXE"; a path without a separator is taken whole.
    return UpperCase(slash == std::string::npos ? executable : executable.substr(slash + 1));
}

bool IsDefaultBrowser(const std::string& executable) {
    TRegKey clients;
    // Once this key opens it decides alone, whatever the HTTP verb says. Read access is enough, so
    // the check also works for a user who may not register.
    if (clients.Open(HKEY_LOCAL_MACHINE, StartMenuInternetKey, KEY_READ))
        return UpperCase(ReadRegString(clients.Get(), "")) == BrowserClientName(executable);
    TRegKey http;
    if (http.Open(HKEY_CLASSES_ROOT, "HTTP\\shell\\", KEY_READ))
        return ReadRegString(http.Get(), "") == ProductDisplayName();
    // With nothing to judge by, yes keeps the start-up check from asking; it then registers in
    // refresh mode.
    return true;
}

void RegisterAsDefaultBrowser(TRegistrationMode mode, const std::string& executable) {
    const std::string& verb = ProductDisplayName();
    // For C:\web.exe this gives "C:\web.exe" "%1". The shell puts the file or address in place of
    // %1, and the quotes keep one with spaces a single argument.
    const std::string openCommand = Quoted(executable) + " " + Quoted("%1");
    // Page extensions are pointed at the htmlfile class, whose verbs the next loop registers.
    for (const char* extension : PageExtensions)
        SetValueInExistingKey(HKEY_CLASSES_ROOT, extension, "", "htmlfile", mode);
    for (const TShellKey& shell : ShellKeys)
        RegisterShellVerb(shell, verb, openCommand, mode);
    // No "%1" here: COM starts the server with a switch of its own, not with an address.
    SetValueInExistingKey(HKEY_CLASSES_ROOT, InternetExplorerServerKey, "", Quoted(executable), mode);
    RegisterStartMenuClient(executable, verb, mode);
}

void RunDefaultBrowserCheck(HWND owner) {
    const std::string executable = OwnExecutablePath();
    if (IsDefaultBrowser(executable)) {
        // Runs although the check passed, because the check looks at a single value and the others
        // may be stale.
        RegisterAsDefaultBrowser(TRegistrationMode::Refresh, executable);
        return;
    }
    const std::wstring& product = ProductDisplayNameW();
    const std::wstring question = product + AnsiToWide(MessageText(MessageNotDefaultBrowser));
    // Any answer but Yes leaves the registry as it was.
    if (MessageBoxW(owner, question.c_str(), product.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
}
