#include "chrome/FavoritesMenu.h"

#include "base/CommandNumbers.h"
#include "chrome/Bars.h"
#include "chrome/MenuItem.h"
#include "chrome/Menus.h"
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesIcons.h"
#include "favorites/NodeTable.h"

std::function<void(HMENU menu, int position)> FavoriteItemAppended;

namespace {

constexpr int FavoritesMenuPosition = 4;
constexpr int NoImage = -1;
const wchar_t PlaceholderCaption[] = L"<空>";
// Menus and the bar measure and draw the whole caption every time; a store may hold captions of
// megabytes (its file is outside input), which the entry shows only this much of.
constexpr size_t LongestShownCaption = 260;

std::wstring ShownCaption(std::wstring caption) {
    if (caption.size() <= LongestShownCaption) return caption;
    size_t length = LongestShownCaption;
    // Never half of a surrogate pair.
    if (caption[length - 1] >= 0xD800 && caption[length - 1] <= 0xDBFF) --length;
    caption.resize(length);
    return caption;
}

int KindImage(const std::wstring& name) {
    if (name == L"folder") return ClosedFolderImage;
    if (name == L"link") return WebPageImage;
    if (name == L"feed") return FeedImage;
    if (name == L"java") return ScriptImage;
    return NoImage;
}

UINT EndOf(HMENU menu) {
    return UINT(GetMenuItemCount(menu));
}

void AppendPlaceholder(HMENU menu) {
    auto record = std::make_unique<TMenuItem>();
    record->Caption = PlaceholderCaption;
    MENUITEMINFOW info;
    BuildMenuItem(record->Caption, EmptyFolderPlaceholder, info);
    info.fState = MFS_GRAYED;
    InsertItemWithRecord(menu, EndOf(menu), info, std::move(record));
}

} // namespace

bool AppendFavoriteNode(HMENU menu, IXMLDOMNode* node) {
    const int index = RegisterNode(node);
    if (index < 0) return false;
    const WORD command = WORD(Command::FirstNode + index);
    auto record = std::make_unique<TMenuItem>();
    record->Caption = MenuCaptionFromData(ShownCaption(FavoriteCaption(node)));
    const std::wstring name = NodeName(node);
    record->ImageIndex = KindImage(name);
    MENUITEMINFOW info;
    // The text the system reads for the mnemonic; it lives with the record.
    BuildMenuItem(record->Caption, command, info);
    if (name == L"folder") {
        info.hSubMenu = CreatePopupMenu();
        MENUINFO menuInfo = {};
        menuInfo.cbSize = sizeof(menuInfo);
        menuInfo.fMask = MIM_MENUDATA;
        menuInfo.dwMenuData = command;
        SetMenuInfo(info.hSubMenu, &menuInfo);
    }
    if (InsertItemWithRecord(menu, EndOf(menu), info, std::move(record))) return true;
    if (info.hSubMenu) DestroyMenu(info.hSubMenu);
    return false;
}

void FillFavoritesMenu(HMENU menu, IXMLDOMElement* folder) {
    if (!menu || !folder) return;
    bool any = false;
    for (ComPtr<IXMLDOMNode> child = FirstChild(folder); child; child = NextSibling(child.Get())) {
        if (AppendFavoriteNode(menu, child.Get())) any = true;
    }
    if (!any) AppendPlaceholder(menu);
}

void AppendFavoriteItem(HMENU menu, IXMLDOMElement* element) {
    if (!menu || !IsMenu(menu) || !element) return;
    int count = GetMenuItemCount(menu);
    if (count <= 0) return;
    if (GetMenuItemID(menu, count - 1) == EmptyFolderPlaceholder) DeleteMenuItem(menu, UINT(--count));
    if (!AppendFavoriteNode(menu, element)) return;
    if (FavoriteItemAppended) FavoriteItemAppended(menu, count);
    if (menu == MainFavoritesMenu() && FavoritesBar && FavoritesBar->Visible) FavoritesBar->Repaint();
}

HMENU MainFavoritesMenu() {
    return MainMenu ? GetSubMenu(MainMenu, FavoritesMenuPosition) : nullptr;
}

void DrawFavoriteIcon(const TMenuItem& item, HDC dc, const RECT& rect, UINT) {
    DrawFavoritesImage(item.ImageIndex, dc, rect.left + 2, rect.top + 2);
}
