/*
 * Sizes and paints owner-drawn menu items from the record in their item data, where a null pointer
 * means a separator. MeasureMenuItem and DrawMenuItem both turn away controls that are not menus,
 * then branch on that pointer. Measuring selects MenuFont into the shared MenuDC and drawing
 * selects it into the item's own context, so the sizes fit the painted text. InitMenus has to run
 * first, because it creates both.
 */
#include "chrome/MenuPaint.h"

#include "chrome/DeviceContext.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "base/TextConvert.h"

#include <algorithm>

namespace {

constexpr int TextInsetLeft = 20; // room for the check mark or an icon
constexpr int TextInsetRight = 16;
constexpr int MaximumItemWidth = 300;
constexpr int MinimumItemHeight = 19;
constexpr int SeparatorHeight = 5;

void DrawCheckMark(HDC dc, int left, int top, COLORREF color) {
    // The selection is declared after the pen and so ends before it; GDI cannot delete a pen that
    // is still selected.
    TSolidPen pen(color);
    TSelection selection(dc, pen);
    // Three strokes one pixel apart make the mark bold.
    for (int rise = 0; rise < 3; ++rise) {
        POINT stroke[] = {{left + 5, top + 10 - rise}, {left + 8, top + 13 - rise}, {left + 14, top + 7 - rise}};
        Polyline(dc, stroke, 3);
    }
}

void DrawItemWithRecord(HDC dc, const DRAWITEMSTRUCT& item, const TMenuItem& record) {
    bool selected = item.itemState & ODS_SELECTED;
    COLORREF textColor;
    int background;
    // Grayed is tested before selected, so a grayed item under the pointer gets the highlight
    // background but keeps its grey text.
    if (item.itemState & ODS_GRAYED) {
        background = selected ? COLOR_MENUHILIGHT : COLOR_MENU;
        textColor = GrayedMenuTextColor;
    } else if (selected) {
        background = COLOR_MENUHILIGHT;
        textColor = GetSysColor(COLOR_WINDOW);
    } else {
        background = COLOR_MENU;
        textColor = GetSysColor(COLOR_MENUTEXT);
    }
    FillRect(dc, &item.rcItem, GetSysColorBrush(background));
    SetTextColor(dc, textColor);

    if (item.itemState & ODS_CHECKED) DrawCheckMark(dc, item.rcItem.left, item.rcItem.top, textColor);

    RECT text = item.rcItem;
    text.left += TextInsetLeft;
    text.right -= TextInsetRight;
    if (!record.ShortCut.empty()) {
        std::wstring shortCut = AnsiToWide(record.ShortCut);
        DrawTextW(dc, shortCut.c_str(), -1, &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    DrawTextW(dc, record.Caption.c_str(), -1, &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void DrawSeparator(HDC dc, const RECT& rect) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_MENU));
    TSelection selection(dc, SkinPen);
    // Row 2 is the middle of the five rows, 0 to 4, that MeasureMenuItem asks for.
    MoveToEx(dc, rect.left, rect.top + 2, nullptr);
    LineTo(dc, rect.right, rect.top + 2);
}

} // namespace

bool MeasureMenuItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) return false;
    auto* record = reinterpret_cast<const TMenuItem*>(item.itemData);
    if (!record) {
        item.itemHeight = SeparatorHeight;
        return true;
    }
    // Favorites menus measure a thousand entries at a time, none with a shortcut: no copy for them.
    const std::wstring withShortCut =
        record->ShortCut.empty() ? std::wstring() : record->Caption + AnsiToWide(record->ShortCut);
    // Both operands are const std::wstring lvalues, so the reference binds straight to one of
    // them; a type mismatch would bring back the copy.
    const std::wstring& text = record->ShortCut.empty() ? record->Caption : withShortCut;
    TSelection font(MenuDC, MenuFont);
    SIZE size = {};
    GetTextExtentPoint32W(MenuDC, text.c_str(), static_cast<int>(text.size()), &size);
    // A text 120 pixels wide asks for 120 + 20 + 6 = 146, and one of 290 stops at 300 instead of
    // 316.
    item.itemWidth = std::min(static_cast<int>(size.cx) + TextInsetLeft + 6, MaximumItemWidth);
    item.itemHeight = std::max(static_cast<int>(size.cy) + 6, MinimumItemHeight);
    return true;
}

bool DrawMenuItem(const DRAWITEMSTRUCT& item, TMenuIconDrawer drawIcon) {
    if (item.CtlType != ODT_MENU) return false;
    HDC dc = item.hDC;
    // Everything the drawing changes in the context the menu lends us is restored.
    TSavedDc saved(dc);
    SelectObject(dc, MenuFont);
    SetBkMode(dc, TRANSPARENT);

    // A copy: what the icon drawer sees cannot change under it, even if the item is rebuilt.
    const auto* attached = reinterpret_cast<const TMenuItem*>(item.itemData);
    TMenuItem record = attached ? *attached : TMenuItem{};
    if (attached)
        DrawItemWithRecord(dc, item, record);
    else
        DrawSeparator(dc, item.rcItem);
    // Runs for separators too, which pass a default record with ImageIndex -1, and after the text,
    // so an icon lands on top.
    if (drawIcon) drawIcon(record, dc, item.rcItem, item.itemState);
    return true;
}
