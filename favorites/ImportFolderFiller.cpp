#include "favorites/ImportFolderFiller.h"

#include "favorites/FavoriteElements.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"

TImportFolderFiller::TImportFolderFiller(ComPtr<IXMLDOMElement> folder) : folder_(std::move(folder)) {}

void TImportFolderFiller::AddLink(const std::wstring& caption, const std::wstring& address) {
    const std::string key = WideToAnsi(caption);
    if (items_.count(key)) return;
    ComPtr<IXMLDOMNode> appended;
    OleCheck(folder_->appendChild(NewFavoriteElement(L"link", address, caption).Get(), appended.Put()));
    items_.emplace(key, nullptr);
}

TImportFolderFiller& TImportFolderFiller::FindOrAddFolder(const std::wstring& caption) {
    const std::string key = WideToAnsi(caption);
    auto found = items_.find(key);
    if (found == items_.end()) return AppendFolder(caption);
    // A link of that caption: the store helper finds its element, and the import adds into it as
    // it would into any item FindOrAddFolder returns.
    if (!found->second) return Remember(key, ::FindOrAddFolder(folder_.Get(), caption, false));
    return *found->second;
}

TImportFolderFiller& TImportFolderFiller::AppendFolder(const std::wstring& caption) {
    ComPtr<IXMLDOMElement> folder = NewFavoriteElement(L"folder", L"", caption);
    ComPtr<IXMLDOMNode> appended;
    OleCheck(folder_->appendChild(folder.Get(), appended.Put()));
    return Remember(WideToAnsi(caption), folder);
}

TImportFolderFiller& TImportFolderFiller::Remember(const std::string& key, ComPtr<IXMLDOMElement> item) {
    std::unique_ptr<TImportFolderFiller>& slot = items_[key];
    slot = std::make_unique<TImportFolderFiller>(std::move(item));
    return *slot;
}
