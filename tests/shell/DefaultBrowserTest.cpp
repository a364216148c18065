// The default-browser registration against the test prefix's registry, with the keys it touches
// saved first and put back afterwards. Wine's prefix has no HKLM Software\Clients\StartMenuInternet;
// the tests create it where a case needs it.
#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "shell/DefaultBrowser.h"
#include "tests/shell/RegistrySnapshot.h"

namespace {

// Kept as UTF-8 in the source and passed through Utf8() wherever it becomes part of a key path or
// an expected value.
const char Verb[] = "Quillfen浏览器";
const char ServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";
const char Clients[] = "Software\\Clients\\StartMenuInternet";
const char ClientKey[] = "Software\\Clients\\StartMenuInternet\\QUILLFEN.EXE";
const char* const ShellKeys[] = {"htmlfile\\shell",  "mhtmlfile\\shell", "InternetShortcut\\shell",
                                 "HTTP\\shell",      "file\\shell",      "https\\shell"};
const char* const UserShellKeys[] = {"Software\\Classes\\HTTP\\shell", "Software\\Classes\\HTTPS\\shell"};

// The quotes keep a path with spaces in one piece: C:\Program Files\Quillfen\quillfen.exe gives
// "C:\Program Files\Quillfen\quillfen.exe" "%1".
std::string OpenCommand(const std::string& executable) {
    return "\"" + executable + "\" \"%1\"";
}

// Takes UTF-8 and returns text in the ANSI code page, the form in which the tests hand strings to
// the registry helpers.
std::string Utf8(const char* text) {
    return Utf8ToAnsi(text);
}

// Every key of the registration, saved and restored; the shell keys exist, with an open command
// for htmlfile only, and the start-menu clients key exists naming another browser.
class DefaultBrowserRegistry : public ::testing::Test {
protected:
    // The snapshot is taken in the constructor, before SetUp changes the first key. A key that a
    // new test touches has to be among these places to be covered by it.
    DefaultBrowserRegistry()
        : snapshot_(DefaultBrowserRegistryPlaces()) {}

    void SetUp() override {
        for (const char* extension : {".htm", ".html", ".shtm", ".shtml"})
            SetRegistryText(HKEY_CLASSES_ROOT, extension, "", "otherfile");
        for (const char* key : ShellKeys) {
            // Deleting first removes verb subkeys left by an earlier registration; the key then
            // comes back with nothing but the default verb "open".
            DeleteRegistryKey(HKEY_CLASSES_ROOT, key);
            SetRegistryText(HKEY_CLASSES_ROOT, key, "", "open");
        }
        for (const char* key : UserShellKeys) {
            DeleteRegistryKey(HKEY_CURRENT_USER, key);
            SetRegistryText(HKEY_CURRENT_USER, key, "", "open");
        }
        SetRegistryText(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "", "other.exe \"%1\"");
        SetRegistryText(HKEY_CLASSES_ROOT, ServerKey, "", "other.exe");
        // ClientKey lies below this key, so its icon, install and command entries go too, and each
        // test starts with another browser as the client.
        DeleteRegistryKey(HKEY_LOCAL_MACHINE, Clients);
        SetRegistryText(HKEY_LOCAL_MACHINE, Clients, "", "OTHER.EXE");
    }

    // The values that name the executable, for the rows of a check.
    struct TValue {
        HKEY root;
        std::string path;
        std::string name;
    };
    // Gives eight rows, six under HKEY_CLASSES_ROOT and two under HKEY_CURRENT_USER, each the
    // default value of a path such as HTTP\shell\<verb>\command.
    static std::vector<TValue> ShellCommandValues() {
        std::vector<TValue> values;
        for (const char* key : ShellKeys)
            values.push_back({HKEY_CLASSES_ROOT, std::string(key) + "\\" + Utf8(Verb) + "\\command", ""});
        for (const char* key : UserShellKeys)
            values.push_back({HKEY_CURRENT_USER, std::string(key) + "\\" + Utf8(Verb) + "\\command", ""});
        return values;
    }

    // The order is fixed, so two results can be compared index by index: 4 extensions, 8 verb
    // commands, 6 shell keys, 4 client keys and 3 single keys make 25 times. Comparing text alone
    // could not reveal a write that stored the same value again.
    std::vector<ULONGLONG> WriteTimes() {
        std::vector<ULONGLONG> times;
        for (const char* key : {".htm", ".html", ".shtm", ".shtml"})
            times.push_back(RegistryWriteTime(HKEY_CLASSES_ROOT, key));
        for (const TValue& value : ShellCommandValues())
            times.push_back(RegistryWriteTime(value.root, value.path));
        for (const char* key : ShellKeys)
            times.push_back(RegistryWriteTime(HKEY_CLASSES_ROOT, key));
        for (const char* sub : {"", "\\DefaultIcon", "\\InstallInfo", "\\shell\\open\\command"})
            times.push_back(RegistryWriteTime(HKEY_LOCAL_MACHINE, std::string(ClientKey) + sub));
        times.push_back(RegistryWriteTime(HKEY_LOCAL_MACHINE, Clients));
        times.push_back(RegistryWriteTime(HKEY_CLASSES_ROOT, ServerKey));
        times.push_back(RegistryWriteTime(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command"));
        return times;
    }

    // Every value of the table for the executable.
    void ExpectRegisteredFor(const std::string& executable) {
        for (const char* extension : {".htm", ".html", ".shtm", ".shtml"})
            EXPECT_EQ("htmlfile", RegistryText(HKEY_CLASSES_ROOT, extension)) << extension;
        for (const char* key : ShellKeys)
            EXPECT_EQ(Utf8(Verb), RegistryText(HKEY_CLASSES_ROOT, key)) << key;
        for (const char* key : UserShellKeys)
            EXPECT_EQ(Utf8(Verb), RegistryText(HKEY_CURRENT_USER, key)) << key;
        for (const TValue& value : ShellCommandValues())
            EXPECT_EQ(OpenCommand(executable), RegistryText(value.root, value.path, value.name)) << value.path;
        // This open command can be expected because SetUp created it; registration repairs such a
        // command but does not add one.
        EXPECT_EQ(OpenCommand(executable), RegistryText(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command"));
        EXPECT_EQ("\"" + executable + "\"", RegistryText(HKEY_CLASSES_ROOT, ServerKey));
        // An exact comparison, so this check does not fit a test that leaves the client name in
        // another case, such as quillfen.exe.
        EXPECT_EQ("QUILLFEN.EXE", RegistryText(HKEY_LOCAL_MACHINE, Clients));
        EXPECT_EQ(Utf8(Verb), RegistryText(HKEY_LOCAL_MACHINE, ClientKey));
        // The icon value is the bare path followed by the icon index, without the quotes that the
        // command values carry.
        EXPECT_EQ(executable + ",0", RegistryText(HKEY_LOCAL_MACHINE, std::string(ClientKey) + "\\DefaultIcon"));
        EXPECT_EQ("\"" + executable + "\" /reinstall",
                  RegistryText(HKEY_LOCAL_MACHINE, std::string(ClientKey) + "\\InstallInfo", "ReinstallCommand"));
        EXPECT_EQ("\"" + executable + "\"",
                  RegistryText(HKEY_LOCAL_MACHINE, std::string(ClientKey) + "\\shell\\open\\command"));
    }

    // Both paths end in the same file name, which the test of a moved executable depends on, and
    // the space in this one makes the quoting matter.
    const std::string executable = "C:\\Program Files\\Quillfen\\quillfen.exe";
    const std::string moved = "D:\\Tools\\Browser\\quillfen.exe";

private:
    TRegistrySnapshot snapshot_;
};

TEST_F(DefaultBrowserRegistry, ForceModeWritesTheWholeTableAndCreatesNoOpenCommand) {
    // SetUp named OTHER.EXE as the client, so the answer has to be false before registration;
    // otherwise the true result below would prove nothing.
    EXPECT_FALSE(IsDefaultBrowser(executable));
    RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
    ExpectRegisteredFor(executable);
    EXPECT_TRUE(IsDefaultBrowser(executable));
    // Open commands are repaired where they exist and never created.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "mhtmlfile\\shell\\open\\command"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "HTTP\\shell\\open\\command"));
}

TEST_F(DefaultBrowserRegistry, RefreshModeWritesNothingWhenEverythingMatches) {
    RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
    const std::vector<ULONGLONG> before = WriteTimes();
    // Leaves a gap well above the usual clock step, so that a write by the refresh would get a
    // time different from the one recorded before.
    Sleep(50);
    RegisterAsDefaultBrowser(TRegistrationMode::Refresh, executable);
    EXPECT_EQ(before, WriteTimes());
    ExpectRegisteredFor(executable);
}

TEST_F(DefaultBrowserRegistry, RefreshModeRewritesOnlyTheValuesThatDiffer) {
    RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
    const std::string verbCommand = "HTTP\\shell\\" + Utf8(Verb) + "\\command";
    SetRegistryText(HKEY_CLASSES_ROOT, verbCommand, "", "other.exe \"%1\"");
    // A value of the right text but the wrong type does not count as registered.
    SetRegistryValue(HKEY_LOCAL_MACHINE, std::string(ClientKey) + "\\DefaultIcon", "", REG_BINARY,
                     executable + ",0");
    SetRegistryText(HKEY_CLASSES_ROOT, ".shtm", "", "shtmlfile");
    // Another spelling of the client name is this client.
    SetRegistryText(HKEY_LOCAL_MACHINE, Clients, "", "quillfen.exe");
    // Recorded after the test's own edits, so that only writes made by the refresh count as
    // changes.
    std::vector<ULONGLONG> before = WriteTimes();
    Sleep(50);
    RegisterAsDefaultBrowser(TRegistrationMode::Refresh, executable);
    EXPECT_EQ(OpenCommand(executable), RegistryText(HKEY_CLASSES_ROOT, verbCommand));
    EXPECT_EQ(executable + ",0", RegistryText(HKEY_LOCAL_MACHINE, std::string(ClientKey) + "\\DefaultIcon"));
    EXPECT_EQ("htmlfile", RegistryText(HKEY_CLASSES_ROOT, ".shtm"));
    // The lower-case spelling has to survive, which shows that the client name is compared without
    // regard to case and not rewritten.
    EXPECT_EQ("quillfen.exe", RegistryText(HKEY_LOCAL_MACHINE, Clients));
    std::vector<ULONGLONG> after = WriteTimes();
    int changed = 0;
    // Each comparison adds 0 or 1. Of the 25 times exactly three may differ, so a needless write
    // to any other listed key raises the sum and fails the test.
    for (size_t index = 0; index < before.size(); ++index)
        changed += before[index] != after[index];
    EXPECT_EQ(3, changed) << "the verb command, the icon and .shtm";
}

TEST_F(DefaultBrowserRegistry, RefreshAfterTheExecutableMovedRepairsEveryCommand) {
    RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
    // Both paths reduce to QUILLFEN.EXE, so the answer is true while the commands still point to
    // the old folder. A refresh therefore cannot stop at this answer and has to compare each
    // command.
    EXPECT_TRUE(IsDefaultBrowser(moved)) << "the client name is the file name only";
    RegisterAsDefaultBrowser(TRegistrationMode::Refresh, moved);
    ExpectRegisteredFor(moved);
}

TEST_F(DefaultBrowserRegistry, MissingKeysAreSkippedNotCreated) {
    // Removes one key of several kinds: an extension, a shell key, the server key and the clients
    // key. ExpectRegisteredFor cannot be used afterwards, since it expects all of them to be
    // filled.
    DeleteRegistryKey(HKEY_CLASSES_ROOT, ".shtml");
    DeleteRegistryKey(HKEY_CLASSES_ROOT, "file\\shell");
    DeleteRegistryKey(HKEY_CLASSES_ROOT, ServerKey);
    DeleteRegistryKey(HKEY_LOCAL_MACHINE, Clients);
    // Without the clients key the HTTP verb decides.
    EXPECT_FALSE(IsDefaultBrowser(executable));
    RegisterAsDefaultBrowser(TRegistrationMode::Force, executable);
    // The clients key is still absent; the answer changes because the default of HTTP\shell went
    // from "open" to the registered verb.
    EXPECT_TRUE(IsDefaultBrowser(executable));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, ".shtml"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "file\\shell"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, ServerKey));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, Clients));
    // Entries that come after a missing one in the lists above are still written: .html remains
    // beside the deleted .shtml, and https\shell follows the deleted file\shell.
    EXPECT_EQ("htmlfile", RegistryText(HKEY_CLASSES_ROOT, ".html"));
    EXPECT_EQ(OpenCommand(executable),
              RegistryText(HKEY_CLASSES_ROOT, "https\\shell\\" + Utf8(Verb) + "\\command"));
}

TEST_F(DefaultBrowserRegistry, WrongTypesAndHugeValuesAreRewrittenAsText) {
    // Stored below as its raw bytes; passing the size keeps the zero bytes that a plain C string
    // would cut off.
    const DWORD number = 7;
    SetRegistryValue(HKEY_CLASSES_ROOT, "HTTP\\shell", "", REG_DWORD,
                     std::string(reinterpret_cast<const char*>(&number), sizeof number));
    SetRegistryValue(HKEY_CLASSES_ROOT, ".htm", "", REG_BINARY, "htmlfile");
    // 64 * 1024 is 65536 characters, far longer than any expected value, so reading must cope with
    // the size and treat the value as a mismatch. The same length is used for the server command
    // below.
    SetRegistryText(HKEY_LOCAL_MACHINE, Clients, "", std::string(64 * 1024, 'Q'));
    SetRegistryText(HKEY_CLASSES_ROOT, ServerKey, "", std::string(64 * 1024, 'x'));
    // The oversized client name matches no executable, so this is false even before the damaged
    // HTTP verb could matter.
    EXPECT_FALSE(IsDefaultBrowser(executable));
    RegisterAsDefaultBrowser(TRegistrationMode::Refresh, executable);
    ExpectRegisteredFor(executable);
}

// Needs no fixture, since it only compares strings. In the last row, upper-casing byte by byte
// would turn B0 61 into B0 41, a different character; the pair has to stay while .exe becomes
// .EXE. The literals in the GBK name row are split after \xF7 because the following letter a would
// otherwise be read as another hex digit of the escape.
TEST(DefaultBrowserClientName, IsTheFileNameUpperCasedWithGbkKept) {
    struct Row {
        const char* label;
        std::string executable;
        std::string client;
    } rows[] = {
        {"plain", "C:\\Program Files\\Quillfen\\quillfen.exe", "QUILLFEN.EXE"},
        {"no folder", "Quillfen.Exe", "QUILLFEN.EXE"},
        // B0 61 is a GBK character whose trail byte is an ASCII letter.
        {"GBK name", "C:\\\xE4\xAF\xC0\xC0\\\xE4\xAF\xC0\xC0\xC6\xF7" "a.exe", "\xE4\xAF\xC0\xC0\xC6\xF7" "A.EXE"},
        {"GBK trail byte", "C:\\x\\\xB0\x61.exe", "\xB0\x61.EXE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.client, BrowserClientName(row.executable));
    }
}

} // namespace
