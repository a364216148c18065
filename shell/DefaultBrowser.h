// Registration as the system's default web browser: the shell's open verbs for web pages, web
// addresses and Internet shortcuts point at the executable, the executable becomes the local
// server of the InternetExplorer.Application class (tabs/DefaultBrowserServer.h serves it), and
// it is a start-menu Internet client. All of it is registry state; nothing is undone.
//
// Force mode writes every value. Refresh mode, what the start-up check runs when the program is
// the default already, compares each value with what it would write and writes only those that
// differ, so that values another program changed, or that still name an older location of the
// executable, are repaired while a registration that is whole writes nothing. A value matches
// only when it is a string (REG_SZ or REG_EXPAND_SZ) with exactly that text.
//
// Keys that cannot be opened or created are skipped silently; the other steps still run.
// User-interface thread only.
#pragma once

#include <windows.h>
#include <string>

enum class TRegistrationMode { Force, Refresh };

// The running executable's full path (the P of every registered command).
std::string OwnExecutablePath();

// The client name: the file name of the executable, upper-cased.
std::string BrowserClientName(const std::string& executable);

// True when the start-menu Internet client is this executable's client name; without that key,
// when the verb of HKCR "HTTP\shell" is the product display name; with neither, true.
bool IsDefaultBrowser(const std::string& executable);

void RegisterAsDefaultBrowser(TRegistrationMode mode, const std::string& executable);

// Start-up action 9, when CheckDefault is on: not the default, ask (owned by `owner`) and on Yes
// register in force mode; the default already, register in refresh mode.
void RunDefaultBrowserCheck(HWND owner);
