// The interim button bar and its address edit.
#include "shell/MainWindowAddressBar.h"

#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/Skin.h"
#include "host/OleCheck.h"
#include "shell/MainWindow.h"
#include "tabs/TabList.h"

namespace {

// The edit's frame inside the bar, and the edit inside the frame.
const int FrameMargin = 4;
const int FrameTop = 5;
const int FrameHeight = 22;
const int EditInsetX = 4;
const int EditInsetTop = 4;
const int EditInsetBottom = 3;
const int AddressLimit = 2047;

WNDPROC editClassProc = nullptr;

RECT FrameRect(const RECT& client) {
    return {client.left + FrameMargin, FrameTop, client.right - FrameMargin, FrameTop + FrameHeight};
}

void OpenTypedAddress(HWND edit) {
    wchar_t text[AddressLimit + 1] = {};
    const int length = GetWindowTextW(edit, text, AddressLimit + 1);
    if (length == 0) return;
    SetFocus(MainWindow);
    try {
        TabList().OpenInTab(true, true, std::wstring(text, length));
    } catch (const TOleError&) {
    }
}

LRESULT CALLBACK AddressEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) OpenTypedAddress(edit);
    return CallWindowProcW(editClassProc, edit, message, wParam, lParam);
}

class TInterimButtonBar : public TToolBar {
public:
    void Paint(HDC dc, const RECT& client) override {
        TToolBar::Paint(dc, client);
        RECT frame = FrameRect(client);
        TSelection pen(dc, SkinPen);
        TSelection brush(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    }

    void Resized() override {
        if (!::AddressEdit) return;
        RECT client;
        GetClientRect(Handle, &client);
        RECT frame = FrameRect(client);
        SetWindowPos(::AddressEdit, nullptr, frame.left + EditInsetX, frame.top + EditInsetTop,
                     frame.right - frame.left - 2 * EditInsetX,
                     frame.bottom - frame.top - EditInsetTop - EditInsetBottom, SWP_NOACTIVATE | SWP_NOZORDER);
    }

    void Created() override {
        if (SearchEdit) ShowWindow(SearchEdit, SW_HIDE);
        if (!::AddressEdit) return;
        editClassProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(::AddressEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AddressEditProc)));
    }
};

} // namespace

std::unique_ptr<TToolBar> CreateInterimButtonBar() {
    return std::make_unique<TInterimButtonBar>();
}
