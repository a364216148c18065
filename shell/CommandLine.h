// The program's one command-line argument: an address or a file to open, or an option.
#pragma once

#include <string>

// The argument in a raw command line (GetCommandLine): everything after the program's name, with
// the spaces and quotes before it skipped and one closing quote removed; spaces inside are kept.
std::string CommandLineArgument(const std::string& commandLine);

// True when the argument names something to open: it is not empty and starts with neither '-' nor
// '/' (those are options such as "-nohome" or "/reinstall", never opened as addresses).
bool IsAddressArgument(const std::string& argument);
