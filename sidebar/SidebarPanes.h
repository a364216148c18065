// The contents of the sidebar's three panes, made the first time their pane is selected.
#pragma once

#include "sidebar/SidebarPanel.h"

// The pane's content as a child of the panel; nullptr for a pane this program cannot show.
std::unique_ptr<TSidebarPaneContent> CreateSidebarPaneContent(int pane, HWND panel);
// False for a pane whose content cannot be made: its command and button do nothing then.
bool SidebarPaneAvailable(int pane);
