#include "sidebar/SidebarPanes.h"

std::unique_ptr<TSidebarPaneContent> CreateSidebarPaneContent(int pane, HWND panel) {
    return nullptr;
}

bool SidebarPaneAvailable(int pane) {
    return pane >= 0 && pane < SidebarPaneCount;
}
