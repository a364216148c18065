// The status strip's painting and its text.
#include "chrome/StatusBar.h"

#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/Skin.h"

namespace {

HWND statusWindow = nullptr;
std::wstring statusText;

} // namespace

void AttachStatusBar(HWND mainWindow) {
    statusWindow = mainWindow;
}

// For a client bottom of 600 and a strip height of 22, the band starts at 578; a client shorter
// than the strip gives a top above the client area.
RECT StatusBarBand(const RECT& client) {
    RECT band = client;
    band.top = band.bottom - StatusBarHeight;
    return band;
}

void PaintStatusBar(HDC dc, const RECT& band) {
    if (BgStatusBarImage) {
        // Static, so the stretched background survives between paints and is resampled only when
        // the band's size or the image changes.
        static TStretchedStrip background;
        background.Draw(dc, BgStatusBarImage, band);
    } else {
        FillRect(dc, &band, SkinBrush);
    }
    RECT textRect = band;
    textRect.left += 2;
    textRect.top += 1;
    TSavedDc saved(dc);
    SelectObject(dc, SkinFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // DT_NOPREFIX shows an ampersand as itself instead of underlining the next character.
    DrawTextW(dc, statusText.c_str(), static_cast<int>(statusText.size()), &textRect,
              DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void SetStatusText(const std::wstring& text) {
    if (text == statusText) return;
    // Stored before the visibility test, so text set while the strip is hidden appears at its next
    // paint.
    statusText = text;
    // The tab that reports may outlive the main window by a few messages at exit.
    if (!StatusBarShown || !IsWindow(statusWindow)) return;
    RECT client;
    GetClientRect(statusWindow, &client);
    TWindowDc dc(statusWindow);
    PaintStatusBar(dc, StatusBarBand(client));
}

const std::wstring& StatusText() {
    return statusText;
}
