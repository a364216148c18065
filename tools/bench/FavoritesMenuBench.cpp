// The favorites as the user opens them, for stores of 1,000 and 10,000 links in folders of about 20
// links (the first folder ten times larger): building the Favorites menu from the store and showing
// its largest folder as a real popup, laying out the favorites bar, and the add dialog's folder
// chooser; each beside MSXML's bare load of the same store.
#include "BareXml.h"
#include "Bench.h"
#include "FolderedStore.h"
#include "MedianTime.h"

#include "base/CommandNumbers.h"
#include "chrome/FavoritesBar.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/MenuPaint.h"
#include "chrome/Menus.h"
#include "base/XmlDocument.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"

#include <windows.h>
#include <string>

namespace {

constexpr int Runs = 9;

// The time spent in the program's own measuring and drawing while a popup is shown: the share of
// the showing that is ours rather than the system's.
double OwnerDrawMilliseconds = 0;

// The popup's owner: measures and draws the entries as the bar container does, and ends the menu
// as soon as it has been shown and waits for the user.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const double start = NowMilliseconds();
    switch (message) {
    case WM_MEASUREITEM: {
        const bool measured = MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        OwnerDrawMilliseconds += NowMilliseconds() - start;
        if (measured) return TRUE;
        break;
    }
    case WM_DRAWITEM: {
        const bool drawn = DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), DrawFavoriteIcon);
        OwnerDrawMilliseconds += NowMilliseconds() - start;
        if (drawn) return TRUE;
        break;
    }
    case WM_ENTERIDLE:
        EndMenu();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateOwner() {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"favorites_bench_owner";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, L"favorites_bench_owner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

struct Figures {
    double bareLoad, menuBuilt, entryReads, largestFilled, largestShown, menuAndLargest, ownerDrawn, emptyPopups,
        plainShown, barLayout, chooser;
};

HMENU LargestFolderMenu(HMENU favoritesMenu) {
    HMENU largest = GetSubMenu(favoritesMenu, 0);
    if (GetMenuItemCount(largest) == 0) {
        MENUINFO info = {sizeof info, MIM_MENUDATA};
        GetMenuInfo(largest, &info);
        FillFavoritesMenu(largest, NodeAt(int(info.dwMenuData) - 20000).Get());
    }
    return largest;
}

Figures Measure(int links, HWND owner) {
    const std::string folder = ScratchFolder("favorites-menu");
    const std::string bytes = FolderedStore(links);
    WriteWholeFile(folder + "bookmark.xml", bytes);
    LoadFavorites(folder);
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    const int folders = links / 20;

    std::vector<double> bare, built, reads, filled, shown, whole, ownerDrawn, popups, plain;
    for (int run = 0; run < Runs; ++run) {
        double start = NowMilliseconds();
        BareBytesLoad(bytes)();
        bare.push_back(NowMilliseconds() - start);

        ClearNodeTable();
        start = NowMilliseconds();
        HMENU menu = CreatePopupMenu();
        FillFavoritesMenu(menu, root.Get());
        built.push_back(NowMilliseconds() - start);
        start = NowMilliseconds();
        HMENU largest = LargestFolderMenu(menu);
        filled.push_back(NowMilliseconds() - start);
        OwnerDrawMilliseconds = 0;
        start = NowMilliseconds();
        TrackPopupMenu(largest, 0, 0, 0, 0, owner, nullptr);
        shown.push_back(NowMilliseconds() - start);
        // The user's whole wait of this run: the median of these, not a sum of the phases' medians.
        whole.push_back(built.back() + filled.back() + shown.back());
        ownerDrawn.push_back(OwnerDrawMilliseconds);
        ClearMenu(menu);
        DestroyMenu(menu);

        // MSXML's share of the building: walking the root's children and reading what an entry
        // shows of each, its caption and its kind.
        start = NowMilliseconds();
        for (ComPtr<IXMLDOMNode> child = FirstChild(root.Get()); child; child = NextSibling(child.Get())) {
            FavoriteCaption(child.Get());
            NodeName(child.Get());
        }
        reads.push_back(NowMilliseconds() - start);

        // The platform's own share: for each folder entry, the calls the building makes without
        // the store (a popup named by its menu data, inserted as an owner-drawn item); the menus
        // are destroyed outside the timing, as the built one is.
        HMENU bareMenu = CreatePopupMenu();
        const std::wstring caption = L"\x6587\x4EF6\x5939";
        start = NowMilliseconds();
        for (int i = 0; i < folders; ++i) {
            const WORD identifier = WORD(Command::FirstNode + i);
            MENUINFO menuData = {sizeof menuData, MIM_MENUDATA};
            menuData.dwMenuData = identifier;
            MENUITEMINFOW item;
            BuildMenuItem(caption, identifier, item);
            item.hSubMenu = CreatePopupMenu();
            SetMenuInfo(item.hSubMenu, &menuData);
            InsertMenuItemW(bareMenu, UINT(i), TRUE, &item);
        }
        popups.push_back(NowMilliseconds() - start);
        DestroyMenu(bareMenu);

        // And a popup of as many plain text items as the largest folder, shown the same way.
        HMENU plainMenu = CreatePopupMenu();
        for (int i = 0; i < links / 10; ++i)
            AppendMenuW(plainMenu, MF_STRING, UINT(1 + i), (L"\x94FE\x63A5 " + std::to_wstring(i)).c_str());
        start = NowMilliseconds();
        TrackPopupMenu(plainMenu, 0, 0, 0, 0, owner, nullptr);
        plain.push_back(NowMilliseconds() - start);
        DestroyMenu(plainMenu);
    }
    Figures figures{Median(bare),
                    Median(built),
                    Median(reads),
                    Median(filled),
                    Median(shown),
                    Median(whole),
                    Median(ownerDrawn),
                    Median(popups),
                    Median(plain),
                    0,
                    0};

    ClearNodeTable();
    HMENU menu = CreatePopupMenu();
    FillFavoritesMenu(menu, root.Get());
    std::vector<double> second =
        InterleavedMedians(Runs, {[&] { LayoutFavoritesBar(menu, 1024); },
                                  [&] { TFolderChooser made(root.Get(), menu, L"\x6536\x85CF\x5939"); }});
    figures.barLayout = second[0];
    figures.chooser = second[1];

    ClearMenu(menu);
    DestroyMenu(menu);
    ClearNodeTable();
    root = nullptr;
    ReleaseFavorites();
    DeleteFileA((folder + "bookmark.xml").c_str());
    RemoveDirectoryA(folder.c_str());
    return figures;
}

void Print(int links, const Figures& f) {
    const std::string prefix = "favorites menu " + std::to_string(links) + " links: ";
    PrintFigure(prefix + "MSXML bare load of the store", f.bareLoad, "ms");
    PrintFigure(prefix + "Favorites menu built (" + std::to_string(links / 20) + " folders)", f.menuBuilt, "ms");
    PrintFigure(prefix + "of the building: MSXML reads of the entries (caption, kind)", f.entryReads, "ms");
    PrintFigure(prefix + "largest submenu filled (" + std::to_string(links / 10) + " links)", f.largestFilled, "ms");
    PrintFigure(prefix + "largest submenu shown (TrackPopupMenu until idle)", f.largestShown, "ms");
    PrintFigure(prefix + "of the showing: our measuring and drawing of its items", f.ownerDrawn, "ms");
    PrintFigure(prefix + "menu built and largest submenu shown", f.menuAndLargest, "ms");
    PrintFigure(prefix + "platform floor: as many folder items made (popup, menu data, insert)", f.emptyPopups, "ms");
    PrintFigure(prefix + "platform floor: a popup of as many plain text items shown", f.plainShown, "ms");
    PrintFigure(prefix + "favorites bar layout (1024 pixels)", f.barLayout, "ms");
    PrintFigure(prefix + "folder chooser built", f.chooser, "ms");
}

} // namespace

BENCHMARK_CASE(FavoritesMenu) {
    InitMenus();
    HWND owner = CreateOwner();
    const Figures small = Measure(1000, owner);
    Print(1000, small);
    const Figures large = Measure(10000, owner);
    Print(10000, large);
    PrintFigure("favorites menu growth 1,000 -> 10,000: menu built and largest shown",
                large.menuAndLargest / small.menuAndLargest, "x");
    PrintFigure("favorites menu growth 1,000 -> 10,000: Favorites menu built", large.menuBuilt / small.menuBuilt, "x");
    PrintFigure("favorites menu growth 1,000 -> 10,000: folder chooser", large.chooser / small.chooser, "x");
    PrintFigure("favorites menu growth 1,000 -> 10,000: MSXML bare load", large.bareLoad / small.bareLoad, "x");
    DestroyWindow(owner);
}
