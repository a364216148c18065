// A small benchmark registry: each benchmark file registers named cases that print their own
// figures. quillfen_bench.exe runs them all, or those whose names contain its argument.
#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

using BenchmarkFunction = std::function<void()>;

struct BenchmarkRegistration {
    BenchmarkRegistration(const char* name, BenchmarkFunction function);
};

#define BENCHMARK_CASE(name)                                                                                           \
    static void Benchmark_##name();                                                                                    \
    static BenchmarkRegistration registration_##name(#name, Benchmark_##name);                                        \
    static void Benchmark_##name()

// Wall-clock milliseconds from a high-resolution counter.
double NowMilliseconds();
// Wine's PagefileUsage of this process: its resident anonymous memory, not its commit charge.
size_t PrivateBytes();
// Median of the values (the values are reordered).
double Median(std::vector<double>& values);
// One figure line: "name: value unit".
void PrintFigure(const std::string& name, double value, const char* unit);

// A folder of the temporary folder for one benchmark's files, "quillfen-bench-NAME-PID\", created
// when missing; the process id keeps two runs at once apart.
std::string ScratchFolder(const std::string& name);
// The file holds exactly the bytes, whatever it held before.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// A plain 800 x 600 top-level window, not shown, to hold the containers or tabs being measured.
HWND CreateBenchHost();
