// The user-interface thread's message loop and what it does before a message is dispatched: the
// pop-up message hook, the keyboard accelerators, keys for the active tab's control, the time of
// the user's last click or Enter inside a page, a middle click on a link turned into a Shift+click,
// and mouse messages sent to the window that should get them.
//
// The loop reaches the main window, the tabs and the bars only through MessageLoopHooks, which the
// main window fills in. A hook left empty means "there is no such thing": no active tab, no tab
// drag, no menu bar, no edit box, no command dispatcher. User-interface thread only.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <functional>
#include "base/ComPtr.h"
#include "base/MessagePump.h"

struct TMessageLoopHooks {
    // The main window; the mouse wheel goes to the window under the pointer when it is inside it.
    std::function<HWND()> MainWindow;
    // The active tab's window (keys and clicks inside it belong to the page), or 0. While the
    // preferences dialog is open: its page's window and control.
    std::function<HWND()> ActiveTabWindow;
    // The active tab's control, which translates the page's own accelerators; null when none.
    std::function<ComPtr<IOleInPlaceActiveObject>()> ActiveTabInPlaceObject;
    // The active tab's document (an IHTMLDocument2), or null while it has none.
    std::function<ComPtr<IDispatch>()> ActiveTabDocument;
    // The tab bar's window while it is dragging a tab (its drag offset is not zero), otherwise 0.
    std::function<HWND()> TabBarDragWindow;
    // Whether the menu bar is shown, and showing it.
    std::function<bool()> MenuBarVisible;
    std::function<void()> ShowMenuBar;
    // The address bar's edit box and the search box's edit, or 0.
    std::function<HWND()> AddressEdit;
    std::function<HWND()> SearchEdit;
    // Runs a command number through the command dispatcher.
    std::function<void(WORD command)> ExecuteCommand;
};
extern TMessageLoopHooks MessageLoopHooks;

// Looks the key up for exactly the modifiers held now; a match runs its command (or focuses the
// address or search edit) and the key counts as handled.
bool TranslateShellAccelerator(WPARAM virtualKey);

// Offers one message to the pop-up hook, the accelerators and the active tab; may retarget the
// record to another window. True when the message is handled and must not be dispatched.
bool PreTranslateShellMessage(MSG& message);

// Runs until WM_QUIT and returns its exit code.
int RunMessageLoop();
