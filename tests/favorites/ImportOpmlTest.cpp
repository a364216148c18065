// OPML files of the shapes feed readers write, imported into a store on disk.
#include "favorites/ImportFolder.h"
#include "favorites/ImportOpml.h"
#include "tests/favorites/ImportTestSupport.h"

namespace {

class ImportOpml : public StoreFixture {
protected:
    // Puts the file into the scratch folder that also holds the store's bookmark.xml, so a test
    // must not use that name.
    std::wstring Write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(WriteFileBytes(folder.File(name), text));
        return WidePathOf(name);
    }
};

TEST_F(ImportOpml, NestedOutlinesBecomeFoldersAndLeavesBecomeFeeds) {
    std::wstring path =
        Write("my.feeds.opml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<opml version=\"1.0\">\n"
                               "<head><title>Subscriptions</title></head>\n"
                               "<body>\n"
                               "  <!-- exported by a feed reader -->\n"
                               "  <outline text=\"Tech\">\n"
                               "    <outline text=\"t\" title=\"Planet\" type=\"rss\" "
                               "xmlUrl=\"http://planet.example/rss\"/>\n"
                               "    <!-- between outlines -->\n"
                               "    <outline text=\"Deeper\"><outline text=\"\xE6\x96\xB0\xE9\x97\xBB\" "
                               "type=\"link\" xmlUrl=\"http://news.example/atom\"/></outline>\n"
                               "  </outline>\n"
                               "  <item text=\"not an outline\"/>\n"
                               "  <OUTLINE text=\"Capitals\" xmlUrl=\"http://caps.example/\"/>\n"
                               "  <outline title=\"No address\"/>\n"
                               "</body>\n"
                               "</opml>\n");
    int handed = 0;
    // The handler captures a local by reference; TearDown clears it, so it cannot be called during
    // a later test.
    SetImportedFolderHandler([&](IXMLDOMElement* folder) {
        ++handed;
        EXPECT_EQ(L"my.feeds", FavoriteCaption(folder));
    });

    // The leading :: names the function; inside the test the bare name means the fixture class.
    ASSERT_TRUE(::ImportOpml(path));

    // The top caption comes from the file name, not from the head's title, and an outline's title
    // wins over its text, as Planet over t. An outline holding outlines becomes a folder and a
    // leaf a feed, even without an address, which leaves the bare = after No address. OUTLINE
    // matches in capitals; item is skipped.
    EXPECT_EQ(L"folder:my.feeds[folder:Tech[feed:Planet=http://planet.example/rss; "
              L"folder:Deeper[feed:\x65B0\x95FB=http://news.example/atom]]; feed:Capitals=http://caps.example/; "
              L"feed:No address=]",
              DescribeLastRootItem());
    // Only the folder made for the file is handed over, not Tech or Deeper inside it.
    EXPECT_EQ(1, handed);
    EXPECT_NE(std::string::npos, StoreFile().find("caption=\"my.feeds\"")) << "the store is written";
}

TEST_F(ImportOpml, FilesWithoutOpmlOrBodyImportNothingAndWriteNothing) {
    // Unlike outline, body is matched by exact case, so Body counts as missing.
    struct Case {
        const char* label;
        const char* text;
    } cases[] = {
        {"no opml element", "<?xml version=\"1.0\"?><rss><body><outline text=\"a\"/></body></rss>"},
        {"no body", "<?xml version=\"1.0\"?><opml><head/><outline text=\"a\"/></opml>"},
        {"body in the wrong case", "<?xml version=\"1.0\"?><opml><Body><outline text=\"a\"/></Body></opml>"},
        {"not XML", "<opml><body><outline text=\"a\"></body>"},
        {"empty file", ""},
    };
    // One item is saved first, so that an emptied or rewritten store would differ from the copy
    // taken below.
    Add(FavoritesRoot().Get(), L"link", L"Kept", L"http://kept.example/");
    ASSERT_TRUE(SaveFavorites());
    const std::string before = StoreFile();
    for (const Case& row : cases) {
        EXPECT_FALSE(::ImportOpml(Write("bad.opml", row.text))) << row.label;
        EXPECT_EQ(1, RootItemCount()) << row.label;
        EXPECT_EQ(before, StoreFile()) << row.label;
    }
    EXPECT_FALSE(::ImportOpml(WidePathOf("missing.opml")));
    EXPECT_EQ(1, RootItemCount());
}

TEST_F(ImportOpml, AnEmptyBodyStillAddsItsFolder) {
    ASSERT_TRUE(::ImportOpml(Write("empty.opml", "<opml><body/></opml>")));
    // The empty brackets come from DescribeLastRootItem, which writes them even for a folder
    // without items.
    EXPECT_EQ(L"folder:empty[]", DescribeLastRootItem());
}

// Only the last extension is cut, a dot in a folder name such as a.b does not count, and a forward
// slash separates folders too.
TEST(ImportFolderCaption, TheFileNameWithoutFoldersAndExtension) {
    EXPECT_EQ(L"my.bookmarks", ImportFolderCaption(L"C:\\data\\my.bookmarks.html"));
    EXPECT_EQ(L"feeds", ImportFolderCaption(L"feeds.opml"));
    EXPECT_EQ(L"noext", ImportFolderCaption(L"C:\\a.b\\noext"));
    EXPECT_EQ(L"\x4E66\x7B7E", ImportFolderCaption(L"D:/\x4E66\x7B7E.html"));
}

} // namespace
