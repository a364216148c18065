// Tabs as a user opens and closes them: the real quillfen.exe driven through WM_COMMAND from this
// process, each command timed until the program has handled it and everything it posted. Per-tab
// times at the start and the end of 200 tabs show whether a tab costs more when many are open; the
// memory after opening, after closing and after each cycle of opening and closing 100 tabs shows
// what a closed tab leaves behind.
#include "Bench.h"
#include "ProgramDriver.h"
#include "ProcessObjects.h"

#include <string>
#include <vector>
#include "base/CommandNumbers.h"

namespace {

constexpr int ManyTabs = 200;
constexpr int CycleTabs = 100;
constexpr int Cycles = 10;

// Commands reach the program through the bar container, a direct child of the main window.
HWND CommandWindow(HWND main) {
    return FindWindowExW(main, nullptr, L"toolbar_ostrivo", nullptr);
}

double TimedCommand(const TDrivenProgram& program, HWND target, WORD command) {
    const double start = NowMilliseconds();
    SendMessageW(target, WM_COMMAND, command, 0);
    program.WaitIdle();
    return NowMilliseconds() - start;
}

double MedianOf(const std::vector<double>& times, size_t first, size_t count) {
    std::vector<double> part(times.begin() + first, times.begin() + first + count);
    return Median(part);
}

void PrintEnds(const std::string& what, const std::vector<double>& times) {
    if (times.size() < 20) return;
    double first = MedianOf(times, 0, 10);
    double last = MedianOf(times, times.size() - 10, 10);
    std::vector<double> all = times;
    PrintFigure(what + ", median of all", Median(all), "ms");
    PrintFigure(what + ", median of the first 10", first, "ms");
    PrintFigure(what + ", median of the last 10", last, "ms");
    PrintFigure(what + ", last 10 / first 10", last / first, "x");
}

double Kilobytes(size_t bytes) {
    return static_cast<double>(bytes) / 1024.0;
}

} // namespace

BENCHMARK_CASE(ProgramTabs) {
    TBenchSettings settings({{L"General", L"Startup", L"0"}});
    TDrivenProgram program(L"\"" + ProgramPath() + L"\"", true);
    HWND target = program.Window() ? CommandWindow(program.Window()) : nullptr;
    if (!target) {
        PrintFigure("quillfen.exe did not start", 0, "");
        return;
    }
    // The first tabs load the control's libraries; they are not what this measures.
    for (int i = 0; i < 5; ++i)
        TimedCommand(program, target, Command::NewTab);
    for (int i = 0; i < 5; ++i)
        TimedCommand(program, target, Command::Close);

    const size_t oneTab = program.ResidentAnonymousBytes();
    const int windowsWithOneTab = WindowsUnder(program.Window());
    const int gdiObjectsWithOneTab = program.GdiObjectCount();
    std::vector<double> opens, closes;
    for (int i = 1; i < ManyTabs; ++i)
        opens.push_back(TimedCommand(program, target, Command::NewTab));
    const size_t manyTabs = program.ResidentAnonymousBytes();
    for (int i = 1; i < ManyTabs; ++i)
        closes.push_back(TimedCommand(program, target, Command::Close));
    const size_t closedAgain = program.ResidentAnonymousBytes();
    PrintEnds("open a tab (new tab command), tabs 2 to 200", opens);
    PrintEnds("close a tab (close command), from 200 tabs down to 1", closes);
    PrintFigure("resident anonymous memory per open tab",
                (Kilobytes(manyTabs) - Kilobytes(oneTab)) / (ManyTabs - 1), "KB");
    PrintFigure("resident anonymous memory kept after closing 199 tabs", Kilobytes(closedAgain) - Kilobytes(oneTab),
                "KB");
    PrintFigure("windows kept after closing 199 tabs", WindowsUnder(program.Window()) - windowsWithOneTab, "");
    PrintFigure("GDI objects of the program with one tab", gdiObjectsWithOneTab, "");
    PrintFigure("GDI objects kept after closing 199 tabs", program.GdiObjectCount() - gdiObjectsWithOneTab, "");

    std::vector<double> levels;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (int i = 0; i < CycleTabs; ++i)
            TimedCommand(program, target, Command::NewTab);
        for (int i = 0; i < CycleTabs; ++i)
            TimedCommand(program, target, Command::Close);
        levels.push_back(Kilobytes(program.ResidentAnonymousBytes()));
        if (cycle == 0 || cycle == Cycles - 1) {
            PrintFigure("windows of the program after cycle " + std::to_string(cycle + 1), WindowsUnder(program.Window()),
                        "");
            PrintFigure("GDI objects of the program after cycle " + std::to_string(cycle + 1),
                        program.GdiObjectCount(), "");
        }
        PrintFigure("resident anonymous memory after cycle " + std::to_string(cycle + 1) + " of 100 tabs",
                    levels.back(), "KB");
    }
    PrintFigure("last cycle above the first", levels.back() - levels.front(), "KB");
}
