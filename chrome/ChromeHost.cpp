/*
 * Appends plain menu text and pumps messages, using :: so PumpOneMessage cannot call itself.
 */
#include "chrome/ChromeHost.h"

#include "base/MessagePump.h"

void TChromeHost::AppendMenuItem(HMENU menu, const std::wstring& text, WORD command) {
    AppendMenuW(menu, MF_STRING, command, text.c_str());
}

bool TChromeHost::PumpOneMessage() {
    return ::PumpOneMessage();
}
