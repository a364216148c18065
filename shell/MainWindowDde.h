// The "iexplore" DDE service, through which other programs (the shell's file associations, old
// launchers) ask a running browser to open an address. It speaks the raw DDE message protocol on
// the main window, which is a wide window: execute data then reach it as the client sent them.
//
// A conversation: the client broadcasts WM_DDE_INITIATE; only the application name "iexplore" (in
// any case, whatever the topic) is acknowledged. Each WM_DDE_EXECUTE opens the address its command
// names in a tab (a blank active tab is reused) and is acknowledged; WM_DDE_TERMINATE is answered
// in kind.
#pragma once

#include <windows.h>
#include <string>

// The status word of the acknowledgement of an executed command: positive (fAck), with 1 as the
// application's return code.
constexpr WORD DdeExecuteDone = 0x8001;

// WM_DDE_INITIATE from `client` for the application atom (low word of lParam).
void AnswerDdeInitiate(HWND mainWindow, HWND client, ATOM application);
// WM_DDE_EXECUTE from `client` with its lParam.
void AnswerDdeExecute(HWND mainWindow, HWND client, LPARAM lParam);
// WM_DDE_TERMINATE from `client`.
void AnswerDdeTerminate(HWND mainWindow, HWND client);

// The command text in an execute block of `size` bytes (GlobalSize): up to its first zero
// character, or to the end of the block when the client put none there. The protocol's text is
// ANSI; a block whose first two characters are zero-extended is the UTF-16 a Unicode client sends.
std::wstring DdeCommandText(const BYTE* data, size_t size);

// The address in a command. A command that starts with a double quote is a quoted address followed
// by further fields ("address",,-1,0,,,,): the text between the first two quotes, empty when the
// second quote is missing. Any other command is the address as a whole.
std::wstring DdeCommandAddress(const std::wstring& command);
