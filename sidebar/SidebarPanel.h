// The sidebar: a panel at the left edge of the main window, between the pane switcher and the tab
// area, showing one of three panes (0 favorites, 1 history, 2 folders) under a 21-pixel caption
// strip with a close and a pin button. Its right edge is dragged to resize it. Normally it takes its
// width from the tab area; with auto-hide on it lies over the page, hides once the pointer has stayed
// to its right for about a second and comes back when the pointer rests on the selected pane's
// switcher button. The pane, the width and the mode live in [Side] Index, Width and AutoHide.
#pragma once

#include <windows.h>
#include <memory>

// The selected pane (-1 when the sidebar is closed), written to [Side] Index at exit.
extern int SidebarPane;
// The panel's width, never below SidebarMinimumWidth.
extern int SidebarWidth;
extern bool SidebarAutoHide;
// The panel takes part in the layout and is visible.
extern bool SidebarShown;
// Created by the first ShowSidebarPane.
extern HWND SidebarWindow;

constexpr int SidebarMinimumWidth = 150;
constexpr int SidebarCaptionHeight = 21;
constexpr int SidebarPaneCount = 3;
// A pane's window has the control identifier SidebarPaneTreeId + its pane.
constexpr int SidebarPaneTreeId = 100;

// A pane's content: a window of its own, a child of the panel.
class TSidebarPaneContent {
public:
    virtual ~TSidebarPaneContent() = default;
    virtual HWND Window() const = 0;
    // A notification of the pane's window reaching the panel; true when answered.
    virtual bool Notify(NMHDR& header, LRESULT& result) { return false; }
};

// The [Side] Index value as a pane: anything outside -1..2 is no pane.
int SidebarPaneFromSetting(int index);
// A width the panel can have inside an area `available` pixels wide: at most the area, so its close
// button and resize edge stay on screen, and never below the minimum.
int ClampSidebarWidth(int width, int available);
// Caption button under a point of a panel `width` wide: 0 close, 1 pin, -1 none.
int SidebarCaptionButtonAt(int width, int x, int y);

// The main window the panel is made in, when it is first shown.
void AttachSidebar(HWND mainWindow);
// Selects a pane and shows the sidebar, or hides it with -1. Selecting the shown pane only shows it.
void ShowSidebarPane(int pane);
// The pointer rests on the selected pane's switcher button: brings an auto-hidden panel back.
void RevealSidebar();
// The bars' layout step: puts the panel at the area's left and, unless auto-hide is on, takes its
// width off the area.
void PlaceSidebar(RECT& area);
// Writes [Side] Index, and AutoHide and Width once the panel was made.
void SaveSidebarSettings();
// Releases the panel object and its panes at the end of the main window.
void DestroySidebar();
// The content of a pane, nullptr while that pane was never shown.
TSidebarPaneContent* SidebarPaneContent(int pane);
