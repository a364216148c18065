// The cost of the skin's drawing primitives on an off-screen bitmap, as the bars use them on every
// paint: a strip stretched over a full-width bar, one button background, one tab background, and a
// whole status strip with its text.
#include "Bench.h"

#include <windows.h>
#include <gdiplus.h>
#include <vector>
#include "chrome/Skin.h"
#include "chrome/StatusBar.h"

namespace {

constexpr int Rounds = 500;

template <typename Action> double MedianMicroseconds(Action action) {
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        double start = NowMilliseconds();
        action();
        times.push_back((NowMilliseconds() - start) * 1000.0);
    }
    return Median(times);
}

} // namespace

BENCHMARK_CASE(SkinPrimitives) {
    StartGraphics();
    LoadSkin();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1024, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    {
        TGraphics graphics(dc);
        const RECT bar = {0, 0, 1024, 31};
        PrintFigure("skin strip 1024 x 31, resampled through GDI+",
                    MedianMicroseconds([&] { DrawStretched(graphics, BgToolBarImage, bar); }), "us");
        TStretchedStrip strip;
        PrintFigure("skin strip 1024 x 31, kept at the bar's size",
                    MedianMicroseconds([&] { strip.Draw(dc, BgToolBarImage, bar); }), "us");
        PrintFigure("skin button background 32 x 31",
                    MedianMicroseconds([&] { DrawItemBackground(graphics, 2, 1, 32, 31, true, false); }), "us");
        PrintFigure("skin tab background 150 x 30",
                    MedianMicroseconds([&] { DrawTabBackground(graphics, TabLookActive, 24, 0, 174, 30); }), "us");
    }
    SetStatusText(L"\x5B8C\x6210"); // 完成
    const RECT band = {0, 18, 1024, 40};
    PrintFigure("skin status strip 1024 x 22", MedianMicroseconds([&] { PaintStatusBar(dc, band); }), "us");
    SetStatusText(L"");
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
