// What closed tabs give back: cycles of opening and closing blank tabs through the tab list in this
// process, with the heap bytes in use, the GDI objects and the windows after each cycle. Run once
// with the stand-in engine (the program's own code and the engine, no Wine control), once with
// Wine's own WebBrowser control, and beside bare containers of Wine's control navigating to the
// same page, so that what is kept can be told to be the control's or the program's.
#include "Bench.h"
#include "ProcessObjects.h"

#include <windows.h>
#include <exdisp.h>
#include <memory>
#include <string>
#include "base/ComPtr.h"
#include "host/WebBrowser.h"
#include "tabs/TabList.h"

namespace {

constexpr int Cycles = 10;
constexpr int TabsPerCycle = 50;
const RECT PageArea = {0, 40, 800, 600};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

struct TLevel {
    double HeapKilobytes;
    int GdiObjectCount;
    int Windows;
};

TLevel LevelOf(HWND host) {
    return {static_cast<double>(HeapBytesInUse()) / 1024.0, GdiObjects(GetCurrentProcess()), WindowsUnder(host)};
}

// Runs one cycle first (the closed-tab list fills to its capacity, the engine loads), then Cycles
// more, and prints what the last of them holds beyond the first.
template <typename Cycle> void PrintKept(const std::string& what, HWND host, Cycle cycle) {
    cycle();
    TLevel first = {};
    for (int i = 0; i < Cycles; ++i) {
        cycle();
        if (i == 0) first = LevelOf(host);
    }
    const TLevel last = LevelOf(host);
    const std::string cycles = ", cycle " + std::to_string(Cycles) + " above cycle 1";
    PrintFigure(what + ": heap bytes in use after cycle 1", first.HeapKilobytes, "KB");
    PrintFigure(what + ": heap bytes in use" + cycles, last.HeapKilobytes - first.HeapKilobytes, "KB");
    PrintFigure(what + ": GDI objects" + cycles, last.GdiObjectCount - first.GdiObjectCount, "");
    PrintFigure(what + ": windows" + cycles, last.Windows - first.Windows, "");
}

// New blank tabs opened and closed as the new-tab and close commands do.
void PrintTabListKept(const std::string& what, HWND host) {
    TTabList tabs;
    tabs.CreateTabHost(host);
    tabs.SetTabHostBounds(PageArea);
    tabs.NewBlankTab();
    PrintKept(what, host, [&] {
        for (int i = 0; i < TabsPerCycle; ++i)
            tabs.NewBlankTab();
        Pump();
        while (tabs.TabCount() > 1)
            tabs.CloseTab(tabs.ActiveTabIndex());
        Pump();
    });
    tabs.Shutdown();
    Pump();
}

// The control alone: a container made, placed, sent to the blank page and released.
void PrintBareContainersKept(const std::string& what, HWND host) {
    PrintKept(what, host, [&] {
        for (int i = 0; i < TabsPerCycle; ++i) {
            TWebBrowser browser;
            browser.SetParentWindow(host);
            browser.SetBounds(PageArea);
            browser.Navigate(L"about:blank");
            Pump();
        }
        Pump();
    });
}

// Wine's control for this process whatever the registry names for its class: a class object
// registered here wins over the registry, and the in-process figures run where the registry names
// the stand-in engine.
class TWineControl {
public:
    TWineControl() {
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        HMODULE library = LoadLibraryW(L"ieframe.dll");
        auto get = library ? reinterpret_cast<GetClassObject>(GetProcAddress(library, "DllGetClassObject")) : nullptr;
        ComPtr<IClassFactory> factory;
        if (get && SUCCEEDED(get(CLSID_WebBrowser, IID_IClassFactory, factory.PutVoid())) &&
            FAILED(CoRegisterClassObject(CLSID_WebBrowser, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                         &cookie_)))
            cookie_ = 0;
    }
    ~TWineControl() {
        if (cookie_) CoRevokeClassObject(cookie_);
    }
    TWineControl(const TWineControl&) = delete;
    TWineControl& operator=(const TWineControl&) = delete;
    bool Registered() const { return cookie_ != 0; }

private:
    DWORD cookie_ = 0;
};

} // namespace

BENCHMARK_CASE(TabsGiveBack) {
    HWND host = CreateBenchHost();
    const std::string each = std::to_string(TabsPerCycle) + " blank tabs opened and closed";
    PrintTabListKept(each + ", stand-in engine", host);
    {
        TWineControl wine;
        if (wine.Registered()) {
            PrintTabListKept(each + ", Wine's control", host);
            PrintBareContainersKept(std::to_string(TabsPerCycle) + " bare containers on about:blank, Wine's control",
                                    host);
        } else {
            PrintFigure("Wine's control could not be registered for this process", 0, "");
        }
    }
    DestroyWindow(host);
}
