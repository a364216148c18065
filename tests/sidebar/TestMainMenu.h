// A main menu of a test's or a benchmark's own: four plain popups, then the Favorites menu holding
// only its fixed entries (add, subscribe, the utilities submenu, the separator), which
// FillFavoritesMenu fills after them. Header-only, so that the benchmarks build it too.
#pragma once

#include "base/CommandNumbers.h"
#include "chrome/MenuItem.h"

#include <windows.h>

inline HMENU NewMainMenu() {
    HMENU bar = CreateMenu();
    for (const wchar_t* title : {L"文件", L"编辑", L"查看", L"转到"}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 1, L"-x-");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    HMENU utilities = CreatePopupMenu();
    AppendMenuW(utilities, MF_STRING, Command::AddAllTabs, L"添加所有标签到收藏夹(&T)...");
    HMENU favorites = CreatePopupMenu();
    AppendMenuW(favorites, MF_STRING, Command::AddFavorite, L"添加到收藏夹(&A)...");
    AppendMenuW(favorites, MF_STRING, Command::SubscribeFeed, L"订阅此页(&F)");
    AppendMenuW(favorites, MF_POPUP, reinterpret_cast<UINT_PTR>(utilities), L"实用程序(&U)");
    AppendMenuW(favorites, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(favorites), L"收藏");
    ConvertMenu(bar);
    return bar;
}
