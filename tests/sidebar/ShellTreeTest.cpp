// The folder tree on a folder the test makes, through the real shell namespace: which files a
// browser pane lists, Chinese and Korean names kept, folders filled once when first expanded, a
// leaf opened by Enter naming its path, and the history tip's address kept in UTF-16.
#include "sidebar/ShellTree.h"

#include "base/TextConvert.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const wchar_t Filter[] = L".htm;.html;.txt;.mht;.shtml;.swf;";

// The comparison respects case, so PAGE.HTM fails although .htm is in the filter. page.html.jpg is
// judged by .jpg alone, and a dot before the last backslash starts no extension.
TEST(ShellTreeFilter, ListsOnlyTheExtensionsOfTheFilterAsWritten) {
    const struct {
        const char* label;
        const wchar_t* name;
        bool listed;
    } rows[] = {
        {"html", L"C:\\a\\page.html", true},
        {"txt", L"C:\\a\\notes.txt", true},
        {"swf", L"C:\\a\\movie.swf", true},
        {"jpg", L"C:\\a\\picture.jpg", false},
        {"no extension", L"C:\\a\\README", false},
        {"capitals", L"C:\\a\\PAGE.HTM", false},
        {"dot in a folder name only", L"C:\\a.b\\file", false},
        {"last dot counts", L"C:\\a\\page.html.jpg", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.listed, PassesExtensionFilter(Filter, row.name)) << row.label;
    EXPECT_TRUE(PassesExtensionFilter(L"", L"C:\\a\\picture.jpg")) << "no filter lists everything";
}

// The tip is split at its first line break, and a tip without one is the address as a whole. Code
// page 936 has no Korean syllables, so a detour through it would lose the characters of the second
// row.
TEST(ShellTreeInfoTip, TheAddressIsEverythingAfterTheFirstLineInUtf16) {
    const struct {
        const char* label;
        std::wstring tip;
        std::wstring address;
    } rows[] = {
        {"title and address", L"首页\nhttp://example.org/", L"http://example.org/"},
        {"outside code page 936", L"한국어 페이지\nhttp://예시.kr/경로?q=한", L"http://예시.kr/경로?q=한"},
        {"one line", L"http://only/", L"http://only/"},
        {"empty", L"", L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.address, AddressOfInfoTip(row.tip)) << row.label;
}

// A tree rooted at a folder of files with the names of `files` and the folders of `folders`.
class ShellTreeFolder : public ::testing::Test {
protected:
    // Of the seven files made here, picture.jpg, README and UPPER.HTM are the ones the filter has
    // to leave out.
    void SetUp() override {
        root = AnsiToWide(folder.Path());
        // Drops the path's last character, because each join below adds its own backslash.
        root.pop_back();
        for (const wchar_t* name : {L"页面.html", L"한국어.htm", L"notes.txt", L"movie.swf", L"picture.jpg",
                                    L"README", L"UPPER.HTM"})
            WriteWide(root + L"\\" + name);
        ASSERT_TRUE(CreateDirectoryW((root + L"\\子目录").c_str(), nullptr));
        WriteWide(root + L"\\子目录\\내부.html");
        // The parent window is never shown. Each test holds its tree in a local variable, so the
        // tree object is gone before TearDown destroys this window.
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    // Creates an empty file through the wide API, so that names outside the ANSI code page arrive
    // unchanged. A failed assertion here leaves only this helper, not the SetUp that called it.
    static void WriteWide(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << WideToUtf8(path);
        CloseHandle(file);
    }

    // The callback keeps the bare pointer, so the vector must outlive the tree; the tests declare
    // it before the tree, and it is therefore destroyed after it.
    std::unique_ptr<TShellTree> MakeTree(std::vector<std::wstring>* opened) {
        PIDLIST_ABSOLUTE id = nullptr;
        EXPECT_EQ(S_OK, SHParseDisplayName(root.c_str(), nullptr, &id, 0, nullptr));
        return std::make_unique<TShellTree>(window, id, Filter, TShellTree::OpenParsingName,
                                            [opened](const std::wstring& address) { opened->push_back(address); });
    }

    // Follows the siblings of first without entering their children; a null first, as for a folder
    // without items, gives an empty list.
    static std::vector<std::wstring> Texts(HWND tree, HTREEITEM first) {
        std::vector<std::wstring> texts;
        for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
            wchar_t text[260] = {};
            TVITEMW info = {};
            info.mask = TVIF_TEXT;
            info.hItem = item;
            info.pszText = text;
            info.cchTextMax = 260;
            SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&info));
            texts.push_back(text);
        }
        return texts;
    }

    TempDir folder;
    std::wstring root;
    HWND window = nullptr;
};

TEST_F(ShellTreeFolder, ListsTheFolderAndTheBrowsableFilesWithTheirNames) {
    std::vector<std::wstring> opened;
    auto tree = MakeTree(&opened);
    std::vector<std::wstring> texts = Texts(tree->Handle, TreeView_GetRoot(tree->Handle));
    std::vector<std::wstring> sorted = texts;
    // Sorting both lists keeps the comparison independent of the shell's order among the files;
    // texts keeps the tree's own order for the check that the folder comes first.
    std::sort(sorted.begin(), sorted.end());
    const std::vector<std::wstring> expected = {L"movie.swf", L"notes.txt", L"子目录", L"页面.html", L"한국어.htm"};
    std::vector<std::wstring> expectedSorted = expected;
    std::sort(expectedSorted.begin(), expectedSorted.end());
    EXPECT_EQ(expectedSorted, sorted) << "jpg, no extension and HTM in capitals are not listed";
    EXPECT_EQ(L"子目录", texts.front()) << "the shell sorts folders first";
}

TEST_F(ShellTreeFolder, AFolderIsFilledOnceAndEnterOnALeafOpensItsPath) {
    std::vector<std::wstring> opened;
    auto tree = MakeTree(&opened);
    HWND handle = tree->Handle;
    // The first top item is the subfolder, because folders come before files.
    HTREEITEM subfolder = TreeView_GetRoot(handle);
    // If the second expansion filled the folder again, 내부.html would be listed twice.
    for (int round = 0; round < 2; ++round) {
        tree->ExpandItem(subfolder, true);
        EXPECT_EQ(std::vector<std::wstring>{L"내부.html"}, Texts(handle, TreeView_GetChild(handle, subfolder)))
            << "expansion " << round;
        tree->ExpandItem(subfolder, false);
    }
    tree->ExpandItem(subfolder, true);
    TreeView_SelectItem(handle, TreeView_GetChild(handle, subfolder));
    // The message is sent, not posted, so the tree has handled the key before opened is compared.
    SendMessageW(handle, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(std::vector<std::wstring>{root + L"\\子目录\\내부.html"}, opened);

    // Left on the expanded folder closes it through the tree, and a click on a leaf opens it.
    TreeView_SelectItem(handle, subfolder);
    SendMessageW(handle, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_FALSE(TreeView_GetItemState(handle, subfolder, TVIS_EXPANDED) & TVIS_EXPANDED);
    HTREEITEM leaf = TreeView_GetNextSibling(handle, subfolder);
    RECT rect;
    TreeView_GetItemRect(handle, leaf, &rect, TRUE);
    // Both windows get a definite size so that the leaf's row lies inside the tree, and its
    // rectangle is read again afterwards because the layout may have changed.
    SetWindowPos(window, nullptr, 0, 0, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(handle, nullptr, 0, 0, 280, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    TreeView_GetItemRect(handle, leaf, &rect, TRUE);
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.left + 2, rect.top + 2));
    SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(rect.left + 2, rect.top + 2));
    // Posted messages wait in the queue until a loop takes them, so without pumping the click
    // would not count yet. The 2 includes the path opened by Enter above.
    PumpMessagesFor(100);
    EXPECT_EQ(2u, opened.size()) << "the click's release posts Enter";
}

} // namespace
