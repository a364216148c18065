// How a tree window paints: its rows are drawn here, the way the control draws them (full-row
// highlight, icon, caption, focus box), into a DIB section copied to the window in one step.
//
// Wine's control costs a wineserver round trip per row for the focus (GetFocus) and, drawing into
// a window's context, six more per icon (its image list makes a bitmap compatible with the target
// for every icon); it draws every visible row on every paint, whatever needs repainting, and then
// sets its scroll bar again, which redraws the bar (62 round trips) although nothing changed. A
// repaint of 33 rows took 290 round trips; drawn here, the rows to repaint cost none and the paint
// a handful.
#include "sidebar/TreeView.h"

#include "chrome/DeviceContext.h"

#include <cstring>

namespace {

COLORREF ColourOr(LRESULT colour, int systemColour) {
    return colour == LRESULT(CLR_NONE) ? GetSysColor(systemColour) : COLORREF(colour);
}

// TVM_GETITEMRECT: the whole row, or the caption's box; empty when the item is not shown.
RECT ItemRect(const TTreeView& tree, HTREEITEM item, bool caption) {
    RECT rect = {};
    static_assert(sizeof item <= sizeof rect, "the item travels in the rectangle");
    std::memcpy(&rect, &item, sizeof item);
    if (!tree.Control(TVM_GETITEMRECT, caption, reinterpret_cast<LPARAM>(&rect))) return {};
    return rect;
}

struct TRowColours {
    COLORREF Text;
    COLORREF Back;
};

} // namespace

void TTreeView::DrawRow(HDC dc, HTREEITEM item, const RECT& row, const TRowLook& look) const {
    const RECT text = ItemRect(*this, item, true);

    constexpr int LongestText = 260;
    wchar_t caption[LongestText + 1] = {};
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    info.hItem = item;
    info.stateMask = TVIS_SELECTED | TVIS_DROPHILITED;
    info.pszText = caption;
    info.cchTextMax = LongestText + 1;
    if (!GetItem(info)) return;

    // The drop target and a selection in a focused tree are highlighted; a selection in a tree
    // without the focus stays marked in the face colour (TVS_SHOWSELALWAYS).
    const bool selected = (info.state & TVIS_SELECTED) != 0;
    TRowColours colours = {look.Text, look.Back};
    if ((info.state & TVIS_DROPHILITED) || (selected && look.Focused))
        colours = {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
    else if (selected)
        colours = {look.Text, GetSysColor(COLOR_BTNFACE)};

    SetBkColor(dc, colours.Back);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);

    const int image = selected ? info.iSelectedImage : info.iImage;
    if (look.Images && image >= 0) {
        const int centre = (row.top + row.bottom) / 2;
        ImageList_DrawEx(look.Images, image, dc, text.left - look.ImageWidth, centre - look.ImageHeight / 2, 0, 0,
                         CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
    }

    const int length = int(wcslen(caption));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, caption, length, &extent);
    SetTextColor(dc, colours.Text);
    ExtTextOutW(dc, text.left + 2, (text.top + text.bottom - extent.cy) / 2, ETO_CLIPPED | ETO_OPAQUE, &text, caption,
                UINT(length), nullptr);
    if (selected && look.Focused) DrawFocusRect(dc, &text);
}

void TTreeView::DrawRows(HDC dc, const RECT& area) const {
    TRowLook look;
    look.Focused = GetFocus() == Handle;
    look.Text = ColourOr(Control(TVM_GETTEXTCOLOR), COLOR_WINDOWTEXT);
    look.Back = ColourOr(Control(TVM_GETBKCOLOR), COLOR_WINDOW);
    look.Images = reinterpret_cast<HIMAGELIST>(Control(TVM_GETIMAGELIST, TVSIL_NORMAL));
    if (look.Images) ImageList_GetIconSize(look.Images, &look.ImageWidth, &look.ImageHeight);

    SetBkColor(dc, look.Back);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    TSelection font(dc, reinterpret_cast<HGDIOBJ>(Control(WM_GETFONT)));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (HTREEITEM item = Related(nullptr, TVGN_FIRSTVISIBLE); item; item = Related(item, TVGN_NEXTVISIBLE)) {
        const RECT row = ItemRect(*this, item, false);
        if (row.bottom <= row.top || row.top >= area.bottom) break;
        if (row.bottom > area.top) DrawRow(dc, item, row, look);
    }
}

void TTreeView::Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window, &paint);
    const RECT area = paint.rcPaint;
    if (screen && area.right > area.left && area.bottom > area.top) {
        RECT client;
        GetClientRect(window, &client);
        TDibSection buffer(client.right, client.bottom);
        DrawRows(buffer.Dc(), area);
        BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer.Dc(), area.left,
               area.top, SRCCOPY);
    }
    EndPaint(window, &paint);
}
