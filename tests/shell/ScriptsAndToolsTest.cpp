// The 脚本 menu read from script.xml, good and bad files alike, and the external tools read from the
// registry: which items appear with which numbers, the placeholders, and running a tool.
#include "base/CommandNumbers.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/NodeTable.h"
#include "shell/ExternalTools.h"
#include "shell/Scripts.h"
#include "TestSupport.h"
#include "tests/shell/RegistryExtensions.h"

#include <gtest/gtest.h>

namespace {

// The Scripts menu as the resource gives it: the repeat item and a separator.
HMENU NewScriptsMenu() {
    // The two fixed items take positions 0 and 1, so what LoadScripts adds starts at position 2.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, Command::RepeatScript, L"重复上一脚本(&S)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ConvertMenu(menu);
    return menu;
}

// A position without a TMenuItem is written as "-", which is how the expected lists spell a
// separator.
std::vector<std::wstring> Captions(HMENU menu) {
    std::vector<std::wstring> captions;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const TMenuItem* item = MenuItemAt(menu, UINT(i));
        captions.push_back(item ? item->Caption : L"-");
    }
    return captions;
}

// Depth 2 gives two opening and two closing folder tags inside the root, so the text is well
// formed at any depth.
std::string Nested(int depth) {
    std::string text = "<?xml version=\"1.0\"?><scripts>";
    for (int i = 0; i < depth; ++i)
        text += "<folder caption=\"f\">";
    for (int i = 0; i < depth; ++i)
        text += "</folder>";
    return text + "</scripts>";
}

// A file that can't be used leaves only the repeat item, without its separator, while a valid but
// empty root keeps the separator and gets the <空> placeholder. The XML text "A&amp;B" means A&B
// and is listed as "A&&B", because a single ampersand in a menu marks the access key. The binary
// row gives its length as 8, since the literal contains nulls that would otherwise end it. The big
// script is 50 * 1048576 = 52428800 characters.
TEST(Scripts, TheMenuListsWhatTheFileHoldsAndNeverEndsInASeparator) {
    InitMenus();
    const std::wstring repeat = L"重复上一脚本(&S)";
    struct Case {
        const char* label;
        bool write;
        std::string file;
        std::vector<std::wstring> captions;
    } cases[] = {
        {"no file", false, "", {repeat}},
        {"scripts, a folder and a link",
         true,
         "<?xml version=\"1.0\"?>\n<scripts><java caption=\"A&amp;B\">x()</java><folder caption=\"F\"/>"
         "<link caption=\"L\" url=\"http://l/\"/></scripts>",
         {repeat, L"-", L"A&&B", L"F", L"L"}},
        {"a root with no declaration before it", true, "<scripts><java caption=\"J\"/></scripts>", {repeat}},
        {"an empty root", true, "<?xml version=\"1.0\"?><scripts/>", {repeat, L"-", L"<空>"}},
        {"cut off in the middle", true, "<?xml version=\"1.0\"?><scripts><java caption=\"J\">aler", {repeat}},
        {"binary", true, std::string("\xd0\xcf\x11\xe0\0\0\xff\xfe", 8) + std::string(100000, '\x81'), {repeat}},
        {"fifty megabytes in one script",
         true,
         "<?xml version=\"1.0\"?><scripts><java caption=\"big\">" + std::string(50u << 20, 'x') + "</java></scripts>",
         {repeat, L"-", L"big"}},
        {"ten thousand folders deep", true, Nested(10000), {repeat}},
    };
    for (const Case& row : cases) {
        // A new folder for each row, so the "no file" row can't find a script.xml of another row.
        TempDir folder;
        if (row.write) {
            ASSERT_TRUE(WriteFileBytes(folder.File("script.xml"), row.file)) << row.label;
        }
        HMENU menu = NewScriptsMenu();
        LoadScripts(menu, folder.Path());
        EXPECT_EQ(row.captions, Captions(menu)) << row.label;
        if (row.write) {
            // Compared inside EXPECT_TRUE, so a failure prints the label and not fifty megabytes
            // of text.
            EXPECT_TRUE(ReadFileBytes(folder.File("script.xml")) == row.file) << row.label << ": unchanged";
        }
        // The items are cleared while the menu handle is still valid. The scripts and the node
        // table are emptied too, as they outlive the menu and would carry over into the next row.
        ClearMenu(menu);
        DestroyMenu(menu);
        ReleaseScripts();
        ClearNodeTable();
    }
}

TEST(Scripts, AScriptEntryNamesItsElementAndAFolderFillsWhenItOpens) {
    InitMenus();
    TempDir folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("script.xml"), "<?xml version=\"1.0\"?><s><folder caption=\"F\">"
                                                          "<java caption=\"inner\">y()</java></folder></s>"));
    HMENU menu = NewScriptsMenu();
    LoadScripts(menu, folder.Path());
    // Position 2 is the folder, after the repeat item and the separator.
    HMENU inner = GetSubMenu(menu, 2);
    ASSERT_TRUE(inner);
    MENUINFO info = {sizeof info, MIM_MENUDATA};
    GetMenuInfo(inner, &info);
    // The submenu carries its folder's command number as menu data; subtracting FirstNode gives
    // the index in the node table.
    ComPtr<IXMLDOMElement> element = NodeAt(int(info.dwMenuData) - Command::FirstNode);
    ASSERT_TRUE(element);
    // Filled by hand here, in place of the menu being opened.
    FillFavoritesMenu(inner, element.Get());
    EXPECT_EQ(std::vector<std::wstring>{L"inner"}, Captions(inner));
    std::wstring text;
    // The item's id leads back to its element in the same way, and the element's text is the
    // script to run.
    ElementText(NodeAt(int(GetMenuItemID(inner, 0)) - Command::FirstNode).Get(), text);
    EXPECT_EQ(L"y()", text);
    ClearMenu(menu);
    DestroyMenu(menu);
    ReleaseScripts();
    ClearNodeTable();
}

// Extensions written under HKLM for one test and removed afterwards.
class ExternalTools : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so the keys under HKLM don't outlast the test. The menu
    // is null when Fill was never reached.
    void TearDown() override {
        RemoveExtensions();
        if (menu) {
            ClearMenu(menu);
            DestroyMenu(menu);
        }
        ForgetExternalTools();
    }
    // Overwrites the menu handle, so an earlier menu has to be cleared and destroyed before the
    // next call. The placeholder is the only item until FillExternalTools has looked at the
    // registry.
    void Fill() {
        InitMenus();
        menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, Command::EmptyToolsPlaceholder, L"<空>");
        ConvertMenu(menu);
        FillExternalTools(menu);
    }
    HMENU menu = nullptr;
};

// One test for all registry cases: the unit tests run in parallel processes that share the
// registry, and each case rewrites the whole Extensions key.
TEST_F(ExternalTools, OnlyCompleteExtensionsAreListedFrom7020UpTo7119) {
    // Starts from an empty key, whatever was in the registry before.
    RemoveExtensions();
    Fill();
    ASSERT_EQ(1, GetMenuItemCount(menu)) << "no extensions";
    EXPECT_EQ(UINT(Command::EmptyToolsPlaceholder), GetMenuItemID(menu, 0));
    // With no tools the placeholder stays, greyed so that it can't be chosen.
    EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
    ClearMenu(menu);
    DestroyMenu(menu);

    // A subkey name longer than any other, to need the whole name buffer.
    WriteExtension(L"{aaaa}", nullptr, L"title only");
    WriteExtension(L"{bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb}", L"%SystemRoot%\\notepad.exe", L"R&D 工具",
                   REG_EXPAND_SZ);
    // Of the three extensions only the middle one has both a command and a caption, so it alone is
    // listed.
    WriteExtension(L"{cccc}", L"C:\\exec-only.exe", nullptr);
    Fill();
    ASSERT_EQ(1, GetMenuItemCount(menu));
    // The first number goes to the first listed tool; the incomplete {aaaa} before it uses none
    // up.
    EXPECT_EQ(UINT(Command::FirstExternalTool), GetMenuItemID(menu, 0));
    const TMenuItem* item = MenuItemAt(menu, 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(L"R&&D 工具", item->Caption);
    wchar_t expanded[MAX_PATH] = {};
    // The expected path is expanded at run time, as the system folder differs between machines.
    ExpandEnvironmentStringsW(L"%SystemRoot%\\notepad.exe", expanded, MAX_PATH);
    EXPECT_EQ(expanded, item->Data) << "REG_EXPAND_SZ is expanded";
    // One tool is listed, so the number after it belongs to nothing and the call must return
    // false.
    EXPECT_FALSE(RunExternalTool(Command::FirstExternalTool + 1)) << "no such item";
    ClearMenu(menu);
    DestroyMenu(menu);

    RemoveExtensions();
    // Five more than the menu has numbers for. Starting at 1000 gives every name four digits,
    // tool1000 to tool1104.
    for (int i = 0; i < 105; ++i)
        WriteExtension(L"tool" + std::to_wstring(1000 + i), L"C:\\t.exe", L"t");
    Fill();
    EXPECT_EQ(100, GetMenuItemCount(menu)) << "too many";
    // Positions count from 0, so the hundredth item is at 99 and has the number 7020 + 99 = 7119.
    EXPECT_EQ(UINT(Command::LastExternalTool), GetMenuItemID(menu, 99));
}

} // namespace
