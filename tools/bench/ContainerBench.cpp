// The cost of a browser container's life: creating it with its control, activating and placing it
// in a window, and destroying it again, as opening and closing a tab does; and whether a long run of
// such lives leaves memory behind.
#include "Bench.h"

#include <windows.h>
#include <memory>
#include <vector>
#include "host/WebBrowser.h"

namespace {

void LiveOnce(HWND host) {
    auto browser = std::make_unique<TWebBrowser>();
    browser->SetParentWindow(host);
    browser->SetBounds({0, 0, 800, 600});
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

} // namespace

BENCHMARK_CASE(ContainerLifeCycle) {
    HWND host = CreateBenchHost();
    for (int i = 0; i < 10; ++i)
        LiveOnce(host); // first-use costs of the engine's DLLs
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        double start = NowMilliseconds();
        LiveOnce(host);
        times.push_back(NowMilliseconds() - start);
    }
    PrintFigure("container create, activate, place, destroy (median)", Median(times), "ms");

    const size_t before = PrivateBytes();
    for (int i = 0; i < 300; ++i)
        LiveOnce(host);
    const double growth = (static_cast<double>(PrivateBytes()) - static_cast<double>(before)) / 1024.0;
    PrintFigure("resident anonymous memory growth over 300 container lives", growth, "KB");
    PrintFigure("resident anonymous memory after them", static_cast<double>(PrivateBytes()) / 1024.0, "KB");
    DestroyWindow(host);
}
