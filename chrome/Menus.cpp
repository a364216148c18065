#include "chrome/Menus.h"

#include "chrome/MenuItem.h"

#include <cstddef>

HFONT MenuFont = nullptr;
HMENU MainMenu = nullptr;
HDC MenuDC = nullptr;

namespace {

// The metrics structure without the padded border field: every version of Windows fills it.
constexpr UINT MetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
static_assert(MetricsSize == 340, "the metrics form the menus read is 340 bytes");

bool OwnsMenuFont = false;

HFONT CreateMenuFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = MetricsSize;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, MetricsSize, &metrics, 0))
        if (HFONT font = CreateFontIndirectA(&metrics.lfMenuFont)) {
            OwnsMenuFont = true;
            return font;
        }
    OwnsMenuFont = false;
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

} // namespace

void InitMenus() {
    // Only the first call works, until DoneMenus.
    if (MenuDC) return;
    MenuFont = CreateMenuFont();
    MainMenu = LoadMenuW(GetModuleHandleW(nullptr), L"MAINMENU");
    MenuDC = CreateCompatibleDC(nullptr);
}

void DoneMenus() {
    // The main window made its items owner-drawn: their records go with it.
    DestroyMenuWithRecords(MainMenu);
    if (MenuDC) DeleteDC(MenuDC);
    if (OwnsMenuFont) DeleteObject(MenuFont);
    MainMenu = nullptr;
    MenuDC = nullptr;
    MenuFont = nullptr;
    OwnsMenuFont = false;
}

int TrackMenu(HWND owner, HMENU menu, POINT point, UINT flags) {
    return TrackPopupMenu(menu, flags, point.x, point.y, 0, owner, nullptr);
}
