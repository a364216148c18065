// What the main window remembers between runs, in [Show] of the settings file: where it stood
// (Main.Left, Main.Top, Main.Width, Main.Height), whether it was maximised (Main.State) and which
// bars were shown (Bars). Read when the window is created, written when it is destroyed.
#pragma once

#include <windows.h>
#include <string>

class TSettingsChanges;

// The smallest size the window can be given, on resize and from the settings file alike.
const int MainMinimumWidth = 640;
const int MainMinimumHeight = 400;

struct TMainPlacement {
    int Left;
    int Top;
    int Width;
    int Height;
    bool Maximized;
};

// The stored placement. Missing values: 800 x 480, centred on a virtual screen of the given size,
// maximised. A negative left or top edge is used as 0, so the caption cannot be lost off-screen.
TMainPlacement ReadMainPlacement(const std::string& settingsFile, int virtualScreenWidth, int virtualScreenHeight);

// The stored rectangle made usable: at least the minimum size, at most the work area's size, and
// moved inside the work area. A file edited by hand, or written while the window sat on a screen
// that is gone, must not open the window off-screen or as a sliver.
TMainPlacement FitToWorkArea(TMainPlacement placement, const RECT& workArea);
// The work area of the monitor nearest to the placement's rectangle.
RECT NearestWorkArea(const TMainPlacement& placement);

// The placement of `window`: a maximised or minimised window (also one hidden in the tray) writes
// Main.State = 1 only and keeps the rectangle stored before; any other writes Main.State = 0 and
// its window rectangle.
void WriteMainPlacement(HWND window, TSettingsChanges& changes);

// Everything the window saves as it is destroyed, in one write of the settings file: the bars'
// visibility (as it was before full-screen mode, while that is on), the placement, the recent
// files and the last tabs.
void SaveMainWindowState(HWND window);
