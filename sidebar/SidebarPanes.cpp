/*
 * Turns a pane number into its content: a favorites pane for 0, and for 1 and 2 one tree class
 * rooted at a different shell folder. The two trees share NavigateActiveTab for opening pages.
 * SidebarPaneAvailable builds nothing, so a pane it accepts can still come back as nullptr from
 * CreateSidebarPaneContent.
 */
#include "sidebar/SidebarPanes.h"

#include "sidebar/FavoritesPane.h"
#include "sidebar/ShellTree.h"
#include "tabs/TabList.h"

#include <shlobj.h>

namespace {

// Only files a browser shows are listed in the folder pane.
const wchar_t BrowsableExtensions[] = L".htm;.html;.txt;.mht;.shtml;.swf;";

// A page opened from a pane reuses the active tab.
void NavigateActiveTab(const std::wstring& address) {
    TabList().OpenInTab(true, false, address);
}

// The shell allocates the returned id and nothing here frees it; nullptr when the lookup fails.
PIDLIST_ABSOLUTE SpecialFolder(int folder) {
    PIDLIST_ABSOLUTE id = nullptr;
    return SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folder, &id)) ? id : nullptr;
}

} // namespace

std::unique_ptr<TSidebarPaneContent> CreateSidebarPaneContent(int pane, HWND panel) {
    switch (pane) {
    case 0: {
        auto favorites = std::make_unique<TFavoritesPane>(panel);
        // The object can exist without its window; it is then dropped.
        if (!favorites->Window()) return nullptr;
        return favorites;
    }
    case 1:
        return std::make_unique<TShellTree>(panel, SpecialFolder(CSIDL_HISTORY), L"", TShellTree::OpenInfoTipAddress,
                                            NavigateActiveTab);
    case 2:
        return std::make_unique<TShellTree>(panel, SpecialFolder(CSIDL_DRIVES), BrowsableExtensions, TShellTree::OpenParsingName,
                                            NavigateActiveTab);
    default:
        return nullptr;
    }
}

bool SidebarPaneAvailable(int pane) {
    if (pane == 0) return BuildFavoritesMenu != nullptr;
    return pane == 1 || pane == 2;
}
