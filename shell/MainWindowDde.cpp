// The "iexplore" DDE service of the main window.
#include "shell/MainWindowDde.h"

#include <dde.h>
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "tabs/TabList.h"

namespace {

const wchar_t ServiceName[] = L"iexplore";
const int AtomNameLength = 256;
// The acknowledgement is sent, as the DDE protocol wants, but a client whose thread reads no
// messages must not hold the whole browser: it gets this long.
const UINT AcknowledgeTimeoutMilliseconds = 500;

bool LooksLikeWideText(const BYTE* data, size_t size) {
    return size >= 4 && data[0] != 0 && data[1] == 0 && data[3] == 0;
}

bool OpenAddress(const std::wstring& address) {
    try {
        TabList().OpenInTab(true, true, address);
        return true;
    } catch (const TOleError&) {
        return false;
    }
}

} // namespace

std::wstring DdeCommandText(const BYTE* data, size_t size) {
    if (!data) return {};
    if (LooksLikeWideText(data, size)) {
        std::wstring text;
        for (size_t at = 0; at + 1 < size; at += 2) {
            wchar_t character = static_cast<wchar_t>(data[at] | (data[at + 1] << 8));
            if (character == 0) break;
            text += character;
        }
        return text;
    }
    size_t length = 0;
    while (length < size && data[length] != 0)
        ++length;
    return AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), length));
}

std::wstring DdeCommandAddress(const std::wstring& command) {
    if (command.empty() || command[0] != L'"') return command;
    const size_t closing = command.find(L'"', 1);
    return closing == std::wstring::npos ? std::wstring() : command.substr(1, closing - 1);
}

void AnswerDdeInitiate(HWND mainWindow, HWND client, ATOM application) {
    wchar_t name[AtomNameLength] = {};
    if (!application || !GlobalGetAtomNameW(application, name, AtomNameLength)) return;
    if (lstrcmpiW(name, ServiceName) != 0) return;
    SendMessageTimeoutW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(mainWindow), 0, SMTO_ABORTIFHUNG,
                        AcknowledgeTimeoutMilliseconds, nullptr);
}

void AnswerDdeExecute(HWND mainWindow, HWND client, LPARAM lParam) {
    UINT_PTR unused = 0;
    UINT_PTR commandHandle = 0;
    if (!UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &commandHandle)) return;
    HGLOBAL commands = reinterpret_cast<HGLOBAL>(commandHandle);
    WORD status = 0;
    std::wstring address;
    if (const auto* data = static_cast<const BYTE*>(GlobalLock(commands))) {
        address = DdeCommandAddress(DdeCommandText(data, GlobalSize(commands)));
        GlobalUnlock(commands);
    }
    // A command that names no address opens nothing and is refused.
    if (!address.empty() && OpenAddress(address)) {
        SetForegroundWindow(mainWindow);
        status = DdeExecuteDone;
    }
    // The client frees the command block when the acknowledgement reaches it.
    LPARAM ack = ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, status, commandHandle);
    if (!PostMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(mainWindow), ack)) FreeDDElParam(WM_DDE_ACK, ack);
}

void AnswerDdeTerminate(HWND mainWindow, HWND client) {
    PostMessageW(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(mainWindow), 0);
}
