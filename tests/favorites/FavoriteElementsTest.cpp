// Adding items to a folder: the duplicate-caption rule, sorted and unsorted placement, and the
// attributes new elements get.
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds small favorites trees and compares what comes out, in the live document and in the saved
// file, with what the rules for adding items call for. The fixture loads a store from its own
// temporary folder and keeps its root element. Tests lay down starting items with Append, run
// AddLink or FindOrAddFolder on them, and read the order back through Items. The store is reached
// through free functions rather than an object, so root belongs to the store loaded last and has
// to be fetched again after a release and a new load.
class FavoriteElements : public ::testing::Test {
protected:
    void SetUp() override {
        LoadFavorites(folder.Path());
        root = FavoritesRoot();
        ASSERT_TRUE(root);
    }
    void TearDown() override {
        // The fixture lets go of its own element first, so it holds no part of the document while
        // the store is released.
        root = nullptr;
        ReleaseFavorites();
    }
    // Appends at the end through the document itself, past the duplicate and sorting rules of
    // AddLink, so a test can set up any starting order. The address is empty, so these items have
    // no url attribute. A failed assertion in here ends only this helper, and the calling test
    // runs on.
    void Append(IXMLDOMElement* parent, const wchar_t* kind, const wchar_t* caption) {
        ComPtr<IXMLDOMNode> appended;
        ASSERT_EQ(S_OK, parent->appendChild(NewFavoriteElement(kind, L"", caption).Get(), appended.Put()));
    }
    // The folder's children as "kind:caption", comments as "#comment".
    std::vector<std::wstring> Items(IXMLDOMElement* parent) const {
        std::vector<std::wstring> items;
        for (ComPtr<IXMLDOMNode> child = FirstChild(parent); child; child = NextSibling(child.Get())) {
            std::wstring name = NodeName(child.Get());
            items.push_back(name == L"#comment" ? name : name + L":" + FavoriteCaption(child.Get()));
        }
        return items;
    }

    TempDir folder;
    ComPtr<IXMLDOMElement> root;
};

TEST_F(FavoriteElements, NewElementsGetCaptionBeforeUrlAndNoUrlForAnEmptyAddress) {
    // The address comes before the caption in this call, while AddLink takes the caption first.
    ComPtr<IXMLDOMElement> link = NewFavoriteElement(L"link", L"http://example.com/", L"Example");
    ComPtr<IXMLDOMElement> bare = NewFavoriteElement(L"link", L"", L"No address");
    ComPtr<IXMLDOMNode> appended;
    ASSERT_EQ(S_OK, root->appendChild(link.Get(), appended.Put()));
    ASSERT_EQ(S_OK, root->appendChild(bare.Get(), appended.Put()));
    ComPtr<IXMLDOMNode> parent;
    EXPECT_EQ(S_OK, link->get_parentNode(parent.Put()));
    ASSERT_TRUE(SaveFavorites());
    // The attribute order is part of the expected bytes: caption is written ahead of url, the
    // reverse of the argument order.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<favorites><link caption=\"Example\" url=\"http://example.com/\"/>"
              "<link caption=\"No address\"/></favorites>\n",
              ReadFileBytes(folder.File("bookmark.xml")));
    EXPECT_FALSE(HasElementAttribute(bare.Get(), L"url"));
}

TEST_F(FavoriteElements, AddLinkPlacesTheLinkByTheSortedRuleOrLast) {
    struct Case {
        const char* label;
        bool sorted;
        const wchar_t* caption;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"sorted between b and d", true, L"c", {L"folder:A", L"link:b", L"link:c", L"link:d"}},
        {"unsorted after d", false, L"c", {L"folder:A", L"link:b", L"link:d", L"link:c"}},
        {"sorted ignores case", true, L"C", {L"folder:A", L"link:b", L"link:C", L"link:d"}},
        {"sorted after every folder", true, L"0", {L"folder:A", L"link:0", L"link:b", L"link:d"}},
        {"sorted last", true, L"z", {L"folder:A", L"link:b", L"link:d", L"link:z"}},
    };
    for (const Case& row : cases) {
        // Every row works in a folder of its own, named after its label, so the links of one row
        // cannot shift the positions expected in the next.
        ComPtr<IXMLDOMElement> parent = FindOrAddFolder(root.Get(), AnsiToWide(row.label), false);
        Append(parent.Get(), L"folder", L"A");
        Append(parent.Get(), L"link", L"b");
        Append(parent.Get(), L"link", L"d");
        EXPECT_TRUE(AddLink(parent.Get(), row.caption, L"http://example.com/", row.sorted)) << row.label;
        // In sorted mode the caption decides the place only among the links: "0" would come before
        // "A" by its character, yet it lands after folder A and before link b.
        EXPECT_EQ(row.expected, Items(parent.Get())) << row.label;
    }
}

TEST_F(FavoriteElements, OnlyAnItemOfTheSameCaptionAndAddressBlocksANewLink) {
    // The starting items are a folder without an address, a feed and a link, so the rows can match
    // caption and address separately and across kinds.
    Append(root.Get(), L"folder", L"News");
    ComPtr<IXMLDOMNode> appended;
    ASSERT_EQ(S_OK, root->appendChild(NewFavoriteElement(L"feed", L"http://blog/", L"Blog").Get(), appended.Put()));
    ASSERT_EQ(S_OK, root->appendChild(NewFavoriteElement(L"link", L"http://a/", L"Home").Get(), appended.Put()));
    struct Case {
        const char* label;
        const wchar_t* caption;
        const wchar_t* address;
        bool sorted;
        bool added;
    } cases[] = {
        {"the same link again", L"Home", L"http://a/", false, false},
        {"the same link again, sorted", L"Home", L"http://a/", true, false},
        {"a feed of the same caption and address", L"Blog", L"http://blog/", false, false},
        {"the same caption with another address", L"Home", L"http://b/", false, true},
        {"a folder of the same caption", L"News", L"http://example.com/", false, true},
        {"captions differ in case only", L"home", L"http://a/", false, true},
        // Both read "??" in code page 936.
        {"a Korean caption", L"\uD55C\uAD6D", L"http://k/", false, true},
        {"another Korean caption, same address", L"\uC870\uC120", L"http://k/", false, true},
        {"an emoji caption", L"\U0001F600", L"http://k/", false, true},
        {"another emoji caption", L"\U0001F601", L"http://k/", false, true},
    };
    // The rows share one folder and build on each other: the second Korean and the second emoji
    // caption meet the first one already stored under the same address, and must still count as
    // different.
    for (const Case& row : cases)
        EXPECT_EQ(row.added, AddLink(root.Get(), row.caption, row.address, row.sorted)) << row.label;
    // Three starting items plus the seven rows that add one make ten. Those seven are all
    // unsorted, so they stand in row order, and a blocked row leaves no trace.
    EXPECT_EQ(
        (std::vector<std::wstring>{L"folder:News", L"feed:Blog", L"link:Home", L"link:Home", L"link:News", L"link:home",
                                   L"link:\uD55C\uAD6D", L"link:\uC870\uC120", L"link:\U0001F600", L"link:\U0001F601"}),
        Items(root.Get()));
}

TEST_F(FavoriteElements, TextXmlCannotHoldIsCleanedSoTheStoreReadsBackWhatItWrote) {
    // The first caption is split after \x01 because a hex escape takes as many hex digits as
    // follow, and would swallow the b.
    struct Case {
        const char* label;
        std::wstring caption;
        std::wstring stored;
    } cases[] = {
        {"control characters dropped",
         std::wstring(L"a\x01"
                      L"b\x1F\x0B\x0C"),
         L"ab"},
        {"tab, line feed and carriage return kept", L"a\tb\nc\rd", L"a\tb\nc\rd"},
        {"non-characters dropped", L"x\xFFFEy\xFFFF", L"xy"},
        {"lone high surrogate replaced", L"p\xD800q", L"p\xFFFDq"},
        {"lone low surrogate replaced", L"\xDC00", L"\xFFFD"},
        {"pair kept", L"\U0001F600", L"\U0001F600"},
        {"pair reversed is two lone halves", L"\xDE00\xD83D", L"\xFFFD\xFFFD"},
    };
    // The stored captions all differ from each other, so no row is turned away as a duplicate of
    // an earlier one.
    for (const Case& row : cases) {
        ASSERT_TRUE(AddLink(root.Get(), row.caption, L"http://x/\x01" + row.caption, false)) << row.label;
        EXPECT_EQ(row.stored, FavoriteCaption(LastChild(root.Get()).Get())) << row.label;
        EXPECT_EQ(L"http://x/" + row.stored, ElementAttribute(LastChild(root.Get()).Get(), L"url")) << row.label;
    }
    ASSERT_TRUE(SaveFavorites());
    // The elements must come from the file this time, so the store is released and the root
    // fetched anew from the reloaded one.
    ReleaseFavorites();
    root = nullptr;
    LoadFavorites(folder.Path());
    root = FavoritesRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(std::size(cases), Items(root.Get()).size()) << "the file loads back whole";
    // A file set aside as unreadable would turn up under this name, so its absence shows that the
    // saved text was accepted.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.File("bookmark.xml.bad").c_str()));
}

TEST_F(FavoriteElements, FindOrAddFolderReturnsTheLastItemOfThatCaptionOrPlacesANewFolder) {
    Append(root.Get(), L"feed", L"f");
    Append(root.Get(), L"folder", L"M");
    Append(root.Get(), L"link", L"a");
    ComPtr<IXMLDOMNode> comment;
    ComPtr<IXMLDOMComment> note;
    ASSERT_EQ(S_OK, FavoritesDocument()->createComment(SysAllocString(L"note"), note.Put()));
    ASSERT_EQ(S_OK, root->appendChild(note.Get(), comment.Put()));

    // M exists already, so the sorted flag has no effect here; the single folder:M in the list
    // below shows that no second one was made.
    ComPtr<IXMLDOMElement> existing = FindOrAddFolder(root.Get(), L"M", true);
    EXPECT_EQ(L"M", FavoriteCaption(existing.Get()));
    ComPtr<IXMLDOMElement> sortedNew = FindOrAddFolder(root.Get(), L"B", true);
    ComPtr<IXMLDOMElement> sortedLater = FindOrAddFolder(root.Get(), L"Z", true);
    ComPtr<IXMLDOMElement> unsortedNew = FindOrAddFolder(root.Get(), L"K", false);
    // B goes before M and Z after it, but both stay ahead of link a, while the feed keeps its
    // place in front. K is unsorted and goes to the very end, behind even the comment.
    EXPECT_EQ((std::vector<std::wstring>{L"feed:f", L"folder:B", L"folder:M", L"folder:Z", L"link:a", L"#comment",
                                         L"folder:K"}),
              Items(root.Get()));
    EXPECT_EQ(L"folder", NodeName(sortedNew.Get()));
    EXPECT_FALSE(HasElementAttribute(unsortedNew.Get(), L"url"));
    EXPECT_EQ(L"Z", FavoriteCaption(sortedLater.Get()));
}

TEST_F(FavoriteElements, AFailingDocumentCallRaisesAnErrorThatEndsTheOperation) {
    EXPECT_THROW(AddLink(nullptr, L"x", L"http://x/", false), TOleError);
    EXPECT_THROW(FindOrAddFolder(nullptr, L"x", true), TOleError);
    // TearDown releases again after this, so ReleaseFavorites has to cope with there being no
    // store.
    ReleaseFavorites();
    EXPECT_THROW(NewFavoriteElement(L"link", L"http://x/", L"x"), TOleError) << "no store, no document";
}

} // namespace

// The tree is root holding A and C, with B inside A and link D inside B. A folder counts as inside
// itself, and a null on either side gives false.
TEST_F(FavoriteElements, ANodeIsInsideAFolderOnlyWhileItHangsBelowIt) {
    Append(root.Get(), L"folder", L"A");
    ComPtr<IXMLDOMElement> a = FirstChild(root.Get()).As<IXMLDOMElement>();
    Append(a.Get(), L"folder", L"B");
    Append(root.Get(), L"folder", L"C");
    ComPtr<IXMLDOMElement> b = FirstChild(a.Get()).As<IXMLDOMElement>();
    ComPtr<IXMLDOMElement> c = NextSibling(a.Get()).As<IXMLDOMElement>();
    Append(b.Get(), L"link", L"D");
    ComPtr<IXMLDOMNode> d = FirstChild(b.Get());
    // The same nodes reached again: new objects under Wine, the same nodes all the same.
    ComPtr<IXMLDOMElement> rootAgain = FavoritesRoot();
    ComPtr<IXMLDOMElement> aAgain = FirstChild(root.Get()).As<IXMLDOMElement>();
    struct Case {
        const char* label;
        // The rows hold plain pointers, so the ComPtr variables above must stay alive until the
        // loop is done.
        IXMLDOMElement* folder;
        IXMLDOMNode* node;
        bool inside;
    } cases[] = {
        {"the root, reached again", root.Get(), rootAgain.Get(), true},
        {"a folder itself, reached again", aAgain.Get(), a.Get(), true},
        {"a child", a.Get(), b.Get(), true},
        {"a grandchild link", aAgain.Get(), d.Get(), true},
        {"everything is inside the root", root.Get(), d.Get(), true},
        {"a sibling", a.Get(), c.Get(), false},
        {"the folder after it", c.Get(), a.Get(), false},
        {"the parent is not inside its child", b.Get(), a.Get(), false},
        {"no folder", nullptr, a.Get(), false},
        {"no node", a.Get(), nullptr, false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.inside, IsSameOrInside(row.folder, row.node)) << row.label;
    // Taken out of the store, B and what it holds are in neither A nor the root any more: a move
    // into B would leave the file with it.
    ComPtr<IXMLDOMNode> removed;
    // Only the tie between A and B is cut. D still hangs below B, so a walk up from D now ends at
    // B and reaches neither A nor the root.
    ASSERT_EQ(S_OK, a->removeChild(b.Get(), removed.Put()));
    EXPECT_FALSE(IsSameOrInside(root.Get(), b.Get())) << "a removed folder";
    EXPECT_FALSE(IsSameOrInside(a.Get(), d.Get())) << "inside a removed folder";
    EXPECT_TRUE(IsSameOrInside(b.Get(), d.Get())) << "still inside the removed folder itself";
    EXPECT_TRUE(IsSameOrInside(root.Get(), c.Get())) << "what stayed";
    // The walk leaves nothing behind in the store.
    ASSERT_TRUE(SaveFavorites());
    // B and D are gone with the removal, and A and C carry nothing but their captions.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<favorites><folder caption=\"A\"/><folder caption=\"C\"/></favorites>\n",
              ReadFileBytes(folder.File("bookmark.xml")));
}
