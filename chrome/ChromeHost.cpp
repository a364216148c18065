#include "chrome/ChromeHost.h"

#include "shell/MessageLoop.h"

void TChromeHost::AppendMenuItem(HMENU menu, const std::wstring& text, WORD command) {
    AppendMenuW(menu, MF_STRING, command, text.c_str());
}

bool TChromeHost::PumpOneMessage() {
    return ::PumpOneMessage();
}
