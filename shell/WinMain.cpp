/*
 * Hands control to ProgramEntry, whose result becomes the exit code.
 */
#include <windows.h>
#include "shell/Entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return ProgramEntry();
}
