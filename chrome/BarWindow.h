// Inside the bar framework: the one window procedure of the bar container and the five bars, and
// what it needs to know about the bars.
#pragma once

#include <windows.h>

class TChromeHost;
class TToolBar;

extern TChromeHost* BarHost;
extern HWND BarMainWindow;

LRESULT CALLBACK BarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The bar whose window this is, or nullptr (the container, or any other window).
TToolBar* BarOfWindow(HWND window);
// Forgets the remembered toolbars submenu (the bars are being destroyed).
void ForgetToolbarsMenu();
