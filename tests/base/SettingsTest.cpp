// Loading the settings file: defaults, the download-control flags, the reload rule and files that
// are damaged or hold nonsense.
#include <gtest/gtest.h>
#include <mshtmdid.h>
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

namespace {

// Writes INI text to a scratch file, calls LoadSettings and compares the global settings variables
// it fills. The fixture redirects the paths before each test and restores the globals after it,
// because these variables are shared by the whole process. A load treats missing keys in two ways:
// numbers and booleans keep what is in memory, while texts and download flags start again from
// built-in values. The tests therefore put odd values in memory first where they must tell "kept"
// from "rebuilt". The constant is the flag value expected when no content switch is turned off.
const DWORD StartFlags = 0x40070;

// Points the settings at a scratch file and puts every value back afterwards, so other tests in
// this process see the settings they started with.
class SettingsFileTest : public ::testing::Test {
protected:
    // By now the members are constructed, so saved_ already holds the old values; redirecting the
    // paths any earlier would save the scratch paths instead.
    void SetUp() override {
        SettingsFile = folder_.File("quillfen.ini");
        ProgramDir = folder_.Path();
    }
    void TearDown() override {
        SettingsFile = saved_.settingsFile;
        ProgramDir = saved_.programDir;
        // No test assigns this one directly, but LoadSettings derives it from ProgramDir, so it
        // would otherwise go on naming a deleted folder.
        FavoritesFile = saved_.favoritesFile;
        Homepage = saved_.homepage;
        Startup = saved_.startup;
        CheckDefault = saved_.checkDefault;
        AlwaysShowTabBar = saved_.alwaysShowTabBar;
        SelectNewTab = saved_.selectNewTab;
        ConfirmClose = saved_.confirmClose;
        MaxTabWidth = saved_.maxTabWidth;
        BlockPopup = saved_.blockPopup;
        BlockFileType = saved_.blockFileType;
        MinimizeToTray = saved_.minimizeToTray;
        ShowScriptError = saved_.showScriptError;
        DownloadControlFlags = saved_.downloadControlFlags;
    }

    // Replaces the whole file, so keys from an earlier call are gone. A failed write is reported,
    // but it ends this helper and not the test that called it.
    void WriteSettings(const std::string& text) { ASSERT_TRUE(WriteFileBytes(SettingsFile, text)); }

    // Values no file sets, so a test sees which ones a load replaced.
    static void PoisonValues() {
        // Each boolean here is the opposite of its built-in value, so a reset to the default
        // cannot be mistaken for a value that was kept. A new setting needs a line here, one in
        // saved_ and one in TearDown.
        Homepage = "poison";
        Startup = 77;
        CheckDefault = true;
        AlwaysShowTabBar = false;
        SelectNewTab = false;
        ConfirmClose = false;
        MaxTabWidth = 77;
        BlockPopup = false;
        BlockFileType = "poison";
        MinimizeToTray = true;
        ShowScriptError = false;
        DownloadControlFlags = 0xDEADBEEF;
    }

    TempDir folder_;

private:
    // The initializers copy the globals while the fixture is being constructed. The test framework
    // constructs a new fixture for each test, so the copy is taken anew each time.
    struct {
        std::string settingsFile = SettingsFile, programDir = ProgramDir, favoritesFile = FavoritesFile;
        std::string homepage = Homepage;
        int startup = Startup;
        bool checkDefault = CheckDefault, alwaysShowTabBar = AlwaysShowTabBar, selectNewTab = SelectNewTab;
        bool confirmClose = ConfirmClose;
        int maxTabWidth = MaxTabWidth;
        bool blockPopup = BlockPopup;
        std::string blockFileType = BlockFileType;
        bool minimizeToTray = MinimizeToTray, showScriptError = ShowScriptError;
        DWORD downloadControlFlags = DownloadControlFlags;
    } saved_;
};

// The state of a first start with nothing in the file.
void ExpectBuiltInValues() {
    // Compares against literal values rather than the variables' initializers, so changing a
    // default by accident fails here.
    EXPECT_EQ(Homepage, DefaultHomepage);
    EXPECT_EQ(Startup, 1);
    EXPECT_FALSE(CheckDefault);
    EXPECT_TRUE(AlwaysShowTabBar);
    EXPECT_TRUE(SelectNewTab);
    EXPECT_TRUE(ConfirmClose);
    EXPECT_EQ(MaxTabWidth, 200);
    EXPECT_TRUE(BlockPopup);
    EXPECT_EQ(BlockFileType, "");
    EXPECT_FALSE(MinimizeToTray);
    EXPECT_TRUE(ShowScriptError);
    EXPECT_EQ(DownloadControlFlags, StartFlags);
}

TEST_F(SettingsFileTest, TheBuiltInValuesAreTheOnesAFirstStartUses) {
    // Nothing has loaded a file in this test process: the initial values are the defaults.
    SettingsFile = folder_.File("missing.ini");
    ExpectBuiltInValues();
    // Loading a missing file must give the same state as not loading at all.
    LoadSettings();
    ExpectBuiltInValues();
    // The folder name already ends in a backslash, so the file name is simply appended.
    EXPECT_EQ(FavoritesFile, folder_.Path() + "bookmark.xml");
}

TEST_F(SettingsFileTest, HomepageIsAnHttpIndexPage) {
    std::string home = DefaultHomepage;
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    EXPECT_EQ(home.rfind("http://", 0), 0u);
    // "/index.html" has 11 characters.
    EXPECT_EQ(home.substr(home.size() - 11), "/index.html");
}

TEST_F(SettingsFileTest, EveryValueIsReadFromItsSectionAndKey) {
    // Every value differs from its built-in one, for example Startup 2 against 1 and MaxTabWidth
    // 150 against 200, so a key that is not read cannot pass by luck.
    WriteSettings("[General]\r\nHomepage=http://home.example/\r\nStartup=2\r\nCheckDefault=1\r\n"
                  "[Tabs]\r\nAlwaysShowTabBar=0\r\nSelectNewTab=0\r\nConfirmClose=0\r\nMaxTabWidth=150\r\n"
                  "[Security]\r\nBlockPopup=0\r\nBlockFileType=*.gif;*.swf;\r\n"
                  "[Advanced]\r\nMinimizeToTray=1\r\nShowScriptError=0\r\n");
    LoadSettings();
    EXPECT_EQ(Homepage, "http://home.example/");
    EXPECT_EQ(Startup, 2);
    EXPECT_TRUE(CheckDefault);
    EXPECT_FALSE(AlwaysShowTabBar);
    EXPECT_FALSE(SelectNewTab);
    EXPECT_FALSE(ConfirmClose);
    EXPECT_EQ(MaxTabWidth, 150);
    EXPECT_FALSE(BlockPopup);
    EXPECT_EQ(BlockFileType, "*.gif;*.swf;");
    EXPECT_TRUE(MinimizeToTray);
    EXPECT_FALSE(ShowScriptError);
}

TEST_F(SettingsFileTest, SectionAndKeyNamesIgnoreCase) {
    // The sections also come in a different order than in the test above.
    WriteSettings("[tabs]\r\nmaxtabwidth=120\r\n[GENERAL]\r\nSTARTUP=0\r\n");
    LoadSettings();
    EXPECT_EQ(MaxTabWidth, 120);
    EXPECT_EQ(Startup, 0);
}

TEST_F(SettingsFileTest, DownloadControlFlagsFollowTheContentSwitches) {
    struct TFlagsCase {
        const char* Label;
        const char* Security;
        DWORD Flags;
    };
    // The switches work in opposite directions: ShowImages=0 clears a bit, while the other four
    // set a "no" bit when they are 0. With all five off, 0x40070 loses 0x10 and becomes 0x40060,
    // then gains 0x80, 0x100, 0x200 and 0x400, which makes 0x407E0. Anything that reads as
    // non-zero is on, and an empty value leaves the switch at its default.
    const TFlagsCase rows[] = {
        {"empty section", "", StartFlags},
        {"images off", "ShowImages=0", StartFlags & ~DLCTL_DLIMAGES},
        {"scripts off", "RunScripts=0", StartFlags | DLCTL_NO_SCRIPTS},
        {"images and scripts off", "ShowImages=0\r\nRunScripts=0", (StartFlags & ~DLCTL_DLIMAGES) | DLCTL_NO_SCRIPTS},
        {"java off", "RunJava=0", StartFlags | DLCTL_NO_JAVA},
        {"running controls off", "RunActiveX=0", StartFlags | DLCTL_NO_RUNACTIVEXCTLS},
        {"downloading controls off", "DownloadActiveX=0", StartFlags | DLCTL_NO_DLACTIVEXCTLS},
        {"all five off", "ShowImages=0\r\nRunScripts=0\r\nRunJava=0\r\nRunActiveX=0\r\nDownloadActiveX=0",
         0x40060 | 0x80 | 0x100 | 0x200 | 0x400},
        {"minus one is on", "RunJava=-1\r\nShowImages=-1", StartFlags},
        {"any other number is on", "RunScripts=2\r\nRunActiveX=12345", StartFlags},
        {"text reads as 0, so off", "RunScripts=yes", StartFlags | DLCTL_NO_SCRIPTS},
        {"an empty value counts as missing", "RunJava=", StartFlags},
    };
    for (const TFlagsCase& row : rows) {
        SCOPED_TRACE(row.Label);
        WriteSettings(std::string("[Security]\r\n") + row.Security + "\r\n");
        // Without this marker a load that did not touch the flags could pass on the result of the
        // row before.
        DownloadControlFlags = 0xDEADBEEF;
        LoadSettings();
        EXPECT_EQ(DownloadControlFlags, row.Flags);
    }
}

TEST_F(SettingsFileTest, NonNumericIntegersReadAsZero) {
    // A key that is present but not a number is not treated as missing: MaxTabWidth becomes 0
    // instead of staying at 200, and the words "yes" and "true" switch a boolean off.
    WriteSettings("[General]\r\nStartup=two\r\n[Tabs]\r\nMaxTabWidth=wide\r\nAlwaysShowTabBar=yes\r\n"
                  "[Advanced]\r\nShowScriptError=true\r\n");
    LoadSettings();
    EXPECT_EQ(Startup, 0);
    EXPECT_EQ(MaxTabWidth, 0);
    EXPECT_FALSE(AlwaysShowTabBar);
    EXPECT_FALSE(ShowScriptError);
}

TEST_F(SettingsFileTest, LeadingDigitsAndNegativeNumbersAreKept) {
    // Reading stops at the first character that is not a digit, so "180px" gives 180. Loading
    // applies no lower limit either: whoever uses Startup can meet -3.
    WriteSettings("[Tabs]\r\nMaxTabWidth=180px\r\n[General]\r\nStartup=-3\r\n");
    LoadSettings();
    EXPECT_EQ(MaxTabWidth, 180);
    EXPECT_EQ(Startup, -3);
}

TEST_F(SettingsFileTest, ALongHomepageIsCutTo2047Characters) {
    // The address before the filler is 19 characters long, so the whole is exactly 3000.
    std::string address = "http://example.com/" + std::string(3000 - 19, 'a');
    WriteSettings("[General]\r\nHomepage=" + address + "\r\n");
    LoadSettings();
    // The excess is dropped silently; the address is neither refused nor replaced by the default
    // homepage.
    EXPECT_EQ(Homepage, address.substr(0, 2047));
}

TEST_F(SettingsFileTest, AReloadKeepsWhatTheFileNoLongerStates) {
    // These values all differ from the built-in ones, so after the second load it is plain which
    // were kept and which were reset.
    WriteSettings("[General]\r\nHomepage=http://first.example/\r\nStartup=2\r\n[Tabs]\r\nMaxTabWidth=99\r\n"
                  "SelectNewTab=0\r\n[Security]\r\nBlockPopup=0\r\nBlockFileType=*.gif;\r\nRunScripts=0\r\n");
    LoadSettings();
    WriteSettings("[Tabs]\r\nConfirmClose=0\r\n");
    LoadSettings();
    // Integers and booleans stay as loaded before...
    EXPECT_EQ(Startup, 2);
    // 99 comes from the first file; falling back to the built-in value would give 200.
    EXPECT_EQ(MaxTabWidth, 99);
    EXPECT_FALSE(SelectNewTab);
    EXPECT_FALSE(BlockPopup);
    EXPECT_FALSE(ConfirmClose);
    // ...while the texts and the flags are rebuilt from their built-in defaults.
    EXPECT_EQ(Homepage, DefaultHomepage);
    EXPECT_EQ(BlockFileType, "");
    EXPECT_EQ(DownloadControlFlags, StartFlags);
}

TEST_F(SettingsFileTest, AReloadKeepsInMemoryChangesForMissingKeys) {
    // The file exists but states nothing, so the second load has no value of its own to offer.
    WriteSettings("");
    LoadSettings();
    PoisonValues();
    LoadSettings();
    // From here to ShowScriptError the marker values must survive, because the value in memory
    // serves as the default for a missing key.
    EXPECT_EQ(Startup, 77);
    EXPECT_TRUE(CheckDefault);
    EXPECT_FALSE(AlwaysShowTabBar);
    EXPECT_FALSE(SelectNewTab);
    EXPECT_FALSE(ConfirmClose);
    EXPECT_EQ(MaxTabWidth, 77);
    EXPECT_FALSE(BlockPopup);
    EXPECT_TRUE(MinimizeToTray);
    EXPECT_FALSE(ShowScriptError);
    // The texts and the flags do not survive: their markers are overwritten although the file says
    // nothing about them.
    EXPECT_EQ(Homepage, DefaultHomepage);
    EXPECT_EQ(BlockFileType, "");
    EXPECT_EQ(DownloadControlFlags, StartFlags);
}

// Whatever is on disk, a load finishes and the values are the defaults or what the file states.
TEST_F(SettingsFileTest, DamagedFilesGiveDefaults) {
    std::string binary;
    // 37 is odd, so byte * 37 + 11 runs through all 256 byte values once before repeating, NUL and
    // line breaks included. The data is the same on every run.
    for (int byte = 0; byte < 256; ++byte)
        binary += static_cast<char>(byte * 37 + 11);
    struct TDamageCase {
        const char* Label;
        std::string Bytes;
    };
    // The UTF-16 row needs its length spelled out, since every second byte is NUL: 2 bytes of mark
    // and 6 characters of 2 bytes make 14.
    const TDamageCase rows[] = {
        {"empty file", ""},
        {"binary bytes", binary + binary + binary},
        {"NUL bytes", std::string(4096, '\0')},
        {"a section header cut off", "[Tabs"},
        {"a key without a value or newline", "[Tabs]\r\nMaxTabWidth"},
        {"no section", "MaxTabWidth=5\r\nStartup=0\r\n"},
        {"UTF-16 text", std::string("\xff\xfe[\0T\0a\0b\0s\0]\0", 14)},
        {"a line longer than any buffer", "[General]\r\nHomepage=" + std::string(100000, 'x')},
    };
    for (const TDamageCase& row : rows) {
        SCOPED_TRACE(row.Label);
        WriteSettings(row.Bytes);
        LoadSettings();
        // Numbers survive a reload, so a wrong value picked up by one row would also make the rows
        // after it fail; look at the first failing label.
        EXPECT_EQ(Startup, 1);
        EXPECT_EQ(MaxTabWidth, 200);
        EXPECT_TRUE(AlwaysShowTabBar);
        EXPECT_EQ(DownloadControlFlags, StartFlags);
        // The row with the overlong line does set a homepage, so just its length is checked and
        // not its text.
        EXPECT_LE(Homepage.size(), 2047u);
    }
}

TEST_F(SettingsFileTest, AbsurdNumbersLoadWithoutHarm) {
    // The overflowing Startup and AlwaysShowTabBar merely have to load; no resulting value is laid
    // down for them.
    WriteSettings("[General]\r\nStartup=99999999999999999999\r\n[Tabs]\r\nMaxTabWidth=-2147483648\r\n"
                  "AlwaysShowTabBar=4294967296\r\n[Security]\r\nShowImages=0x0\r\n"
                  "[Advanced]\r\nOnlyOne=99999999999999999999\r\n");
    LoadSettings();
    // -2147483648 is the lowest value an int can hold, so it must arrive unchanged and not be
    // clamped.
    EXPECT_EQ(MaxTabWidth, INT_MIN);
    // Single-instance mode is on only for exactly 1 (read at start-up, beside the other values).
    EXPECT_NE(ReadIniInt(AdvancedSection, "OnlyOne", 0, SettingsFile), 1);
    // "0x0" is zero, so images are off.
    EXPECT_EQ(DownloadControlFlags & DLCTL_DLIMAGES, 0u);
}

TEST_F(SettingsFileTest, ChineseTextRoundTripsThroughTheAnsiFunctions) {
    const std::string favorites = "\xca\xd5\xb2\xd8\xbc\xd0"; // 收藏夹 in GBK
    // The scratch file does not exist yet; this first write creates it.
    WriteIniString("New Window", favorites, "1", SettingsFile);
    WriteIniString("General", "Homepage", "http://example.com/" + favorites, SettingsFile);
    // The argument order differs from its neighbours: the file comes before the value here, but
    // last in WriteIniString and ReadIniInt.
    WriteIniInt("Side", "Index", SettingsFile, -1);

    // The file holds the GBK bytes themselves, as other Chinese programs write them.
    std::string bytes = ReadFileBytes(SettingsFile);
    EXPECT_NE(bytes.find("[New Window]"), std::string::npos);
    EXPECT_NE(bytes.find(favorites + "=1"), std::string::npos);
    EXPECT_NE(bytes.find("Index=-1"), std::string::npos);

    EXPECT_EQ(ReadIniString("New Window", favorites, "", SettingsFile), "1");
    // Wide readers of the same file see the Chinese key.
    wchar_t wide[16] = {};
    // The size of this buffer is counted in characters, so 16 is right here where sizeof would be
    // twice too much.
    GetPrivateProfileStringW(L"New Window", L"收藏夹", L"", wide, 16, AnsiToWide(SettingsFile).c_str());
    EXPECT_STREQ(wide, L"1");
    // The default of 5 differs from the stored -1, so a key that was not found cannot pass.
    EXPECT_EQ(ReadIniInt("Side", "Index", 5, SettingsFile), -1);
    LoadSettings();
    EXPECT_EQ(Homepage, "http://example.com/" + favorites);
    EXPECT_EQ(AnsiToWide(Homepage), L"http://example.com/收藏夹");
}

TEST_F(SettingsFileTest, IniHelpersGiveTheDefaultForWhatIsMissing) {
    EXPECT_EQ(ReadIniString("General", "Homepage", "fallback", folder_.File("none.ini")), "fallback");
    EXPECT_EQ(ReadIniInt("General", "Search", 3, folder_.File("none.ini")), 3);
    // A key with nothing after the equals sign exists for ReadIniString and reads as empty; the
    // fallback is kept for keys that are absent. The download switches differ here, as an empty
    // one counts as missing.
    WriteSettings("[Recent]\r\n0=\r\n");
    EXPECT_EQ(ReadIniString("Recent", "0", "fallback", SettingsFile), "");
    EXPECT_EQ(ReadIniString("Recent", "1", "fallback", SettingsFile), "fallback");
}

} // namespace
