/*
 * Runs the real bar code in a popup window, with a vector of tabs and a recording host in place of
 * the program. TBarsWindow redirects the settings file, gives the host its stored flags, creates
 * the bars, sets ChromeReady and runs the layout, in that order; its destructor removes the bars,
 * then the window, and restores the path. The bars live in globals, so one window has to be gone
 * before the next is built. TFakeTabs logs a request before checking it, so a test also sees
 * requests for positions that do not exist.
 */
#include "BarsTestSupport.h"

#include "chrome/Skin.h"
#include "chrome/TabBar.h"
#include "base/Settings.h"

#include <gdiplus.h>
#include <algorithm>

// GDI+ has to be running before LoadSkin, because the skin's images are GDI+ objects. There is no
// matching shutdown here, so they stay usable until the process ends.
void EnsureSkinLoaded() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // A start-up of the tests' own: GDI+ counts its users, so the skin tests' shutdown leaves it running.
    static ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    LoadSkin();
}

void TFakeTabs::Reset(int count, int active) {
    Titles.clear();
    Icons.clear();
    for (int i = 0; i < count; ++i) {
        Titles.push_back(L"Tab " + std::to_wstring(i));
        Icons.push_back(nullptr);
    }
    Active = active;
    Log.clear();
    Changed();
}

std::wstring TFakeTabs::TabTitle(int position) {
    return Valid(position) ? Titles[position] : std::wstring();
}

HICON TFakeTabs::TabIcon(int position) {
    return Valid(position) ? Icons[position] : nullptr;
}

void TFakeTabs::SelectTabAt(int position) {
    Log.push_back("select " + std::to_string(position));
    if (!Valid(position)) return;
    Active = position;
    Changed();
}

// With three tabs and Active 2, closing tab 0 lowers Active to 1, which is the same tab after the
// shift.
void TFakeTabs::CloseTabAt(int position) {
    Log.push_back("close " + std::to_string(position));
    if (!Valid(position)) return;
    Titles.erase(Titles.begin() + position);
    Icons.erase(Icons.begin() + position);
    // As the tab list does: closing the active tab selects its left neighbour, or the right one at 0.
    if (position < Active || (position == Active && position > 0)) --Active;
    // Closing the last tab at position 0 does not lower Active, which would otherwise still name a
    // tab.
    if (Titles.empty()) Active = -1;
    Changed();
}

void TFakeTabs::OpenTabAt(int position, const std::wstring& address) {
    std::string narrow(address.begin(), address.end());
    Log.push_back("open " + std::to_string(position) + " " + narrow);
    if (position < 0 || position > TabCount()) return;
    Titles.insert(Titles.begin() + position, address);
    Icons.insert(Icons.begin() + position, nullptr);
    Active = position;
    Changed();
}

// Active follows its tab. With Active 0 and position 2 the tabs at 0 and 2 trade places and Active
// becomes 2.
void TFakeTabs::ExchangeWithActiveTab(int position) {
    Log.push_back("exchange " + std::to_string(position));
    if (!Valid(position) || !Valid(Active)) return;
    std::swap(Titles[position], Titles[Active]);
    std::swap(Icons[position], Icons[Active]);
    Active = position;
}

// The widths come first so that the repaint uses the new ones. TabBar can be null here, as when a
// fixture fills the tabs before its first window.
void TFakeTabs::Changed() {
    ComputeTabWidths();
    if (TabBar) TabBar->Repaint();
}

namespace {

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateMainWindow(int width, int height, bool visible) {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"bars_test_main";
    // From the second window on this fails because the class is already registered. The existing
    // class serves as well, so the result is not looked at.
    RegisterClassExW(&windowClass);
    // A popup has no frame: its client area is its whole size.
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    return CreateWindowExW(visible ? WS_EX_TOPMOST : 0, L"bars_test_main", L"", style, 0, 0, width, height, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TBarsWindow::TBarsWindow(int width, int height, const char* bars, TFakeTabs& tabs, TRecordingHost& host,
                         TBarContents contents, bool visible)
    : savedSettingsFile_(SettingsFile) {
    EnsureSkinLoaded();
    SettingsFile = folder_.File("quillfen.ini");
    host.StoredBars = bars ? bars : "";
    window_ = CreateMainWindow(width, height, visible);
    CreateBars(window_, host, tabs, std::move(contents));
    // Until this is set the bars leave messages to default processing, so it comes before the
    // layout that resizes them.
    ChromeReady = true;
    Layout();
}

TBarsWindow::~TBarsWindow() {
    DestroyBars();
    DestroyWindow(window_);
    SettingsFile = savedSettingsFile_;
}

void TBarsWindow::Layout() {
    // Each layout starts from the full client area, since LayoutBars cuts content_ down to the
    // page in place.
    GetClientRect(window_, &content_);
    LayoutBars(content_);
}

RECT BarRectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT DifferingPixels(const TSkinCanvas& first, const TSkinCanvas& second) {
    // The box starts inside out so that the first difference sets all four edges. A single one at
    // (3, 5) gives {3, 5, 4, 6}, with right and bottom exclusive. Right stays 0 only when nothing
    // differs.
    RECT box = {first.Width(), first.Height(), 0, 0};
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            if (first.Pixel(x, y) != second.Pixel(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right == 0) return RECT{0, 0, 0, 0};
    return box;
}

LRESULT SendMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    return SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

void TTabBarFixture::Open(int count, int active, int maxTabWidth, bool visible) {
    // The old window must go first. Otherwise make_unique would build the new bars before the
    // assignment destroyed the old window, whose DestroyBars would then take down the new ones.
    window.reset();
    MaxTabWidth = maxTabWidth;
    tabs.Reset(count, active);
    window = std::make_unique<TBarsWindow>(BarWidth, 600, "TTFTTF", tabs, host, TBarContents{}, visible);
    tabs.Log.clear();
}

void TTabBarFixture::TearDown() {
    window.reset();
    MaxTabWidth = savedMaxTabWidth_;
}
