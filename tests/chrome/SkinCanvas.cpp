/*
 * Gives the chrome tests pixels they can read back. TSkinCanvas shares one block of memory between
 * GDI, which draws through the surface's device context, and plain reads and writes through bits_,
 * so GDI's pending calls must be flushed before the memory is touched. TSkinTestWindow makes a
 * real window, handles its first messages in the constructor and can copy its client area into
 * such a canvas.
 */
#include "tests/chrome/SkinCanvas.h"

#include <cstdlib>
#include <string>

TSkinCanvas::TSkinCanvas(int width, int height)
    : width_(width), height_(height), surface_(width, height), bits_(reinterpret_cast<uint32_t*>(surface_.Bits())) {}

void TSkinCanvas::Fill(COLORREF color) {
    GdiFlush();
    // COLORREF keeps red in the low byte, the bitmap keeps blue there: RGB(1, 2, 3) is stored as
    // 0x00010203.
    uint32_t value = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < width_ * height_; ++i)
        bits_[i] = value;
}

COLORREF TSkinCanvas::Pixel(int x, int y) const {
    GdiFlush();
    // No range check: x must stay below width_ and y below height_, neither negative.
    uint32_t value = bits_[y * width_ + x];
    return RGB((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

int TSkinCanvas::Count(COLORREF color) const {
    int count = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Pixel(x, y) == color) ++count;
    return count;
}

bool NearColor(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

namespace {

LRESULT CALLBACK QuietWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Claiming the erase is done leaves the existing pixels alone.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

// One class per window procedure, named after it; registering it again fails harmlessly.
std::wstring ClassFor(WNDPROC windowProc) {
    wchar_t name[64];
    wsprintfW(name, L"skin_test_window_%p", reinterpret_cast<void*>(windowProc));
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    return name;
}

} // namespace

TSkinTestWindow::TSkinTestWindow(int x, int y, int width, int height, WNDPROC windowProc) {
    // The temporary string from ClassFor lives until CreateWindowExW returns, so its c_str() stays
    // valid for the call.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                              ClassFor(windowProc ? windowProc : QuietWindowProc).c_str(), L"", WS_POPUP, x, y, width,
                              height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
    MSG message;
    // Takes what is already queued for the thread without waiting for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

TSkinTestWindow::~TSkinTestWindow() {
    DestroyWindow(window_);
}

void TSkinTestWindow::CopyTo(TSkinCanvas& canvas) const {
    HDC dc = GetDC(window_);
    BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(window_, dc);
}

void TSkinTestWindow::FillClient(const RECT& rect, COLORREF color) const {
    HDC dc = GetDC(window_);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(window_, dc);
}
