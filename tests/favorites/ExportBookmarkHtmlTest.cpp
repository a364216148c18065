// The exported bookmark file, byte for byte, from stores built as the favorites dialogs build them.
#include "favorites/ExportBookmarkHtml.h"
#include "base/TextConvert.h"
#include "tests/favorites/ImportTestSupport.h"

namespace {

const char Header[] = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
                      "<!-- This is an automatically generated file.\r\n"
                      "It will be read and overwritten.\r\n"
                      "Do Not Edit! -->\r\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
                      "<TITLE>Bookmarks</TITLE>\r\n"
                      "<H1>Bookmarks</H1>\r\n";

class ExportBookmarkHtml : public StoreFixture {};

TEST_F(ExportBookmarkHtml, FoldersComeBeforeLinksAndFeedsAndScriptsStayOut) {
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    Add(root.Get(), L"link", L"Top", L"http://top.example/");
    ComPtr<IXMLDOMElement> news = Add(root.Get(), L"folder", L"News");
    Add(news.Get(), L"feed", L"Blog", L"http://blog.example/rss");
    Add(news.Get(), L"link", L"Home", L"http://home.example/");
    ComPtr<IXMLDOMElement> deep = Add(news.Get(), L"folder", L"Deep");
    Add(deep.Get(), L"link", L"Bottom", L"http://bottom.example/");
    Add(root.Get(), L"java", L"Script");
    Add(root.Get(), L"folder", L"Empty");

    std::string path = folder.File("Bookmarks.html");
    ASSERT_TRUE(::ExportBookmarkHtml(AnsiToWide(path)));

    EXPECT_EQ(std::string(Header) + "<DL><p>\r\n"
                                    "    <DT><H3 FOLDED ADD_DATE=\"\">News</H3>\r\n"
                                    "    <DL><p>\r\n"
                                    "        <DT><H3 FOLDED ADD_DATE=\"\">Deep</H3>\r\n"
                                    "        <DL><p>\r\n"
                                    "            <DT><A HREF=\"http://bottom.example/\" ADD_DATE=\"\" LAST_VISIT=\"\" "
                                    "LAST_MODIFIED=\"\">Bottom</A>\r\n"
                                    "        </DL><p>\r\n"
                                    "        <DT><A HREF=\"http://home.example/\" ADD_DATE=\"\" LAST_VISIT=\"\" "
                                    "LAST_MODIFIED=\"\">Home</A>\r\n"
                                    "    </DL><p>\r\n"
                                    "    <DT><H3 FOLDED ADD_DATE=\"\">Empty</H3>\r\n"
                                    "    <DL><p>\r\n"
                                    "    </DL><p>\r\n"
                                    "    <DT><A HREF=\"http://top.example/\" ADD_DATE=\"\" LAST_VISIT=\"\" "
                                    "LAST_MODIFIED=\"\">Top</A>\r\n"
                                    "</DL><p>\r\n",
              ReadFileBytes(path));
}

struct EscapeCase {
    const char* label;
    const wchar_t* caption;
    const wchar_t* address;
    const char* line; // the link's line as written
};

const EscapeCase EscapeCases[] = {
    {"markup characters", L"a <b> & c", L"http://x.example/?a=1&b=2",
     "<DT><A HREF=\"http://x.example/?a=1&amp;b=2\" ADD_DATE=\"\" LAST_VISIT=\"\" LAST_MODIFIED=\"\">a &lt;b&gt; &amp; "
     "c</A>"},
    {"double quotes", L"say \"hi\"", L"http://x.example/\"q\"",
     "<DT><A HREF=\"http://x.example/&quot;q&quot;\" ADD_DATE=\"\" LAST_VISIT=\"\" LAST_MODIFIED=\"\">say "
     "&quot;hi&quot;</A>"},
    {"an entity already written", L"&amp;", L"http://x.example/", "LAST_MODIFIED=\"\">&amp;amp;</A>"},
    {"Chinese", L"\x65B0\x95FB", L"http://x.example/\x65B0", "http://x.example/\xE6\x96\xB0\" ADD_DATE"},
    {"outside code page 936", L"\xD55C\xAE00 \xD83D\xDE00", L"http://x.example/",
     ">\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80</A>"},
};

TEST_F(ExportBookmarkHtml, CaptionsAndAddressesAreEscapedAndWrittenInUtf8) {
    for (const EscapeCase& row : EscapeCases) {
        ComPtr<IXMLDOMElement> root = FavoritesRoot();
        ComPtr<IXMLDOMElement> link = Add(root.Get(), L"link", row.caption, row.address);
        std::string path = folder.File("escaped.html");
        ASSERT_TRUE(::ExportBookmarkHtml(AnsiToWide(path))) << row.label;
        EXPECT_NE(std::string::npos, ReadFileBytes(path).find(row.line)) << row.label << "\n" << ReadFileBytes(path);
        ComPtr<IXMLDOMNode> removed;
        root->removeChild(link.Get(), removed.Put());
    }
}

TEST_F(ExportBookmarkHtml, AnExistingFileIsReplacedAndAnUncreatableOneIsNotReported) {
    std::string path = folder.File("old.html");
    ASSERT_TRUE(WriteFileBytes(path, std::string(100000, 'x')));
    ASSERT_TRUE(::ExportBookmarkHtml(AnsiToWide(path)));
    EXPECT_EQ(std::string(Header) + "<DL><p>\r\n</DL><p>\r\n", ReadFileBytes(path));

    std::string nowhere = folder.File("missing\\folder\\out.html");
    EXPECT_FALSE(::ExportBookmarkHtml(AnsiToWide(nowhere)));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(nowhere.c_str()));
}

TEST_F(ExportBookmarkHtml, WithoutAStoreNothingIsWritten) {
    ReleaseFavorites();
    std::string path = folder.File("none.html");
    EXPECT_FALSE(::ExportBookmarkHtml(AnsiToWide(path)));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}

TEST_F(ExportBookmarkHtml, AStoreNestedDeeperThanItsFileCouldBeReadIsWrittenWhole) {
    ComPtr<IXMLDOMElement> parent = FavoritesRoot();
    for (int level = 0; level < 1000; ++level)
        parent = Add(parent.Get(), L"folder", L"f");
    Add(parent.Get(), L"link", L"bottom", L"http://bottom.example/");
    std::string path = folder.File("deep.html");
    ASSERT_TRUE(::ExportBookmarkHtml(AnsiToWide(path)));
    std::string text = ReadFileBytes(path);
    size_t headings = 0;
    for (size_t at = text.find("<H3"); at != std::string::npos; at = text.find("<H3", at + 1))
        ++headings;
    EXPECT_EQ(1000u, headings);
    EXPECT_NE(std::string::npos, text.find(">bottom</A>"));
}

} // namespace
