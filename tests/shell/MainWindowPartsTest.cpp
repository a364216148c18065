// The main window's rules that need no window: the text and address of a DDE execute block, the
// start page chosen from the argument and the Startup setting, the stored placement, and the
// settings the bars start from.
#include <gtest/gtest.h>
#include <climits>
#include "base/RegIni.h"
#include "base/Settings.h"
#include "shell/MainWindowChrome.h"
#include "shell/MainWindowDde.h"
#include "shell/MainWindowStartup.h"
#include "shell/MainWindowState.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

namespace {

TEST(MainWindowDdeCommand, IsReadWithinItsBlockUpToTheFirstZero) {
    struct TTextCase {
        const char* Label;
        std::string Block;
        size_t Size; // the block's GlobalSize
        std::wstring Expected;
    };
    // The expected value of this row is these bytes converted back, not the literal, so the row
    // does not depend on each character surviving the conversion.
    const std::string gbk = WideToAnsi(L"\"http://例子.test/页\",,-1");
    const std::wstring wide = L"\"http://wide.test/\",,-1";
    // The terminating zero is included, two bytes for each character. Taking 2 off the size
    // therefore removes just the zero, and a size of 9 leaves four whole characters and one odd
    // byte, which is dropped: "\"htt".
    const std::string wideBytes(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * 2);
    const TTextCase rows[] = {
        {"ended by a zero", std::string("\"http://a.test/\",,-1\0junk", 26), 26, L"\"http://a.test/\",,-1"},
        {"no zero: the block's size ends it, not the bytes after it", "http://b.test/pageXYZ", 18,
         L"http://b.test/page"},
        {"an empty block", "", 0, L""},
        {"a zero first", std::string("\0http://c.test/", 15), 15, L""},
        {"GBK text", gbk, gbk.size(), AnsiToWide(gbk)},
        {"UTF-16 from a Unicode client", wideBytes, wideBytes.size(), wide},
        {"UTF-16 without its zero", wideBytes, wideBytes.size() - 2, wide},
        {"UTF-16 cut inside a character", wideBytes, 9, L"\"htt"},
        {"a one-character ANSI command", std::string("x\0\0\0", 4), 4, L"x"},
    };
    for (const TTextCase& row : rows) {
        SCOPED_TRACE(row.Label);
        // The pointer goes to the raw bytes, since the function itself has to tell ANSI from
        // UTF-16.
        EXPECT_EQ(DdeCommandText(reinterpret_cast<const BYTE*>(row.Block.data()), row.Size), row.Expected);
    }
    // A null block gives empty text whatever size comes with it.
    EXPECT_EQ(DdeCommandText(nullptr, 10), L"");
}

// Quotes count only when the command begins with one. Then the address is what lies between the
// first two quotes, and a missing second quote gives an empty address rather than the rest of the
// command. Without a leading quote the command is returned unchanged, with its commas and later
// quotes.
TEST(MainWindowDdeCommand, AQuotedAddressEndsAtTheSecondQuote) {
    struct TAddressCase {
        const char* Label;
        std::wstring Command;
        std::wstring Expected;
    };
    const TAddressCase rows[] = {
        {"quoted address with fields", L"\"http://a.test/x y\",,-1,0,,,,", L"http://a.test/x y"},
        {"quoted address alone", L"\"http://a.test/\"", L"http://a.test/"},
        {"no closing quote", L"\"http://a.test/,,-1", L""},
        {"empty quotes", L"\"\",,-1", L""},
        {"unquoted: the whole command", L"http://a.test/,,-1", L"http://a.test/,,-1"},
        {"a quote later on is kept", L"http://a.test/?q=\"x\"", L"http://a.test/?q=\"x\""},
        {"empty", L"", L""},
    };
    for (const TAddressCase& row : rows) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(DdeCommandAddress(row.Command), row.Expected);
    }
}

// An argument that begins with "-" or "/" is an option and leaves the choice to the Startup
// setting; other text is the address itself and overrides the setting.
TEST(MainWindowStartPage, ComesFromTheArgumentOrTheStartupSetting) {
    struct TStartCase {
        const char* Label;
        const char* Argument;
        int Startup;
        // Needed beside the address because an empty address has two meanings: reopen the last
        // tabs (Startup 2), or open nothing (a value such as 7 or -1).
        bool Reopen;
        const char* Address;
    };
    const TStartCase rows[] = {
        {"an address argument wins", "http://arg.test/", 2, false, "http://arg.test/"},
        {"a file argument", "C:\\pages\\a b.html", 0, false, "C:\\pages\\a b.html"},
        {"an option with Startup 2 reopens the last tabs", "-x", 2, true, ""},
        {"a slash option with Startup 1 opens the home page", "/reinstall", 1, false, "http://home.test/"},
        {"Startup 0: the blank page", "", 0, false, "about:blank"},
        {"Startup 1: the home page", "", 1, false, "http://home.test/"},
        {"Startup 2: the last tabs", "", 2, true, ""},
        {"another Startup value: nothing", "", 7, false, ""},
        {"a negative Startup value: nothing", "", -1, false, ""},
    };
    for (const TStartCase& row : rows) {
        SCOPED_TRACE(row.Label);
        const TStartPage page = ChooseStartPage(row.Argument, row.Startup, "http://home.test/");
        EXPECT_EQ(page.ReopenLastTabs, row.Reopen);
        EXPECT_EQ(page.Address, row.Address);
    }
}

// A missing edge is computed from the size and the 1024 x 768 screen: for the default size, (1024
// - 800) / 2 = 112 and (768 - 480) / 2 = 144. For a width of 1101 the half of -77 is -38, which
// becomes 0, and for a height of 481 the top is 287 / 2 = 143.
TEST(MainWindowPlacement, MissingValuesCentreAnUnmaximisedDefault) {
    struct TPlacementCase {
        const char* Label;
        // The lines under [Show]. A stored -1 is a real value and gives 0; it is not taken for a
        // missing edge, which would give the centred 144.
        const char* Show;
        TMainPlacement Expected;
    };
    const TPlacementCase rows[] = {
        {"nothing stored", "", {112, 144, 800, 480, true}},
        {"a stored rectangle",
         "Main.State=0\r\nMain.Left=10\r\nMain.Top=20\r\nMain.Width=700\r\nMain.Height=500\r\n",
         {10, 20, 700, 500, false}},
        {"only a size: centred for it", "Main.Width=1000\r\nMain.Height=700\r\n", {12, 34, 1000, 700, true}},
        {"wider than the screen: the left edge rounds toward zero, then is held at 0",
         "Main.Width=1101\r\nMain.Height=481\r\n",
         {0, 143, 1101, 481, true}},
        {"negative edges are used as 0", "Main.Left=-30\r\nMain.Top=-1\r\n", {0, 0, 800, 480, true}},
        {"any state but 0 maximises", "Main.State=5\r\n", {112, 144, 800, 480, true}},
    };
    TempDir folder;
    const std::string file = folder.File("quillfen.ini");
    for (const TPlacementCase& row : rows) {
        SCOPED_TRACE(row.Label);
        // The whole file is written anew for each row, so no key of the row before it is left
        // behind.
        ASSERT_TRUE(WriteFileBytes(file, std::string("[Show]\r\n") + row.Show));
        const TMainPlacement placement = ReadMainPlacement(file, 1024, 768);
        EXPECT_EQ(placement.Left, row.Expected.Left);
        EXPECT_EQ(placement.Top, row.Expected.Top);
        EXPECT_EQ(placement.Width, row.Expected.Width);
        EXPECT_EQ(placement.Height, row.Expected.Height);
        EXPECT_EQ(placement.Maximized, row.Expected.Maximized);
    }
}

// A stored placement and what must come out of the fitting. The Maximized flag is compared as
// well, because it has to pass through unchanged.
struct TFitCase {
    const char* Label;
    TMainPlacement Stored;
    TMainPlacement Expected;
};

// The size is settled first, between the minimum of 640 x 400 and the work area, and the edges
// then follow from it. For 800 x 480 in 1024 x 740 the furthest left edge is 1024 - 800 = 224 and
// the furthest top is 740 - 480 = 260. The INT_MAX rows check that edges and sizes near the
// integer limit give the same kind of result, where adding an edge to a size would overflow.
TEST(MainWindowPlacement, AStoredRectangleIsFittedIntoTheWorkArea) {
    const RECT work = {0, 0, 1024, 740};
    const TFitCase rows[] = {
        {"inside: unchanged", {10, 20, 700, 500, false}, {10, 20, 700, 500, false}},
        {"off to the right and below", {30000, 30000, 800, 480, false}, {224, 260, 800, 480, false}},
        {"edges at the largest integer", {INT_MAX, INT_MAX, 800, 480, false}, {224, 260, 800, 480, false}},
        {"zero size: the minimum", {10, 10, 0, 0, false}, {10, 10, 640, 400, false}},
        {"negative size: the minimum", {10, 10, -500, -9, false}, {10, 10, 640, 400, false}},
        {"larger than the work area: the work area", {100, 100, INT_MAX, 5000, false}, {0, 0, 1024, 740, false}},
        {"partly off the left and top", {-200, -50, 800, 480, true}, {0, 0, 800, 480, true}},
    };
    for (const TFitCase& row : rows) {
        SCOPED_TRACE(row.Label);
        const TMainPlacement fitted = FitToWorkArea(row.Stored, work);
        EXPECT_EQ(row.Expected.Left, fitted.Left);
        EXPECT_EQ(row.Expected.Top, fitted.Top);
        EXPECT_EQ(row.Expected.Width, fitted.Width);
        EXPECT_EQ(row.Expected.Height, fitted.Height);
        EXPECT_EQ(row.Expected.Maximized, fitted.Maximized);
    }
    // A work area smaller than the minimum still gets the minimum, from its top left corner.
    const TMainPlacement small = FitToWorkArea({50, 50, 900, 900, false}, RECT{0, 0, 600, 300});
    // Fitting the right edge would ask for 600 - 640 = -40; the left edge wins and stays at 0.
    EXPECT_EQ(0, small.Left);
    EXPECT_EQ(640, small.Width);
    EXPECT_EQ(400, small.Height);
}

// The bars read their visibility and engine through the host, and the host keeps them in the
// settings file the next start reads.
TEST(MainWindowChromeHost, KeepsTheBarsSettingsInTheSettingsFile) {
    TempDir folder;
    // SettingsFile is a global that other tests read too, so it is put back at the end. The checks
    // in between are EXPECTs, which go on after a failure and so still reach that line.
    const std::string savedSettingsFile = SettingsFile;
    SettingsFile = folder.File("quillfen.ini");
    TMainWindowChromeHost host;
    // With no file the host must answer with defaults: no flags, and engine 0.
    EXPECT_EQ("", host.StoredBarFlags()) << "no file";
    EXPECT_EQ(0, host.StoredSearchEngine()) << "no file";

    // Written to the file without the host's knowledge. The same host object must return the new
    // values, so it may not keep the ones it read above.
    WritePrivateProfileStringA("Show", "Bars", "FTTTFF", SettingsFile.c_str());
    WritePrivateProfileStringA("General", "Search", "1", SettingsFile.c_str());
    EXPECT_EQ("FTTTFF", host.StoredBarFlags());
    EXPECT_EQ(1, host.StoredSearchEngine());

    // Stores the choice at once. It is read back with a default of -1, because the host's own
    // default is also 0 and could not tell a stored 0 from a missing key.
    host.SearchEngineChosen(0);
    EXPECT_EQ(0, ReadIniInt("General", "Search", -1, SettingsFile));
    EXPECT_EQ(0, host.StoredSearchEngine());
    EXPECT_EQ("FTTTFF", ReadIniString("Show", "Bars", "", SettingsFile)) << "the other keys stay";
    SettingsFile = savedSettingsFile;
}

} // namespace
