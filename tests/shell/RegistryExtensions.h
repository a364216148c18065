// Browser extensions written into the registry the way installers write them, for the tests of the
// external tools menu (under HKLM, which the test prefix lets anyone write).
#pragma once

#include <windows.h>
#include <string>

// One extension subkey with its "Exec" (of the given type) and "MenuText"; a null value is left out.
void WriteExtension(const std::wstring& name, const wchar_t* exec, const wchar_t* caption,
                    DWORD execType = REG_EXPAND_SZ);
// Removes every extension.
void RemoveExtensions();
