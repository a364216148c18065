// Adds items to a folder that an import created itself, and which therefore holds nothing but what
// the import put there. The results are those of AddLink and FindOrAddFolder (unsorted), but an
// index of the captions already used replaces their walk over every item of the folder, which would
// make a bookmark file with tens of thousands of links in one folder take hours.
#pragma once

#include "base/XmlDocument.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class TImportFolderFiller {
public:
    // The folder must be empty.
    explicit TImportFolderFiller(ComPtr<IXMLDOMElement> folder);
    TImportFolderFiller(const TImportFolderFiller&) = delete;
    TImportFolderFiller& operator=(const TImportFolderFiller&) = delete;

    IXMLDOMElement* Element() const { return folder_.Get(); }

    // As AddLink: appends a "link" unless an item of the folder already has the caption and the
    // address.
    void AddLink(const std::wstring& caption, const std::wstring& address);
    // As FindOrAddFolder: the last item with the caption, whatever its kind, or a new "folder"
    // appended with it.
    TImportFolderFiller& FindOrAddFolder(const std::wstring& caption);
    // A new "folder" appended with the caption, even when an item already has it.
    TImportFolderFiller& AppendFolder(const std::wstring& caption);

private:
    TImportFolderFiller& Remember(const std::wstring& caption, ComPtr<IXMLDOMElement> item);
    static std::wstring ItemKey(const std::wstring& caption, const std::wstring& address);

    ComPtr<IXMLDOMElement> folder_;
    // By caption as the store holds it (UTF-16), compared as the store helpers compare it. Links
    // are indexed without a filler until the rare request to add into one.
    std::unordered_map<std::wstring, std::unique_ptr<TImportFolderFiller>> items_;
    // Caption and address of every item, for the rule against adding the same link twice.
    std::unordered_set<std::wstring> itemKeys_;
};
