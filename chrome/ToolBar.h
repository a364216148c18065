// One bar of the window chrome: its window, its place in the layout and its hover state.
//
// The bar framework (chrome/Bars.h) owns the window procedure of all bars, the layout, the
// off-screen painting and the hover model. What a bar draws and does with a click plugs in here:
// derive from TToolBar, override the handlers you need and hand the object to CreateBars. Every
// handler runs on the user-interface thread and gets client coordinates of the bar's window. A bar
// that overrides nothing draws the "BG_TOOLBAR" strip and has no items.
#pragma once

#include <windows.h>
#include <string>
#include "chrome/Skin.h"

// The object behind a window of the bars' class "toolbar_ostrivo": a bar, or the container that
// holds the three stacked bars. The window is bound to it at creation (base/WindowBinding.h).
class TBarWindow {
public:
    virtual ~TBarWindow() = default;
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

class TToolBar : public TBarWindow {
public:
    HWND Handle = nullptr;
    bool Visible = false;   // the bar is part of the layout
    int HotIndex = -1;      // item under the pointer; -1 none (the tab bar also uses -2, -3, -4)
    int PressedIndex = -1;  // item on which a button went down and is still held; -1 none
    int OverflowIndex = -1; // favorites bar: position of the first item that does not fit; -1 none
    int Height = 0;
    int Width = 0;

    TToolBar() = default;
    TToolBar(const TToolBar&) = delete;
    TToolBar& operator=(const TToolBar&) = delete;

    // The bar window's procedure: hands painting, hit tests and clicks to the handlers below.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) final;

    // Repaints the bar now (the chrome's convention: WM_ERASEBKGND with wParam 0).
    void Repaint() const;

    // Draws the whole bar into an off-screen context as large as the client area.
    virtual void Paint(HDC dc, const RECT& client);
    // The item at a point inside the client area, or -1. Hit tests may record side results
    // (PopupPoint, the tab close button) as the bar's own Parts describe.
    virtual int HitTest(int x, int y) { return -1; }
    // The tooltip of an item (called with items of at least 0 and the tab bar's negative codes);
    // empty for none.
    virtual std::wstring TooltipText(int item) { return {}; }
    // The pointer left the bar's client area or another bar became the hot bar.
    virtual void HoverLost() {}
    // The window got a new size (after default processing, before the repaint).
    virtual void Resized() {}
    // Every bar and the two address-area edits exist; called once at the end of CreateBars.
    virtual void Created() {}

    // Left button down. The default is the generic press: hover tracking at the point, then, if the
    // hot item differs from the pressed one, the hot item becomes pressed and ItemPressed runs for it
    // when it is at least 0; if both were equal already, PressOutsideItems runs.
    virtual void LeftButtonDown(int x, int y);
    virtual void ItemPressed(int item) {}
    virtual void PressOutsideItems(int x, int y) {}
    virtual void LeftButtonUp(int x, int y) {}
    virtual void LeftDoubleClick(int x, int y) {}
    virtual void RightButtonDown(int x, int y) {}
    virtual void RightButtonUp(int x, int y) {}
    virtual void MiddleButtonUp(int x, int y) {}
    // Every mouse move, after hover tracking has run.
    virtual void MouseMoved(int x, int y) {}

    // The toolbars context menu: shown for a right click on the bar, except over an item of a bar
    // that keeps right clicks on its items for itself (the button bar's history menus), and never
    // over a bar that does not offer it at all (the tab bar).
    virtual bool KeepsRightClickOnItems() const { return false; }
    virtual bool OffersToolbarsMenu() const { return true; }

    // Messages from the bar's child controls. Return true with a result when handled; unhandled
    // ones get default processing.
    virtual bool Command(WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
    virtual bool EditColor(HDC dc, HWND edit, LRESULT& result) { return false; }

protected:
    // The bar's background strip, kept at the bar's size.
    TStretchedStrip Background;
};
