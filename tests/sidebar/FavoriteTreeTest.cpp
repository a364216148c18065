// The favorites tree on a store of folders, links and a feed, in this process: filled from the
// menus, folders filled when they first open, leaves opened, rename and delete through the pane,
// moves through the tree's own drop target (the release point checked again, a folder never dropped
// into itself), the two trees mirroring each other, items appended by the menus, the store written
// at once for a change in the sidebar's tree, and a store of 20,000 links in folders 100 deep.
#include "tests/chrome/MenuTestSupport.h"
#include "tests/sidebar/FavoriteTreeTestSupport.h"

#include "base/CommandNumbers.h"
#include "chrome/DeviceContext.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/FavoritesStore.h"
#include "favorites/FolderChooser.h"
#include "chrome/FavoritesBar.h"
#include "favorites/NodeTable.h"
#include "sidebar/FavoriteTree.h"
#include "sidebar/FavoritesPane.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds a link, a feed, a filled folder, an empty one and a folder two levels down. One caption
// has an ampersand, which menus double, and one is not ASCII. The tests write this store as
// "News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文", with brackets after a folder whose contents
// are filled in.
const char SmallStore[] = "<?xml version=\"1.0\"?>\n<favorites>"
                          "<folder caption=\"News\"><link caption=\"Home\" url=\"http://home/\"/>"
                          "<link caption=\"Sports\" url=\"http://sports/\"/>"
                          "<folder caption=\"Deep\"><link caption=\"Bottom\" url=\"http://bottom/\"/></folder></folder>"
                          "<feed caption=\"Blog\" url=\"http://blog/feed\"/>"
                          "<link caption=\"A&amp;B\" url=\"http://ab/\"/>"
                          "<folder caption=\"Empty\"/>"
                          "<link caption=\"中文\" url=\"http://zh/\"/>"
                          "</favorites>";

// A screen point near the left end of an item's row (deep items' texts lie right of the window),
// or below the last item for nullptr.
POINTL PointOf(HWND tree, HTREEITEM item) {
    // The result is in screen coordinates, as OLE passes them to a drop target. The item must be
    // on view, because the control gives no rectangle for one that is scrolled away or inside a
    // closed folder.
    RECT rect = {};
    if (item) {
        TreeView_GetItemRect(tree, item, &rect, FALSE);
    } else {
        GetClientRect(tree, &rect);
        // A strip 4 pixels high at the bottom of the client area, so the point lies 2 pixels above
        // its edge. It counts as empty space as long as the items end above it.
        rect.top = rect.bottom - 4;
    }
    POINT point = {rect.left + 10, (rect.top + rect.bottom) / 2};
    ClientToScreen(tree, &point);
    return {point.x, point.y};
}

// What the tree answered to DragOver and to Drop, kept apart because the two may differ when the
// release point is another one. 0 is DROPEFFECT_NONE.
struct TDragResult {
    DWORD Over = 0;
    DWORD Dropped = 0;
};

// Drags the tree's selection as OLE would: enter, over `over`, then released over `release`.
TDragResult DragSelection(TFavoriteTree& tree, POINTL over, POINTL release) {
    TDragResult result;
    // The effect goes in as what the source allows and comes back as the tree's answer. It is set
    // again before each call, or a refusal from DragOver would enter Drop as "nothing allowed" and
    // hide Drop's own decision.
    DWORD effect = DROPEFFECT_MOVE;
    tree.DragEnter(nullptr, MK_LBUTTON, over, &effect);
    result.Over = DROPEFFECT_MOVE;
    tree.DragOver(MK_LBUTTON, over, &result.Over);
    result.Dropped = DROPEFFECT_MOVE;
    // The key state is 0, since the mouse button is up by the time of a drop.
    tree.Drop(nullptr, 0, release, &result.Dropped);
    return result;
}

// Declared ahead because the fixture registers it, while its body needs the fixture's Pane.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Owns the host window and the trees in it. A test calls Load first, then Sidebar or Organize,
// since the trees fill from the menus and the store as they stand.
class FavoriteTree : public FavoritesStoreTest {
protected:
    void SetUp() override {
        FavoritesStoreTest::SetUp();
        // The style has neither a frame nor WS_VISIBLE; the tests that read pixels show the window
        // themselves.
        host = CreateTopWindow(L"favorite_tree_test_host", HostProc, WS_EX_TOOLWINDOW, WS_POPUP, {0, 0, 320, 700});
        ASSERT_NE(nullptr, host);
        opened.clear();
        // Records the command instead of opening a page. The lambda holds this fixture's address,
        // so TearDown has to clear the hook.
        OpenFavoriteCommand = [this](WORD command) { opened.push_back(command); };
    }
    void TearDown() override {
        // Cleared before the pane goes, so notifications sent while its windows are destroyed do
        // not reach it through HostProc. Both trees are closed before their parent window is
        // destroyed.
        Pane = nullptr;
        pane.reset();
        if (organize) organize->Close();
        organize = nullptr;
        DestroyWindow(host);
        FavoritesStoreTest::TearDown();
        OpenFavoriteCommand = nullptr;
    }
    // The sidebar's tree in a pane of the host window, laid over the whole client area.
    TFavoriteTree& Sidebar() {
        // A second call within a test builds a new pane and destroys the earlier one, so
        // references to the earlier tree end there.
        pane = std::make_unique<TFavoritesPane>(host);
        Pane = pane.get();
        RECT client;
        GetClientRect(host, &client);
        MoveWindow(pane->Window(), 0, 0, client.right, client.bottom, TRUE);
        return *pane->Tree();
    }
    TFavoriteTree& Organize() {
        // A child of the host as well, but HostProc forwards just what the pane's window sends, so
        // this tree's notifications end in DefWindowProcW.
        organize = TFavoriteTree::Create(host, 0, TFavoriteTreeRole::Organize);
        MoveWindow(organize->Handle, 0, 0, 300, 300, TRUE);
        return *organize.Get();
    }

public:
    // Static and public because HostProc is a plain function that has no fixture at hand.
    static TFavoritesPane* Pane;

protected:
    HWND host = nullptr;
    std::unique_ptr<TFavoritesPane> pane;
    ComPtr<TFavoriteTree> organize;
    std::vector<WORD> opened;
};

TFavoritesPane* FavoriteTree::Pane = nullptr;

// The host forwards its tree's notifications to the pane, as the sidebar panel does.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && FavoriteTree::Pane) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // The pane's result is passed back to the control when Notify says it dealt with the
        // message; anything else gets the default treatment.
        if (header->hwndFrom == FavoriteTree::Pane->Window() && FavoriteTree::Pane->Notify(*header, result))
            return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(FavoriteTree, FillsTheTopLevelFromTheMenuAndEachFolderWhenItFirstOpens) {
    Load(SmallStore);
    TFavoriteTree& tree = Sidebar();
    EXPECT_EQ(L"News,Blog,A&B,Empty,中文", TreeShape(tree)) << "the menu's \"&&\" reads as one \"&\"";
    // Menu lists a submenu's contents once it is filled, so a plain "News" means that nothing was
    // loaded for it.
    EXPECT_EQ(L"News,Blog,A&B,Empty,中文", Menu()) << "no folder submenu was filled yet";

    HTREEITEM news = ItemAt(tree, L"News");
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_CHILDREN | TVIF_STATE;
    // Limits the state that comes back to the expanded bit tested below.
    info.stateMask = TVIS_EXPANDED;
    info.hItem = news;
    tree.ExpandItem(news, true);
    ASSERT_TRUE(SendMessageW(tree.Handle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(OpenFolderImage, info.iImage);
    EXPECT_EQ(1, info.cChildren);
    EXPECT_TRUE(info.state & TVIS_EXPANDED);
    EXPECT_EQ(L"News[Home,Sports,Deep],Blog,A&B,Empty,中文", TreeShape(tree));
    // Opening the folder in the tree fills its submenu too, so the next look at the menu finds it
    // ready.
    EXPECT_EQ(L"News[Home,Sports,Deep],Blog,A&B,Empty,中文", Menu()) << "the submenu was filled from the store";

    tree.ExpandItem(news, false);
    tree.ExpandItem(news, true);
    EXPECT_EQ(L"News[Home,Sports,Deep],Blog,A&B,Empty,中文", TreeShape(tree)) << "opened twice, filled once";
    // The menu of an empty folder holds a grey "<空>" entry; the tree must not turn it into a
    // child.
    tree.ExpandItem(ItemAt(tree, L"Empty"), true);
    EXPECT_EQ(L"News[Home,Sports,Deep],Blog,A&B,Empty,中文", TreeShape(tree)) << "\"<空>\" is no item";

    // Empty shows the open folder's image because it was expanded just above, even though it has
    // no children to show.
    const struct {
        const char* label;
        const wchar_t* path;
        int image;
    } kinds[] = {{"link", L"News/Home", WebPageImage}, {"feed", L"Blog", FeedImage}, {"opened folder", L"Empty", OpenFolderImage}};
    for (const auto& kind : kinds) {
        info.hItem = ItemAt(tree, kind.path);
        ASSERT_TRUE(SendMessageW(tree.Handle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info))) << kind.label;
        EXPECT_EQ(kind.image, info.iImage) << kind.label;
    }
}

TEST_F(FavoriteTree, OpeningALeafRunsItsCommandInTheSidebarAndNothingInTheOrganizeTree) {
    Load(SmallStore);
    TFavoriteTree& tree = Sidebar();
    HTREEITEM home = ItemAt(tree, L"News/Home");
    TreeView_SelectItem(tree.Handle, home);
    // Sent straight to the tree, so the command is recorded by the time the call returns.
    SendMessageW(tree.Handle, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(1u, opened.size());
    // A favorite's command is FirstNode plus its index in the node table, so taking FirstNode off
    // leads back to the store's element.
    EXPECT_EQ(L"http://home/", ElementAttribute(NodeAt(opened[0] - Command::FirstNode).Get(), L"url"));

    // A click: pressed and released over the same leaf.
    RECT rect;
    // TRUE asks for the rectangle of the text alone, so the point lies on the caption and not on
    // the empty part of the row.
    TreeView_GetItemRect(tree.Handle, ItemAt(tree, L"Blog"), &rect, TRUE);
    const LPARAM point = MAKELPARAM(rect.left + 2, rect.top + 4);
    SendMessageW(tree.Handle, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(tree.Handle, WM_LBUTTONUP, 0, point);
    PumpMessagesFor(50);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(L"http://blog/feed", ElementAttribute(NodeAt(opened[1] - Command::FirstNode).Get(), L"url"));

    TFavoriteTree& dialogTree = Organize();
    TreeView_SelectItem(dialogTree.Handle, ItemAt(dialogTree, L"Blog"));
    SendMessageW(dialogTree.Handle, WM_KEYDOWN, VK_RETURN, 0);
    // Still the two from the sidebar: Return in the organize tree adds no command.
    EXPECT_EQ(2u, opened.size());
}

TEST_F(FavoriteTree, RenameAndDeleteInTheSidebarReachTheMenuTheStoreAndTheFileAtOnce) {
    Load(SmallStore);
    TFavoriteTree& tree = Sidebar();
    HTREEITEM sports = ItemAt(tree, L"News/Sports");
    TreeView_SelectItem(tree.Handle, sports);
    // The control opens a label for editing only while it has the focus.
    SetFocus(tree.Handle);
    SendMessageW(tree.Handle, WM_KEYDOWN, VK_F2, 0);
    HWND edit = TreeView_GetEditControl(tree.Handle);
    ASSERT_NE(nullptr, edit) << "F2 opens the label for editing";
    SetWindowTextW(edit, L"体育 & 健康");
    // FALSE keeps the typed text, TRUE would cancel the edit.
    TreeView_EndEditLabelNow(tree.Handle, FALSE);
    EXPECT_EQ(L"News[Home,体育 & 健康,Deep],Blog,A&B,Empty,中文", TreeShape(tree));
    EXPECT_EQ(L"News[Home,体育 & 健康,Deep],Blog,A&B,Empty,中文", Menu());
    // The file always carries the full store, so Deep shows its Bottom here, while the tree and
    // the menu leave it out until that folder is opened.
    EXPECT_EQ(L"News[Home,体育 & 健康,Deep[Bottom]],Blog,A&B,Empty,中文", File()) << "written at once";
    EXPECT_FALSE(FavoritesModified());

    const struct {
        // Both ways of ending the edit must leave the caption from the rename above.
        const char* label;
        const wchar_t* text; // nullptr: the edit is cancelled
    } unchanged[] = {{"cancelled", nullptr}, {"emptied", L""}};
    for (const auto& row : unchanged) {
        SendMessageW(tree.Handle, WM_KEYDOWN, VK_F2, 0);
        edit = TreeView_GetEditControl(tree.Handle);
        ASSERT_NE(nullptr, edit) << row.label;
        if (row.text) SetWindowTextW(edit, row.text);
        TreeView_EndEditLabelNow(tree.Handle, row.text ? FALSE : TRUE);
        EXPECT_EQ(L"News[Home,体育 & 健康,Deep[Bottom]],Blog,A&B,Empty,中文", Store()) << row.label;
    }

    // Delete removes a folder with all it holds.
    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"News/Deep"));
    SendMessageW(tree.Handle, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(L"News[Home,体育 & 健康],Blog,A&B,Empty,中文", TreeShape(tree));
    EXPECT_EQ(L"News[Home,体育 & 健康],Blog,A&B,Empty,中文", Menu());
    EXPECT_EQ(L"News[Home,体育 & 健康],Blog,A&B,Empty,中文", File());
    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"Blog"));
    SendMessageW(tree.Handle, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(L"News[Home,体育 & 健康],A&B,Empty,中文", File());
}

TEST_F(FavoriteTree, DroppingAnItemPutsItBeforeTheTargetAndRefusesAFolderInsideItself) {
    // A drop puts the item just before the target and into the target's folder: 中文 dropped on
    // Sports lands between Home and Sports. Without a target it goes to the end of the top level.
    // The last three rows would put News inside itself, so the store must stay as loaded.
    const struct {
        const char* label;
        const wchar_t* source;
        const wchar_t* target; // nullptr: the empty space below the items
        DWORD effect;          // what DragOver and Drop answer
        const wchar_t* after;
    } rows[] = {
        {"third onto first", L"A&B", L"News", DROPEFFECT_MOVE, L"A&B,News[Home,Sports,Deep[Bottom]],Blog,Empty,中文"},
        {"into a folder, before its child", L"中文", L"News/Sports", DROPEFFECT_MOVE,
         L"News[Home,中文,Sports,Deep[Bottom]],Blog,A&B,Empty"},
        {"out of a folder", L"News/Deep/Bottom", L"Blog", DROPEFFECT_MOVE,
         L"News[Home,Sports,Deep],Bottom,Blog,A&B,Empty,中文"},
        {"onto the empty space", L"News", nullptr, DROPEFFECT_MOVE, L"Blog,A&B,Empty,中文,News[Home,Sports,Deep[Bottom]]"},
        {"a folder onto itself", L"News", L"News", DROPEFFECT_NONE, L"News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文"},
        {"a folder onto its child", L"News", L"News/Sports", DROPEFFECT_NONE,
         L"News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文"},
        {"a folder onto its grandchild", L"News", L"News/Deep/Bottom", DROPEFFECT_NONE,
         L"News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文"},
    };
    for (const auto& row : rows) {
        // Each row starts from a fresh table, store and pane, because the row before it may have
        // moved entries and written the file.
        ClearNodeTable();
        Load(SmallStore);
        TFavoriteTree& tree = Sidebar();
        HTREEITEM target = row.target ? ItemAt(tree, row.target) : nullptr;
        HTREEITEM source = ItemAt(tree, row.source);
        ASSERT_TRUE(source && (target || !row.target)) << row.label;
        TreeView_SelectItem(tree.Handle, source);
        // Measured after both lookups, since ItemAt opens the folders on its way and that shifts
        // the rows below them.
        const POINTL point = PointOf(tree.Handle, target);
        const TDragResult result = DragSelection(tree, point, point);
        EXPECT_EQ(row.effect, result.Over) << row.label;
        EXPECT_EQ(row.effect, result.Dropped) << row.label;
        EXPECT_EQ(row.after, Store()) << row.label;
        EXPECT_EQ(row.after, File()) << row.label << ": the sidebar's tree writes the store at once";
        // A refused drop must not even mark the store as changed.
        if (row.effect == DROPEFFECT_NONE) EXPECT_FALSE(FavoritesModified()) << row.label;
    }
}

TEST_F(FavoriteTree, TheDropChecksTheReleasePointAgainNotTheLastDragOver) {
    Load(SmallStore);
    TFavoriteTree& tree = Sidebar();
    HTREEITEM news = ItemAt(tree, L"News");
    // Called for its side effect: it opens News and Deep, so that Bottom has a row to release
    // over.
    ItemAt(tree, L"News/Deep/Bottom");
    TreeView_SelectItem(tree.Handle, news);

    // Over an allowed place, released over the folder's own grandchild.
    const TDragResult inside = DragSelection(tree, PointOf(tree.Handle, ItemAt(tree, L"Blog")),
                                             PointOf(tree.Handle, ItemAt(tree, L"News/Deep/Bottom")));
    EXPECT_EQ(DWORD(DROPEFFECT_MOVE), inside.Over);
    EXPECT_EQ(DWORD(DROPEFFECT_NONE), inside.Dropped);
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文", Store()) << "nothing lost";
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],Blog,A&B,Empty,中文", TreeShape(tree));

    // The item under the last DragOver is deleted (through the other tree) before the release: the
    // drop goes before whatever stands at the release point now.
    TFavoriteTree& dialogTree = Organize();
    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"中文"));
    // Taken while Blog still stands there. Once Blog is deleted, A&B moves up into this row, and
    // the drop must go before A&B.
    const POINTL overBlog = PointOf(tree.Handle, ItemAt(tree, L"Blog"));
    DWORD effect = DROPEFFECT_MOVE;
    tree.DragEnter(nullptr, MK_LBUTTON, overBlog, &effect);
    tree.DragOver(MK_LBUTTON, overBlog, &effect);
    EXPECT_EQ(DWORD(DROPEFFECT_MOVE), effect);
    TreeView_SelectItem(dialogTree.Handle, ItemAt(dialogTree, L"Blog"));
    // Deleted through the other tree, so the sidebar's tree loses a row in the middle of its own
    // drag.
    dialogTree.DeleteSelected();
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],A&B,Empty,中文", TreeShape(tree)) << "mirrored";
    effect = DROPEFFECT_MOVE;
    tree.Drop(nullptr, 0, overBlog, &effect);
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],中文,A&B,Empty", Store());
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],中文,A&B,Empty", TreeShape(tree));
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],中文,A&B,Empty", File());

    // An entry put inside itself is refused before the store could refuse it half-way.
    HTREEITEM news2 = ItemAt(tree, L"News");
    TFavoriteEntry entry;
    // Builds the entry for News from its element. The insert must give back nullptr before it
    // touches the store, because Deep lies inside News.
    ASSERT_TRUE(BuildFavoriteEntry(NodeAt(tree.ItemCommand(news2) - Command::FirstNode).Get(), entry));
    EXPECT_EQ(nullptr, tree.InsertFavorite(ItemAt(tree, L"News/Deep"), entry, TVI_LAST));
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],中文,A&B,Empty", Store());

    // Only a move from a favorites tree is taken.
    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"A&B"));
    // The source allows copying and linking but no move, so there is no effect the tree can answer
    // with.
    effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    tree.DragOver(MK_LBUTTON, PointOf(tree.Handle, news), &effect);
    EXPECT_EQ(DWORD(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_COPY;
    tree.Drop(nullptr, 0, PointOf(tree.Handle, news), &effect);
    EXPECT_EQ(L"News[Home,Sports,Deep[Bottom]],中文,A&B,Empty", Store());
}

// The colour the tree shows at the right end of an item's row, in the window's own pixels.
COLORREF RowColour(HWND tree, HTREEITEM item) {
    RECT rect = {};
    TreeView_GetItemRect(tree, item, &rect, FALSE);
    TWindowDc dc(tree);
    return GetPixel(dc, rect.right - 10, (rect.top + rect.bottom) / 2);
}

// Whether the item's icon left of its text shows anything but the window's background.
bool ShowsIcon(HWND tree, HTREEITEM item) {
    RECT text = {};
    TreeView_GetItemRect(tree, item, &text, TRUE);
    TWindowDc dc(tree);
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left - 16; x < text.left; ++x)
            if (GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW)) return true;
    return false;
}

TEST_F(FavoriteTree, AShownTreeShowsEachDropHighlightMoveAndExpansionOnTheScreen) {
    Load(SmallStore);
    // Shown without being activated, because a hidden window has no pixels to read.
    SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    TFavoriteTree& tree = Sidebar();
    // Paints at once what is still waiting to be painted, so the first colours read are those of a
    // finished tree.
    UpdateWindow(tree.Handle);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const wchar_t* path : {L"News", L"Blog", L"A&B", L"中文"}) {
        EXPECT_EQ(background, RowColour(tree.Handle, ItemAt(tree, path))) << path;
        EXPECT_TRUE(ShowsIcon(tree.Handle, ItemAt(tree, path))) << path;
    }

    // The dragged item. It lies between Blog and 中文, so the third move below jumps across the
    // selected row.
    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"A&B"));
    DWORD effect = DROPEFFECT_MOVE;
    tree.DragEnter(nullptr, MK_LBUTTON, PointOf(tree.Handle, ItemAt(tree, L"Blog")), &effect);
    // Each row names the one left behind, to catch a highlight that stays after the pointer has
    // moved on.
    const struct {
        const char* label;
        const wchar_t* over;
        const wchar_t* left; // the row highlighted before, shown plain again
    } moves[] = {
        {"first row", L"News", nullptr},
        {"one down", L"Blog", L"News"},
        {"two down, past the selection", L"中文", L"Blog"},
        {"back up", L"News", L"中文"},
    };
    for (const auto& move : moves) {
        effect = DROPEFFECT_MOVE;
        // The colours are read right after this without an UpdateWindow, so DragOver must have
        // repainted both rows by the time it returns.
        tree.DragOver(MK_LBUTTON, PointOf(tree.Handle, ItemAt(tree, move.over)), &effect);
        EXPECT_EQ(highlight, RowColour(tree.Handle, ItemAt(tree, move.over))) << move.label;
        if (move.left) EXPECT_EQ(background, RowColour(tree.Handle, ItemAt(tree, move.left))) << move.label;
    }
    effect = DROPEFFECT_MOVE;
    tree.Drop(nullptr, 0, PointOf(tree.Handle, ItemAt(tree, L"News")), &effect);
    UpdateWindow(tree.Handle);
    EXPECT_EQ(L"A&B,News,Blog,Empty,中文", TreeShape(tree));
    // Compared with the plain background and not with the highlight colour, since a selection
    // without the focus may be drawn in another colour.
    EXPECT_NE(background, RowColour(tree.Handle, ItemAt(tree, L"A&B"))) << "the moved item shows selected";
    EXPECT_EQ(background, RowColour(tree.Handle, ItemAt(tree, L"News"))) << "the drop highlight is gone";
    EXPECT_TRUE(ShowsIcon(tree.Handle, ItemAt(tree, L"A&B")));

    tree.ExpandItem(ItemAt(tree, L"News"), true);
    UpdateWindow(tree.Handle);
    // The items are looked up after the expansion. Blog is among them because it moved down to
    // make room for News's children.
    const struct {
        const wchar_t* caption;
        HTREEITEM item;
    } shown[] = {{L"Home", ItemAt(tree, L"News/Home")}, {L"Deep", ItemAt(tree, L"News/Deep")}, {L"Blog", ItemAt(tree, L"Blog")}};
    for (const auto& row : shown) {
        EXPECT_EQ(background, RowColour(tree.Handle, row.item)) << row.caption;
        EXPECT_TRUE(ShowsIcon(tree.Handle, row.item)) << row.caption << " drawn where the expansion put it";
    }
}

// The tree draws its rows itself: pixel for pixel what the control draws, in every state a row has.
TEST_F(FavoriteTree, TheTreeDrawsItsRowsAsTheControlItselfDoes) {
    Load(SmallStore);
    SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Two of the states below depend on the keyboard focus, so the host is brought to the
    // foreground first.
    SetForegroundWindow(host);
    TFavoriteTree& tree = Sidebar();
    ItemAt(tree, L"News/Deep/Bottom");
    // The changes add up: each state starts from the one before it, so their order matters.
    const struct {
        const char* label;
        std::function<void()> change;
    } states[] = {
        {"folders open, nothing selected", [] {}},
        {"a link selected, no focus", [&] { TreeView_SelectItem(tree.Handle, ItemAt(tree, L"News/Sports")); }},
        {"a drop highlight", [&] { TreeView_SelectDropTarget(tree.Handle, ItemAt(tree, L"Blog")); }},
        {"the selection with the focus",
         [&] {
             // The drop highlight of the state before is taken away first, so that the selection
             // alone is compared.
             TreeView_SelectDropTarget(tree.Handle, nullptr);
             SetFocus(tree.Handle);
         }},
        {"a folder selected with the focus", [&] { TreeView_SelectItem(tree.Handle, ItemAt(tree, L"News/Deep")); }},
        {"a folder closed", [&] { tree.ExpandItem(ItemAt(tree, L"News"), false); }},
    };
    RECT client;
    GetClientRect(tree.Handle, &client);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    for (const auto& state : states) {
        state.change();
        TDibSection control(client.right, client.bottom);
        TDibSection ours(client.right, client.bottom);
        // Given a device context in wParam, the control paints into it instead of the window. That
        // picture is the reference for DrawRows below.
        SendMessageW(tree.Handle, WM_PAINT, reinterpret_cast<WPARAM>(control.Dc()), 0);
        tree.DrawRows(ours.Dc(), client);
        // GDI may hold drawing calls back in a batch; they must be carried out before the bitmap's
        // bits are read directly.
        GdiFlush();
        const auto* expected = reinterpret_cast<const DWORD*>(control.Bits());
        const auto* drawn = reinterpret_cast<const DWORD*>(ours.Bits());
        int differing = 0, inked = 0;
        for (int i = 0; i < client.right * client.bottom; ++i) {
            // The top byte of a pixel carries no colour and may differ between the two bitmaps, so
            // it is masked off.
            differing += (expected[i] & 0xFFFFFF) != (drawn[i] & 0xFFFFFF);
            inked += (expected[i] & 0xFFFFFF) != background;
        }
        EXPECT_EQ(0, differing) << state.label;
        // Two blank bitmaps would also match, so the reference must hold a fair number of pixels
        // that are not background.
        EXPECT_GT(inked, 1000) << state.label << ": the rows were drawn at all";
    }
}

TEST_F(FavoriteTree, AChangeInTheOrganizeTreeShowsInTheSidebarTreeAndTheOtherWayRound) {
    Load(SmallStore);
    TFavoriteTree& sidebar = Sidebar();
    TFavoriteTree& dialogTree = Organize();
    // Opening each tree registers it by its role, and a change in one reaches the other through
    // these two.
    EXPECT_EQ(&sidebar, SidebarFavoriteTree());
    EXPECT_EQ(&dialogTree, OrganizeFavoriteTree());
    // Opens News in both trees, so that the move below shows in its children on either side.
    ItemAt(sidebar, L"News/Deep");
    ItemAt(dialogTree, L"News/Deep");

    TreeView_SelectItem(dialogTree.Handle, ItemAt(dialogTree, L"中文"));
    const POINTL onSports = PointOf(dialogTree.Handle, ItemAt(dialogTree, L"News/Sports"));
    EXPECT_EQ(DWORD(DROPEFFECT_MOVE), DragSelection(dialogTree, onSports, onSports).Dropped);
    EXPECT_EQ(L"News[Home,中文,Sports,Deep],Blog,A&B,Empty", TreeShape(sidebar));
    EXPECT_EQ(L"News[Home,中文,Sports,Deep],Blog,A&B,Empty", TreeShape(dialogTree));
    EXPECT_EQ(L"News[Home,中文,Sports,Deep],Blog,A&B,Empty", Menu());
    // Here the two roles differ: the organize tree just marks the store as changed, while the
    // sidebar's tree writes the file at each change.
    EXPECT_TRUE(FavoritesModified()) << "the organize dialog writes the store when it closes";

    // Filled in as the control does at the end of a label edit, so the rename runs without an edit
    // box.
    TVITEMW edited = {};
    std::wstring text = L"新名字";
    edited.hItem = ItemAt(dialogTree, L"Blog");
    edited.pszText = text.data();
    dialogTree.RenameItem(edited);
    EXPECT_EQ(L"News[Home,中文,Sports,Deep],新名字,A&B,Empty", TreeShape(sidebar));
    // The sidebar's item leads to the element through its command, which shows that the name
    // reached the store and not just the two trees.
    EXPECT_EQ(L"新名字", ElementAttribute(NodeAt(sidebar.ItemCommand(ItemAt(sidebar, L"新名字")) - Command::FirstNode).Get(),
                                          L"caption"));

    // A drop in the sidebar's tree shows in the dialog's tree and writes everything.
    TreeView_SelectItem(sidebar.Handle, ItemAt(sidebar, L"Empty"));
    const POINTL onNews = PointOf(sidebar.Handle, ItemAt(sidebar, L"News"));
    DragSelection(sidebar, onNews, onNews);
    EXPECT_EQ(L"Empty,News[Home,中文,Sports,Deep],新名字,A&B", TreeShape(dialogTree));
    // The sidebar's write takes in the move and the rename made earlier in the organize tree,
    // because it saves the store as a whole.
    EXPECT_EQ(L"Empty,News[Home,中文,Sports,Deep[Bottom]],新名字,A&B", File());

    // A folder the dialog never opened shows what moved into it when it opens.
    TreeView_SelectItem(sidebar.Handle, ItemAt(sidebar, L"A&B"));
    // Opens Deep in the sidebar alone. The dialog's Deep stays unfilled, so A&B merely vanishes
    // from its top level until that folder is opened.
    const POINTL onBottom = PointOf(sidebar.Handle, ItemAt(sidebar, L"News/Deep/Bottom"));
    DragSelection(sidebar, onBottom, onBottom);
    EXPECT_EQ(L"Empty,News[Home,中文,Sports,Deep],新名字", TreeShape(dialogTree));
    ItemAt(dialogTree, L"News/Deep/Bottom");
    EXPECT_EQ(L"Empty,News[Home,中文,Sports,Deep[A&B,Bottom]],新名字", TreeShape(dialogTree));
}

TEST_F(FavoriteTree, AnEntryTheMenusAppendShowsWhereItsBranchIsFilled) {
    Load(SmallStore);
    TFavoriteTree& tree = Sidebar();
    // The hook through which an append to a menu reaches the tree. It is global, so it is reset at
    // the end of the test.
    FavoriteItemAppended = ShowAppendedFavorite;
    ItemAt(tree, L"News/Home");
    // The second row's shape still has the "New" that the first row added at the top level.
    const struct {
        const char* label;
        bool topLevel;
        const wchar_t* after;
    } rows[] = {{"top level", true, L"News[Home,Sports,Deep],Blog,A&B,Empty,中文,New"},
                {"a filled folder", false, L"News[Home,Sports,Deep,New],Blog,A&B,Empty,中文,New"}};
    for (const auto& row : rows) {
        // News is the first favorite and stands at position 4, after the menu's fixed entries.
        HMENU menu = row.topLevel ? MainFavoritesMenu() : GetSubMenu(MainFavoritesMenu(), 4);
        ComPtr<IXMLDOMElement> folder = row.topLevel ? FavoritesRoot() : NodeAt(tree.ItemCommand(ItemAt(tree, L"News")) - Command::FirstNode);
        ComPtr<IXMLDOMElement> link = NewFavoriteElement(L"link", L"http://new/", L"New");
        ComPtr<IXMLDOMNode> appended;
        // The link joins the store first, then the menu. The menu and the folder must stand for
        // the same place, or the two would drift apart.
        ASSERT_TRUE(SUCCEEDED(folder->appendChild(link.Get(), appended.Put())));
        AppendFavoriteItem(menu, link.Get());
        EXPECT_EQ(row.after, TreeShape(tree)) << row.label;
    }
    FavoriteItemAppended = nullptr;
}

// The menu and each filled submenu hold something and none ends in a separator or shows its
// "<空>" entry beside real entries.
void ExpectNoBareEnd(HMENU menu, const std::string& path) {
    // Walks the menu and calls itself for each submenu that has entries. A submenu with none has
    // not been filled yet and is left alone.
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 0) << path << " is empty";
    EXPECT_FALSE(GetMenuState(menu, UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR) << path << " ends in a separator";
    for (int i = 0; i < count; ++i) {
        // The placeholder must be the last entry, be greyed, and stand first or right after a
        // separator: anything else means it was left beside real entries.
        if (GetMenuItemID(menu, i) == EmptyFolderPlaceholder) {
            EXPECT_EQ(i, count - 1) << path << ": \"<空>\" among entries";
            EXPECT_TRUE(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) << path;
            EXPECT_FALSE(i > 0 && !(GetMenuState(menu, UINT(i - 1), MF_BYPOSITION) & MF_SEPARATOR)) << path << ": \"<空>\" after an entry";
        }
        HMENU submenu = GetSubMenu(menu, i);
        if (submenu && GetMenuItemCount(submenu) > 0) ExpectNoBareEnd(submenu, path + " > " + std::to_string(i));
    }
}

// The folder chooser's entries as "caption:menu position in the Favorites menu" for top-level
// folders, "-" when the entry has no submenu or names one of no top-level entry.
std::wstring ChooserMenus() {
    TFolderChooser chooser(FavoritesRoot().Get(), MainFavoritesMenu(), L"收藏夹");
    std::wstring shape;
    // Starts at 1 because entry 0 stands for the favorites root itself, which has no position in
    // the menu.
    for (int i = 1; i < chooser.Count(); ++i) {
        const TFavoriteMenu* entry = chooser.Entry(FirstFolderChooserId + UINT(i));
        int position = -1;
        // GetSubMenu gives null for plain entries, so without the check of entry->Menu a folder
        // that has no submenu would match the first of those.
        for (int j = 0; j < GetMenuItemCount(MainFavoritesMenu()); ++j)
            if (entry->Menu && GetSubMenu(MainFavoritesMenu(), j) == entry->Menu) position = j;
        if (!shape.empty()) shape += L",";
        shape += entry->Caption + L":" + (position < 0 ? L"-" : std::to_wstring(position));
    }
    return shape;
}

std::wstring BarCaptions() {
    std::wstring shape;
    // 2000 is meant to be wide enough for the few captions used here, so that none drops out of
    // Visible for lack of room.
    for (const auto& button : LayoutFavoritesBar(MainFavoritesMenu(), 2000).Visible) {
        if (!shape.empty()) shape += L",";
        shape += TextOfMenuCaption(MenuItemAt(MainFavoritesMenu(), UINT(button.Position))->Caption);
    }
    return shape;
}

TEST_F(FavoriteTree, AMenuEmptiedThroughTheTreeShowsItsPlaceholderUntilAnEntryJoinsIt) {
    Load("<?xml version=\"1.0\"?>\n<favorites><folder caption=\"News\"><link caption=\"Home\" url=\"http://home/\"/>"
         "</folder><link caption=\"Solo\" url=\"http://solo/\"/></favorites>");
    TFavoriteTree& tree = Sidebar();
    FavoriteItemAppended = ShowAppendedFavorite;
    // Each step goes on from the state the one before it left, and the four texts say what the
    // menu, the file, the bar and the chooser must show after it.
    const struct {
        const char* label;
        std::function<void()> step;
        const wchar_t* menu;
        const wchar_t* file; // the tree writes at once; "<空>" is never part of the store
        const wchar_t* bar;
        const wchar_t* chooser;
    } steps[] = {
        {"the folder's last link moved out",
         [&] {
             TFavoriteEntry entry;
             // DetachItem takes the item out and hands it over in entry, and InsertFavorite puts
             // it back in elsewhere. A null parent means the top level.
             tree.DetachItem(ItemAt(tree, L"News/Home"), true, entry);
             EXPECT_TRUE(tree.InsertFavorite(nullptr, entry, TVI_LAST));
         },
         L"News[<空>],Solo,Home", L"News,Solo,Home", L"News,Solo,Home", L"News:4"},
        {"moved back into the emptied folder",
         [&] {
             TFavoriteEntry entry;
             tree.DetachItem(ItemAt(tree, L"Home"), true, entry);
             // Wine's tree view marks an emptied folder as a leaf; a move into it must not be refused
             // after the entry left its old place.
             EXPECT_TRUE(tree.InsertFavorite(ItemAt(tree, L"News"), entry, TVI_FIRST));
         },
         L"News[Home],Solo", L"News[Home],Solo", L"News,Solo", L"News:4"},
        {"the folder's last link deleted",
         [&] {
             TreeView_SelectItem(tree.Handle, ItemAt(tree, L"News/Home"));
             SendMessageW(tree.Handle, WM_KEYDOWN, VK_DELETE, 0);
         },
         L"News[<空>],Solo", L"News,Solo", L"News,Solo", L"News:4"},
        {"the last two top-level entries deleted",
         [&] {
             // The second deletion empties the whole favorites part of the menu, which then needs
             // a placeholder of its own, while the file, bar and chooser show nothing.
             for (const wchar_t* name : {L"Solo", L"News"}) {
                 TreeView_SelectItem(tree.Handle, ItemAt(tree, name));
                 SendMessageW(tree.Handle, WM_KEYDOWN, VK_DELETE, 0);
             }
         },
         L"<空>", L"", L"", L""},
        {"a link added to the emptied store",
         [&] {
             ComPtr<IXMLDOMElement> link = NewFavoriteElement(L"link", L"http://new/", L"New");
             ComPtr<IXMLDOMNode> appended;
             ASSERT_TRUE(SUCCEEDED(FavoritesRoot()->appendChild(link.Get(), appended.Put())));
             // Joins the menu without marking the store as changed, so the save after this step
             // writes nothing and the file stays empty.
             AppendFavoriteItem(MainFavoritesMenu(), link.Get());
         },
         L"New", L"", L"New", L""}, // the add dialog and the imports write the store themselves
        {"a folder put first through the tree",
         [&] {
             ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", L"Box");
             ComPtr<IXMLDOMNode> appended;
             // The folder is appended after New in the store, and the insert then moves that same
             // element to the front. The write that follows also brings New into the file.
             ASSERT_TRUE(SUCCEEDED(FavoritesRoot()->appendChild(folder.Get(), appended.Put())));
             TFavoriteEntry entry;
             ASSERT_TRUE(BuildFavoriteEntry(folder.Get(), entry));
             EXPECT_TRUE(tree.InsertFavorite(nullptr, entry, TVI_FIRST));
         },
         L"Box,New", L"Box,New", L"Box,New", L"Box:4"},
        {"the first top-level entry deleted, then the folder emptied and filled again",
         [&] {
             TreeView_SelectItem(tree.Handle, ItemAt(tree, L"New"));
             SendMessageW(tree.Handle, WM_KEYDOWN, VK_DELETE, 0);
             TFavoriteEntry entry;
             ComPtr<IXMLDOMElement> link = NewFavoriteElement(L"link", L"http://in/", L"In");
             ComPtr<IXMLDOMNode> appended;
             // The link first becomes a top-level element of the store, without a menu entry. The
             // insert moves it into Box, so the file must show it there once and not at the top as
             // well.
             ASSERT_TRUE(SUCCEEDED(FavoritesRoot()->appendChild(link.Get(), appended.Put())));
             ASSERT_TRUE(BuildFavoriteEntry(link.Get(), entry));
             tree.InsertFavorite(ItemAt(tree, L"Box"), entry, TVI_LAST); // shown when Box first opens
         },
         L"Box[In]", L"Box[In]", L"Box", L"Box:4"},
    };
    for (const auto& row : steps) {
        row.step();
        // Writes what is still marked as changed, so that the file can be compared after each
        // step.
        SaveFavoritesIfModified();
        EXPECT_EQ(row.menu, Menu()) << row.label;
        EXPECT_EQ(row.file, File()) << row.label;
        EXPECT_EQ(row.bar, BarCaptions()) << row.label;
        EXPECT_EQ(row.chooser, ChooserMenus()) << row.label;
        ExpectNoBareEnd(MainFavoritesMenu(), row.label);
        // Searched in the raw bytes, so a placeholder is found wherever it might have been
        // written.
        EXPECT_EQ(std::string::npos, ReadFileBytes(folder.File("bookmark.xml")).find("\xE7\xA9\xBA")) << row.label;
    }
    FavoriteItemAppended = nullptr;
}

// 20,000 links in a chain of 100 folders, each holding 200 links and the next folder.
std::string DeepStore() {
    // Each folder's 200 links come before the next folder opens, and the closing tags follow in
    // one run. With the single link after the chain the store holds 20,001 links.
    std::string store = "<?xml version=\"1.0\"?>\n<favorites>";
    for (int depth = 0; depth < 100; ++depth) {
        store += "<folder caption=\"d" + std::to_string(depth) + "\">";
        for (int i = 0; i < 200; ++i)
            store += "<link caption=\"l" + std::to_string(depth) + "_" + std::to_string(i) + "\" url=\"http://x/" +
                     std::to_string(i) + "\"/>";
    }
    for (int depth = 0; depth < 100; ++depth) store += "</folder>";
    return store + "<link caption=\"top\" url=\"http://top/\"/></favorites>";
}

// Counts in the store or in a file read back, independent of the trees and menus. Nodes that are
// no elements, such as text between tags, are skipped; a folder counts as what it holds, and any
// other element as one.
int LinkCount(IXMLDOMNode* folder) {
    int count = 0;
    for (ComPtr<IXMLDOMNode> child = FirstChild(folder); child; child = NextSibling(child.Get())) {
        if (!child.As<IXMLDOMElement>()) continue;
        count += NodeName(child.Get()) == L"folder" ? LinkCount(child.Get()) : 1;
    }
    return count;
}

TEST_F(FavoriteTree, AStoreOf20000LinksInFolders100DeepFillsAsItOpensAndDropsStayCorrect) {
    Load(DeepStore());
    TFavoriteTree& tree = Sidebar();
    // d0 and the link "top".
    EXPECT_EQ(2, int(tree.Control(TVM_GETCOUNT))) << "only the top level is filled at first";
    std::wstring path = L"d0";
    for (int depth = 1; depth < 100; ++depth) path += L"/d" + std::to_wstring(depth);
    // Opens d0 to d98 on the way down. The deepest folder itself is opened by the call below.
    HTREEITEM deepest = ItemAt(tree, path);
    ASSERT_NE(nullptr, deepest);
    tree.ExpandItem(deepest, true);
    // The 2 from the start, 20,000 links and the 99 folders below d0 make 20,101 items.
    EXPECT_EQ(2 + 100 * 200 + 99, int(tree.Control(TVM_GETCOUNT)));

    // The last link at the bottom goes to the top; the top folder onto its deepest link is refused.
    HTREEITEM bottom = ItemAt(tree, path + L"/l99_199");
    ASSERT_NE(nullptr, bottom);
    TreeView_SelectItem(tree.Handle, bottom);
    // The selection lies at the very bottom, so the first row has to be scrolled into view before
    // its place can be measured.
    TreeView_EnsureVisible(tree.Handle, tree.Related(nullptr, TVGN_ROOT));
    const POINTL top = PointOf(tree.Handle, tree.Related(nullptr, TVGN_ROOT));
    EXPECT_EQ(DWORD(DROPEFFECT_MOVE), DragSelection(tree, top, top).Dropped);
    EXPECT_EQ(L"l99_199", tree.ItemText(tree.Related(nullptr, TVGN_ROOT)));

    TreeView_SelectItem(tree.Handle, ItemAt(tree, L"d0"));
    HTREEITEM deepLink = ItemAt(tree, path + L"/l99_0");
    // The same in the other direction: the link 100 folders down needs a row on view before it can
    // be a target.
    TreeView_EnsureVisible(tree.Handle, deepLink);
    const POINTL deep = PointOf(tree.Handle, deepLink);
    // The refusal has to hold at any depth: the target lies 100 levels below the dragged folder,
    // not directly in it.
    EXPECT_EQ(DWORD(DROPEFFECT_NONE), DragSelection(tree, deep, deep).Dropped);

    EXPECT_EQ(20001, LinkCount(FavoritesRoot().Get())) << "nothing lost in the store";
    // Read back from disk into a second document, so a loss while writing would show even if the
    // store in memory is whole.
    ComPtr<IXMLDOMDocument> written = CreateXmlDocument();
    ASSERT_TRUE(SUCCEEDED(LoadXmlBytes(written.Get(), ReadFileBytes(folder.File("bookmark.xml")))));
    // Index 0 is the XML declaration, index 1 the favorites element.
    EXPECT_EQ(20001, LinkCount(TopLevelNodes(written.Get())[1].Get())) << "nothing lost in the file";
    // The moved link must also be the first in the file, before d0.
    EXPECT_EQ(L"l99_199", FavoriteCaption(FirstChild(TopLevelNodes(written.Get())[1].Get()).Get()));
}

} // namespace
