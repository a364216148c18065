// The organize-favorites dialog in this process, over a main window of the test's own: its window
// and controls, the etched frames it paints, the information box, new folders, moves into folders
// picked from the chooser (a folder taken out of the store since it was listed refused), the tree
// object let go with the window, and commands taken only from the dialog's own buttons.
#include "tests/chrome/BarsTestSupport.h"
#include "tests/chrome/MenuTestSupport.h"
#include "tests/sidebar/FavoriteTreeTestSupport.h"

#include "chrome/DeviceContext.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/Menus.h"
#include "chrome/Skin.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "favorites/NodeTable.h"
#include "sidebar/FavoriteMove.h"
#include "sidebar/FavoriteTree.h"
#include "sidebar/OrganizeDialog.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Holds one of each case the tests need: a folder within a folder, a feed, a caption with an
// ampersand, a link with no url and an empty folder. As a shape it reads
// "News[Home,Deep[Bottom]],Blog,A&B,No address,Empty", the value the tests expect whenever nothing
// may change.
const char StoreBytes[] = "<?xml version=\"1.0\"?>\n<favorites>"
                     "<folder caption=\"News\"><link caption=\"Home\" url=\"http://home/\"/>"
                     "<folder caption=\"Deep\"><link caption=\"Bottom\" url=\"http://bottom/\"/></folder></folder>"
                     "<feed caption=\"Blog\" url=\"http://blog/feed\"/>"
                     "<link caption=\"A&amp;B\" url=\"http://ab/\"/>"
                     "<link caption=\"No address\"/>"
                     "<folder caption=\"Empty\"/>"
                     "</favorites>";

// 900 by 640; the centring test works from these two sizes, so they must change together with it.
constexpr RECT MainPlace = {100, 40, 100 + 900, 40 + 640};

// The dialog's own control ids, which GetDlgItem and WM_COMMAND go by. The buttons stay below
// CaptionLine, and the control test tells them from the text lines by that.
enum { CloseButton = 1, NewFolderButton = 2, MoveButton = 3, RenameButton = 4, DeleteButton = 5 };
enum { CaptionLine = 101, AddressLine = 102 };

std::wstring Text(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

RECT PlaceInParent(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // A RECT is passed as its two corner points, hence the 2; the null window stands for the
    // screen.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Adds a visible main window and the dialog over it to the store fixture. Tests call Open, or only
// Load when the tree alone will do, and may open again in one test after ResetOrganizeDialog.
class OrganizeDialog : public FavoritesStoreTest {
protected:
    void SetUp() override {
        EnsureSkinLoaded();
        FavoritesStoreTest::SetUp();
        main = CreateTopWindow(L"organize_test_main", DefWindowProcW, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainPlace);
        ASSERT_NE(nullptr, main);
    }
    void TearDown() override {
        // The dialog goes first, while its owner, the menu and the store still exist: it writes
        // the store as it closes, and destroying the main window would take the owned dialog down
        // with it.
        ResetOrganizeDialog();
        DestroyWindow(main);
        FavoritesStoreTest::TearDown();
    }
    void Load() { FavoritesStoreTest::Load(StoreBytes); }
    // Loads the store and opens the dialog over the main window.
    void Open() {
        Load();
        // The function itself is passed, not the menu it returns.
        ShowOrganizeDialog(main, MainFavoritesMenu);
        dialog = OrganizeDialogWindow();
        ASSERT_NE(nullptr, dialog);
        ASSERT_NE(nullptr, OrganizeFavoriteTree());
    }
    // Valid only while the dialog is open, as the pointer is null once it has closed.
    TFavoriteTree& Tree() const { return *OrganizeFavoriteTree(); }
    void Press(int button) const {
        // The button's own window goes along as the sender, because the dialog ignores a command
        // without it. SendMessageW returns after the command has been handled, so the result can
        // be checked at once.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(dialog, button)));
    }
    std::wstring Lines() const {
        return Text(GetDlgItem(dialog, CaptionLine)) + L" | " + Text(GetDlgItem(dialog, AddressLine));
    }

    HWND main = nullptr;
    // Set by Open and stale after the dialog closes, until the next Open.
    HWND dialog = nullptr;
};

// A main window shorter than the dialog (the first start's size is) or near a screen edge: the
// centred dialog would put its caption above the screen or its side past it.
TEST_F(OrganizeDialog, ItOpensInsideTheWorkAreaWhereCentringWouldPutItPastAnEdge) {
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The expected outer size. With borders of 1 pixel the width is 482 + 2 = 484.
    const int width = 482 + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = 532 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    // The first main window is 480 high, less than the dialog, so centring would give a top above
    // the work area and the expected top is the work area's own; across, a width of 484 still
    // centres at (800 - 484) / 2 = 158. The second is 600 wide with its middle on the right edge,
    // so half the dialog would hang over and it is pushed left until its side meets the edge,
    // while its height stays centred.
    const struct {
        const char* label;
        RECT mainPlace;
        POINT expected;
    } cases[] = {
        {"a short main window at the top", {work.left, work.top, work.left + 800, work.top + 480},
         {work.left + (800 - width) / 2, work.top}},
        {"a main window at the right edge", {work.right - 300, work.top + 60, work.right + 300, work.top + 700},
         {work.right - width, work.top + 60 + (640 - height) / 2}},
    };
    for (const auto& row : cases) {
        // Moved before Open, since the dialog takes its place from the main window when it is
        // shown.
        MoveWindow(main, row.mainPlace.left, row.mainPlace.top, row.mainPlace.right - row.mainPlace.left,
                   row.mainPlace.bottom - row.mainPlace.top, FALSE);
        Open();
        RECT place;
        GetWindowRect(dialog, &place);
        EXPECT_EQ(row.expected.x, place.left) << row.label;
        EXPECT_EQ(row.expected.y, place.top) << row.label;
        EXPECT_EQ(height, place.bottom - place.top) << row.label;
        // Without this the next Open would find the dialog still open and get the same window in
        // its old place.
        ResetOrganizeDialog();
    }
}

TEST_F(OrganizeDialog, ItsWindowIsCentredOnTheMainWindowWhichItDisablesUntilItCloses) {
    Open();
    wchar_t className[64] = {};
    GetClassNameW(dialog, className, 64);
    EXPECT_STREQ(L"organize_ostrivo", className);
    EXPECT_EQ(UINT(CS_SAVEBITS | CS_DBLCLKS), UINT(GetClassLongPtrW(dialog, GCL_STYLE)));
    EXPECT_EQ(L"整理收藏夹...", Text(dialog));
    const DWORD style = DWORD(GetWindowLongPtrW(dialog, GWL_STYLE));
    // Checked bit by bit, as the window may carry other style bits too; only the sizing frame is
    // ruled out below.
    for (DWORD bit : {DWORD(WS_POPUP), DWORD(WS_VISIBLE), DWORD(WS_CLIPSIBLINGS), DWORD(WS_CLIPCHILDREN),
                      DWORD(WS_CAPTION), DWORD(WS_SYSMENU)})
        EXPECT_EQ(bit, style & bit) << std::hex << bit;
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(main, GetWindow(dialog, GW_OWNER));
    RECT place;
    GetWindowRect(dialog, &place);
    const int width = 482 + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = 532 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(width, place.right - place.left);
    EXPECT_EQ(height, place.bottom - place.top);
    // With a width of 484 this is 100 + (900 - 484) / 2 = 308.
    EXPECT_EQ(MainPlace.left + (900 - width) / 2, place.left);
    EXPECT_EQ(MainPlace.top + (640 - height) / 2, place.top);
    EXPECT_FALSE(IsWindowEnabled(main));

    RECT client;
    GetClientRect(dialog, &client);
    const int w = client.right;
    const int h = client.bottom;
    // Places are counted from the client area's right and bottom edges. The four upper buttons are
    // 82 wide and 102 apart, and the last ends 98 - 82 = 16 pixels from the right edge.
    // SS_NOPREFIX keeps the ampersand of a caption such as "A&B" from being taken as an underline
    // mark.
    const struct {
        int id;
        const wchar_t* text;
        RECT place;
        DWORD style;
    } controls[] = {
        {NewFolderButton, L"新建文件夹", {w - 404, h - 82, w - 404 + 82, h - 82 + 25}, 0},
        {MoveButton, L"移动到...", {w - 302, h - 82, w - 302 + 82, h - 82 + 25}, 0},
        {RenameButton, L"重命名", {w - 200, h - 82, w - 200 + 82, h - 82 + 25}, 0},
        {DeleteButton, L"删除", {w - 98, h - 82, w - 98 + 82, h - 82 + 25}, 0},
        {CloseButton, L"关闭", {w - 98, h - 41, w - 98 + 82, h - 41 + 25}, BS_DEFPUSHBUTTON},
        {CaptionLine, L"", {28, h - 186, 28 + 420, h - 186 + 20}, SS_NOPREFIX},
        {AddressLine, L"", {28, h - 168, 28 + 420, h - 168 + 20}, SS_NOPREFIX},
    };
    for (const auto& control : controls) {
        HWND child = GetDlgItem(dialog, control.id);
        ASSERT_NE(nullptr, child) << control.id;
        // The two text lines are left out because their text follows the selection in the tree.
        if (control.id < CaptionLine) EXPECT_EQ(control.text, Text(child)) << control.id;
        const RECT actual = PlaceInParent(child);
        EXPECT_TRUE(EqualRect(&control.place, &actual)) << control.id << ": " << actual.left << "," << actual.top;
        // Only the bits named in the row are compared, so a row with 0 asks nothing of the style.
        EXPECT_EQ(control.style, DWORD(GetWindowLongPtrW(child, GWL_STYLE)) & control.style) << control.id;
        // The caption line has a bold font of its own, checked after the loop.
        if (control.id != CaptionLine)
            EXPECT_EQ(LRESULT(SkinFont), SendMessageW(child, WM_GETFONT, 0, 0)) << control.id;
    }
    LOGFONTW bold = {};
    ASSERT_TRUE(GetObjectW(HFONT(SendMessageW(GetDlgItem(dialog, CaptionLine), WM_GETFONT, 0, 0)), sizeof bold, &bold));
    // A positive height is that of the character cell; -12 would ask for a different size.
    EXPECT_EQ(12, bold.lfHeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_STREQ(L"宋体", bold.lfFaceName);
    EXPECT_EQ(ANTIALIASED_QUALITY, bold.lfQuality);
    const RECT tree = PlaceInParent(Tree().Handle);
    const RECT expectedTree = {16, 16, w - 16, h - 212};
    EXPECT_TRUE(EqualRect(&expectedTree, &tree));
    // News has no bracket because its children enter the tree only when it is opened.
    EXPECT_EQ(L"News,Blog,A&B,No address,Empty", TreeShape(Tree()));

    // Asked again while it is open: the same window.
    ShowOrganizeDialog(main, MainFavoritesMenu);
    EXPECT_EQ(dialog, OrganizeDialogWindow());
    // Closing must enable the main window again, or it would take no more input.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(nullptr, OrganizeDialogWindow());
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(OrganizeDialog, EtchedEdgesFrameTheTreeTheInformationBoxAndTheCloseRow) {
    Open();
    RECT client;
    GetClientRect(dialog, &client);
    const int w = client.right;
    const int h = client.bottom;
    TWindowDc screen(dialog);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with that would lose the colours compared below.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    {
        // The block ends the selection before DeleteObject, which fails on a bitmap still selected
        // into a DC.
        TSelection selected(memory, bitmap);
        // The frames are part of the background, so erasing into the memory DC draws them without
        // reading the screen. The 1 tells Windows that the background is done.
        EXPECT_EQ(1, SendMessageW(dialog, WM_ERASEBKGND, WPARAM(memory), 0));
        RECT tree;
        GetClientRect(Tree().Handle, &tree);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        // An etched line is a shadow line with a light one next to it, as at h - 49 and h - 48.
        // Top and left edges are sampled on the shadow, bottom and right ones on the light half.
        // The tree starts at 16 and its frame at 14, so a tree client width of 450 puts the right
        // light column at 14 + 450 + 3 = 467.
        const struct {
            const char* label;
            int x, y;
            COLORREF colour;
        } pixels[] = {
            {"the line over the close row", w / 2, h - 49, shadow},
            {"its light half", w / 2, h - 48, light},
            {"no line at the bottom of that row", w / 2, h - 1, face},
            {"the information box's top", w / 2, h - 198, shadow},
            {"the information box's left", 14, h - 150, shadow},
            {"the information box's bottom", w / 2, h - 99, light},
            {"inside the information box", 20, h - 120, face},
            {"the tree frame's top", w / 2, 14, shadow},
            {"the tree frame's right", 14 + tree.right + 3, 100, light},
            {"between the tree and the box", w / 2, h - 205, face},
        };
        for (const auto& pixel : pixels)
            EXPECT_EQ(pixel.colour, GetPixel(memory, pixel.x, pixel.y)) << pixel.label;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(OrganizeDialog, TheInformationBoxShowsTheSelectedItemsCaptionAndAddress) {
    Open();
    // A folder shows a fixed word where a link shows its address, and a link without one leaves
    // that line empty.
    const struct {
        const wchar_t* path;
        const wchar_t* lines;
    } rows[] = {
        {L"News/Home", L"Home | http://home/"},
        {L"Blog", L"Blog | http://blog/feed"},
        {L"News", L"News | 收藏夹"},
        {L"A&B", L"A&B | http://ab/"},
        {L"No address", L"No address | "},
        {L"News/Deep/Bottom", L"Bottom | http://bottom/"},
    };
    for (const auto& row : rows) {
        HTREEITEM item = ItemAt(Tree(), row.path);
        ASSERT_NE(nullptr, item);
        TreeView_SelectItem(Tree().Handle, item);
        EXPECT_EQ(row.lines, Lines()) << row.path;
    }
    // The last row left both lines filled, so this shows that they are cleared.
    TreeView_SelectItem(Tree().Handle, nullptr);
    EXPECT_EQ(L" | ", Lines()) << "nothing selected";
}

TEST_F(OrganizeDialog, ANewFolderGoesIntoTheSelectedFolderOrTheTopLevelAndIsNamedAtOnce) {
    // The store column is the whole shape after the command. The new folder goes last in the
    // selected folder, or last at the top level when nothing is selected; a selected link gives no
    // folder and no name editor.
    const struct {
        const char* label;
        const wchar_t* selected; // nullptr: nothing selected
        const wchar_t* store;
        bool editing;
        bool closedWhileTyping = false;
    } rows[] = {
        {"nothing selected: the end of the top level", nullptr,
         L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty,Named", true},
        {"a folder selected: its end", L"News", L"News[Home,Deep[Bottom],Named],Blog,A&B,No address,Empty", true},
        {"an empty folder selected", L"Empty", L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty[Named]", true},
        {"a link selected: nothing", L"Blog", L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty", false},
        {"the dialog closed while the name is typed", nullptr,
         L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty,Named", true, true},
    };
    for (const auto& row : rows) {
        Open();
        TreeView_SelectItem(Tree().Handle, row.selected ? ItemAt(Tree(), row.selected) : nullptr);
        // Cleared so that the flag seen below can only come from the button, which sets it even
        // when a link is selected and nothing is added.
        SetFavoritesModified(false);
        Press(NewFolderButton);
        EXPECT_TRUE(FavoritesModified()) << row.label << ": set in every case";
        // Null when no caption is being edited.
        HWND editor = HWND(SendMessageW(Tree().Handle, TVM_GETEDITCONTROL, 0, 0));
        ASSERT_EQ(row.editing, editor != nullptr) << row.label;
        if (editor) {
            EXPECT_EQ(L"新建文件夹", Text(editor)) << row.label;
            SetWindowTextW(editor, L"Named");
            if (row.closedWhileTyping) {
                // Closing must keep the typed name just as Enter does: both rows expect "Named" in
                // the store, not the name the editor started with.
                SendMessageW(dialog, WM_CLOSE, 0, 0);
            } else {
                SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
                EXPECT_EQ(L"Named", Tree().ItemText(TreeView_GetSelection(Tree().Handle))) << row.label;
            }
        }
        EXPECT_EQ(row.store, Store()) << row.label;
        // The file is compared only after this, because the dialog writes it on closing.
        ResetOrganizeDialog();
        EXPECT_EQ(row.store, File()) << row.label << ": written when it goes";
    }
}

TEST_F(OrganizeDialog, AMoveGoesToTheEndOfTheChosenFolderAndNeverIntoItselfOrAFolderGoneSince) {
    // The menu column shows a bracket only for a submenu already filled, and opening a folder in
    // the tree is what fills it. Moving Home to the root opens News on the way, hence
    // "News[Deep]"; moving A&B into the unopened Empty changes the store to "Empty[A&B]" while the
    // menu still reads "Empty".
    const struct {
        const char* label;
        const wchar_t* item;
        int chooserEntry; // 0 root, 1 News, 2 Deep, 3 Empty
        const wchar_t* expand; // opened in the tree before the move, or nullptr
        bool deletedSince;
        bool moved;
        const wchar_t* store;
        const wchar_t* menu;
    } rows[] = {
        {"into the root", L"News/Home", 0, nullptr, false, true, L"News[Deep[Bottom]],Blog,A&B,No address,Empty,Home",
         L"News[Deep],Blog,A&B,No address,Empty,Home"},
        {"into a folder the tree shows", L"Blog", 1, L"News", false, true,
         L"News[Home,Deep[Bottom],Blog],A&B,No address,Empty", L"News[Home,Deep,Blog],A&B,No address,Empty"},
        {"into an empty folder the tree shows: its \"<空>\" entry goes", L"Blog", 3, L"Empty", false, true,
         L"News[Home,Deep[Bottom]],A&B,No address,Empty[Blog]", L"News,A&B,No address,Empty[Blog]"},
        {"into a folder whose submenu was never filled", L"A&B", 3, nullptr, false, true,
         L"News[Home,Deep[Bottom]],Blog,No address,Empty[A&B]", L"News,Blog,No address,Empty"},
        {"into a folder with no submenu yet", L"Blog", 2, nullptr, false, true,
         L"News[Home,Deep[Bottom,Blog]],A&B,No address,Empty", L"News,A&B,No address,Empty"},
        {"a folder into itself", L"News", 1, nullptr, false, false, L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty",
         L"News,Blog,A&B,No address,Empty"},
        {"a folder into its own child", L"News", 2, nullptr, false, false,
         L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty", L"News,Blog,A&B,No address,Empty"},
        {"into a folder deleted since it was listed", L"Blog", 3, nullptr, true, false,
         L"News[Home,Deep[Bottom]],Blog,A&B,No address", L"News,Blog,A&B,No address"},
    };
    // The tree alone, in the main window: a move needs no dialog, and the dialog's window costs Wine
    // a wait each time it goes.
    for (const auto& row : rows) {
        // Loaded again for each row, since a move changes the store and the menu.
        Load();
        ComPtr<TFavoriteTree> tree = TFavoriteTree::Create(main, 0, TFavoriteTreeRole::Organize);
        ASSERT_TRUE(tree) << row.label;
        const TFolderChooser chooser(FavoritesRoot().Get(), MainFavoritesMenu(), L"收藏夹");
        // The root, News, Deep and Empty; chooserEntry counts in this order and is added to the
        // first id.
        ASSERT_EQ(4, chooser.Count()) << row.label;
        const TFavoriteMenu& target = *chooser.Entry(FirstFolderChooserId + UINT(row.chooserEntry));
        if (row.expand) tree->ExpandItem(ItemAt(*tree.Get(), row.expand), true);
        // The folder is deleted after the chooser listed it, so target still stands for a folder
        // the store no longer has and the move must be refused.
        if (row.deletedSince) {
            TreeView_SelectItem(tree->Handle, ItemAt(*tree.Get(), L"Empty"));
            tree->DeleteSelected();
        }
        // Looked up after the opening and the deletion, so the handle belongs to the tree as it is
        // now.
        HTREEITEM item = ItemAt(*tree.Get(), row.item);
        ASSERT_NE(nullptr, item) << row.label;
        EXPECT_EQ(row.moved, MoveFavoriteToFolder(*tree.Get(), item, target)) << row.label;
        EXPECT_EQ(row.store, Store()) << row.label;
        EXPECT_EQ(row.menu, Menu()) << row.label;
        if (!row.moved) EXPECT_NE(nullptr, ItemAt(*tree.Get(), row.item)) << row.label << ": the item stays in the tree";
        // No dialog owns this tree, so the test closes it before the next row loads another store.
        tree->Close();
    }
}

TEST_F(OrganizeDialog, TheTreeIsHeldWhileTheWindowLivesAndLetGoWithIt) {
    Open();
    // A reference of the test's own: once the dialog is gone it must be the last one.
    TFavoriteTree* tree = OrganizeFavoriteTree();
    // Keeps the object alive past the dialog, so the pointer can still be used for the final
    // count.
    tree->AddRef();
    HWND treeWindow = tree->Handle;
    // The tree keeps its registration as a drop target while the dialog is open.
    EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, RegisterDragDrop(treeWindow, static_cast<IDropTarget*>(tree)));
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, OrganizeFavoriteTree()) << "the global is cleared";
    EXPECT_FALSE(IsWindow(treeWindow));
    // Release returns the references left. 0 means that the test's was the last; a reference kept
    // by the dialog or the drop target would give 1 or more. The pointer is dead after this.
    EXPECT_EQ(0u, tree->Release()) << "the dialog's reference and the drop target's are both gone";
}

TEST_F(OrganizeDialog, CommandsComeOnlyFromTheDialogsOwnButtons) {
    Open();
    // Blog is selected so that a command wrongly accepted would delete it and show in the store.
    TreeView_SelectItem(Tree().Handle, ItemAt(Tree(), L"Blog"));
    // Each row carries the right id and notification and only the sender is wrong, so the id alone
    // must not be enough.
    const struct {
        const char* label;
        WPARAM wParam;
        LPARAM lParam;
    } strangers[] = {
        {"no sender", MAKEWPARAM(DeleteButton, BN_CLICKED), 0},
        {"another button's window", MAKEWPARAM(DeleteButton, BN_CLICKED), LPARAM(GetDlgItem(dialog, RenameButton))},
        {"a window that is not the dialog's", MAKEWPARAM(DeleteButton, BN_CLICKED), LPARAM(main)},
    };
    for (const auto& stranger : strangers) {
        SendMessageW(dialog, WM_COMMAND, stranger.wParam, stranger.lParam);
        EXPECT_EQ(L"News[Home,Deep[Bottom]],Blog,A&B,No address,Empty", Store()) << stranger.label;
    }
    // The same command from its real button does delete, so the rows above were refused for their
    // sender and not because there was nothing to delete.
    Press(DeleteButton);
    EXPECT_EQ(L"News[Home,Deep[Bottom]],A&B,No address,Empty", Store());
    EXPECT_EQ(L"News,A&B,No address,Empty", TreeShape(Tree()));
}

} // namespace
