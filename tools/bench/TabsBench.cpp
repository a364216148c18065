// Opening and closing tabs through the tab list in this process, with a silent chrome: the tab
// list's and the container's own share of a tab, beside a bare browser container. What a user
// waits for, with the chrome repainting, is ProgramTabs.
#include "Bench.h"

#include <windows.h>
#include <memory>
#include <vector>
#include "host/WebBrowser.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"

namespace {

constexpr int TabCount = 200;

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

struct TBareFigures {
    double CreateMilliseconds;
    double BytesPerContainer;
};

// TabCount bare containers, created, activated and placed as a tab's is: the control's share.
TBareFigures BareContainers(HWND host) {
    std::vector<std::unique_ptr<TWebBrowser>> browsers;
    std::vector<double> creates;
    const size_t before = PrivateBytes();
    for (int i = 0; i < TabCount; ++i) {
        const double start = NowMilliseconds();
        browsers.push_back(std::make_unique<TWebBrowser>());
        browsers.back()->SetParentWindow(host);
        browsers.back()->SetBounds({0, 0, 800, 560});
        creates.push_back(NowMilliseconds() - start);
    }
    Pump();
    const double perContainer = (static_cast<double>(PrivateBytes()) - static_cast<double>(before)) / TabCount;
    browsers.clear();
    Pump();
    return {Median(creates), perContainer};
}

// The control's own share of opening a tab on a page: one Navigate of a bare container.
double BareNavigateMilliseconds(HWND host, const wchar_t* address) {
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        TWebBrowser browser;
        browser.SetParentWindow(host);
        browser.SetBounds({0, 0, 800, 560});
        const double start = NowMilliseconds();
        browser.Navigate(address);
        times.push_back(NowMilliseconds() - start);
        Pump();
    }
    return Median(times);
}

struct TOpenFigures {
    double OpenMilliseconds;
    double CloseMilliseconds;
    double BytesPerTab;
};

TOpenFigures OpenAndClose(TTabList& tabs, const wchar_t* address) {
    std::vector<double> opens;
    const size_t before = PrivateBytes();
    for (int i = 0; i < TabCount; ++i) {
        const double start = NowMilliseconds();
        tabs.OpenTab(true, tabs.TabCount(), address);
        opens.push_back(NowMilliseconds() - start);
    }
    Pump();
    const double bytesPerTab = (static_cast<double>(PrivateBytes()) - static_cast<double>(before)) / TabCount;

    std::vector<double> closes;
    while (tabs.TabCount() > 1) {
        const double start = NowMilliseconds();
        tabs.CloseTab(tabs.TabCount() - 1);
        closes.push_back(NowMilliseconds() - start);
    }
    Pump();
    return {Median(opens), Median(closes), bytesPerTab};
}

} // namespace

BENCHMARK_CASE(TabsOpenAndClose) {
    HWND host = CreateBenchHost();
    TTabList tabs;
    tabs.CreateTabHost(host);
    tabs.SetTabHostBounds({0, 40, 800, 600});
    tabs.NewBlankTab();
    // First-use costs of the engine's DLLs.
    for (int i = 0; i < 10; ++i)
        tabs.OpenTab(true, 1, L"");
    while (tabs.TabCount() > 1)
        tabs.CloseTab(1);
    Pump();

    const TBareFigures bare = BareContainers(host);
    PrintFigure("bare container: create, activate, place (median of 200)", bare.CreateMilliseconds, "ms");
    PrintFigure("bare container with its control, resident anonymous memory each", bare.BytesPerContainer / 1024.0, "KB");

    const TOpenFigures empty = OpenAndClose(tabs, L"");
    PrintFigure("open a selected tab, no address (median of 200)", empty.OpenMilliseconds, "ms");
    PrintFigure("close a tab (median of 200)", empty.CloseMilliseconds, "ms");
    PrintFigure("open tab, resident anonymous memory each", empty.BytesPerTab / 1024.0, "KB");
    PrintFigure("tab object beyond its container object (sizeof)",
                static_cast<double>(sizeof(TExplorer) - sizeof(TWebBrowser)), "bytes");

    const TOpenFigures blank = OpenAndClose(tabs, L"about:blank");
    PrintFigure("open a selected tab on about:blank (median of 200)", blank.OpenMilliseconds, "ms");
    PrintFigure("of which the control's Navigate (bare container, median of 50)",
                BareNavigateMilliseconds(host, L"about:blank"), "ms");
    PrintFigure("open tab on about:blank, resident anonymous memory each", blank.BytesPerTab / 1024.0, "KB");

    tabs.Shutdown();
    DestroyWindow(host);
}
