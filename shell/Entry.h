// The process entry: settings path and program folder, the command-line argument, the hand-over
// to a running instance, the settings, the main window and the message loop.
#pragma once

#include <string>

// Runs the program and returns the process exit code when the message loop ends. A second start
// with [Advanced] OnlyOne = 1 and an instance running returns 0 at once, without a window.
int ProgramEntry();

// The settings file for an executable: its path with the last three characters replaced by "ini".
std::string SettingsFileFor(const std::string& executablePath);

// The executable's folder, up to and including the last backslash.
std::string ProgramDirFor(const std::string& executablePath);
