/*
 * Runs the benchmark program: cases register themselves while static objects are constructed, and
 * main then runs those its first argument selects. The helpers the cases share for timing, memory,
 * medians, output and scratch files are here too. Cases run one after another on the main thread,
 * between OleInitialize and OleUninitialize, so they can use COM without setting it up.
 */
#include "Bench.h"
#include "ProgramDriver.h"

#include <windows.h>
#include <ole2.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, BenchmarkFunction>>& Registry() {
    // A function-local static is built on first use, so it exists even when another source file's
    // registration runs before this file's statics are initialized.
    static std::vector<std::pair<std::string, BenchmarkFunction>> registry;
    return registry;
}

} // namespace

BenchmarkRegistration::BenchmarkRegistration(const char* name, BenchmarkFunction function) {
    Registry().emplace_back(name, std::move(function));
}

double NowMilliseconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // The counter is converted to double before the multiplication, which could otherwise overflow
    // a 64-bit integer after a long uptime.
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    // Wine 8 leaves PrivateUsage at zero; its PagefileUsage is the resident anonymous memory.
    return counters.PagefileUsage;
}

double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    // An even count averages the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintFigure(const std::string& name, double value, const char* unit) {
    std::printf("%-60s %12.3f %s\n", name.c_str(), value, unit);
    // Flushed line by line so that figures already printed survive if a later case crashes while
    // output goes to a file or pipe.
    std::fflush(stdout);
}

std::string ScratchFolder(const std::string& name) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    std::string folder =
        std::string(base) + "quillfen-bench-" + name + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    // The result is ignored because the folder may already exist from an earlier call in this
    // process.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

HWND CreateBenchHost() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "quillfen_bench_host";
    RegisterClassA(&windowClass); // fails harmlessly from the second benchmark on
    return CreateWindowExA(0, windowClass.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Benchmarks named Program* drive the real program from outside; InProcessArgument runs all others.
constexpr char InProcessArgument[] = "--in-process";
constexpr char ProgramPrefix[] = "Program";

bool Selected(const std::string& name, const std::string& filter) {
    // rfind from position 0 can match only at the start, so a name beginning with Program gives 0
    // and is left out, while TabBarRepaint gives npos and runs.
    if (filter == InProcessArgument) return name.rfind(ProgramPrefix, 0) != 0;
    return filter.empty() || name.find(filter) != std::string::npos;
}

int main(int argc, char** argv) {
    std::string filter = argc > 1 ? argv[1] : "";
    // Handled before OLE starts and before the filter is applied, so this mode runs no benchmark
    // and its result becomes the exit code.
    if (filter == TrivialWindowArgument) return RunTrivialWindow();
    OleInitialize(nullptr);
    for (auto& [name, function] : Registry()) {
        if (!Selected(name, filter)) continue;
        std::printf("== %s\n", name.c_str());
        std::fflush(stdout);
        function();
    }
    OleUninitialize();
    return 0;
}
