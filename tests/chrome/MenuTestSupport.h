// What the menu tests share: the menus module started once, menus built from a table the way a
// menu resource describes them, a main menu of the test's own in place of "MAINMENU", and a host
// that forwards the owner-drawn messages as the main window does.
#pragma once

#include "BarsTestSupport.h"

#include <windows.h>
#include <string>
#include <vector>

// InitMenus once per process.
void EnsureMenusStarted();

// One item of a menu: a text with an identifier, or a popup with items of its own. An empty text
// with no items is a separator.
struct TMenuSpec {
    std::wstring Text;
    WORD Identifier = 0;
    std::vector<TMenuSpec> Items;
};

// A popup menu holding the items, built with the plain (not owner-drawn) items a resource gives.
HMENU BuildMenu(const std::vector<TMenuSpec>& items, bool menuBar = false);

// Puts a menu of the test's own in MainMenu for the object's life; the menu is destroyed after.
class TMainMenuOverride {
public:
    explicit TMainMenuOverride(HMENU menu);
    ~TMainMenuOverride();
    TMainMenuOverride(const TMainMenuOverride&) = delete;
    TMainMenuOverride& operator=(const TMainMenuOverride&) = delete;

private:
    HMENU saved_;
    HMENU menu_;
};

// The recording host with the owner-drawn items measured and drawn by the menus module.
class TMenuHost : public TRecordingHost {
public:
    bool MeasureMenuItem(MEASUREITEMSTRUCT& item) override;
    bool DrawMenuItem(const DRAWITEMSTRUCT& item) override;
};

// The size of a title or caption in MenuFont, measured on a screen context of the test's own.
SIZE MenuTextSize(const std::wstring& text);
int MenuTextWidth(const std::wstring& text);
