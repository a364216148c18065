// The product strings and built-in texts reach callers as GBK, and the fixed tables hold what the
// menus, dialogs and boxes rely on.
#include <gtest/gtest.h>
#include "shell/EditCommands.h"
#include "base/Language.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"

namespace {

TEST(Language, ProductStringsComeFromTheStringTable) {
    EXPECT_EQ(ProductDisplayNameW(), L"Quillfen浏览器");
    EXPECT_EQ(ProductDisplayName(), "Quillfen\xe4\xaf\xc0\xc0\xc6\xf7");
    const std::string& site = ProductSiteAddress();
    EXPECT_EQ(site.rfind("http://", 0), 0u);
    ASSERT_FALSE(site.empty());
    EXPECT_EQ(site.back(), '/');
}

TEST(Language, TablesAreGbkText) {
    struct TTextCase {
        const char* Label;
        const std::string& Ansi;
        const wchar_t* Wide;
    };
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
    EXPECT_EQ(PaneName(PaneFavorites), "\xca\xd5\xb2\xd8\xbc\xd0");
    // Out of range reads as empty rather than beyond the table.
    EXPECT_EQ(PaneName(PaneNameCount), "");
}

TEST(Language, SearchEnginesAndCompletionTemplates) {
    EXPECT_EQ(SearchEngines[0].Name, "\xb0\xd9\xb6\xc8"); // 百度
    EXPECT_EQ(AnsiToWide(SearchEngines[1].Name), L"谷歌");
    EXPECT_EQ(SearchEngines[0].Url.rfind("http://", 0), 0u);
    EXPECT_NE(SearchEngines[0].Url.find("/baidu?wd=%s&tn=quillfenet_dg"), std::string::npos);
    EXPECT_NE(SearchEngines[1].Url.find("/search?hl=zh-CN&q=%s"), std::string::npos);
    for (const TSearchEngine& engine : SearchEngines)
        EXPECT_EQ(engine.Icon, nullptr);
    EXPECT_STREQ(CompletionTemplates[0], "http://www.%s.com/");
    EXPECT_STREQ(CompletionTemplates[1], "http://www.%s.net/");
    EXPECT_STREQ(CompletionTemplates[2], "http://www.%s.org/");
}

TEST(Language, EditCommandNamesByNumber) {
    const wchar_t* const names[] = {L"UNDO", L"REDO", L"CUT", L"COPY", L"PASTE", L"SELECTALL", L"DELETE"};
    for (WORD command = 201; command <= 207; ++command) {
        SCOPED_TRACE(command);
        EXPECT_STREQ(EditCommandName(command), names[command - 201]);
    }
    EXPECT_EQ(EditCommandName(200), nullptr);
    EXPECT_EQ(EditCommandName(208), nullptr);
}

} // namespace
