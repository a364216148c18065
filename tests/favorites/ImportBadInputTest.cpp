// Bookmark and OPML files that are cut off, binary, huge or nested beyond reason, made at run time:
// the imports must not crash or stall, must give their memory back, and must leave the user's store
// as it was unless they succeed, and a store they changed must still load at the next start.
#include "favorites/ImportBookmarkHtml.h"
#include "favorites/ImportOpml.h"
#include "base/TextConvert.h"
#include "tests/ProcessMemory.h"
#include "tests/favorites/ImportTestSupport.h"
#include "tests/host/BrowserTestSupport.h"

#include <algorithm>

namespace {

std::string Binary(size_t size) {
    std::string bytes(size, '\0');
    unsigned value = 12345;
    for (char& byte : bytes) {
        value = value * 1103515245 + 12345;
        byte = static_cast<char>(value >> 16);
    }
    return bytes;
}

std::string HugeBookmarkFile() {
    std::string file = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n<DL><p>\n";
    for (long i = 0; file.size() < 50u * 1024 * 1024; ++i)
        file += "<DT><A HREF=\"http://www.example.com/pages/" + std::to_string(i) + ".html\" ADD_DATE=\"1\">link " +
                std::to_string(i) + "</A>\n";
    return file + "</DL>\n";
}

std::string NestedBookmarkFile(int levels) {
    std::string file = "<DL><p>";
    for (int i = 0; i < levels; ++i)
        file += "<DT><H3>f</H3><DL><p>";
    file += "<DT><A HREF=\"http://bottom.example/\">bottom</A>";
    for (int i = 0; i < levels; ++i)
        file += "</DL><p>";
    return file + "</DL>";
}

std::string HugeOpmlFile() {
    std::string file = "<?xml version=\"1.0\"?><opml version=\"1.0\"><body>";
    for (long i = 0; file.size() < 50u * 1024 * 1024; ++i) {
        if (i % 1000 == 0) file += i ? "</outline><outline text=\"group\">" : "<outline text=\"group\">";
        file += "<outline text=\"feed " + std::to_string(i) + "\" xmlUrl=\"http://feeds.example.com/" +
                std::to_string(i) + "/rss.xml\"/>";
    }
    return file + "</outline></body></opml>";
}

std::string NestedOpmlFile(int levels) {
    std::string file = "<?xml version=\"1.0\"?><opml><body>";
    for (int i = 0; i < levels; ++i)
        file += "<outline text=\"f\">";
    file += "<outline text=\"bottom\" xmlUrl=\"http://bottom.example/\"/>";
    for (int i = 0; i < levels; ++i)
        file += "</outline>";
    return file + "</body></opml>";
}

// How many folders deep the item goes, itself counted.
int FolderDepth(IXMLDOMNode* item) {
    int deepest = 0;
    for (ComPtr<IXMLDOMNode> child = FirstChild(item); child; child = NextSibling(child.Get()))
        deepest = std::max(deepest, FolderDepth(child.Get()));
    return deepest + 1;
}

class ImportBadInput : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Add(FavoritesRoot().Get(), L"link", L"Mine", L"http://mine.example/");
        ASSERT_TRUE(SaveFavorites());
        original = StoreFile();
    }
    std::wstring Write(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(WriteFileBytes(folder.File(name), bytes));
        return WidePathOf(name);
    }
    // The store as the next start reads it: the user's link first, then what the import added.
    void ExpectStoreReloads(long items) {
        ReleaseFavorites();
        LoadFavorites(folder.Path());
        ASSERT_TRUE(FavoritesRoot());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.File("bookmark.xml.bad").c_str()))
            << "the store written by the import could not be read back";
        EXPECT_EQ(items, RootItemCount());
        ComPtr<IXMLDOMNode> first = FirstChild(FavoritesRoot().Get());
        EXPECT_EQ(L"Mine", FavoriteCaption(first.Get()));
    }
    void ExpectStoreUnchanged() {
        EXPECT_EQ(1, RootItemCount());
        EXPECT_EQ(original, StoreFile());
    }

    std::string original;
};

TEST_F(ImportBadInput, OpmlFilesThatDoNotParseChangeNothing) {
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"cut off", NestedOpmlFile(3).substr(0, 60)},
        {"binary", Binary(1 << 20)},
        {"binary after a valid start", "<?xml version=\"1.0\"?><opml><body>" + Binary(4096)},
    };
    for (const Case& row : cases) {
        EXPECT_FALSE(ImportOpml(Write("bad.opml", row.bytes))) << row.label;
        ExpectStoreUnchanged();
    }
}

TEST_F(ImportBadInput, AnOpmlFileNestedTenThousandDeepLeavesAStoreThatLoads) {
    if (ImportOpml(Write("deep.opml", NestedOpmlFile(10000)))) {
        ComPtr<IXMLDOMNode> imported = LastChild(FavoritesRoot().Get());
        EXPECT_LE(FolderDepth(imported.Get()), MaxImportedFolderDepth + 2);
        ExpectStoreReloads(2);
    } else {
        ExpectStoreUnchanged();
    }
}

TEST_F(ImportBadInput, AFiftyMegabyteOpmlFileImportsAndItsMemoryIsGivenBack) {
    std::wstring path = Write("huge.opml", HugeOpmlFile());
    size_t before = PrivateBytesNow();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(ImportOpml(path));
    EXPECT_EQ(3, FolderDepth(LastChild(FavoritesRoot().Get()).Get()));
    ExpectStoreReloads(2);
    ReleaseFavorites();
    EXPECT_LT(PrivateBytesNow(), before + 64u * 1024 * 1024) << "the file's document is released";
}

class ImportBadBookmarkFile : public ImportBadInput {
protected:
    void SetUp() override {
        if (!StandinEngine()) GTEST_SKIP() << "reads the page through the stand-in engine (ENGINE=standin)";
        ImportBadInput::SetUp();
    }
    bool Import(const std::string& bytes) { return ImportBookmarkHtml(Write("bad.html", bytes), window.Handle()); }
    THostWindow window;
};

TEST_F(ImportBadBookmarkFile, CutOffAndBinaryFilesAddWhatTheBrowserShows) {
    struct Case {
        const char* label;
        std::string bytes;
        const wchar_t* imported;
    } cases[] = {
        {"cut off inside an anchor", "<DL><p><DT><A HREF=\"http://1.example/\">One</A><DT><A HREF=\"http://2.exa",
         L"folder:bad[link:One=http://1.example/]"},
        {"binary", Binary(1 << 20), L"folder:bad[]"},
    };
    long items = 1;
    for (const Case& row : cases) {
        ASSERT_TRUE(Import(row.bytes)) << row.label;
        ++items;
        EXPECT_EQ(row.imported, DescribeLastRootItem()) << row.label;
        EXPECT_EQ(items, RootItemCount()) << row.label;
    }
    ExpectStoreReloads(items);
}

TEST_F(ImportBadBookmarkFile, FoldersNestedTenThousandDeepAreReadToALimitAndTheStoreLoads) {
    ASSERT_TRUE(Import(NestedBookmarkFile(10000)));
    ComPtr<IXMLDOMNode> imported = LastChild(FavoritesRoot().Get());
    int depth = FolderDepth(imported.Get());
    EXPECT_GT(depth, 10);
    EXPECT_LE(depth, MaxImportedFolderDepth + 2);
    ExpectStoreReloads(2);
}

TEST_F(ImportBadBookmarkFile, AFiftyMegabyteFileImportsAndItsMemoryIsGivenBack) {
    std::string file = HugeBookmarkFile();
    size_t before = PrivateBytesNow();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(Import(file));
    file = std::string();
    {
        ComPtr<IXMLDOMNode> first = FirstChild(LastChild(FavoritesRoot().Get()).Get());
        ASSERT_TRUE(first);
        EXPECT_EQ(L"link 0", FavoriteCaption(first.Get()));
    }
    ExpectStoreReloads(2);
    ReleaseFavorites();
    EXPECT_LT(PrivateBytesNow(), before + 64u * 1024 * 1024) << "the hidden browser and its page are released";
}

} // namespace
