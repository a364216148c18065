/*
 * Builds, converts and deletes owner-drawn menu items whose caption and shortcut live in a heap
 * record. The record's address sits in the item's data field, so the menu holds the record without
 * Windows knowing how to free it. Insertion hands ownership to the menu once the item is accepted,
 * and deletion takes it back. Menus with such items therefore have to be emptied through the
 * functions here, since a plain DestroyMenu would leak the records.
 */
#include "chrome/MenuItem.h"

#include "base/TextConvert.h"

#include <memory>

namespace {

// Resource items are read up to this many characters.
constexpr int ConvertedTextLength = 50;

UINT ItemType(HMENU menu, UINT position) {
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, position, TRUE, &info) ? info.fType : 0;
}

// Splits at the first tab: "Open\tCtrl+O" gives the caption "Open" and the shortcut "Ctrl+O".
// Without a tab the shortcut keeps its default.
std::unique_ptr<TMenuItem> RecordFromText(const std::wstring& text) {
    auto record = std::make_unique<TMenuItem>();
    size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos) {
        record->Caption = text;
    } else {
        record->Caption = text.substr(0, tab);
        record->ShortCut = WideToAnsi(text.substr(tab + 1));
    }
    return record;
}

// The item takes the record when the menu accepts the change.
void MakeOwnerDrawn(HMENU menu, UINT position, UINT type, std::unique_ptr<TMenuItem> record) {
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    // The text is left out of the mask, so the menu keeps its own string while the type and data
    // change.
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType = type | MFT_OWNERDRAW;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(record.get());
    if (SetMenuItemInfoW(menu, position, TRUE, &info)) record.release();
}

} // namespace

// The info borrows the buffer of the text, so the string must stay alive and unchanged until the
// item is inserted. Fields not set here are zero: the item is enabled, unchecked and without a
// submenu unless the caller changes that.
void BuildMenuItem(const std::wstring& text, WORD identifier, MENUITEMINFOW& info) {
    info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
    info.fType = MFT_OWNERDRAW | (text == L"-" ? MFT_SEPARATOR : MFT_STRING);
    info.wID = identifier;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
}

bool InsertItemWithRecord(HMENU menu, UINT position, MENUITEMINFOW& info, std::unique_ptr<TMenuItem> record) {
    info.dwItemData = reinterpret_cast<ULONG_PTR>(record.get());
    // On refusal the record is still owned by the parameter and is freed on return.
    if (!InsertMenuItemW(menu, position, TRUE, &info)) return false;
    record.release();
    return true;
}

TMenuItem* InsertOwnerDrawnItem(HMENU menu, UINT position, const std::wstring& text, WORD identifier) {
    MENUITEMINFOW info;
    BuildMenuItem(text, identifier, info);
    auto record = std::make_unique<TMenuItem>();
    record->Caption = text;
    // Taken before the move empties the pointer. The result is borrowed: it is valid until the
    // item is deleted.
    TMenuItem* inserted = record.get();
    return InsertItemWithRecord(menu, position, info, std::move(record)) ? inserted : nullptr;
}

TMenuItem* AppendOwnerDrawnItem(HMENU menu, const std::wstring& text, WORD identifier) {
    return InsertOwnerDrawnItem(menu, UINT(GetMenuItemCount(menu)), text, identifier);
}

// Menu text treats a single "&" as the mark of an access key, so "Q&A" becomes "Q&&A" to show as
// written.
std::wstring MenuCaptionFromData(const std::wstring& text) {
    std::wstring caption;
    caption.reserve(text.size());
    for (wchar_t c : text) {
        caption += c;
        if (c == L'&') caption += L'&';
    }
    return caption;
}

void AppendDataMenuItem(HMENU menu, const std::wstring& text, WORD command) {
    AppendOwnerDrawnItem(menu, MenuCaptionFromData(text), command);
}

void ConvertMenu(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        UINT type = ItemType(menu, position);
        // Converting twice would orphan the first records.
        if (!(type & MFT_OWNERDRAW)) {
            wchar_t text[ConvertedTextLength + 1] = {};
            GetMenuStringW(menu, position, text, ConvertedTextLength + 1, MF_BYPOSITION);
            // An item without text becomes a separator with no record, so MenuItemAt returns
            // nullptr for it.
            if (!text[0])
                MakeOwnerDrawn(menu, position, type | MFT_SEPARATOR, nullptr);
            else
                MakeOwnerDrawn(menu, position, type, RecordFromText(text));
        }
        // Submenus are visited even when their parent item was already owner-drawn, as they may
        // still hold unconverted items.
        if (HMENU submenu = GetSubMenu(menu, position)) ConvertMenu(submenu);
    }
}

TMenuItem* MenuItemAt(HMENU menu, UINT position) {
    MENUITEMINFOW info = {};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    // Item data is read as a record just for owner-drawn items; on others it could be an unrelated
    // value.
    if (!GetMenuItemInfoW(menu, position, TRUE, &info) || !(info.fType & MFT_OWNERDRAW)) return nullptr;
    return reinterpret_cast<TMenuItem*>(info.dwItemData);
}

void DeleteMenuItem(HMENU menu, UINT position) {
    // DeleteMenu destroys the submenu along with the item, so the records inside it must be freed
    // first.
    if (HMENU submenu = GetSubMenu(menu, position)) ClearMenu(submenu);
    std::unique_ptr<TMenuItem> record(MenuItemAt(menu, position));
    // An item the menu keeps keeps its record.
    if (!DeleteMenu(menu, position, MF_BYPOSITION)) record.release();
}

void ClearMenu(HMENU menu) {
    // Runs from the end so that a deletion does not shift the positions still to be visited.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        DeleteMenuItem(menu, position);
}

void SeparatorBeforeList(HMENU menu, UINT position) {
    const int count = GetMenuItemCount(menu);
    if (count < 0 || position > static_cast<UINT>(count)) return;
    const bool separator = position < static_cast<UINT>(count) &&
                           (GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR) != 0;
    // Counts what follows the separator, if there is one. With position 4 and 5 items, a separator
    // at 4 has nothing after it and is removed; with an ordinary entry at 4, a separator goes in
    // before it.
    const bool entries = static_cast<UINT>(count) > position + (separator ? 1 : 0);
    if (separator && !entries) {
        DeleteMenuItem(menu, position);
    } else if (!separator && entries) {
        MENUITEMINFOW info;
        // This separator has no record, so its item data stays zero.
        BuildMenuItem(L"-", 0, info);
        info.cbSize = sizeof info;
        InsertMenuItemW(menu, position, TRUE, &info);
    }
}

void DestroyMenuWithRecords(HMENU menu) {
    if (!menu) return;
    ClearMenu(menu);
    DestroyMenu(menu);
}
