// The settings file against real program instances that exit at the same moment or are killed
// while they write their exit state: the file must come out whole every time, with every section
// and key that was in it, and (for a killed writer) either the old or the new content.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>
#include "tests/TestSupport.h"
#include "tests/shell/RunningBrowser.h"

namespace {

// Every section the program knows and one of the user's own, in GBK. The exit writes [Show],
// [Recent] and [LastTabs] (which it deletes, Startup being 1); everything else must stay.
const char StartFile[] = "; written by hand\r\n"
                         "[General]\r\nHomepage=about:blank\r\nStartup=1\r\nCheckDefault=0\r\nSearch=1\r\n"
                         "[Tabs]\r\nAlwaysShowTabBar=1\r\nSelectNewTab=1\r\nConfirmClose=1\r\nMaxTabWidth=180\r\n"
                         "[Security]\r\nShowImages=1\r\nRunScripts=1\r\nBlockPopup=1\r\nBlockFileType=*.exe;\r\n"
                         "[Advanced]\r\nOnlyOne=0\r\nMinimizeToTray=0\r\nShowScriptError=1\r\n"
                         "[Show]\r\nBars=TTTTTF\r\nMain.State=1\r\n"
                         "[Side]\r\nWidth=200\r\nIndex=-1\r\n"
                         "[New Window]\r\nallowed.example=1\r\n"
                         "[Recent]\r\n0=C:\\\xCE\xC4\xB5\xB5.htm\r\n"
                         "[LastTabs]\r\n0=http://stale.example/\r\n"
                         "[\xCE\xD2\xB5\xC4]\r\n\xBC\xFC=\xD6\xB5\r\n";

struct TKept {
    const char* Section;
    const char* Key;
    const char* Value;
};

const TKept KeptValues[] = {
    {"General", "Homepage", "about:blank"},  {"General", "Search", "1"},        {"Tabs", "MaxTabWidth", "180"},
    {"Security", "BlockFileType", "*.exe;"}, {"Advanced", "OnlyOne", "0"},      {"Show", "Bars", "TTTTTF"},
    {"Side", "Width", "200"},                {"New Window", "allowed.example", "1"},
    {"Recent", "0", "C:\\\xCE\xC4\xB5\xB5.htm"}, {"\xCE\xD2\xB5\xC4", "\xBC\xFC", "\xD6\xB5"},
};

std::string Value(const std::string& file, const char* section, const char* key) {
    char value[512] = {};
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, file.c_str());
    return value;
}

// The keys of KeptValues that do not hold their value: empty when the file is whole.
std::string LostValues(const std::string& file) {
    std::string lost;
    for (const TKept& kept : KeptValues) {
        if (Value(file, kept.Section, kept.Key) != kept.Value) lost += std::string(kept.Section) + "/" + kept.Key + " ";
    }
    return lost;
}

// Runs `rounds` rounds spread over `workers` threads, each thread in a program folder of its own;
// returns what each round reported ("" for a good round). This thread keeps reading its messages
// meanwhile: a closing program hands the activation to a window of this process and waits for it
// to answer.
template <typename Round> std::vector<std::string> RunRounds(int workers, int rounds, Round round) {
    std::vector<std::string> results(rounds);
    std::vector<std::thread> threads;
    std::atomic<int> finished{0};
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            TProgramFolder folder;
            for (int index = worker; index < rounds; index += workers)
                results[index] = round(folder, index);
            ++finished;
        });
    }
    WaitUntil([&] { return finished == workers; }, 600000);
    for (std::thread& thread : threads)
        thread.join();
    return results;
}

int GoodRounds(const std::vector<std::string>& results) {
    int good = 0;
    for (const std::string& result : results)
        good += result.empty();
    return good;
}

std::string Failures(const std::vector<std::string>& results) {
    std::string text;
    for (size_t index = 0; index < results.size(); ++index)
        if (!results[index].empty()) text += "round " + std::to_string(index) + ": " + results[index] + "\n";
    return text;
}

TEST(EndToEndSettingsFile, TwoInstancesClosedTogetherLeaveTheFileWhole) {
    const int Rounds = 20;
    const std::vector<std::string> results = RunRounds(4, Rounds, [](const TProgramFolder& folder, int) {
        if (!folder.WriteSettings(StartFile)) return std::string("settings not written");
        TRunningBrowser first("", folder.Program());
        TRunningBrowser second("", folder.Program());
        if (!first.Started() || !second.Started()) return std::string("did not start");
        // As a logoff closes every window: both at once.
        PostMessageW(first.Window(), WM_CLOSE, 0, 0);
        PostMessageW(second.Window(), WM_CLOSE, 0, 0);
        if (first.Close() != 0 || second.Close() != 0) return std::string("did not end");
        std::string lost = LostValues(folder.SettingsPath());
        if (Value(folder.SettingsPath(), "LastTabs", "0") != "<missing>") lost += "LastTabs kept ";
        return lost;
    });
    EXPECT_EQ(Rounds, GoodRounds(results)) << Failures(results);
}

TEST(EndToEndSettingsFile, KilledWhileWritingItsExitStateTheFileIsOldOrNew) {
    // The new content is what a clean exit writes; the kills fall anywhere in the time a clean
    // exit takes, from the WM_CLOSE to the end of the process.
    std::string newContent;
    DWORD exitTime = 0;
    {
        TProgramFolder folder;
        ASSERT_TRUE(folder.WriteSettings(StartFile));
        TRunningBrowser browser("", folder.Program());
        ASSERT_TRUE(browser.Started());
        const DWORD closing = GetTickCount();
        ASSERT_EQ(0u, browser.Close());
        exitTime = GetTickCount() - closing;
        newContent = folder.ReadSettings();
        ASSERT_NE(StartFile, newContent);
        ASSERT_EQ("", LostValues(folder.SettingsPath()));
    }

    const int Kills = 100;
    std::vector<int> outcomes(Kills); // 0 old content, 1 new content
    const std::vector<std::string> results = RunRounds(5, Kills, [&](const TProgramFolder& folder, int index) {
        if (!folder.WriteSettings(StartFile)) return std::string("settings not written");
        std::minstd_rand random(index);
        TRunningBrowser browser("", folder.Program());
        if (!browser.Started()) return std::string("did not start");
        PostMessageW(browser.Window(), WM_CLOSE, 0, 0);
        Sleep(std::uniform_int_distribution<DWORD>(0, exitTime)(random));
        TerminateProcess(browser.Process(), 1);
        WaitForSingleObject(browser.Process(), 10000);
        const std::string content = folder.ReadSettings();
        outcomes[index] = content == newContent;
        if (content != StartFile && content != newContent)
            return "neither old nor new (" + std::to_string(content.size()) + " bytes)";
        return std::string();
    });
    int newOnes = 0;
    for (int outcome : outcomes)
        newOnes += outcome;
    EXPECT_EQ(Kills, GoodRounds(results)) << Failures(results);
    std::printf("kills: %d within %lu ms of WM_CLOSE, file old: %d, file new: %d\n", Kills, exitTime, Kills - newOnes,
                newOnes);
}

} // namespace
