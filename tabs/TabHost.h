// The tab host: the child window of the main window in which every tab's browser control lives.
// Only the active tab's control is shown, filling the client area below the pop-up notice strip.
// The window paints nothing itself but the notice strip, which the chrome draws and whose mouse
// input the chrome handles; it also runs the tab destructions its tab list posts to it.
#pragma once

#include <windows.h>

class TTabList;

class TTabHost {
public:
    static constexpr UINT MessageDestroyTabs = WM_APP + 1;

    // Registers the "browser_ostrivo" class when needed and creates the window.
    TTabHost(TTabList& tabs, HWND parent);
    ~TTabHost();
    TTabHost(const TTabHost&) = delete;
    TTabHost& operator=(const TTabHost&) = delete;

    HWND Window() const { return window_; }

    // Every message of the window (base/WindowBinding.h).
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    TTabList& tabs_;
    HWND window_ = nullptr;
};
