// The cost of the chrome's repaints in this process: a repaint of the tab bar with nothing changed,
// one after a tab was added or removed (every tab moves once the bar is full), a mouse move across
// the tab bar that changes the hot tab, and a stacked bar's strip; at 10, 50 and 200 tabs.
#include "Bench.h"

#include <windows.h>
#include <gdiplus.h>
#include <string>
#include <vector>
#include "chrome/Bars.h"
#include "chrome/ChromeHost.h"
#include "chrome/Skin.h"
#include "chrome/TabBar.h"
#include "chrome/TabBarModel.h"

namespace {

constexpr int Rounds = 200;

class TBenchTabs : public TabBarModel {
public:
    explicit TBenchTabs(int count) {
        for (int i = 0; i < count; ++i)
            titles_.push_back(L"新闻网页标题 " + std::to_wstring(i));
    }
    void Add() { titles_.push_back(L"新闻网页标题"); }
    void Remove() { titles_.pop_back(); }
    int TabCount() override { return static_cast<int>(titles_.size()); }
    int ActiveTabIndex() override { return 0; }
    std::wstring TabTitle(int position) override { return titles_[position]; }
    HICON TabIcon(int position) override { return nullptr; }
    void SelectTabAt(int) override {}
    void CloseTabAt(int) override {}
    void OpenTabAt(int, const std::wstring&) override {}
    void ExchangeWithActiveTab(int) override {}

private:
    std::vector<std::wstring> titles_;
};

HWND CreateBenchWindow() {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"bars_bench_main";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1024, 700, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

template <typename Action> double MedianMilliseconds(Action action) {
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        double start = NowMilliseconds();
        action(i);
        times.push_back(NowMilliseconds() - start);
    }
    return Median(times);
}

void MeasureTabBar(int tabCount) {
    TChromeHost host;
    TBenchTabs tabs(tabCount);
    HWND window = CreateBenchWindow();
    CreateBars(window, host, tabs);
    ChromeReady = true;
    RECT client;
    GetClientRect(window, &client);
    LayoutBars(client);

    std::string suffix = " (" + std::to_string(tabCount) + " tabs)";
    PrintFigure("tab bar repaint, nothing changed" + suffix, MedianMilliseconds([](int) { PaintBar(*TabBar); }), "ms");
    // A tab more and a tab less in turn: once the bar is full every tab moves, as when a user opens
    // or closes one.
    PrintFigure("tab bar repaint after a tab is added or removed" + suffix, MedianMilliseconds([&](int i) {
                    if (i % 2)
                        tabs.Remove();
                    else
                        tabs.Add();
                    ComputeTabWidths();
                    PaintBar(*TabBar);
                }),
                "ms");
    // Alternating between tabs 1 and 2, so that every move changes the hot item and repaints.
    int first = 24 + TabBar->TabWidth + TabBar->ExtraWidth + TabBar->TabWidth / 2;
    int second = first + TabBar->TabWidth;
    PrintFigure("tab bar hover change" + suffix, MedianMilliseconds([&](int i) {
                    SendMessageW(TabBar->Handle, WM_MOUSEMOVE, 0, MAKELPARAM(i % 2 ? first : second, 15));
                }),
                "ms");
    if (tabCount == 10)
        PrintFigure("button bar strip repaint", MedianMilliseconds([](int) { PaintBar(*ButtonBar); }), "ms");
    DestroyBars();
    DestroyWindow(window);
}

} // namespace

BENCHMARK_CASE(TabBarRepaint) {
    StartGraphics();
    LoadSkin();
    MeasureTabBar(10);
    MeasureTabBar(50);
    MeasureTabBar(200);
}
