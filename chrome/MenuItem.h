// The record behind every owner-drawn menu item of the chrome, and the ways items get one: built
// new for the dynamic lists (tab list, search engines, history, closed pages, external tools,
// favorites) or converted from a menu loaded from the resources (the main menu).
//
// A record belongs to the item it is attached to (the item's data, dwItemData): the menu owns it
// from the moment the item holds it, and DeleteMenuItem frees it with the item. User-interface
// thread only.
#pragma once

#include <windows.h>
#include <cstddef>
#include <memory>
#include <string>

struct TMenuItem {
    std::wstring Caption; // the text left of the tab character, with "&" mnemonics
    std::string ShortCut; // the text right of the tab character ("Ctrl+T"), empty when none
    std::wstring Data;    // extra text; the external-tools menu keeps the tool's command line here
    int ImageIndex = -1;  // icon in the favorites icon list, -1 for none
};

// The item description handed to the system: the wide structure in its form without the item
// bitmap field (44 bytes in a 32-bit build), which every version of USER accepts.
constexpr UINT MenuItemInfoSize = offsetof(MENUITEMINFOW, hbmpItem);

// Fills `info` (zeroed first) for an owner-drawn item: a separator when `text` is exactly "-",
// otherwise a string item; `identifier` is the command. The description points at `text`, which
// must outlive the insert call; its item data stays 0.
void BuildMenuItem(const std::wstring& text, WORD identifier, MENUITEMINFOW& info);

// Inserts an owner-drawn item (BuildMenuItem) before `position` with a new record (Caption =
// text, no shortcut, no icon), which the item then owns. The record, or nullptr when the menu
// refused the item.
TMenuItem* InsertOwnerDrawnItem(HMENU menu, UINT position, const std::wstring& text, WORD identifier);
// The same at the end of the menu.
TMenuItem* AppendOwnerDrawnItem(HMENU menu, const std::wstring& text, WORD identifier);
// Inserts the item `info` describes before `position` with `record` as its data. The menu owns the
// record once it took the item; when it refuses, the record goes and the result is false.
bool InsertItemWithRecord(HMENU menu, UINT position, MENUITEMINFOW& info, std::unique_ptr<TMenuItem> record);

// A caption that comes from data (a favorite, a tab title, a history entry) as a menu caption:
// every "&" doubled, so the menu shows it instead of underlining the next character.
std::wstring MenuCaptionFromData(const std::wstring& text);

// Appends an owner-drawn item at the end of the menu whose caption comes from data (escaped as
// above): the dynamic lists of tabs, closed tabs, recent files, history and search engines.
void AppendDataMenuItem(HMENU menu, const std::wstring& text, WORD command);

// Makes every item of a menu loaded from a resource owner-drawn, recursively through its
// submenus: an empty text becomes a separator without a record; any other text gets a record
// whose Caption is the text before the first tab and ShortCut the text after it. Identifiers,
// submenus and texts stay as they were, so the menu bar still reads its titles and the system
// still finds the items' mnemonics.
void ConvertMenu(HMENU menu);

// The record of the item at `position`, or nullptr for a separator, a plain item or no item.
TMenuItem* MenuItemAt(HMENU menu, UINT position);

// Deletes the item at `position` together with its record and, when it opens a submenu, the
// submenu with the records of all its items.
void DeleteMenuItem(HMENU menu, UINT position);
// Deletes every item of `menu` as DeleteMenuItem does.
void ClearMenu(HMENU menu);
// Clears the menu and destroys it; nothing for nullptr.
void DestroyMenuWithRecords(HMENU menu);

// A menu owned by its scope, destroyed with the records of its items when it goes.
class TOwnedMenu {
public:
    explicit TOwnedMenu(HMENU menu) : menu_(menu) {}
    ~TOwnedMenu() { DestroyMenuWithRecords(menu_); }
    TOwnedMenu(const TOwnedMenu&) = delete;
    TOwnedMenu& operator=(const TOwnedMenu&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

// For a menu whose fixed items are followed by a separator and then a list that may be empty
// (the scripts, the pop-up notice's menu): the separator at `position` is there exactly when
// list entries follow it, so an empty list leaves no separator with nothing below it.
void SeparatorBeforeList(HMENU menu, UINT position);
