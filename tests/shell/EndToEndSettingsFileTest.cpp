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

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The size and time of the last write of a file, to see the moment it changes.
struct TFileStamp {
    ULONGLONG Size = 0, Written = 0;
    explicit TFileStamp(const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return;
        Size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        Written = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    }
    bool operator!=(const TFileStamp& other) const { return Size != other.Size || Written != other.Written; }
};

// Watches a program folder from before the WM_CLOSE on, to kill the program while it writes its
// settings file: the moment a temporary file appears beside it or the file itself changes.
class TSettingsWriteWatch {
public:
    explicit TSettingsWriteWatch(const TProgramFolder& folder)
        : settings_(folder.SettingsPath()), temporary_(settings_ + ".tmp"), before_(settings_),
          change_(FindFirstChangeNotificationA(folder.Folder().c_str(), FALSE,
                                               FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                                   FILE_NOTIFY_CHANGE_LAST_WRITE)) {}
    ~TSettingsWriteWatch() {
        if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
    }
    TSettingsWriteWatch(const TSettingsWriteWatch&) = delete;
    TSettingsWriteWatch& operator=(const TSettingsWriteWatch&) = delete;

    // True once the write began; false when nothing was written within the time. Change notices
    // wake it at once; the 1 ms wait bounds the delay should the platform send none.
    bool WaitForTheWrite(DWORD timeout) {
        const ULONGLONG end = GetTickCount64() + timeout;
        while (!Began()) {
            if (GetTickCount64() >= end) return false;
            if (change_ == INVALID_HANDLE_VALUE) Sleep(1);
            else if (WaitForSingleObject(change_, 1) == WAIT_OBJECT_0) FindNextChangeNotification(change_);
        }
        return true;
    }

private:
    bool Began() const { return Exists(temporary_) || TFileStamp(settings_) != before_; }

    std::string settings_, temporary_;
    TFileStamp before_;
    HANDLE change_;
};

// Spins for up to `limit` microseconds: a sleep's granularity would miss a write that takes a
// millisecond.
void SpinMicroseconds(unsigned limit, std::minstd_rand& random) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const LONGLONG ticks = frequency.QuadPart * std::uniform_int_distribution<unsigned>(0, limit)(random) / 1000000;
    do QueryPerformanceCounter(&now);
    while (now.QuadPart - start.QuadPart < ticks);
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
    // The new content is what a clean exit writes. Half of the kills fall anywhere in the time a
    // clean exit takes, from the WM_CLOSE to the end of the process; the other half are aimed at the
    // write itself: they come within 2 ms of the moment the write shows in the folder, where a
    // writer that rewrites the file in place leaves it cut short.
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
    enum TOutcome { Old, New, Torn, AimedOld, AimedNew, AimedTorn };
    std::vector<int> outcomes(Kills);
    const std::vector<std::string> results = RunRounds(5, Kills, [&](const TProgramFolder& folder, int index) {
        DeleteFileA((folder.SettingsPath() + ".tmp").c_str()); // what the previous kill left
        if (!folder.WriteSettings(StartFile)) return std::string("settings not written");
        std::minstd_rand random(index);
        TRunningBrowser browser("", folder.Program());
        if (!browser.Started()) return std::string("did not start");
        const bool aimed = index % 2 == 1;
        TSettingsWriteWatch watch(folder);
        PostMessageW(browser.Window(), WM_CLOSE, 0, 0);
        if (aimed) {
            if (!watch.WaitForTheWrite(exitTime + 10000)) return std::string("no write seen");
            SpinMicroseconds(2000, random);
        } else {
            Sleep(std::uniform_int_distribution<DWORD>(0, exitTime)(random));
        }
        TerminateProcess(browser.Process(), 1);
        WaitForSingleObject(browser.Process(), 10000);
        const std::string content = folder.ReadSettings();
        outcomes[index] = (content == newContent ? New : content == StartFile ? Old : Torn) + (aimed ? AimedOld : 0);
        if (content != StartFile && content != newContent)
            return "neither old nor new (" + std::to_string(content.size()) + " bytes" +
                   (aimed ? ", killed during the write)" : ")");
        return std::string();
    });
    int counts[AimedTorn + 1] = {};
    for (int outcome : outcomes)
        ++counts[outcome];
    EXPECT_EQ(Kills, GoodRounds(results)) << Failures(results);
    std::printf("kills: %d; at random within %lu ms of WM_CLOSE: file old %d, new %d, torn %d; "
                "within 2 ms of the write's start: file old %d, new %d, torn %d\n",
                Kills, exitTime, counts[Old], counts[New], counts[Torn], counts[AimedOld], counts[AimedNew],
                counts[AimedTorn]);
}

} // namespace
