/*
 * Builds the shared bars window around a one-tab model, creates the tooltip's owner window and
 * tells whether the tooltip is showing.
 */
#include "tests/chrome/PointerTestSupport.h"

TSharedBars::TSharedBars(const char* bars) {
    tabs.Reset(1, 0);
    window = std::make_unique<TBarsWindow>(854, 600, bars, tabs, host, TBarContents{}, true);
}

HWND CreateOwnerWindow() {
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"tooltip_test_owner";
    // On a second call registration fails, but the class from the first call still serves.
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, L"tooltip_test_owner", L"", WS_POPUP | WS_VISIBLE, 880, 650, 100, 40, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

bool TooltipVisible() {
    return TooltipWindow() && IsWindowVisible(TooltipWindow());
}

