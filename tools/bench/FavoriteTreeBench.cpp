// The sidebar's favorites tree for stores of 1,000 and 10,000 links in folders of about 20 links
// (the first folder ten times larger: 500 folders and a folder of 1,000 links at 10,000): the
// Favorites menu built and the tree shown with its top level, the largest folder expanded, and one
// drag-reorder through the tree's drop target inside that folder (the last link moved before the
// first), with and without the sidebar's immediate write of the store.
#include "Bench.h"
#include "FolderedStore.h"

#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/NodeTable.h"
#include "sidebar/FavoriteTree.h"
#include "tests/sidebar/TestMainMenu.h"

#include <windows.h>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 7;

POINTL RowPoint(HWND tree, HTREEITEM item) {
    RECT rect = {};
    *reinterpret_cast<HTREEITEM*>(&rect) = item;
    SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    POINT point = {rect.left + 10, (rect.top + rect.bottom) / 2};
    ClientToScreen(tree, &point);
    return {point.x, point.y};
}

// The user pressed the folder's last child and dragged it over its first: the selection and the
// scrolled view as the drag finds them.
POINTL PrepareReorder(TFavoriteTree& tree, HTREEITEM folder) {
    HTREEITEM first = tree.Related(folder, TVGN_CHILD);
    HTREEITEM last = first;
    for (HTREEITEM next = last; next; next = tree.Related(next, TVGN_NEXT)) last = next;
    tree.Control(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(last));
    tree.Control(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(first));
    UpdateWindow(tree.Handle);
    return RowPoint(tree.Handle, first);
}

// The drop: the last DragOver and the release over the first child.
void DropOn(TFavoriteTree& tree, POINTL point) {
    DWORD effect = DROPEFFECT_MOVE;
    tree.DragEnter(nullptr, MK_LBUTTON, point, &effect);
    tree.DragOver(MK_LBUTTON, point, &effect);
    effect = DROPEFFECT_MOVE;
    tree.Drop(nullptr, 0, point, &effect);
}

struct Figures {
    // shown: each run's build and expansion together, the wait a user has before the folder is open.
    double menuAndTree, expanded, shown, reorder, reorderSaved;
};

Figures Measure(int links, HWND host) {
    const std::string folder = ScratchFolder("favorite-tree");
    WriteWholeFile(folder + "bookmark.xml", FolderedStore(links));
    LoadFavorites(folder);
    std::vector<double> built, expanded, shown, reorder, saved;
    for (int run = 0; run < Runs; ++run) {
        for (TFavoriteTreeRole role : {TFavoriteTreeRole::Organize, TFavoriteTreeRole::Sidebar}) {
            ClearNodeTable();
            HMENU savedMenu = MainMenu;
            MainMenu = NewMainMenu();
            double start = NowMilliseconds();
            FillFavoritesMenu(MainFavoritesMenu(), FavoritesRoot().Get());
            ComPtr<TFavoriteTree> tree = TFavoriteTree::Create(host, 0, role);
            MoveWindow(tree->Handle, 0, 0, 300, 600, FALSE);
            UpdateWindow(tree->Handle);
            const double made = NowMilliseconds() - start;
            HTREEITEM largest = tree->Related(nullptr, TVGN_ROOT);
            start = NowMilliseconds();
            tree->ExpandItem(largest, true);
            UpdateWindow(tree->Handle);
            const double opened = NowMilliseconds() - start;
            const POINTL point = PrepareReorder(*tree.Get(), largest);
            start = NowMilliseconds();
            DropOn(*tree.Get(), point);
            UpdateWindow(tree->Handle);
            const double moved = NowMilliseconds() - start;
            if (role == TFavoriteTreeRole::Organize) {
                built.push_back(made);
                expanded.push_back(opened);
                shown.push_back(made + opened);
                reorder.push_back(moved);
            } else {
                saved.push_back(moved);
            }
            tree->Close();
            ClearMenu(MainMenu);
            DestroyMenu(MainMenu);
            MainMenu = savedMenu;
        }
    }
    ClearNodeTable();
    ReleaseFavorites();
    DeleteFileA((folder + "bookmark.xml").c_str());
    RemoveDirectoryA(folder.c_str());
    return {Median(built), Median(expanded), Median(shown), Median(reorder), Median(saved)};
}

void Print(int links, const Figures& f) {
    const std::string prefix = "favorites tree " + std::to_string(links) + " links: ";
    PrintFigure(prefix + "Favorites menu built and tree shown (" + std::to_string(links / 20) + " folders)",
                f.menuAndTree, "ms");
    PrintFigure(prefix + "largest folder expanded (" + std::to_string(links / 10) + " links)", f.expanded, "ms");
    PrintFigure(prefix + "tree shown with the largest folder open", f.shown, "ms");
    PrintFigure(prefix + "drag-reorder in the largest folder (organize tree, no write)", f.reorder, "ms");
    PrintFigure(prefix + "drag-reorder in the sidebar tree, store written at once", f.reorderSaved, "ms");
}

} // namespace

BENCHMARK_CASE(FavoriteTree) {
    InitMenus();
    CreateFavoritesIconList(GetModuleHandleW(nullptr));
    HWND host = CreateBenchHost();
    // Shown, so that each UpdateWindow below really paints the tree: in a hidden host the tree is
    // never drawn and the figures would leave out the painting the user waits for.
    ShowWindow(host, SW_SHOWNOACTIVATE);
    UpdateWindow(host);
    const Figures small = Measure(1000, host);
    Print(1000, small);
    const Figures large = Measure(10000, host);
    Print(10000, large);
    PrintFigure("favorites tree growth 1,000 -> 10,000: tree shown with the largest folder open",
                large.shown / small.shown, "x");
    PrintFigure("favorites tree growth 1,000 -> 10,000: drag-reorder", large.reorder / small.reorder, "x");
    PrintFigure("favorites tree growth 1,000 -> 10,000: drag-reorder with the write",
                large.reorderSaved / small.reorderSaved, "x");
    DestroyWindow(host);
}
