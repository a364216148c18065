// The settings file writes: the exit state (bars, placement, recent files, last tabs) as the
// private-profile functions write it, one call per key, against one write of all of it through
// the settings writer; and a single key written either way. The file is a well-used one: every
// section, a recent list, ten last tabs and two hundred always-allowed sites.
#include "Bench.h"
#include "MedianTime.h"

#include "base/RegIni.h"
#include "base/SettingsWriter.h"

#include <string>

namespace {

// Odd, so the sorted times have one middle value, the 16th.
constexpr int Rounds = 31;

std::string UsedSettingsFile() {
    std::string text = "[General]\r\nHomepage=http://www.example.com/index.html\r\nStartup=2\r\nSearch=1\r\n"
                       "[Tabs]\r\nAlwaysShowTabBar=1\r\nSelectNewTab=1\r\nConfirmClose=1\r\n"
                       "[Security]\r\nShowImages=1\r\nRunScripts=1\r\nBlockPopup=1\r\nBlockFileType=*.swf;\r\n"
                       "[Advanced]\r\nOnlyOne=0\r\nMinimizeToTray=0\r\nShowScriptError=1\r\n"
                       "[Show]\r\nBars=TTTTTT\r\nMain.State=0\r\nMain.Left=10\r\nMain.Top=10\r\nMain.Width=800\r\n"
                       "Main.Height=480\r\n[Side]\r\nWidth=180\r\nIndex=-1\r\n[New Window]\r\n";
    // These lines belong to [New Window], the last header written above; a section added between
    // them would take the sites over.
    for (int site = 0; site < 200; ++site)
        text += "site" + std::to_string(site) + ".example.com=1\r\n";
    text += "[Recent]\r\n";
    // The file names hold bytes outside ASCII. The backslash after the last hex escape also ends
    // it: a digit or a letter from a to f there would be read as part of the escape.
    for (int file = 0; file < 10; ++file)
        text += std::to_string(file) + "=C:\\\xCE\xC4\xB5\xB5\\page" + std::to_string(file) + ".htm\r\n";
    text += "[LastTabs]\r\n";
    for (int tab = 0; tab < 10; ++tab)
        text += std::to_string(tab) + "=http://news.example.com/story/" + std::to_string(tab) + ".html\r\n";
    return text;
}

// Gives the same addresses as the starting file, so rewriting the list round after round does not
// make the file grow.
std::string LastTab(int tab) {
    return "http://news.example.com/story/" + std::to_string(tab) + ".html";
}

// The exit state as one WritePrivateProfileString per key.
void ExitStateKeyByKey(const std::string& file) {
    // 6 window values, then one delete and 10 entries for each of the two lists: 6 + 11 + 11 = 28
    // calls, the number printed with the figure. Change the label when a key is added or removed
    // here.
    const char* path = file.c_str();
    WritePrivateProfileStringA("Show", "Bars", "TTTTTT", path);
    WritePrivateProfileStringA("Show", "Main.State", "0", path);
    WritePrivateProfileStringA("Show", "Main.Left", "12", path);
    WritePrivateProfileStringA("Show", "Main.Top", "12", path);
    WritePrivateProfileStringA("Show", "Main.Width", "800", path);
    WritePrivateProfileStringA("Show", "Main.Height", "480", path);
    // A null key removes the whole section, so entries of a longer earlier list cannot stay behind
    // the ten written next.
    WritePrivateProfileStringA("Recent", nullptr, nullptr, path);
    for (int recent = 0; recent < 10; ++recent) {
        const std::string value = "C:\\\xCE\xC4\xB5\xB5\\page" + std::to_string(recent) + ".htm";
        WritePrivateProfileStringA("Recent", std::to_string(recent).c_str(), value.c_str(), path);
    }
    WritePrivateProfileStringA("LastTabs", nullptr, nullptr, path);
    for (int tab = 0; tab < 10; ++tab)
        WritePrivateProfileStringA("LastTabs", std::to_string(tab).c_str(), LastTab(tab).c_str(), path);
}

// Records the same changes in the same order as ExitStateKeyByKey. The two must stay in step, or
// the ratio compares different work.
void ExitStateInOneWrite(const std::string& file) {
    TSettingsChanges changes;
    changes.Set("Show", "Bars", "TTTTTT")
        .SetInt("Show", "Main.State", 0)
        .SetInt("Show", "Main.Left", 12)
        .SetInt("Show", "Main.Top", 12)
        .SetInt("Show", "Main.Width", 800)
        .SetInt("Show", "Main.Height", 480)
        .DeleteSection("Recent");
    for (int recent = 0; recent < 10; ++recent)
        changes.Set("Recent", std::to_string(recent), "C:\\\xCE\xC4\xB5\xB5\\page" + std::to_string(recent) + ".htm");
    changes.DeleteSection("LastTabs");
    for (int tab = 0; tab < 10; ++tab)
        changes.Set("LastTabs", std::to_string(tab), LastTab(tab));
    // Committing within the timed action charges this way for collecting the changes as well as
    // for writing them.
    changes.Commit(file);
}

} // namespace

BENCHMARK_CASE(SettingsWrites) {
    const std::string folder = ScratchFolder("settings");
    // Each way works on its own file, so neither meets the other's changes; both files start with
    // identical text.
    const std::string keyByKey = folder + "keys.ini";
    const std::string oneWrite = folder + "batch.ini";
    WriteWholeFile(keyByKey, UsedSettingsFile());
    WriteWholeFile(oneWrite, UsedSettingsFile());

    // The medians come back in the order of the actions: index 0 is key by key, index 1 the single
    // commit.
    std::vector<double> exits =
        InterleavedMedians(Rounds, {[&] { ExitStateKeyByKey(keyByKey); }, [&] { ExitStateInOneWrite(oneWrite); }});
    PrintFigure("settings exit state: key by key, 28 WritePrivateProfileString calls", exits[0], "ms");
    PrintFigure("settings exit state: one settings-writer commit", exits[1], "ms");
    // Below 1 the single commit is faster: 2 ms against 8 ms would print 0.25.
    PrintFigure("settings exit state: one commit / key by key", exits[1] / exits[0], "x");

    // Lives outside the action so that it counts across rounds: the value written goes 1, 0, 1, 0,
    // and each call asks for a different value from the one before. The key is not in the starting
    // text, so the first round adds it and later rounds replace it.
    int site = 0;
    std::vector<double> singles = InterleavedMedians(
        Rounds, {[&] { WritePrivateProfileStringA("New Window", "one.example", "1", keyByKey.c_str()); },
                 [&] { WriteIniString("New Window", "one.example", std::to_string(++site % 2), oneWrite); }});
    PrintFigure("settings single key: WritePrivateProfileString", singles[0], "ms");
    PrintFigure("settings single key: WriteIniString", singles[1], "ms");
    PrintFigure("settings single key: WriteIniString / WritePrivateProfileString", singles[1] / singles[0], "x");

    // RemoveDirectoryA removes only an empty folder, so both files have to go first.
    DeleteFileA(keyByKey.c_str());
    DeleteFileA(oneWrite.c_str());
    RemoveDirectoryA(folder.c_str());
}
