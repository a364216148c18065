/*
 * Turns nested item specs into plain Win32 menus, swaps a test's menu into the MainMenu global,
 * and forwards owner-draw calls to the menus module, with InitMenus run first wherever MainMenu or
 * MenuFont is needed.
 */
#include "MenuTestSupport.h"

#include "chrome/MenuItem.h"
#include "chrome/MenuPaint.h"
#include "chrome/Menus.h"

void EnsureMenusStarted() {
    if (!MenuDC) InitMenus();
}

HMENU BuildMenu(const std::vector<TMenuSpec>& items, bool menuBar) {
    HMENU menu = menuBar ? CreateMenu() : CreatePopupMenu();
    for (const TMenuSpec& item : items) {
        // Children are checked first, so a popup's Identifier goes unused. The parent owns the
        // attached submenu and destroys it with itself.
        if (!item.Items.empty())
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(item.Items)), item.Text.c_str());
        else if (item.Text.empty())
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, item.Identifier, item.Text.c_str());
    }
    return menu;
}

TMainMenuOverride::TMainMenuOverride(HMENU menu) : saved_(nullptr), menu_(menu) {
    EnsureMenusStarted();
    // Read after the start above, so whatever InitMenus leaves in MainMenu is what gets restored.
    saved_ = MainMenu;
    MainMenu = menu;
}

TMainMenuOverride::~TMainMenuOverride() {
    // Restored before the menu is destroyed, so MainMenu does not hold a dead handle.
    MainMenu = saved_;
    ClearMenu(menu_);
    DestroyMenu(menu_);
}

bool TMenuHost::MeasureMenuItem(MEASUREITEMSTRUCT& item) {
    return ::MeasureMenuItem(item);
}

bool TMenuHost::DrawMenuItem(const DRAWITEMSTRUCT& item) {
    return ::DrawMenuItem(item);
}

SIZE MenuTextSize(const std::wstring& text) {
    EnsureMenusStarted();
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, MenuFont);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

int MenuTextWidth(const std::wstring& text) {
    return MenuTextSize(text).cx;
}
