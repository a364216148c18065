// The records behind owner-drawn items: built new for the dynamic lists, converted from a menu as
// a resource gives it, and deleted with their items.
#include "MenuTestSupport.h"

#include "chrome/MenuItem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks how menu items get, keep and lose the records that hold their caption, shortcut, data and
// image index. Tests work on the fixture's popup, filled item by item or replaced by one from
// BuildMenu and run through ConvertMenu. ReadItem then shows what the system holds and MenuItemAt
// what the record holds, so both sides of an item can be compared. The system knows nothing of the
// records, so a menu is cleared before it is destroyed, both in tear-down and where a test swaps
// in another one.
struct TReadItem {
    BOOL Found = FALSE;
    UINT Type = 0;
    UINT Identifier = 0;
    HMENU Submenu = nullptr;
    ULONG_PTR Data = 0;
    std::wstring Text;
};

// The structure starts zeroed, so a position without an item yields Found as FALSE and the other
// fields empty. The text is fetched separately and cut at 99 characters, as the buffer also holds
// the terminator.
TReadItem ReadItem(HMENU menu, UINT position) {
    TReadItem read;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    read.Found = GetMenuItemInfoW(menu, position, TRUE, &info);
    read.Type = info.fType;
    read.Identifier = info.wID;
    read.Submenu = info.hSubMenu;
    read.Data = info.dwItemData;
    wchar_t text[100] = {};
    GetMenuStringW(menu, position, text, 100, MF_BYPOSITION);
    read.Text = text;
    return read;
}

class MenuItemTest : public ::testing::Test {
protected:
    HMENU menu = CreatePopupMenu();
    // DestroyMenu frees the menu but not the memory that item data points to, so ClearMenu has to
    // run while the items still exist.
    void TearDown() override {
        ClearMenu(menu);
        DestroyMenu(menu);
    }
};

} // namespace

TEST_F(MenuItemTest, BuildMenuItemDescribesAnOwnerDrawnItemTheSystemAccepts) {
    struct {
        const char* label;
        std::wstring text;
        UINT type;
    } cases[] = {
        {"a caption", L"打开(&O)...", MFT_OWNERDRAW | MFT_STRING},
        {"exactly a dash", L"-", MFT_OWNERDRAW | MFT_SEPARATOR},
        {"two dashes", L"--", MFT_OWNERDRAW | MFT_STRING},
        {"empty", L"", MFT_OWNERDRAW | MFT_STRING},
    };
    for (const auto& row : cases) {
        MENUITEMINFOW info;
        // Filling the structure with 0xCD makes any field that BuildMenuItem leaves unset show up
        // as a wrong value.
        std::memset(&info, 0xCD, sizeof info);
        BuildMenuItem(row.text, 4001, info);
        EXPECT_EQ(MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA, info.fMask)
            << row.label;
        EXPECT_EQ(row.type, info.fType) << row.label;
        EXPECT_EQ(4001u, info.wID) << row.label;
        // The pointer is the caller's own text, not a copy, so the string must live until the item
        // has been inserted.
        EXPECT_EQ(row.text.c_str(), info.dwTypeData) << row.label;
        EXPECT_EQ(0u, info.fState) << row.label;
        EXPECT_EQ(nullptr, info.hSubMenu) << row.label;
        EXPECT_EQ(nullptr, info.hbmpChecked) << row.label;
        EXPECT_EQ(0u, info.dwItemData) << row.label;

        int position = GetMenuItemCount(menu);
        // This also proves that cbSize was set: the system refuses a structure whose size still
        // reads 0xCDCDCDCD.
        ASSERT_TRUE(InsertMenuItemW(menu, position, TRUE, &info)) << row.label;
        TReadItem read = ReadItem(menu, position);
        // MFT_STRING is zero and cannot be tested as a bit, so only the owner-drawn and separator
        // flags are compared. Only a text of exactly one dash sets the second.
        EXPECT_EQ(row.type & (MFT_OWNERDRAW | MFT_SEPARATOR), read.Type & (MFT_OWNERDRAW | MFT_SEPARATOR)) << row.label;
        EXPECT_EQ(4001u, read.Identifier) << row.label;
        EXPECT_EQ(nullptr, MenuItemAt(menu, position)) << row.label << ": no record";
    }
}

TEST_F(MenuItemTest, InsertOwnerDrawnItemAttachesAFreshRecordWithTheCaption) {
    // Callers insert where they want it: here before an existing item.
    AppendMenuW(menu, MF_STRING, 1, L"last");
    TMenuItem* record = InsertOwnerDrawnItem(menu, 0, L"百度一下 - 标签 3", 10003);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(L"百度一下 - 标签 3", record->Caption);
    EXPECT_EQ("", record->ShortCut);
    EXPECT_EQ(L"", record->Data);
    EXPECT_EQ(-1, record->ImageIndex);
    EXPECT_EQ(record, MenuItemAt(menu, 0));
    EXPECT_EQ(10003u, GetMenuItemID(menu, 0));
    EXPECT_TRUE(ReadItem(menu, 0).Type & MFT_OWNERDRAW);
    EXPECT_EQ(nullptr, MenuItemAt(menu, 1)) << "a plain item has no record";
    EXPECT_EQ(nullptr, MenuItemAt(menu, 2)) << "no item there";

    // The menu holds two items, so the appended one lands at position 2. A separator added this
    // way has a record, unlike one that went through ConvertMenu.
    TMenuItem* appended = AppendOwnerDrawnItem(menu, L"-", 0);
    ASSERT_NE(nullptr, appended);
    EXPECT_EQ(appended, MenuItemAt(menu, 2));
    EXPECT_TRUE(ReadItem(menu, 2).Type & MFT_SEPARATOR);

    // Inserting into a destroyed menu fails, and the null result tells the caller that there is no
    // record to use.
    HMENU destroyed = CreatePopupMenu();
    DestroyMenu(destroyed);
    EXPECT_EQ(nullptr, AppendOwnerDrawnItem(destroyed, L"lost", 1)) << "a menu that refuses the item keeps no record";
}

TEST_F(MenuItemTest, ConvertMenuMakesEveryItemOwnerDrawnRecursively) {
    ClearMenu(menu);
    DestroyMenu(menu);
    menu = BuildMenu({
        {L"新建标签(&T)\tCtrl+T", 101},
        {},
        {L"打开(&O)...", 102},
        {L"工具栏(&T)", 0, {{L"菜单栏(&M)", 3010}, {}, {L"a\tb\tc", 3011}}},
        {L"\tF11", 315},
    });
    // The handle is taken before the conversion so that the nested rows and the later comparison
    // can show the submenu was converted in place, not rebuilt.
    HMENU toolbars = GetSubMenu(menu, 3);
    ConvertMenu(menu);

    struct {
        const char* label;
        HMENU menu;
        UINT position;
        bool separator;
        UINT identifier;
        std::wstring caption;
        std::string shortCut;
    } cases[] = {
        {"caption and shortcut split at the tab", menu, 0, false, 101, L"新建标签(&T)", "Ctrl+T"},
        {"separator", menu, 1, true, 0, L"", ""},
        {"no tab", menu, 2, false, 102, L"打开(&O)...", ""},
        {"submenu item", menu, 3, false, 0, L"工具栏(&T)", ""},
        {"nothing before the tab", menu, 4, false, 315, L"", "F11"},
        {"nested item", toolbars, 0, false, 3010, L"菜单栏(&M)", ""},
        {"nested separator", toolbars, 1, true, 0, L"", ""},
        {"split at the first tab only", toolbars, 2, false, 3011, L"a", "b\tc"},
    };
    for (const auto& row : cases) {
        TReadItem read = ReadItem(row.menu, row.position);
        ASSERT_TRUE(read.Found) << row.label;
        EXPECT_TRUE(read.Type & MFT_OWNERDRAW) << row.label;
        EXPECT_EQ(row.separator, (read.Type & MFT_SEPARATOR) != 0) << row.label;
        TMenuItem* record = MenuItemAt(row.menu, row.position);
        // A converted separator is owner-drawn but has no record, so the checks on caption and
        // shortcut below would dereference null.
        if (row.separator) {
            EXPECT_EQ(nullptr, record) << row.label;
            continue;
        }
        ASSERT_NE(nullptr, record) << row.label;
        EXPECT_EQ(row.caption, record->Caption) << row.label;
        EXPECT_EQ(row.shortCut, record->ShortCut) << row.label;
        EXPECT_EQ(-1, record->ImageIndex) << row.label;
        // An identifier of 0 in the table means it is not compared, as for the item that opens a
        // submenu.
        if (row.identifier) {
            EXPECT_EQ(row.identifier, read.Identifier) << row.label;
        }
    }
    EXPECT_EQ(toolbars, GetSubMenu(menu, 3)) << "the submenu stays in place";
    // The texts stay, so the menu bar can read its titles and the system finds the mnemonics.
    EXPECT_EQ(L"新建标签(&T)\tCtrl+T", ReadItem(menu, 0).Text);
}

// The menu keeps its original text after a conversion, so reading it again would bring the old
// caption back. The changed caption shows that a second pass leaves an existing record alone, and
// the equal pointers that it is not replaced.
TEST_F(MenuItemTest, ConvertingAgainKeepsTheRecords) {
    AppendMenuW(menu, MF_STRING, 101, L"关闭(&C)\tCtrl+W");
    ConvertMenu(menu);
    TMenuItem* first = MenuItemAt(menu, 0);
    first->Caption = L"changed";
    ConvertMenu(menu);
    EXPECT_EQ(first, MenuItemAt(menu, 0));
    EXPECT_EQ(L"changed", MenuItemAt(menu, 0)->Caption);
}

// Of 60 characters the record keeps the first 50. There is no tab, so all of them go to the
// caption.
TEST_F(MenuItemTest, ConvertReadsAtMostFiftyCharacters) {
    std::wstring text(60, L'长');
    AppendMenuW(menu, MF_STRING, 101, text.c_str());
    ConvertMenu(menu);
    ASSERT_NE(nullptr, MenuItemAt(menu, 0));
    EXPECT_EQ(std::wstring(50, L'长'), MenuItemAt(menu, 0)->Caption);
}

TEST_F(MenuItemTest, DeleteMenuItemRemovesTheItemAndItsSubmenu) {
    ClearMenu(menu);
    DestroyMenu(menu);
    menu = BuildMenu({{L"one", 1}, {L"folder", 0, {{L"inner", 2}, {L"deeper", 0, {{L"leaf", 3}}}}}, {L"three", 4}});
    ConvertMenu(menu);
    // Both handles are fetched while the menus exist; after the deletion nothing leads to them any
    // more, and IsMenu can still be asked about them.
    HMENU folder = GetSubMenu(menu, 1);
    HMENU deeper = GetSubMenu(folder, 1);

    DeleteMenuItem(menu, 1);
    EXPECT_EQ(2, GetMenuItemCount(menu));
    // The item with identifier 4 moves from position 2 to 1 when the folder before it goes.
    EXPECT_EQ(4u, GetMenuItemID(menu, 1));
    EXPECT_FALSE(IsMenu(folder));
    EXPECT_FALSE(IsMenu(deeper));

    ClearMenu(menu);
    EXPECT_EQ(0, GetMenuItemCount(menu));
    EXPECT_TRUE(IsMenu(menu)) << "clearing keeps the menu itself";
}

TEST_F(MenuItemTest, TheSeparatorBeforeAListIsThereOnlyWhenTheListHasEntries) {
    struct TSeparatorCase {
        const char* Label;
        std::vector<std::wstring> Items; // "-" is a separator
        std::vector<std::wstring> Expected;
    };
    const TSeparatorCase rows[] = {
        {"an empty list loses the separator", {L"fixed", L"-"}, {L"fixed"}},
        {"a list with entries keeps it", {L"fixed", L"-", L"entry"}, {L"fixed", L"-", L"entry"}},
        {"entries without one get it", {L"fixed", L"entry", L"more"}, {L"fixed", L"-", L"entry", L"more"}},
        {"no separator and no entries: nothing changes", {L"fixed"}, {L"fixed"}},
    };
    for (const TSeparatorCase& row : rows) {
        SCOPED_TRACE(row.Label);
        // All rows share one menu, so the items of the previous row have to go first.
        ClearMenu(menu);
        for (size_t position = 0; position < row.Items.size(); ++position) {
            const std::wstring& text = row.Items[position];
            if (text == L"-") {
                // This path makes a separator without a record, the same state that ConvertMenu
                // leaves behind.
                MENUITEMINFOW info;
                BuildMenuItem(text, 0, info);
                info.cbSize = sizeof info;
                ASSERT_TRUE(InsertMenuItemW(menu, static_cast<UINT>(position), TRUE, &info));
            } else {
                ASSERT_TRUE(
                    InsertOwnerDrawnItem(menu, static_cast<UINT>(position), text, static_cast<WORD>(position + 1)));
            }
        }
        // Position 1 is where the list begins, just after the one fixed item. For fixed, entry,
        // more the call inserts a separator there and pushes the entries to 2 and 3.
        SeparatorBeforeList(menu, 1);
        // The second call finds the separator in place, or the empty list already without one, and
        // must change nothing; otherwise separators would pile up.
        SeparatorBeforeList(menu, 1); // as often as the menu opens
        std::vector<std::wstring> shown;
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            const TReadItem item = ReadItem(menu, position);
            // The type is tested first because a separator may have no record to take a caption
            // from.
            shown.push_back(item.Type & MFT_SEPARATOR ? L"-" : MenuItemAt(menu, position)->Caption);
        }
        EXPECT_EQ(row.Expected, shown);
    }
}
