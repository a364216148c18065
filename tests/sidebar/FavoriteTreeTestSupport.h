// What the favorites tree's tests and the organize dialog's tests share: a main menu of the test's
// own with the Favorites menu's four fixed items (TestMainMenu.h), and the shapes of a menu and a
// tree written as the store's are (StoreShape.h: "A,B[C,D],E", a folder's items in brackets), so
// one line tells what each holds after a change; and the fixture both start from.
#pragma once

#include "base/XmlDocument.h"
#include "sidebar/FavoriteTree.h"
#include "tests/TestSupport.h"
#include "tests/chrome/MenuTestSupport.h"
#include "tests/sidebar/StoreShape.h"
#include "tests/sidebar/TestMainMenu.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>

// The menu's entries from `first` on.
std::wstring MenuShape(HMENU menu, int first = 0);
// The items the tree holds.
std::wstring TreeShape(const TTreeView& tree, HTREEITEM parent = TVI_ROOT);
// The item at a path of captions ("News/Deep/Bottom"); folders on the way are opened.
HTREEITEM ItemAt(TFavoriteTree& tree, const std::wstring& path);

// A favorites store in a folder of the test's own, loaded into the Favorites menu of a test main
// menu, over an empty node table and the favorites icons. A derived fixture's TearDown lets its
// windows go first, then calls this one's.
class FavoritesStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `store` as the folder's "bookmark.xml", loads it and fills the Favorites menu from it.
    void Load(const std::string& store);
    // A top-level window of a class of the test's own (registered with `procedure`) at `place`.
    static HWND CreateTopWindow(const wchar_t* className, WNDPROC procedure, DWORD extendedStyle, DWORD style,
                                const RECT& place);
    // The shapes of the store's document, of the file written and of the Favorites menu's entries
    // after its four fixed items.
    std::wstring Store() const;
    std::wstring File() const;
    std::wstring Menu() const;

    TempDir folder;
    std::unique_ptr<TMainMenuOverride> mainMenu;
};
