// The favorites icon list: five 16 x 16 images from the "ICON_FAVORITE" bitmap of the executable
// (0 closed folder, 1 open folder, 2 web page, 3 feed, 4 script), its magenta background made
// transparent. The favorites menus, the favorites bar, the folder chooser and the button bar's
// page icon draw from it. User-interface thread only.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Image positions, which are also the kind numbers of the favorites entries.
enum TFavoriteImage {
    ClosedFolderImage = 0,
    OpenFolderImage = 1,
    WebPageImage = 2,
    FeedImage = 3,
    ScriptImage = 4,
};

// Builds the list once from the module's resources; later calls keep the first list.
void CreateFavoritesIconList(HINSTANCE module);
// The list; nullptr before CreateFavoritesIconList or when the bitmap is missing.
HIMAGELIST FavoritesIconList();
void DestroyFavoritesIconList();

// Draws image `index` transparently at (x, y) when the list has it; other indexes draw nothing.
void DrawFavoritesImage(int index, HDC dc, int x, int y);
