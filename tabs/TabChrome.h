// What the tabs ask of the window around them: the tab bar, the button bar, the address edit, the
// main window's caption, the status strip and the pop-up notice. The main window hands the tab
// list an object of its own that reaches the real chrome; tabs/ never includes the main window or
// the chrome's headers.
//
// Every method has a body that does nothing (or answers "nothing there"), which is exactly what a
// tab list without chrome around it needs: a test host, a benchmark, or the time before the bars
// exist.
#pragma once

#include <windows.h>
#include <string>

class TTabChrome {
public:
    virtual ~TTabChrome() = default;

    // Tab bar: recompute the tab widths after tabs were added or removed; show or hide the bar;
    // repaint it (titles, icons or the active tab changed).
    virtual void ComputeTabWidths() {}
    virtual void ShowTabBar(bool shown) {}
    virtual void RepaintTabBar() {}

    // The back (0) and forward (1) entries of the button bar's enabled states, and its repaint.
    virtual bool ButtonEnabled(int index) const { return true; }
    virtual void SetButtonEnabled(int index, bool enabled) {}
    virtual void RepaintButtonBar() {}
    // Redraws the site icon and the address shown while the address edit is hidden.
    virtual void DrawAddressBox() {}

    // The edit box of the address bar; nullptr while there is none.
    virtual HWND AddressEdit() const { return nullptr; }

    // The main window's caption.
    virtual void SetCaption(const std::wstring& caption) {}

    // The status strip's text for the active tab.
    virtual void SetStatusText(const std::wstring& text) {}

    // The pop-up notice strip at the top of the page area. SetNotice shows, replaces or (empty)
    // hides it and places the active tab's control below it; ShowNoticeText only stores and paints
    // the text, for the tab list that places the control itself when it switches tabs.
    virtual void SetNotice(const std::string& text) {}
    virtual void ShowNoticeText(const std::string& text) {}
    virtual std::string NoticeText() const { return {}; }
    // The notice strip's share of the tab host window's messages: painting into the erase context,
    // its close-button timer and its mouse handling.
    virtual void PaintNotice(HDC dc) {}
    virtual void NoticeTimer(HWND tabHost, WPARAM timerId) {}
    virtual void NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam) {}

    // Appends one item to a history pop-up menu. The chrome draws its menus itself (owner-drawn);
    // without it a plain text item serves.
    virtual void AppendMenuItem(HMENU menu, const std::wstring& text, UINT command) {
        AppendMenuW(menu, MF_STRING, command, text.c_str());
    }
};
