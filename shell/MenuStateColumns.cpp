// The favorites menu's columns: the system would scroll a long menu; the browser breaks it into
// columns that each fit below the menu bar.
#include "shell/MenuState.h"

std::vector<bool> FavoritesColumnBreaks(int itemCount, int availableHeight) {
    std::vector<bool> breaks(itemCount > 0 ? itemCount : 0, false);
    int height = FavoritesItemHeight;
    for (int i = 0; i < itemCount; ++i) {
        if (height > availableHeight) {
            breaks[i] = true;
            height = 0;
        }
        height += FavoritesItemHeight;
    }
    return breaks;
}

void ApplyFavoritesColumnBreaks(HMENU menu, int availableHeight) {
    const std::vector<bool> breaks = FavoritesColumnBreaks(GetMenuItemCount(menu), availableHeight);
    for (size_t i = 0; i < breaks.size(); ++i) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
        const UINT type = breaks[i] ? (info.fType | MFT_MENUBREAK) : (info.fType & ~UINT(MFT_MENUBREAK));
        if (type == info.fType) continue;
        info.fType = type;
        SetMenuItemInfoW(menu, UINT(i), TRUE, &info);
    }
}
