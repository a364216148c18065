/*
 * Creates an import's folder detached from the store and later attaches it in one step. Between
 * NewImportFolder and AddImportFolder the importer fills the folder, so giving up half-way needs
 * no undo. The handler slot is shared by all imports.
 */
#include "favorites/ImportFolder.h"

#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"

namespace {

std::function<void(IXMLDOMElement*)>& ImportedFolderHandler() {
    static std::function<void(IXMLDOMElement*)> handler;
    return handler;
}

} // namespace

std::wstring ImportFolderCaption(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    // Searched in the bare name, so a dot in a directory does not count: "C:\a.b\list" gives
    // "list".
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return name;
}

void SetImportedFolderHandler(std::function<void(IXMLDOMElement* folder)> handler) {
    ImportedFolderHandler() = std::move(handler);
}

ComPtr<IXMLDOMElement> NewImportFolder(const std::wstring& path) {
    if (!FavoritesRoot()) return nullptr;
    return NewFavoriteElement(L"folder", L"", ImportFolderCaption(path));
}

bool AddImportFolder(IXMLDOMElement* folder) {
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    ComPtr<IXMLDOMNode> appended;
    if (!root || !folder || FAILED(root->appendChild(folder, appended.Put()))) return false;
    // The store is written before the handler runs, so the saved file does not depend on the
    // handler.
    SaveFavorites();
    if (ImportedFolderHandler()) ImportedFolderHandler()(folder);
    return true;
}
