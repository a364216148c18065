// The command-line argument.
#include "shell/CommandLine.h"

#include <windows.h>

std::string CommandLineArgument(const std::string& commandLine) {
    size_t position = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        // A quoted program path may hold spaces; it ends at the closing quote.
        position = commandLine.find('"', 1);
    } else {
        position = commandLine.find(' ');
    }
    // A quoted path that never closes, or a line without a space, has no argument.
    if (position == std::string::npos) return "";
    // For "C:\My Apps\b.exe" "a b" the search starts at the path's closing quote, skips to the a,
    // and leaves a b with its last quote, which is removed below.
    position = commandLine.find_first_not_of(" \"", position);
    if (position == std::string::npos) return "";
    std::string argument = commandLine.substr(position);
    if (!argument.empty() && argument.back() == '"') argument.pop_back();
    return argument;
}

bool IsAddressArgument(const std::string& argument) {
    return !argument.empty() && argument[0] != '-' && argument[0] != '/';
}

bool IsAutomationStart(const std::string& argument) {
    // The whole argument must match, so "-Embedding x" is not an automation start.
    for (const char* option : {"-Embedding", "/Embedding", "-automation", "/automation"}) {
        if (lstrcmpiA(argument.c_str(), option) == 0) return true;
    }
    return false;
}
