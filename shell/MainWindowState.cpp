// The main window's placement and bars in the settings file.
#include "shell/MainWindowState.h"

#include <algorithm>
#include <climits>
#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/SettingsWriter.h"
#include "shell/MainWindowFullScreen.h"
#include "shell/SessionLists.h"

namespace {

// Stand in for a missing Main.Width or Main.Height. Both lie above the minimum size, so
// FitToWorkArea shrinks them only on a small work area.
const int DefaultWidth = 800;
const int DefaultHeight = 480;

} // namespace

// Size is read before position because the default position centres that size: on a 1024 x 768
// screen, 800 x 480 gives left 112 and top 144. The minimum size is not applied here;
// FitToWorkArea does that.
TMainPlacement ReadMainPlacement(const std::string& settingsFile, int virtualScreenWidth, int virtualScreenHeight) {
    TMainPlacement placement;
    placement.Width = ReadIniInt(ShowSection, "Main.Width", DefaultWidth, settingsFile);
    placement.Height = ReadIniInt(ShowSection, "Main.Height", DefaultHeight, settingsFile);
    // Integer division rounds toward zero, also for a window wider than the screen.
    placement.Left = ReadIniInt(ShowSection, "Main.Left", (virtualScreenWidth - placement.Width) / 2, settingsFile);
    placement.Top = ReadIniInt(ShowSection, "Main.Top", (virtualScreenHeight - placement.Height) / 2, settingsFile);
    // Also catches a centred default: a width of 1200 on a 1024 screen gives -88, which becomes 0.
    if (placement.Left < 0) placement.Left = 0;
    if (placement.Top < 0) placement.Top = 0;
    placement.Maximized = ReadIniInt(ShowSection, "Main.State", 1, settingsFile) != 0;
    return placement;
}

namespace {

// One edge and length fitted into [low, high): the length first (at least `minimum`, at most the
// room there is unless that is below the minimum), then the edge. 64-bit, so that stored values
// near INT_MAX cannot wrap.
void FitSpan(int& edge, int& length, int minimum, long long low, long long high) {
    long long fitted = std::max<long long>(length, minimum);
    // The minimum wins over the room: length 300, minimum 640 and a span of 600 give 640.
    fitted = std::min<long long>(fitted, std::max<long long>(high - low, minimum));
    // The inner max keeps the upper bound from falling below low, which std::clamp requires. Edge
    // 1900 with length 800 in 0 to 1920 moves to 1120; a length that exceeds the room starts at
    // low.
    long long start = std::clamp<long long>(edge, low, std::max<long long>(low, high - fitted));
    edge = static_cast<int>(start);
    length = static_cast<int>(fitted);
}

// Used for right and bottom edges, where a stored edge plus a length can pass INT_MAX.
int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

TMainPlacement FitToWorkArea(TMainPlacement placement, const RECT& workArea) {
    FitSpan(placement.Left, placement.Width, MainMinimumWidth, workArea.left, workArea.right);
    FitSpan(placement.Top, placement.Height, MainMinimumHeight, workArea.top, workArea.bottom);
    return placement;
}

RECT NearestWorkArea(const TMainPlacement& placement) {
    // A width or height of zero or less counts as 1, so the rectangle handed to the monitor search
    // is not empty.
    const RECT rect = {placement.Left, placement.Top,
                       Saturated(static_cast<long long>(placement.Left) + std::max(placement.Width, 1)),
                       Saturated(static_cast<long long>(placement.Top) + std::max(placement.Height, 1))};
    MONITORINFO monitor = {sizeof monitor};
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
    // Fallback when the monitor cannot be queried: the primary screen's full size, which stays in
    // place if the work area query fails too.
    RECT workArea = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

void WriteMainPlacement(HWND window, TSettingsChanges& changes) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // The rectangle of a maximised or minimised window is not the one to restore to, so writing it
    // would overwrite the useful values.
    if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        changes.SetInt(ShowSection, "Main.State", 1);
        return;
    }
    RECT rect;
    // Leaves before anything is recorded, so a failure keeps the old state and rectangle together.
    if (!GetWindowRect(window, &rect)) return;
    changes.SetInt(ShowSection, "Main.State", 0)
        .SetInt(ShowSection, "Main.Left", rect.left)
        .SetInt(ShowSection, "Main.Top", rect.top)
        .SetInt(ShowSection, "Main.Width", rect.right - rect.left)
        .SetInt(ShowSection, "Main.Height", rect.bottom - rect.top);
}

// The window must still exist, since its style and rectangle are read here. The changes are
// gathered first and reach the file at Commit.
void SaveMainWindowState(HWND window) {
    TSettingsChanges changes;
    changes.Set(ShowSection, "Bars", EncodeBarFlags(BarFlagsOutsideFullScreen()));
    WriteMainPlacement(window, changes);
    SaveRecentFiles(changes);
    SaveLastTabs(changes);
    changes.Commit(SettingsFile);
}
