/*
 * Sets up a bars window around a real button bar and supplies tests with one-colour images and
 * simulated modifier keys. The window keeps references to the host and actions, so both must
 * outlive it; a restart builds a second bar from them inside the same window.
 */
#include "ButtonBarTestSupport.h"

#include "chrome/AddressBox.h"

TButtonBarWindow::TButtonBarWindow(TRecordingHost& host, TButtonBarActions& actions, bool visible, const char* bars)
    : host_(host), actions_(actions) {
    tabs_.Reset(1, 0);
    TBarContents contents;
    contents.ButtonBar = std::make_unique<TButtonBar>(host, actions);
    window_ = std::make_unique<TBarsWindow>(Width, 600, bars, tabs_, host, std::move(contents), visible);
    // The search edit's first loss of focus is posted at creation.
    PumpMessagesFor(50);
}

void TButtonBarWindow::Restart() {
    // Only the bars go; the window and tabs_ stay and are handed to CreateBars again.
    DestroyBars();
    TBarContents contents;
    contents.ButtonBar = std::make_unique<TButtonBar>(host_, actions_);
    CreateBars(window_->Handle(), host_, tabs_, std::move(contents));
    ChromeReady = true;
    window_->Layout();
    PumpMessagesFor(50);
}

HBITMAP SolidBitmap(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, which would lose
    // the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HICON SolidIcon(COLORREF colour) {
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = SolidBitmap(colour);
    info.hbmMask = CreateBitmap(16, 16, 1, 1, nullptr);
    // A mask of zeros: every pixel opaque.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmMask);
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);
    SelectObject(dc, old);
    DeleteDC(dc);
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copied both bitmaps, so these are freed here; the caller owns the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

void HoldModifiers(bool ctrl, bool shift, bool alt) {
    BYTE keys[256] = {};
    // Starts from the current state so that unrelated keys keep theirs; 0x80 is the "down" bit.
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = keys[VK_LMENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}
