// The recent-files and last-tabs lists against real settings files.
#include <gtest/gtest.h>
#include <vector>
#include "base/RegIni.h"
#include "base/SettingsWriter.h"
#include "shell/SessionLists.h"
#include "tests/TestSupport.h"

namespace {

// Turns literals into the wide strings that the lists return, so expected and actual values
// compare by content and not by pointer.
std::vector<std::wstring> Paths(std::initializer_list<const wchar_t*> paths) {
    return std::vector<std::wstring>(paths.begin(), paths.end());
}

// Numbered(L"p", 3) gives p0, p1, p2.
std::vector<std::wstring> Numbered(const wchar_t* prefix, int count) {
    std::vector<std::wstring> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back(prefix + std::to_wstring(i));
    return paths;
}

// The file as the recent list left it: keys "0".."19" of [Recent] up to the first missing one.
std::vector<std::string> RecentKeys(const std::string& file) {
    std::vector<std::string> values;
    for (int key = 0; key < 20; ++key) {
        // The default is empty, so a missing key and an empty one both end the list.
        std::string value = ReadIniString("Recent", std::to_string(key), "", file);
        if (value.empty()) break;
        values.push_back(value);
    }
    return values;
}

// Save only puts the list into the change set; the file is written by Commit.
void SaveRecent(TRecentFiles& recent, const std::string& file) {
    TSettingsChanges changes;
    recent.Save(changes);
    changes.Commit(file);
}

// The startup number decides whether the addresses are kept: the tests below find them in the file
// after 2 and no section after 0 or 1.
void SaveLastTabs(const std::string& file, int startup, const std::vector<std::wstring>& addresses) {
    TSettingsChanges changes;
    WriteLastTabs(changes, startup, addresses);
    changes.Commit(file);
}

// Reads every slot and drops the empty ones at the end. An empty slot between two entries stays in
// the result, so a gap would fail the comparison.
std::vector<std::wstring> Entries(TRecentFiles& recent) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < TRecentFiles::Capacity; ++i)
        entries.push_back(recent.Entry(i));
    while (!entries.empty() && entries.back().empty())
        entries.pop_back();
    return entries;
}

class RecentFiles : public ::testing::Test {
protected:
    // Writes keys "0", "1" and so on, and leaves higher keys of an existing file alone.
    void WriteRecent(const std::vector<std::string>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            WriteIniString("Recent", std::to_string(i), values[i], file);
    }

    // Declared before the file name, which is built from it. Each test gets a new fixture object
    // and with it a folder of its own.
    TempDir folder;
    std::string file = folder.File("quillfen.ini");
};

// The paths in Added are added from left to right, so the last new one ends up first: x then y
// gives y, x.
struct TRecentCase {
    const char* Label;
    std::vector<std::string> InFile;
    std::vector<const wchar_t*> Added;
    std::vector<std::wstring> Expected;
};

// A known path keeps its place and is not moved to the front. With ten entries f0 to f9, adding n
// pushes out f9, the last.
TEST_F(RecentFiles, AddingKeepsTheOrderAndTheLimit) {
    const std::vector<std::string> ten = {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"};
    const TRecentCase cases[] = {
        {"a file already third stays third", {"a", "b", "c", "d"}, {L"c"}, Paths({L"a", L"b", L"c", L"d"})},
        {"a new file goes first", {"a", "b"}, {L"n"}, Paths({L"n", L"a", L"b"})},
        {"an eleventh file drops the oldest",
         ten,
         {L"n"},
         Paths({L"n", L"f0", L"f1", L"f2", L"f3", L"f4", L"f5", L"f6", L"f7", L"f8"})},
        {"the comparison is exact: another case is another file",
         {"C:\\A.txt"},
         {L"c:\\a.txt"},
         Paths({L"c:\\a.txt", L"C:\\A.txt"})},
        {"reading stops at the first empty key", {"a", "", "c"}, {L"n"}, Paths({L"n", L"a"})},
        {"an empty path is not recorded", {"a"}, {L""}, Paths({L"a"})},
        {"the first file of an empty list", {}, {L"x", L"y"}, Paths({L"y", L"x"})},
    };
    for (const TRecentCase& row : cases) {
        SCOPED_TRACE(row.Label);
        // WriteRecent would leave the longer list of an earlier row behind: after the ten-entry
        // row, a one-entry row would still find keys "1" to "9".
        DeleteFileA(file.c_str());
        WriteRecent(row.InFile);
        TRecentFiles recent(file);
        for (const wchar_t* path : row.Added)
            recent.Add(path);
        EXPECT_EQ(row.Expected, Entries(recent));
    }
}

// Add is the first call on the list here, so the old entries survive only if adding reads the file
// before it changes anything.
TEST_F(RecentFiles, AFileOpenedBeforeTheListWasShownKeepsTheEarlierEntriesInTheFile) {
    WriteRecent({"C:\\old1.htm", "C:\\old2.htm"});
    TRecentFiles recent(file);
    recent.Add(L"C:\\new.htm");
    SaveRecent(recent, file);
    EXPECT_EQ((std::vector<std::string>{"C:\\new.htm", "C:\\old1.htm", "C:\\old2.htm"}), RecentKeys(file));
}

TEST_F(RecentFiles, SavingRewritesTheSectionWithoutStaleKeys) {
    // Keys past the first gap are not part of the list and do not survive a save.
    WriteRecent({"a", "b"});
    // Keys "2" to "4" are missing, so "5" lies behind a gap.
    WriteIniString("Recent", "5", "stale", file);
    TRecentFiles recent(file);
    recent.Add(L"n");
    SaveRecent(recent, file);
    EXPECT_EQ((std::vector<std::string>{"n", "a", "b"}), RecentKeys(file));
    // Asked for directly, because RecentKeys stops at the gap after "2" and would never see it.
    EXPECT_EQ("", ReadIniString("Recent", "5", "", file));
}

TEST_F(RecentFiles, AnEmptyListLeavesTheFileAsItIs) {
    // "0" is missing, so the list reads as empty; its other keys stay untouched.
    WriteIniString("Recent", "1", "kept", file);
    TRecentFiles recent(file);
    SaveRecent(recent, file);
    EXPECT_EQ("kept", ReadIniString("Recent", "1", "", file));
}

// Written through one object and read through another, so the path really passes through the file.
// It can only come back intact when the ANSI code page has these characters.
TEST_F(RecentFiles, ChinesePathsTravelAsAnsiText) {
    const std::wstring path = L"C:\\文档\\新闻.htm";
    TRecentFiles first(file);
    first.Add(path);
    SaveRecent(first, file);
    TRecentFiles second(file);
    EXPECT_EQ(path, second.Entry(0));
}

TEST_F(RecentFiles, TheFileIsReadOnlyOnce) {
    WriteRecent({"a"});
    TRecentFiles recent(file);
    EXPECT_EQ(L"a", recent.Entry(0));
    // The file changes behind the object's back; the second read must still give the entry from
    // the first.
    WriteRecent({"changed"});
    EXPECT_EQ(L"a", recent.Entry(0));
    EXPECT_EQ(L"", recent.Entry(-1));
    // Valid indexes run from 0 to Capacity - 1; outside them an entry is empty rather than an
    // error.
    EXPECT_EQ(L"", recent.Entry(TRecentFiles::Capacity));
}

class LastTabs : public ::testing::Test {
protected:
    TempDir folder;
    std::string file = folder.File("quillfen.ini");
};

// All twelve addresses, page0 to page11, are stored, but reading returns only the first ten, page0
// to page9.
TEST_F(LastTabs, ReopeningWritesEveryTabAndReadsBackTen) {
    const std::vector<std::wstring> twelve = Numbered(L"http://example.com/page", 12);
    SaveLastTabs(file, 2, twelve);
    EXPECT_EQ("http://example.com/page11", ReadIniString("LastTabs", "11", "", file));
    const std::vector<std::wstring> read = ReadLastTabs(file);
    EXPECT_EQ(std::vector<std::wstring>(twelve.begin(), twelve.begin() + 10), read);
}

TEST_F(LastTabs, AnyOtherStartPageRemovesTheSection) {
    SaveLastTabs(file, 2, Paths({L"http://a.example/", L"http://b.example/"}));
    // The pass with 0 has to remove the section saved above. The pass with 1 then starts without a
    // section and shows that none is written.
    for (int startup : {0, 1}) {
        SCOPED_TRACE(startup);
        SaveLastTabs(file, startup, Paths({L"http://c.example/"}));
        EXPECT_EQ("", ReadIniString("LastTabs", "0", "", file));
        EXPECT_TRUE(ReadLastTabs(file).empty());
    }
}

TEST_F(LastTabs, ASecondSaveLeavesNoKeysOfTheFirst) {
    // Leaves keys "0" to "4". The second save writes only "0", so a "3" found afterwards would be
    // left over from the first.
    SaveLastTabs(file, 2, Numbered(L"http://a.example/", 5));
    SaveLastTabs(file, 2, Paths({L"http://only.example/"}));
    EXPECT_EQ(Paths({L"http://only.example/"}), ReadLastTabs(file));
    EXPECT_EQ("", ReadIniString("LastTabs", "3", "", file));
}

TEST_F(LastTabs, EmptyAndMissingKeysAreSkippedNotTheEnd) {
    // As an earlier version left the file after a start whose first page failed to load.
    WriteFileBytes(file, "[LastTabs]\r\n0=\r\n1=http://b.example/\r\n3=http://d.example/\r\n9=http://j.example/\r\n"
                         "10=http://k.example/\r\n");
    // Key "0" is empty and "2" and "4" to "8" are missing, yet "1", "3" and "9" are all found. Key
    // "10" is past the ten that are read.
    EXPECT_EQ(Paths({L"http://b.example/", L"http://d.example/", L"http://j.example/"}), ReadLastTabs(file));
    EXPECT_TRUE(ReadLastTabs(folder.File("missing.ini")).empty());
}

// Empty addresses are dropped before numbering, so the second and fourth tabs get keys "0" and "1"
// with no gap.
TEST_F(LastTabs, TabsWithNothingToReopenGetNoKey) {
    SaveLastTabs(file, 2, Paths({L"", L"http://b.example/", L"", L"http://d.example/"}));
    EXPECT_EQ("http://b.example/", ReadIniString("LastTabs", "0", "", file));
    EXPECT_EQ("http://d.example/", ReadIniString("LastTabs", "1", "", file));
    EXPECT_EQ("<none>", ReadIniString("LastTabs", "2", "<none>", file));
}

} // namespace
