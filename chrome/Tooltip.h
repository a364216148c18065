// The chrome's one tooltip window: a plain popup that shows a bar item's text 750 ms after the
// pointer settles on the item, below the pointer, and hides itself 1.5 s later. It never takes
// the mouse, so the window under the pointer stays the bar that asked for it.
#pragma once

#include <windows.h>
#include <string>

// Shows `text` for `owner` (the bar window the pointer is on); an empty text hides the tooltip.
// A tooltip that is already visible moves to the new text at once, without the show delay.
void ShowTooltip(HWND owner, const std::wstring& text);
inline void HideTooltip(HWND owner) {
    ShowTooltip(owner, std::wstring());
}

// The tooltip window, created on the first ShowTooltip; nullptr before.
HWND TooltipWindow();

// The tooltip's timers: the show delay and the time it stays visible.
constexpr UINT_PTR TooltipShowTimer = 5;
constexpr UINT_PTR TooltipHideTimer = 0;
