// The preferences dialog, from the command until its first form is filled, on the stand-in engine:
// the dialog window, its browser, the page loaded from the executable's resources and the General
// form read from a settings file. The stand-in runs no script, so the page's own first call
// (FillForm(General) on load) is made for it the moment the page is there.
#include "Bench.h"

#include <windows.h>
#include <vector>
#include "base/Settings.h"
#include "htmldlg/HTMLBrowser.h"
#include "htmldlg/PreferencesDialog.h"
#include "tests/standin/StandinControl.h"

namespace {

constexpr int Runs = 15;

void PumpUntil(const std::function<bool()>& condition) {
    const double start = NowMilliseconds();
    while (!condition() && NowMilliseconds() - start < 10000) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
}

bool PageShown() {
    THTMLBrowser* browser = PreferencesBrowser();
    return browser && browser->Document() && browser->ShowsOwnPage();
}

} // namespace

BENCHMARK_CASE(PreferencesDialogToFirstFilledForm) {
    const std::string folder = ScratchFolder("preferences");
    SettingsFile = folder + "quillfen.ini";
    WriteWholeFile(SettingsFile, "[General]\r\nHomepage=http://home.example/\r\nStartup=2\r\nCheckDefault=1\r\n");
    HWND main = CreateBenchHost();
    std::vector<double> times;
    for (int run = 0; run <= Runs; ++run) {
        const double start = NowMilliseconds();
        ShowPreferences(main);
        PumpUntil(PageShown);
        if (!PageShown()) break;
        ComPtr<IStandinControl> page = PreferencesBrowser()->GetBrowser().As<IStandinControl>();
        if (!page) break;
        page->ScriptNavigate(L"javascript:FillForm(General)");
        const double elapsed = NowMilliseconds() - start;
        // The first run loads the engine and the page's libraries; it is not counted.
        if (run > 0) times.push_back(elapsed);
        SendMessageW(PreferencesWindow(), WM_CLOSE, 0, 0);
    }
    DestroyWindow(main);
    if (times.empty()) {
        PrintFigure("preferences dialog: no run finished", 0, "");
        return;
    }
    PrintFigure("preferences dialog to first filled form, median", Median(times), "ms");
}
