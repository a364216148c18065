/*
 * Writes a menu and a tree control as one-line strings, finds tree items by their caption path,
 * and runs the fixture that gives a test its favorites store. SetUp readies the menus, the node
 * table and the icons; Load then writes the file, loads it and fills a new main menu from its
 * root. Store, File and Menu read back the three places a change can reach, so they need a Load
 * before them.
 */
#include "tests/sidebar/FavoriteTreeTestSupport.h"

#include "chrome/FavoriteEntry.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/NodeTable.h"
#include "tests/TestSupport.h"

#include <vector>

// The menu's entries from `first` on; a filled folder's submenu in brackets.
std::wstring MenuShape(HMENU menu, int first) {
    std::wstring shape;
    for (int i = first; i < GetMenuItemCount(menu); ++i) {
        if (!shape.empty()) shape += L",";
        const TMenuItem* record = MenuItemAt(menu, UINT(i));
        shape += record ? TextOfMenuCaption(record->Caption) : L"?";
        HMENU submenu = GetSubMenu(menu, i);
        // A submenu without entries prints as a bare caption, so "Deep" alone may be a folder with
        // no submenu or one not filled yet.
        if (submenu && GetMenuItemCount(submenu) > 0) shape += L"[" + MenuShape(submenu) + L"]";
    }
    return shape;
}

// The items the tree holds, a folder's filled children in brackets.
std::wstring TreeShape(const TTreeView& tree, HTREEITEM parent) {
    std::wstring shape;
    for (HTREEITEM item = tree.Related(parent, TVGN_CHILD); item; item = tree.Related(item, TVGN_NEXT)) {
        if (!shape.empty()) shape += L",";
        shape += tree.ItemText(item);
        if (tree.Related(item, TVGN_CHILD)) shape += L"[" + TreeShape(tree, item) + L"]";
    }
    return shape;
}

// The item at a path of captions ("News/Deep/Bottom"); folders on the way are opened.
HTREEITEM ItemAt(TFavoriteTree& tree, const std::wstring& path) {
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find(L'/', start);
        const std::wstring name = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
        // Opened before its children are searched, as a closed folder may not have them in the
        // tree yet. For "News/Deep" this opens News on the second pass, when start is 5.
        if (parent != TVI_ROOT) tree.ExpandItem(parent, true);
        found = nullptr;
        for (HTREEITEM item = tree.Related(parent, TVGN_CHILD); item; item = tree.Related(item, TVGN_NEXT))
            if (tree.ItemText(item) == name) found = item;
        if (!found || slash == std::wstring::npos) return found;
        parent = found;
        start = slash + 1;
    }
    return found;
}

void FavoritesStoreTest::SetUp() {
    EnsureMenusStarted();
    ClearNodeTable();
    CreateFavoritesIconList(GetModuleHandleW(nullptr));
}

void FavoritesStoreTest::TearDown() {
    // The menu goes before the store it was filled from.
    mainMenu.reset();
    ReleaseFavorites();
    ClearNodeTable();
}

void FavoritesStoreTest::Load(const std::string& store) {
    // A failed ASSERT leaves only Load; the calling test runs on.
    ASSERT_TRUE(WriteFileBytes(folder.File("bookmark.xml"), store));
    LoadFavorites(folder.Path());
    ASSERT_TRUE(FavoritesRoot());
    // Let go first: the assignment alone would build the new override while the old one still
    // stood.
    mainMenu.reset();
    mainMenu = std::make_unique<TMainMenuOverride>(NewMainMenu());
    FillFavoritesMenu(MainFavoritesMenu(), FavoritesRoot().Get());
}

std::wstring FavoritesStoreTest::Store() const {
    return StoreShape(FavoritesRoot().Get());
}

std::wstring FavoritesStoreTest::File() const {
    return FileShape(folder.File("bookmark.xml"));
}

std::wstring FavoritesStoreTest::Menu() const {
    return MenuShape(MainFavoritesMenu(), 4);
}

HWND FavoritesStoreTest::CreateTopWindow(const wchar_t* className, WNDPROC procedure, DWORD extendedStyle,
                                         DWORD style, const RECT& place) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    // Registering the same name again fails, and the window then uses the first class with its
    // procedure.
    RegisterClassW(&windowClass);
    return CreateWindowExW(extendedStyle, className, L"", style, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}
