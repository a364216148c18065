// The pop-up notice: a 20-pixel band at the top of the tab host's page area telling the user that
// the active tab blocked a pop-up window. Clicking the band opens a menu (resource 101) to allow
// pop-ups for now or always for the site; a small close button at its right end dismisses it.
//
// There is one notice for the tab host; the text itself belongs to each tab. The chrome knows
// nothing of tabs: the program hands it a TNoticeSite that knows the page area, places the active
// tab's browser and carries out the user's choices. The tab host's window procedure passes its
// WM_ERASEBKGND, WM_TIMER, WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP on (then does its default
// processing). User-interface thread only.
#pragma once

#include <windows.h>
#include <string>

// Height of the band; the active tab's browser sits this much lower while a notice shows.
constexpr int NoticeHeight = 20;
// Timer of the tab host window that notices the pointer leaving the close button.
constexpr UINT_PTR NoticeCloseTimer = 1;

// What the notice needs from the tab host around it. The defaults stand for a host without tabs.
class TNoticeSite {
public:
    virtual ~TNoticeSite() = default;

    // The tab host window, painted on when no device context is given.
    virtual HWND TabHostWindow() { return nullptr; }
    // The tab host's area for the active tab's browser (its client rectangle).
    virtual RECT PageRect() { return {}; }
    // Puts the active tab's browser, if there is one, at `bounds`.
    virtual void PlaceActiveBrowser(const RECT& bounds) {}

    // Item 10001: the active tab allows its pop-ups for now, takes the allowed-for-now text as its
    // notice text and refreshes its page. Returns that text, which the notice then shows.
    virtual std::string AllowPopupsForNow() { return {}; }
    // Item 10002: the active tab's notice text is cleared, the site of its address is remembered
    // as allowed to open windows and the page refreshed (nothing of that without a host part).
    virtual void AllowPopupsAlways() {}
    // The close button was released over itself: the active tab's notice text is cleared.
    virtual void NoticeClosed() {}
};

// The site the notice works with; nullptr detaches it.
void AttachNoticeSite(TNoticeSite* site);

// Shows, replaces or (empty text) hides the notice: stores the text, places the active tab's
// browser below the band (or back at the top of the page area) and paints the band.
void SetNotice(const std::string& text);
// Stores and paints the text without placing the browser; the tab host places the newly
// selected tab itself when it switches tabs.
void ShowNoticeText(const std::string& text);
// The text shown (ANSI, GBK); empty while there is no notice.
const std::string& NoticeText();

// Paints the band into `dc`, or into the tab host window's own context when `dc` is nullptr.
void PaintNotice(HDC dc);

// Left edge of the close button in tab-host coordinates (18 x 18 at y 1): PageRect right - 20.
int NoticeCloseX();
// 0 normal, 1 hot, 2 pressed.
int NoticeCloseState();

// The notice's share of the tab host's messages.
void NoticeTimer(HWND tabHost, WPARAM timerId);
void NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam);
