// The favorites store on disk: first creation, the exact file it writes, loading it back, files
// in other shapes, and that the user's file survives failed writes and files that give no store.
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "base/TextConvert.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

namespace {

// Wine's MSXML ends the declaration and the root with a line feed and writes nothing in between.
const char EmptyStoreFile[] = "<?xml version=\"1.0\"?>\n<favorites/>\n";

class FavoritesStore : public ::testing::Test {
protected:
    void TearDown() override {
        ReleaseFavorites();
        SetNewStoreFiller(nullptr);
        SetFavoritesLoadedHandler(nullptr);
    }
    std::string StoreFile() const { return folder.File("bookmark.xml"); }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder.Path() + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }
    // The captions of the root's items, in order, as "kind:caption".
    std::vector<std::wstring> RootItems() const {
        std::vector<std::wstring> items;
        ComPtr<IXMLDOMElement> root = FavoritesRoot();
        for (ComPtr<IXMLDOMNode> child = FirstChild(root.Get()); child; child = NextSibling(child.Get()))
            items.push_back(NodeName(child.Get()) + L":" + FavoriteCaption(child.Get()));
        return items;
    }

    TempDir folder;
};

TEST_F(FavoritesStore, FirstStartCreatesTheFileAtOnceFilledByTheNewStoreHook) {
    int loadedCalls = 0;
    SetFavoritesLoadedHandler([&] { ++loadedCalls; });
    SetNewStoreFiller([](IXMLDOMElement* root) { AddLink(root, L"Imported", L"http://imported.example/", true); });
    LoadFavorites(folder.Path());

    EXPECT_EQ(1, loadedCalls);
    ASSERT_NE(nullptr, FavoritesDocument());
    EXPECT_EQ(L"favorites", NodeName(FavoritesRoot().Get()));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<favorites><link caption=\"Imported\" url=\"http://imported.example/\"/>"
              "</favorites>\n",
              ReadFileBytes(StoreFile()));
    EXPECT_EQ(std::vector<std::string>{"bookmark.xml"}, FilesInFolder()) << "no temporary file is left behind";
}

TEST_F(FavoritesStore, WritesTheDescribedShapeInUtf8AndLoadsItBackEqual) {
    LoadFavorites(folder.Path());
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    ComPtr<IXMLDOMElement> news = FindOrAddFolder(root.Get(), L"\x65b0\x95fb", false); // 新闻
    AddLink(news.Get(), L"Home & \"Away\"", L"http://example.com/?a=1&b=<2>", false);
    AddLink(news.Get(), L"\xd83d\xde00 smile", L"http://example.com/smile", false); // outside GBK
    ComPtr<IXMLDOMElement> feed = NewFavoriteElement(L"feed", L"http://example.com/rss", L"Blog");
    ComPtr<IXMLDOMNode> appended;
    ASSERT_EQ(S_OK, root->appendChild(feed.Get(), appended.Put()));
    ASSERT_TRUE(SaveFavorites());

    const std::string expected =
        "<?xml version=\"1.0\"?>\n<favorites>"
        "<folder caption=\"\xe6\x96\xb0\xe9\x97\xbb\">"
        "<link caption=\"Home &amp; &quot;Away&quot;\" url=\"http://example.com/?a=1&amp;b=&lt;2&gt;\"/>"
        "<link caption=\"\xf0\x9f\x98\x80 smile\" url=\"http://example.com/smile\"/>"
        "</folder><feed caption=\"Blog\" url=\"http://example.com/rss\"/></favorites>\n";
    EXPECT_EQ(expected, ReadFileBytes(StoreFile()));

    ReleaseFavorites();
    LoadFavorites(folder.Path());
    EXPECT_EQ((std::vector<std::wstring>{L"folder:\x65b0\x95fb", L"feed:Blog"}), RootItems());
    ComPtr<IXMLDOMNode> reloadedNews = FirstChild(FavoritesRoot().Get());
    ComPtr<IXMLDOMNode> reloadedHome = FirstChild(reloadedNews.Get());
    EXPECT_EQ(L"Home & \"Away\"", FavoriteCaption(reloadedHome.Get()));
    EXPECT_EQ(L"http://example.com/?a=1&b=<2>", ElementAttribute(reloadedHome.Get(), L"url"));
    EXPECT_EQ(L"\xd83d\xde00 smile", FavoriteCaption(NextSibling(reloadedHome.Get()).Get()));
    EXPECT_EQ(expected, ReadFileBytes(StoreFile())) << "loading alone rewrites nothing";
}

TEST_F(FavoritesStore, ReadsTheEncodingTheFileDeclares) {
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"GBK declaration",
         "<?xml version=\"1.0\" encoding=\"GBK\"?><favorites><link caption=\"\xd0\xc2\xce\xc5\"/></favorites>"},
        {"UTF-8 byte-order mark",
         "\xef\xbb\xbf<?xml version=\"1.0\"?><favorites><link caption=\"\xe6\x96\xb0\xe9\x97\xbb\"/></favorites>"},
    };
    for (const Case& row : cases) {
        ASSERT_TRUE(WriteFileBytes(StoreFile(), row.bytes));
        LoadFavorites(folder.Path());
        EXPECT_EQ(std::vector<std::wstring>{L"link:\x65b0\x95fb"}, RootItems()) << row.label;
    }
}

TEST_F(FavoritesStore, SaveIfModifiedWritesOnlyWhenTheFlagIsSetAndClearsIt) {
    LoadFavorites(folder.Path());
    ASSERT_TRUE(DeleteFileA(StoreFile().c_str()));
    SaveFavoritesIfModified();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(StoreFile().c_str())) << "not modified: nothing written";

    SetFavoritesModified(true);
    SaveFavoritesIfModified();
    EXPECT_FALSE(FavoritesModified());
    EXPECT_EQ(EmptyStoreFile, ReadFileBytes(StoreFile()));
}

TEST_F(FavoritesStore, FindsAFavoritesRootThatIsNotTheSecondNodeAndWritesTheStoreShapeBack) {
    struct Case {
        const char* label;
        const char* file;
    } cases[] = {
        {"comment before the root",
         "<?xml version=\"1.0\"?><!-- mine --><favorites><link caption=\"a\" url=\"u\"/></favorites>"},
        {"no declaration", "<favorites><link caption=\"a\" url=\"u\"/></favorites>"},
        {"doctype before the root",
         "<?xml version=\"1.0\"?><!DOCTYPE favorites><favorites><link caption=\"a\" url=\"u\"/></favorites>"},
        {"doctype between comments",
         "<!-- a --><!DOCTYPE favorites><!-- b --><favorites><link caption=\"a\" url=\"u\"/></favorites>"},
        {"comment after the declaration-less root",
         "<favorites><link caption=\"a\" url=\"u\"/></favorites><!-- end -->"},
    };
    for (const Case& row : cases) {
        ASSERT_TRUE(WriteFileBytes(StoreFile(), row.file));
        LoadFavorites(folder.Path());
        EXPECT_EQ(std::vector<std::wstring>{L"link:a"}, RootItems()) << row.label;
        EXPECT_EQ(row.file, ReadFileBytes(StoreFile())) << row.label << ": nothing is written until a change";
        ASSERT_TRUE(SaveFavorites()) << row.label;
        EXPECT_EQ("<?xml version=\"1.0\"?>\n<favorites><link caption=\"a\" url=\"u\"/></favorites>\n",
                  ReadFileBytes(StoreFile()))
            << row.label;
        EXPECT_EQ(std::vector<std::string>{"bookmark.xml"}, FilesInFolder()) << row.label;
    }
}

TEST_F(FavoritesStore, AFileThatGivesNoStoreIsKeptBeforeTheNewStoreIsWritten) {
    struct Case {
        const char* label;
        std::string file;
    } cases[] = {
        {"not XML", "this is not xml"},
        {"truncated", "<?xml version=\"1.0\"?><favorites><folder caption=\"News\"><link caption=\"Ho"},
        {"binary", std::string("\x00\x01\xff\xfe\x80<\x00\x1a", 8) + std::string(4096, '\x9c')},
        {"another program's XML", "<?xml version=\"1.0\"?><!-- x --><html><body/></html>"},
        {"a declared encoding MSXML cannot read", "<?xml version=\"1.0\" encoding=\"x-no-such\"?><favorites/>"},
    };
    for (const Case& row : cases) {
        TempDir caseFolder;
        std::string path = caseFolder.File("bookmark.xml");
        ASSERT_TRUE(WriteFileBytes(path, row.file));
        ASSERT_TRUE(WriteFileBytes(path + ".bad", "an earlier one"));
        LoadFavorites(caseFolder.Path());
        EXPECT_EQ(row.file, ReadFileBytes(path + ".bad2")) << row.label;
        EXPECT_EQ("an earlier one", ReadFileBytes(path + ".bad")) << row.label;
        EXPECT_EQ(EmptyStoreFile, ReadFileBytes(path)) << row.label;
        EXPECT_EQ(L"favorites", NodeName(FavoritesRoot().Get())) << row.label;
        ReleaseFavorites();
    }
}

TEST_F(FavoritesStore, AnEmptyFileIsSimplyReplacedByANewStore) {
    ASSERT_TRUE(WriteFileBytes(StoreFile(), ""));
    LoadFavorites(folder.Path());
    EXPECT_EQ(EmptyStoreFile, ReadFileBytes(StoreFile()));
    EXPECT_EQ(std::vector<std::string>{"bookmark.xml"}, FilesInFolder());
}

TEST_F(FavoritesStore, AFailedReplacementLeavesTheOldFileWholeAndNoTemporaryFile) {
    LoadFavorites(folder.Path());
    AddLink(FavoritesRoot().Get(), L"kept", L"http://kept.example/", false);
    ASSERT_TRUE(SaveFavorites());
    const std::string before = ReadFileBytes(StoreFile());

    AddLink(FavoritesRoot().Get(), L"new", L"http://new.example/", false);
    {
        // Another program reads the file: it lets others write into it, but not rename over it. A
        // write straight into the file would go through here; the replacement fails instead.
        HANDLE reader = CreateFileA(StoreFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, reader);
        EXPECT_FALSE(SaveFavorites());
        CloseHandle(reader);
    }
    EXPECT_EQ(before, ReadFileBytes(StoreFile()));
    EXPECT_EQ(std::vector<std::string>{"bookmark.xml"}, FilesInFolder());
    EXPECT_TRUE(SaveFavorites()) << "the next write goes through";
    EXPECT_NE(std::string::npos, ReadFileBytes(StoreFile()).find("caption=\"new\""));
}

// Another program reads the file while the store is saved: a reader that lets go within moments
// does not cost the change, and one that holds on leaves it pending for the next save, whether it
// was saved as a pending change or at once (the add dialog, an import).
TEST_F(FavoritesStore, AChangeSavedWhileAReaderHoldsTheFileIsNotLost) {
    LoadFavorites(folder.Path());
    const auto stored = [&](const char* caption) {
        return ReadFileBytes(StoreFile()).find("caption=\"" + std::string(caption) + "\"") != std::string::npos;
    };

    AddLink(FavoritesRoot().Get(), L"brief", L"http://brief.example/", false);
    SetFavoritesModified(true);
    {
        TFileReader reader(StoreFile(), 100);
        ASSERT_TRUE(reader.Opened());
        SaveFavoritesIfModified();
    }
    EXPECT_TRUE(stored("brief")) << "written once it let go";
    EXPECT_FALSE(FavoritesModified());

    const struct {
        const char* caption;
        bool pendingBefore;
        void (*save)();
    } saves[] = {
        {"pending", true, SaveFavoritesIfModified},
        {"at-once", false, [] { SaveFavorites(); }},
    };
    for (const auto& row : saves) {
        AddLink(FavoritesRoot().Get(), AnsiToWide(row.caption).c_str(), L"http://held.example/", false);
        SetFavoritesModified(row.pendingBefore);
        {
            TFileReader reader(StoreFile());
            ASSERT_TRUE(reader.Opened());
            row.save();
        }
        EXPECT_FALSE(stored(row.caption)) << row.caption;
        EXPECT_TRUE(FavoritesModified()) << row.caption << ": the change is still to be written";
        SaveFavoritesIfModified();
        EXPECT_TRUE(stored(row.caption)) << row.caption;
        EXPECT_FALSE(FavoritesModified()) << row.caption;
    }
}

TEST_F(FavoritesStore, AFileLockedAgainstReadingIsNeverOverwritten) {
    ASSERT_TRUE(WriteFileBytes(StoreFile(), "<?xml version=\"1.0\"?><favorites><link caption=\"mine\"/></favorites>"));
    HANDLE writer = CreateFileA(StoreFile().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    LoadFavorites(folder.Path());
    ASSERT_NE(nullptr, FavoritesRoot().Get()) << "the session still gets a store to work with";
    AddLink(FavoritesRoot().Get(), L"added", L"http://added.example/", false);
    CloseHandle(writer);
    EXPECT_FALSE(SaveFavorites()) << "the file that could not be read or kept is not replaced";
    EXPECT_EQ("<?xml version=\"1.0\"?><favorites><link caption=\"mine\"/></favorites>", ReadFileBytes(StoreFile()));
}

TEST_F(FavoritesStore, TemporaryFilesLeftByAKilledSaveAreRemovedAtTheNextStart) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER hourAgo = {{now.dwLowDateTime, now.dwHighDateTime}};
    hourAgo.QuadPart -= 36000000000ULL;
    const FILETIME old = {hourAgo.LowPart, hourAgo.HighPart};
    struct Case {
        const char* name;
        bool aged;
        bool kept;
    } cases[] = {
        {"bmk1A2F.tmp", true, false}, {"BMKF.TMP", true, false},    {"bmk3c0.tmp", false, true},
        {"bmkXYZ.tmp", true, true},   {"bmk12345.tmp", true, true}, {"other.tmp", true, true},
        {"bmk9.txt", true, true},
    };
    for (const Case& row : cases) {
        ASSERT_TRUE(WriteFileBytes(folder.File(row.name), "<?xml version=\"1.0\"?>\n<favorites/>")) << row.name;
        if (!row.aged) continue;
        HANDLE file =
            CreateFileA(folder.File(row.name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old)) << row.name;
        CloseHandle(file);
    }
    LoadFavorites(folder.Path());
    for (const Case& row : cases)
        EXPECT_EQ(row.kept, GetFileAttributesA(folder.File(row.name).c_str()) != INVALID_FILE_ATTRIBUTES) << row.name;
}

TEST_F(FavoritesStore, WithoutLoadingThereIsNothingToSave) {
    EXPECT_EQ(nullptr, FavoritesDocument());
    EXPECT_EQ(nullptr, FavoritesRoot().Get());
    EXPECT_FALSE(SaveFavorites());
}

} // namespace
