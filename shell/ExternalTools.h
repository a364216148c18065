// Tools > "外部工具(&E)": the menu entries other programs registered for Internet Explorer, read
// once from HKLM "Software\Microsoft\Internet Explorer\Extensions" (one subkey per extension with
// the string values "Exec" and "MenuText"; subkeys without both are skipped). Item k gets command
// 7020 + k, up to 7119; its record keeps the Exec value, which choosing the item opens with the
// shell (the program, document or address it names), never as a command line of ours.
#pragma once

#include <windows.h>

// The registry key the extensions are read from, below HKEY_LOCAL_MACHINE.
extern const wchar_t ExtensionsKey[];

// Fills the submenu, whose only item is its grayed "<空>" placeholder: grayed again when nothing
// was found, otherwise the placeholder goes.
void FillExternalTools(HMENU toolsSubmenu);
// Opens the Exec value of the item with that command in the submenu filled last; false when
// there is no such item or the shell refused it.
bool RunExternalTool(WORD command);
// Forgets the filled submenu (the main window's end).
void ForgetExternalTools();
