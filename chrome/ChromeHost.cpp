#include "chrome/ChromeHost.h"

void TChromeHost::AppendMenuItem(HMENU menu, const std::wstring& text, WORD command) {
    AppendMenuW(menu, MF_STRING, command, text.c_str());
}

bool TChromeHost::PumpOneMessage() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    // The main loop must still see the quit request, so it goes back into the queue.
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return true;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}
