// The settings writer: the INI text changes line by line, the encodings a settings file comes in,
// files it must leave alone, and many writers at once.
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "base/FileReplace.h"
#include "base/IniEdit.h"
#include "base/RegIni.h"
#include "base/SettingsWriter.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

namespace {

using TChange = TIniChange<char>;
using TKind = TChange::TKind;

// Fills the fields in their declared order: kind, section, key, value. The three builders keep the
// tables below readable.
TChange Set(const char* section, const char* key, const char* value) {
    return {TKind::SetValue, section, key, value};
}
TChange DeleteKey(const char* section, const char* key) {
    return {TKind::DeleteKey, section, key, {}};
}
// Key and value stay empty, as the section name alone says what goes.
TChange DeleteSection(const char* section) {
    return {TKind::DeleteSection, section, {}, {}};
}

// One edit: the text before, a batch of changes applied in the order listed, and the exact text
// expected after, line breaks included.
struct TEditCase {
    const char* Label;
    const char* Before;
    std::vector<TChange> Changes;
    const char* After;
};

TEST(IniEdit, ChangesTouchOnlyTheirOwnLines) {
    // Deleting a section removes every copy of it, but setting a value changes the first copy and
    // leaves later ones. A rewritten line loses its blanks and keeps the key's spelling from the
    // file, so "  main.state = 1" becomes "main.state=0". A value is cut at its first line break,
    // and new lines end the way the file's own do.
    const TEditCase cases[] = {
        {"a value is replaced in place, comments and other keys kept",
         "; mine\r\n[Show]\r\nBars=TTTTTT\r\nMain.State=1\r\n\r\n[Mine]\r\nx=1\r\n",
         {Set("Show", "Main.State", "0")},
         "; mine\r\n[Show]\r\nBars=TTTTTT\r\nMain.State=0\r\n\r\n[Mine]\r\nx=1\r\n"},
        {"names match without regard to case and blanks; the key keeps its spelling",
         "[ show ]\r\n  main.state = 1\r\n",
         {Set("Show", "Main.State", "0")},
         "[ show ]\r\nmain.state=0\r\n"},
        {"a new key goes after the section's last entry, before the blank line",
         "[Show]\r\nBars=T\r\n\r\n[Side]\r\nWidth=180\r\n",
         {Set("Show", "Main.Left", "5")},
         "[Show]\r\nBars=T\r\nMain.Left=5\r\n\r\n[Side]\r\nWidth=180\r\n"},
        {"a new section goes at the end, after a last line without a break",
         "[General]\r\nStartup=2",
         {Set("New Window", "a.example", "1")},
         "[General]\r\nStartup=2\r\n[New Window]\r\na.example=1\r\n"},
        {"an empty file gets the section", "", {Set("Show", "Bars", "TT")}, "[Show]\r\nBars=TT\r\n"},
        {"deleting a section removes it and every later copy, with their lines",
         "[LastTabs]\r\n0=a\r\n[Show]\r\nBars=T\r\n[lasttabs]\r\n1=b\r\n",
         {DeleteSection("LastTabs")},
         "[Show]\r\nBars=T\r\n"},
        {"delete then rewrite in one batch",
         "[LastTabs]\r\n0=old0\r\n1=old1\r\n[Show]\r\nBars=T\r\n",
         {DeleteSection("LastTabs"), Set("LastTabs", "0", "new")},
         "[Show]\r\nBars=T\r\n[LastTabs]\r\n0=new\r\n"},
        {"deleting a key leaves its neighbours", "[A]\r\nx=1\r\ny=2\r\n", {DeleteKey("A", "x")}, "[A]\r\ny=2\r\n"},
        {"deleting what is not there changes nothing", "[A]\r\nx=1\r\n", {DeleteKey("B", "x"), DeleteSection("C")},
         "[A]\r\nx=1\r\n"},
        {"a file of bare line feeds keeps them", "[A]\nx=1\n", {Set("A", "y", "2")}, "[A]\nx=1\ny=2\n"},
        {"a line break in a value cannot start a section of its own",
         "[Recent]\r\n",
         {Set("Recent", "0", "C:\\a.htm\r\n[General]\r\nHomepage=evil")},
         "[Recent]\r\n0=C:\\a.htm\r\n"},
        {"GBK bytes, also broken ones, elsewhere in the file stay byte for byte",
         "[\xC4\xFA\xB5\xC4]\r\n\xB2\xE2=\x81\x20\xFF\r\n[Show]\r\nBars=T\r\n",
         {Set("Show", "Bars", "F")},
         "[\xC4\xFA\xB5\xC4]\r\n\xB2\xE2=\x81\x20\xFF\r\n[Show]\r\nBars=F\r\n"},
        {"a GBK key is found again", "[New Window]\r\n\xD6\xD0\xCE\xC4.cn=0\r\n",
         {Set("New Window", "\xD6\xD0\xCE\xC4.cn", "1")}, "[New Window]\r\n\xD6\xD0\xCE\xC4.cn=1\r\n"},
        {"the first of two sections of a name is the one changed",
         "[A]\r\nx=1\r\n[A]\r\nx=2\r\n",
         {Set("A", "x", "9")},
         "[A]\r\nx=9\r\n[A]\r\nx=2\r\n"},
    };
    for (const TEditCase& row : cases) {
        SCOPED_TRACE(row.Label);
        // The edit works on text in memory, so no file is needed and each row stands alone.
        EXPECT_EQ(row.After, ApplyIniChanges<char>(row.Before, row.Changes));
    }
}

class SettingsWriter : public ::testing::Test {
protected:
    // Must be declared before file, whose initializer asks it for a path.
    TempDir folder;
    std::string file = folder.File("quillfen.ini");
};

TEST_F(SettingsWriter, AUtf16FileStaysUtf16AndReadable) {
    const std::wstring text = L"[General]\r\nHomepage=http://例子.cn/\r\n";
    ASSERT_TRUE(WriteFileBytes(file, Utf16LittleEndianWithMark(text)));
    // The new value is given as GBK bytes and has to be converted, because raw bytes in a UTF-16
    // file would be unreadable.
    ASSERT_TRUE(TSettingsChanges().Set("Show", "Bars", "TTFTTT").Set("Recent", "0", "C:\\\xCE\xC4.htm").Commit(file));

    const std::string written = ReadFileBytes(file);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ("\xFF\xFE", written.substr(0, 2));
    const std::wstring widePath = AnsiToWide(file);
    wchar_t value[256] = {};
    // Windows' own reader serves as an independent check that both the old and the new text are
    // proper UTF-16.
    GetPrivateProfileStringW(L"General", L"Homepage", L"", value, 256, widePath.c_str());
    EXPECT_STREQ(L"http://例子.cn/", value);
    GetPrivateProfileStringW(L"Recent", L"0", L"", value, 256, widePath.c_str());
    EXPECT_STREQ(L"C:\\文.htm", value);
    EXPECT_EQ("TTFTTT", ReadIniString("Show", "Bars", "", file));
}

TEST_F(SettingsWriter, AUtf8FileKeepsItsMark) {
    ASSERT_TRUE(WriteFileBytes(file, "\xEF\xBB\xBF[General]\r\nHomepage=http://\xE4\xBE\x8B.cn/\r\n"));
    ASSERT_TRUE(TSettingsChanges().Set("Show", "Bars", "TT").Commit(file));
    // Comparing the whole file shows that the mark and the old UTF-8 bytes are untouched and that
    // the new section was merely added at the end.
    EXPECT_EQ("\xEF\xBB\xBF[General]\r\nHomepage=http://\xE4\xBE\x8B.cn/\r\n[Show]\r\nBars=TT\r\n", ReadFileBytes(file));
}

TEST_F(SettingsWriter, AFileThatCannotBeReadIsLeftAlone) {
    ASSERT_TRUE(WriteFileBytes(file, "[General]\r\nStartup=2\r\n"));
    // A share mode of 0 makes any other attempt to open the file fail while this handle lives.
    HANDLE locked = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    // Taking an unreadable file for an empty one would replace the user's settings with the new
    // key alone, so the commit has to fail.
    EXPECT_FALSE(TSettingsChanges().Set("Show", "Bars", "TT").Commit(file));
    // Must come before the check, which could not open the file either while the handle is held.
    CloseHandle(locked);
    EXPECT_EQ("[General]\r\nStartup=2\r\n", ReadFileBytes(file));
}

TEST_F(SettingsWriter, AMissingFileIsCreatedAndNoTemporaryFileStays) {
    WriteIniInt("Show", "Main.State", file, 0);
    EXPECT_EQ("[Show]\r\nMain.State=0\r\n", ReadFileBytes(file));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((file + ".tmp").c_str()));
    // A missing file is created but a missing folder is not; the commit reports failure.
    EXPECT_FALSE(TSettingsChanges().Set("A", "b", "c").Commit(folder.File("no folder\\quillfen.ini")));
}

TEST_F(SettingsWriter, OneMutexForEverySpellingOfThePath) {
    // Writers exclude each other by this name, so two spellings of one path must not lead to two
    // mutexes. Letter case and "sub\.." are evened out, and the folder "sub" does not have to
    // exist.
    const std::wstring name = SettingsMutexName(file);
    EXPECT_EQ(name, SettingsMutexName(folder.File("QUILLFEN.INI")));
    EXPECT_EQ(name, SettingsMutexName(folder.File("sub\\..\\quillfen.ini")));
    EXPECT_NE(name, SettingsMutexName(folder.File("other.ini")));
    EXPECT_EQ(0u, name.find(L"Local\\"));
    // "Local\" takes up the first 6 characters. Windows allows no backslash in a mutex name after
    // that prefix, so those of the path cannot appear in it.
    EXPECT_EQ(std::wstring::npos, name.find(L'\\', 6));
}

// Each write reads the file, changes it and puts it back, so two overlapping writers without a
// lock would lose one another's keys.
TEST_F(SettingsWriter, WritersAtOnceKeepEveryKey) {
    ASSERT_TRUE(WriteFileBytes(file, "[Mine]\r\nkept=yes\r\n"));
    const int Writers = 6, KeysEach = 25;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        // The writer number is captured by value because the loop variable moves on while the
        // thread runs; the rest is captured by reference and outlives the threads, which are
        // joined below.
        writers.emplace_back([&, writer] {
            for (int key = 0; key < KeysEach; ++key)
                WriteIniInt("W" + std::to_string(writer), "k" + std::to_string(key), file, key);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ("yes", ReadIniString("Mine", "kept", "", file));
    int found = 0;
    // The default of -1 matches none of the stored values 0 to 24, so a lost key is not counted.
    // All 6 * 25 = 150 must be there.
    for (int writer = 0; writer < Writers; ++writer)
        for (int key = 0; key < KeysEach; ++key)
            found += ReadIniInt("W" + std::to_string(writer), "k" + std::to_string(key), -1, file) == key;
    EXPECT_EQ(Writers * KeysEach, found);
}

TEST(FileReplace, AReaderThatLetsGoWithinMomentsDoesNotStopTheReplacement) {
    TempDir folder;
    const std::string path = folder.File("quillfen.ini");
    ASSERT_TRUE(WriteFileBytes(path, "[Show]\r\nBars=TTTTTT\r\n"));
    // Another instance reading its settings, or a virus scanner, for a moment.
    TFileReader reader(path, 100);
    ASSERT_TRUE(reader.Opened());
    // The reader blocks the replacement for about 100 ms, so it has to keep trying for longer than
    // that instead of giving up at once.
    EXPECT_TRUE(ReplaceFileWith(AnsiToWide(path), "[Show]\r\nBars=FFFFFF\r\n"));
    EXPECT_EQ("[Show]\r\nBars=FFFFFF\r\n", ReadFileBytes(path));
}

TEST(FileReplace, AReplacementThatCannotHappenLeavesTheOldFileAndNoTemporaryOne) {
    TempDir folder;
    const std::string path = folder.File("export.html");
    ASSERT_TRUE(WriteFileBytes(path, "earlier export"));
    // A program that holds the file open without letting it be deleted keeps it from being replaced.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The handle stays open throughout the call, so here the attempts must come to an end and
    // report failure.
    EXPECT_FALSE(ReplaceFileWith(AnsiToWide(path), std::string(100000, 'x')));
    CloseHandle(held);
    EXPECT_EQ("earlier export", ReadFileBytes(path));
    // Counts what is in the folder instead of looking for one name, so a leftover temporary file
    // is found whatever it is called.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder.File("*").c_str(), &found);
    int files = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Adds 1 for a file and 0 for a folder, which leaves out the "." and ".." entries.
            files += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(1, files);
    // With the handle gone the same call succeeds, which shows that the open handle was what
    // stopped it.
    EXPECT_TRUE(ReplaceFileWith(AnsiToWide(path), "new export"));
    EXPECT_EQ("new export", ReadFileBytes(path));
}

} // namespace
