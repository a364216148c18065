/*
 * Copies a directory tree of shortcut files into a folder element, recursing once per directory
 * level. The public functions settle the starting path, and ImportDirectory then relies on each
 * path it receives ending in a backslash, because it appends names and the search pattern
 * directly.
 */
#include "favorites/ImportIEFavorites.h"

#include "favorites/FavoriteElements.h"
#include "favorites/ImportFolder.h"
#include "favorites/UrlShortcut.h"

#include <shlobj.h>

namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    // Closes the search even when a document call throws out of the loop or out of a nested
    // directory.
    ~FindHandle() {
        if (Valid()) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

bool HasUrlExtension(const std::wstring& name) {
    return name.size() >= 4 && _wcsicmp(name.c_str() + name.size() - 4, L".url") == 0;
}

void ImportDirectory(const std::wstring& directory, IXMLDOMElement* folder, bool sorted, int depth) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW((directory + L"*.*").c_str(), &found));
    if (!search.Valid()) return;
    do {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Both entries are directories, and following them would read this directory or its
            // parent again.
            if (name == L"." || name == L"..") continue;
            ComPtr<IXMLDOMElement> subfolder = FindOrAddFolder(folder, name, sorted);
            // The given directory has depth 0. A subdirectory found at depth 100 still gets its
            // folder, but its contents are not read.
            if (depth < MaxImportedFolderDepth)
                ImportDirectory(directory + name + L"\\", subfolder.Get(), sorted, depth + 1);
        } else if (HasUrlExtension(name)) {
            // "News.URL" has 8 characters, so the first 4 give the caption "News".
            AddLink(folder, name.substr(0, name.size() - 4), ShortcutAddress(directory + name), sorted);
        }
    } while (FindNextFileW(search.Get(), &found));
}

} // namespace

void ImportIEFavorites(IXMLDOMElement* root) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, path))) return;
    ImportFavoritesDirectory(path, root, true);
}

void ImportFavoritesDirectory(const std::wstring& directory, IXMLDOMElement* folder, bool sorted) {
    // Must come first, since back() needs a non-empty string.
    if (directory.empty()) return;
    std::wstring path = directory;
    if (path.back() != L'\\') path += L'\\';
    ImportDirectory(path, folder, sorted, 0);
}
