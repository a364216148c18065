// The product strings and built-in texts reach callers as GBK.
#include <gtest/gtest.h>
#include "base/Language.h"
#include "base/TextConvert.h"

namespace {

// Checks the product name, the site address and the text tables, which are handed out as GBK bytes
// and picked by an enumerator. The table rows are converted with AnsiToWide and compared as wide
// text, and two literal byte strings pin the encoding itself.
TEST(Language, ProductStringsComeFromTheStringTable) {
    EXPECT_EQ(ProductDisplayNameW(), L"Quillfen浏览器");
    EXPECT_EQ(ProductDisplayName(), "Quillfen\xe4\xaf\xc0\xc0\xc6\xf7");
    const std::string& site = ProductSiteAddress();
    EXPECT_EQ(site.rfind("http://", 0), 0u);
    // back() on an empty string is undefined, so an empty address has to end the test here.
    ASSERT_FALSE(site.empty());
    EXPECT_EQ(site.back(), '/');
}

TEST(Language, TablesAreGbkText) {
    struct TTextCase {
        const char* Label;
        const std::string& Ansi;
        const wchar_t* Wide;
    };
    // Rows take entries from both ends of the button tips, so a table shifted by one entry shows
    // up.
    const TTextCase rows[] = {
        {"first button tip", StandardButtonTip(TipBack), L"后退\r\n右击: 后退列表"},
        {"last button tip", StandardButtonTip(TipSearch), L"搜索"},
        {"go button tip", StandardButtonTip(TipGo), L"转到\r\n右击: 搜索"},
        {"favorites pane", PaneName(PaneFavorites), L"收藏夹"},
        {"folders pane", PaneName(PaneFolders), L"文件夹"},
        {"move folder", FolderCommandText(FolderMove), L"移动到..."},
        {"delete folder", FolderCommandText(FolderDelete), L"删除"},
        {"new tab tip", TabBarTip(TipNewTab), L"新建标签"},
        {"tab list tip", TabBarTip(TipTabList), L"标签列表"},
        {"subscribe title", FavoritesActionTitle(ActionSubscribe), L"订阅此页"},
        {"add all tabs title", FavoritesActionTitle(ActionAddAllTabs), L"添加所有标签到收藏夹"},
        {"close several tabs", MessageText(MessageConfirmCloseTabs), L"您正打算关闭 %d 个标签。是否继续操作?"},
        {"default browser", MessageText(MessageNotDefaultBrowser), L" 目前不是默认的浏览器\r\n是否将其设为默认浏览器?"},
    };
    for (const TTextCase& row : rows) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(AnsiToWide(row.Ansi), row.Wide);
    }
    // Tables of the same size are still different tables.
    EXPECT_NE(PaneName(PaneFavorites), TabBarTip(TipTabList));
    // Three characters at two bytes each; unlike the converted rows, this would also notice a
    // change of encoding that AnsiToWide went along with.
    EXPECT_EQ(PaneName(PaneFavorites), "\xca\xd5\xb2\xd8\xbc\xd0");
    // Out of range reads as empty rather than beyond the table.
    EXPECT_EQ(PaneName(PaneNameCount), "");
}

} // namespace
