// The product strings and the built-in interface texts.
#include "base/Language.h"

#include <windows.h>
#include <vector>
#include "resources/resource.h"
#include "base/TextConvert.h"

namespace {

// The position of a text is its TStandardButtonTip value, so both lists must change together. The
// array bound turns a surplus text into a compile error, but a missing one leaves a null pointer
// at the end.
const wchar_t* const StandardButtonTipTexts[StandardButtonTipCount] = {
    L"后退\r\n右击: 后退列表",
    L"前进\r\n右击: 前进列表",
    L"停止\r\n右击: 全部停止",
    L"刷新\r\n右击: 全部刷新",
    L"主页",
    L"添加到收藏夹",
    L"发送链接",
    L"转到\r\n右击: 搜索",
    L"搜索",
};

const wchar_t* const PaneNameTexts[PaneNameCount] = {L"收藏夹", L"历史记录", L"文件夹"};

const wchar_t* const FolderCommandTexts[FolderCommandCount] = {L"新建文件夹", L"移动到...", L"重命名", L"删除"};

const wchar_t* const TabBarTipTexts[TabBarTipCount] = {L"标签列表", L"关闭标签", L"新建标签"};

const wchar_t* const FavoritesActionTexts[FavoritesActionCount] = {L"添加到收藏夹", L"订阅此页",
                                                                   L"添加所有标签到收藏夹"};

// The last text begins with a blank because the product name is put in front of it.
const wchar_t* const MessageTexts[MessageTextCount] = {
    L"阻止了一个弹出窗口。要查看此弹出窗口或其他选项，请单击此处...",
    L"暂时允许弹出窗口。要总是允许来自此站点的弹出窗口，请单击此处...",
    L"您正打算关闭 %d 个标签。是否继续操作?",
    L" 目前不是默认的浏览器\r\n是否将其设为默认浏览器?",
};

// One table converted to the ANSI code page; each is built on first use and lives until exit.
class TAnsiTable {
public:
    // The array's length is deduced from the argument, so the table always covers the whole list
    // it is given.
    template <size_t Count> explicit TAnsiTable(const wchar_t* const (&texts)[Count]) {
        for (const wchar_t* text : texts)
            entries_.push_back(WideToAnsi(text));
    }
    const std::string& operator[](size_t index) const {
        // An index out of range, a negative one turned into a huge size_t included, gets this
        // shared empty string; being static, it outlives the reference returned.
        static const std::string none;
        return index < entries_.size() ? entries_[index] : none;
    }

private:
    std::vector<std::string> entries_;
};

std::wstring LoadResourceString(UINT id) {
    const wchar_t* text = nullptr;
    // A zero buffer length asks for a read-only pointer into the loaded resource itself.
    int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    // The text in the resource has no terminating null, so the returned length must set its end.
    // An id that is not in the string table gives length 0 and an empty string.
    return length > 0 && text ? std::wstring(text, length) : std::wstring();
}

} // namespace

// The string is loaded on the first call, and the returned reference stays valid until exit.
const std::wstring& ProductDisplayNameW() {
    static const std::wstring name = LoadResourceString(IDS_PRODUCT_NAME);
    return name;
}

const std::string& ProductDisplayName() {
    static const std::string name = WideToAnsi(ProductDisplayNameW());
    return name;
}

const std::string& ProductSiteAddress() {
    static const std::string address = WideToAnsi(LoadResourceString(IDS_PRODUCT_SITE));
    return address;
}

// The table is a local static, built at the first call and not at program start; the other text
// functions below work the same way.
const std::string& StandardButtonTip(TStandardButtonTip tip) {
    static const TAnsiTable table(StandardButtonTipTexts);
    return table[tip];
}

const std::string& PaneName(TPaneName pane) {
    static const TAnsiTable table(PaneNameTexts);
    return table[pane];
}

const std::string& FolderCommandText(TFolderCommand command) {
    static const TAnsiTable table(FolderCommandTexts);
    return table[command];
}

const std::string& TabBarTip(TTabBarTip tip) {
    static const TAnsiTable table(TabBarTipTexts);
    return table[tip];
}

const std::string& FavoritesActionTitle(TFavoritesAction action) {
    static const TAnsiTable table(FavoritesActionTexts);
    return table[action];
}

// The text is returned as stored: the %d of MessageConfirmCloseTabs is still in it for the caller
// to fill in.
const std::string& MessageText(TMessageText message) {
    static const TAnsiTable table(MessageTexts);
    return table[message];
}
