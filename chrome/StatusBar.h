// The status strip: a band along the bottom of the main window's client area that shows the active
// page's status text. It has no window of its own; the main window paints it from its
// WM_ERASEBKGND, and SetStatusText paints it at once. Its visibility (StatusBarShown) and height
// (StatusBarHeight, the height of "BG_STATUSBAR") belong to the bar layout in chrome/Bars.h.
#pragma once

#include <windows.h>
#include <string>

// The main window the strip is painted on; nullptr detaches it (the strip then only stores text).
void AttachStatusBar(HWND mainWindow);

// The strip's band inside a client rectangle: its bottom StatusBarHeight pixels.
RECT StatusBarBand(const RECT& client);

// Draws the strip into the band: the "BG_STATUSBAR" gradient (SkinBrush without it) and the text.
void PaintStatusBar(HDC dc, const RECT& band);

// Called by the active tab when its status text changes. The same text again does nothing; a new
// one is stored and, while the strip is shown, painted at once.
void SetStatusText(const std::wstring& text);
const std::wstring& StatusText();
