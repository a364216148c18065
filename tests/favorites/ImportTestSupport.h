// What the import and export tests share: a favorites store of their own in a scratch folder, and
// the store's folders written out as one line of text to compare with what a test expects.
#pragma once

#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "favorites/ImportFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>

// A folder's items in order, as "kind:caption" with "=url" for items that have one and "[...]"
// around a folder's items, separated by "; ". Other nodes are left out.
std::wstring DescribeFolder(IXMLDOMNode* folder);

// The store's last top-level item, described; empty when the root has none.
std::wstring DescribeLastRootItem();
long RootItemCount();

// A new, empty store in a scratch folder for each test, released afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds an item to a folder of the store, as the favorites dialogs would.
    ComPtr<IXMLDOMElement> Add(IXMLDOMElement* folder, const wchar_t* kind, const wchar_t* caption,
                               const wchar_t* address = L"");
    // The favorites file as it is on disk now.
    std::string StoreFile() const { return ReadFileBytes(folder.File("bookmark.xml")); }
    std::wstring WidePathOf(const std::string& name) const;

    TempDir folder;
};
