/*
 * Appends links and folders to one folder element while keeping two indexes in step with it, so
 * duplicates are found by hash lookup. Each subfolder gets its own filler, owned by the parent's
 * caption index, and a nested import thus works on a tree of fillers.
 */
#include "favorites/ImportFolderFiller.h"

#include "favorites/FavoriteElements.h"
#include "favorites/StoreText.h"
#include "base/OleCheck.h"

TImportFolderFiller::TImportFolderFiller(ComPtr<IXMLDOMElement> folder) : folder_(std::move(folder)) {}

std::wstring TImportFolderFiller::ItemKey(const std::wstring& caption, const std::wstring& address) {
    // The line feed separates the parts, so "ab" with "c" and "a" with "bc" get different keys.
    return StoreText(caption) + L'\n' + StoreText(address);
}

void TImportFolderFiller::AddLink(const std::wstring& caption, const std::wstring& address) {
    if (!itemKeys_.insert(ItemKey(caption, address)).second) return;
    ComPtr<IXMLDOMNode> appended;
    OleCheck(folder_->appendChild(NewFavoriteElement(L"link", address, caption).Get(), appended.Put()));
    items_.emplace(StoreText(caption), nullptr);
}

TImportFolderFiller& TImportFolderFiller::FindOrAddFolder(const std::wstring& caption) {
    auto found = items_.find(StoreText(caption));
    if (found == items_.end()) return AppendFolder(caption);
    // A link of that caption: the store helper finds its element, and the import adds into it as
    // it would into any item FindOrAddFolder returns.
    if (!found->second) return Remember(caption, ::FindOrAddFolder(folder_.Get(), caption, false));
    return *found->second;
}

TImportFolderFiller& TImportFolderFiller::AppendFolder(const std::wstring& caption) {
    ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", caption);
    ComPtr<IXMLDOMNode> appended;
    OleCheck(folder_->appendChild(folder.Get(), appended.Put()));
    // Folders enter the same key set that AddLink checks, so they count as items there too.
    itemKeys_.insert(ItemKey(caption, L""));
    return Remember(caption, folder);
}

TImportFolderFiller& TImportFolderFiller::Remember(const std::wstring& caption, ComPtr<IXMLDOMElement> item) {
    // Replaces and destroys a filler already held for this caption, so a reference from an earlier
    // call dies when AppendFolder repeats its caption. Other references survive rehashing, since
    // the map holds pointers.
    std::unique_ptr<TImportFolderFiller>& slot = items_[StoreText(caption)];
    slot = std::make_unique<TImportFolderFiller>(std::move(item));
    return *slot;
}
