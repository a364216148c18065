// Start-up as a user waits for it: from CreateProcess to the window on screen with its first show
// handled, for quillfen.exe beside Wine's own iexplore.exe and a trivial one-window program, in
// interleaved rounds so that the machine's load falls on all three alike. Each round gives paired
// ratios; their medians are the figures to compare, since the machine is shared.
#include "Bench.h"
#include "ProgramDriver.h"

#include <string>
#include <vector>

namespace {

constexpr int Rounds = 15;
const wchar_t PeerPath[] = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::wstring TrivialCommandLine() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::string argument = TrivialWindowArgument;
    return Quoted(self) + L" " + std::wstring(argument.begin(), argument.end());
}

void PrintSpread(const std::string& label, std::vector<double> values) {
    if (values.empty()) {
        PrintFigure(label + ": no start showed a window", 0, "");
        return;
    }
    double median = Median(values); // sorts
    PrintFigure(label + " min", values.front(), "ms");
    PrintFigure(label + " median", median, "ms");
    PrintFigure(label + " max", values.back(), "ms");
}

} // namespace

BENCHMARK_CASE(ProgramStartup) {
    // The blank start page, as the peer's about:blank, in the default maximised window.
    TBenchSettings settings({{L"General", L"Startup", L"0"}});
    const std::wstring program = Quoted(ProgramPath());
    const std::wstring peer = Quoted(PeerPath) + L" about:blank";
    const std::wstring trivial = TrivialCommandLine();
    // One start of each first, so that none pays for reading Wine's libraries from disk.
    TDrivenProgram(program, true);
    TDrivenProgram(peer, false);
    TDrivenProgram(trivial, false);

    std::vector<double> programShown, programDone, peerShown, trivialShown, toPeer, toTrivial;
    for (int round = 0; round < Rounds; ++round) {
        double ours, theirs, bare;
        {
            TDrivenProgram started(program, true);
            ours = started.ShownMilliseconds();
            if (started.StartupDoneMilliseconds() >= 0) programDone.push_back(started.StartupDoneMilliseconds());
        }
        theirs = TDrivenProgram(peer, false).ShownMilliseconds();
        bare = TDrivenProgram(trivial, false).ShownMilliseconds();
        if (ours < 0) continue;
        programShown.push_back(ours);
        if (theirs > 0) {
            peerShown.push_back(theirs);
            toPeer.push_back(ours / theirs);
        }
        if (bare > 0) {
            trivialShown.push_back(bare);
            toTrivial.push_back(ours / bare);
        }
    }
    PrintSpread("quillfen.exe: start to window shown with its first tab", programShown);
    PrintSpread("quillfen.exe: start to end of start-up actions", programDone);
    PrintSpread("iexplore.exe: start to window shown", peerShown);
    PrintSpread("trivial window program: start to window shown", trivialShown);
    PrintFigure("quillfen.exe / iexplore.exe, median of paired ratios", Median(toPeer), "x");
    PrintFigure("quillfen.exe / trivial program, median of paired ratios", Median(toTrivial), "x");
}
