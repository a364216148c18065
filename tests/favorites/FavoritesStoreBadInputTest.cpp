// Favorites files that are huge, cut off, binary or nested beyond reason: loading them must not
// crash or stall, and the user's file must come out unchanged or kept aside, never lost.
#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "TestSupport.h"

#include "ProcessMemory.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

// Feeds the store loader files of extreme size, depth or damage and checks what is left on disk
// and in memory. Each test writes bookmark.xml into a temporary folder, loads it, and looks at the
// root and at the bytes of the file or of its .bad copy before or after releasing the store. A
// file that loads must stay as it was, and one that gives no store must survive under either name
// while the session still gets a root.
long CountChildren(IXMLDOMNode* node) {
    long count = 0;
    for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child = NextSibling(child.Get()))
        ++count;
    return count;
}

class FavoritesStoreBadInput : public ::testing::Test {
protected:
    void TearDown() override { ReleaseFavorites(); }
    // The original bytes are still on disk: as the store itself, or kept beside it.
    bool OriginalSurvives(const std::string& original) const {
        return ReadFileBytes(folder.File("bookmark.xml")) == original ||
               ReadFileBytes(folder.File("bookmark.xml.bad")) == original;
    }
    TempDir folder;
};

TEST_F(FavoritesStoreBadInput, AFiftyMegabyteStoreLoadsAndItsMemoryIsGivenBack) {
    std::string file = "<?xml version=\"1.0\"?><favorites>";
    long links = 0;
    while (file.size() < 50u * 1024 * 1024) {
        // The counter goes up after each use, so captions start at 0 and links ends as the number
        // of elements written.
        file += "<link caption=\"link " + std::to_string(links++) + "\" url=\"http://example.com/a/long/address\"/>";
    }
    file += "</favorites>";
    ASSERT_TRUE(WriteFileBytes(folder.File("bookmark.xml"), file));
    // Measured with the file text already in memory, so that the test's own 50 MB string is not
    // taken for growth.
    size_t before = PrivateBytesNow();
    ASSERT_GT(before, 0u) << "the process reports its memory";
    LoadFavorites(folder.Path());
    // The root is a temporary that goes at the end of this statement, so the test holds no element
    // when the store is released.
    EXPECT_EQ(links, CountChildren(FavoritesRoot().Get()));
    ReleaseFavorites();
    EXPECT_LT(PrivateBytesNow(), before + 64u * 1024 * 1024) << "the document is released";
    EXPECT_EQ(file, ReadFileBytes(folder.File("bookmark.xml"))) << "loading writes nothing";
}

TEST_F(FavoritesStoreBadInput, FilesThatGiveNoStoreSurviveBesideTheNewOne) {
    struct Case {
        const char* label;
        // The binary row passes its length, 12, because the zero bytes would otherwise end the
        // text after eight.
        std::string file;
    } cases[] = {
        {"a fifty-megabyte caption", "<?xml version=\"1.0\"?><favorites><link caption=\"" +
                                         std::string(50u * 1024 * 1024, 'c') + "\"/></favorites>"},
        {"ten thousand nested folders",
         [] {
             std::string nested = "<?xml version=\"1.0\"?><favorites>";
             for (int i = 0; i < 10000; ++i)
                 nested += "<folder caption=\"f\">";
             for (int i = 0; i < 10000; ++i)
                 nested += "</folder>";
             return nested + "</favorites>";
         }()},
        {"cut off in the middle", "<?xml version=\"1.0\"?><favorites><folder caption=\"a\"><link capt"},
        {"binary", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\0", 12) + std::string(100000, '\xff')},
    };
    for (const Case& row : cases) {
        ASSERT_TRUE(WriteFileBytes(folder.File("bookmark.xml"), row.file)) << row.label;
        LoadFavorites(folder.Path());
        EXPECT_TRUE(OriginalSurvives(row.file)) << row.label;
        EXPECT_TRUE(FavoritesRoot()) << row.label << ": the session has a store";
        // Both files are deleted only after the release, and each row starts with neither, so a
        // copy kept for one row cannot be there for the next.
        ReleaseFavorites();
        DeleteFileA(folder.File("bookmark.xml").c_str());
        DeleteFileA(folder.File("bookmark.xml.bad").c_str());
    }
}

} // namespace
