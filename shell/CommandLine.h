// The program's one command-line argument: an address or a file to open, or an option.
#pragma once

#include <string>

// The argument in a raw command line (GetCommandLine): everything after the program's name, with
// the spaces and quotes before it skipped and one closing quote removed; spaces inside are kept.
std::string CommandLineArgument(const std::string& commandLine);

// True when the argument names something to open: it is not empty and starts with neither '-' nor
// '/' (those are options such as "-nohome" or "/reinstall", never opened as addresses).
bool IsAddressArgument(const std::string& argument);

// True for the arguments with which COM starts the program as the local server of the
// InternetExplorer.Application class: "-Embedding" or "/automation", in any case. Such a start
// serves its client; it hands nothing over to a running instance and opens no start page.
bool IsAutomationStart(const std::string& argument);
