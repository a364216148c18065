// Inside the bar framework: the bars' window class, the container's object and what the window
// procedures need to know about the program around the bars.
#pragma once

#include "chrome/ToolBar.h"
#include <windows.h>

class TChromeHost;

extern TChromeHost* BarHost;
extern HWND BarMainWindow;

// The window that holds the three stacked bars. It receives the commands of every chrome popup
// (they are all tracked with it as the owner) and runs the hover timer; it draws nothing.
class TBarContainer : public TBarWindow {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Registers the class "toolbar_ostrivo" when needed and creates a window of it bound to `object`.
HWND CreateBarWindow(HWND parent, DWORD style, TBarWindow& object);
// Forgets the remembered toolbars submenu (the bars are being destroyed).
void ForgetToolbarsMenu();
