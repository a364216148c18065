// Import and export of the favorites through the file dialogs (commands 5010 and 5011). Both load
// the favorites filter into the shared dialog filter, which the plain open command then keeps.
#pragma once

#include <windows.h>
#include <string>

extern const char FavoritesFileFilter[]; // "HTML File|*.html|OPML File|*.opml|All Files|*.*"

// Imports a file by its extension, compared lower-cased: ".opml" as an OPML list, ".html" as a
// bookmark file; any other extension (".htm" included) imports nothing. True when an import ran
// and succeeded.
bool ImportFavoritesFile(const std::string& path, HWND owner);

// The dialog, then the import or export of the chosen file; a cancelled dialog does nothing.
void ImportFavoritesWithDialog(HWND owner);
void ExportFavoritesWithDialog(HWND owner);
