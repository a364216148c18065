#include "shell/CommandsFavoritesFiles.h"

#include "favorites/ExportBookmarkHtml.h"
#include "favorites/ImportBookmarkHtml.h"
#include "favorites/ImportOpml.h"
#include "shell/CommandsFileDialogs.h"
#include "base/AsciiCase.h"
#include "base/TextConvert.h"

const char FavoritesFileFilter[] = "HTML File|*.html|OPML File|*.opml|All Files|*.*";

namespace {

// From the last dot of the file name on, ASCII letters lower-cased (the rest of a GBK path is
// left alone: its trail bytes may look like capitals).
std::string LowerCaseExtension(const std::string& path) {
    const size_t nameStart = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return {};
    return LowerAscii(path.substr(dot));
}

} // namespace

bool ImportFavoritesFile(const std::string& path, HWND owner) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".opml") return ImportOpml(AnsiToWide(path));
    if (extension == ".html") return ImportBookmarkHtml(AnsiToWide(path), owner);
    return false;
}

void ImportFavoritesWithDialog(HWND owner) {
    SetFileDialogFilter(FavoritesFileFilter);
    const std::string path = ChooseFileToOpen(owner);
    if (!path.empty()) ImportFavoritesFile(path, owner);
}

void ExportFavoritesWithDialog(HWND owner) {
    SetFileDialogFilter(FavoritesFileFilter);
    const std::string path = ChooseFileToSave(owner, "Bookmarks.html");
    if (!path.empty()) ExportBookmarkHtml(AnsiToWide(path));
}
