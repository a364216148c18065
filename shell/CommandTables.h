// What the commands of the View and Tools ranges stand for: the interval of each auto-refresh
// command, the zoom of each zoom command and the download-control flag of each content command.
// The dispatcher (shell/Commands.h) carries them out and the menu state (shell/MenuState.h) checks
// the item that matches the active tab, both from these tables.
#pragma once

#include <windows.h>
#include "base/CommandNumbers.h"

// The interval in seconds set by a command from Command::FirstAutoRefresh to LastAutoRefresh.
int AutoRefreshSeconds(WORD command);
// The auto-refresh command that sets `seconds`; Command::CustomAutoRefresh for any other interval.
WORD AutoRefreshCommand(int seconds);

// The zoom in percent set by a command from Command::FirstZoom to LastZoom.
int ZoomPercent(WORD command);

// The control's text size level, 0 smallest to 4 largest, of a command from Command::FirstTextSize
// to LastTextSize.
int TextSizeOfCommand(WORD command);

// A content command (Command::ShowImages to RunActiveX): the DLCTL flag it toggles, and whether its
// item is checked while the flag is set (images, sounds) or while it is clear (the NO_ flags).
struct TContentControl {
    DWORD Flag;
    bool CheckedWhenSet;
};
const TContentControl& ContentControl(WORD command);
