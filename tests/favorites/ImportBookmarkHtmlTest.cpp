// Netscape bookmark files in the shapes that browsers write, imported through a hidden browser
// control (the stand-in engine builds the document), and an export imported again.
#include <winsock2.h>

#include "favorites/ExportBookmarkHtml.h"
#include "favorites/ImportBookmarkHtml.h"
#include "base/TextConvert.h"
#include "tests/favorites/ImportTestSupport.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

class ImportBookmarkHtml : public StoreFixture {
protected:
    void SetUp() override {
        if (!StandinEngine()) GTEST_SKIP() << "reads the page through the stand-in engine (ENGINE=standin)";
        StoreFixture::SetUp();
    }
    bool Import(const std::string& name, const std::string& text, DWORD timeout = BookmarkFileLoadTimeout) {
        EXPECT_TRUE(WriteFileBytes(folder.File(name), text));
        return ::ImportBookmarkHtml(WidePathOf(name), window.Handle(), timeout);
    }
    THostWindow window;
};

// As a Gecko-based browser exports: a UTF-8 declaration, a toolbar folder, entities, a separator,
// folders three deep, a folder without a list, and a comment.
const char FirefoxFile[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "     It will be read and overwritten.\n"
    "     DO NOT EDIT! -->\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks Menu</H1>\n"
    "\n"
    "<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
    "    <DL><p>\n"
    "        <DT><A HREF=\"http://www.example.com/\" ADD_DATE=\"1\" ICON=\"data:image/png;base64,AAAA\">Example</A>\n"
    "    </DL><p>\n"
    "    <DT><A HREF=\"http://a.example/?x=1&amp;y=2\">Tom &amp; Jerry &lt;3&gt; &quot;q&quot;</A>\n"
    "    <HR>\n"
    "    <DT><H3>\xE6\x96\xB0\xE9\x97\xBB</H3>\n"
    "    <DL><p>\n"
    "        <DT><H3>\xE5\x9B\xBD\xE5\x86\x85</H3>\n"
    "        <DL><p>\n"
    "            <DT><H3>\xE5\x8C\x97\xE4\xBA\xAC</H3>\n"
    "            <DL><p>\n"
    "                <DT><A HREF=\"http://bj.example/\">\xE5\x8C\x97\xE4\xBA\xAC\xE6\x96\xB0\xE9\x97\xBB</A>\n"
    "            </DL><p>\n"
    "        </DL><p>\n"
    "    </DL><p>\n"
    "    <!-- a comment between items -->\n"
    "    <DT><H3>Empty without a list</H3>\n"
    "    <DT><A HREF=\"http://b.example/\">B</A>\n"
    "</DL>\n";

const wchar_t FirefoxTree[] =
    L"folder:firefox[folder:Bookmarks Toolbar[link:Example=http://www.example.com/]; "
    L"link:Tom & Jerry <3> \"q\"=http://a.example/?x=1&y=2; "
    L"folder:\x65B0\x95FB[folder:\x56FD\x5185[folder:\x5317\x4EAC[link:\x5317\x4EAC\x65B0\x95FB=http://bj.example/]]]; "
    L"folder:Empty without a list; link:B=http://b.example/]";

TEST_F(ImportBookmarkHtml, AGeckoExportWithToolbarEntitiesAndDeepFolders) {
    int handed = 0;
    SetImportedFolderHandler([&](IXMLDOMElement*) { ++handed; });
    ASSERT_TRUE(Import("firefox.html", FirefoxFile));
    EXPECT_EQ(FirefoxTree, DescribeLastRootItem());
    EXPECT_EQ(1, handed);
    EXPECT_NE(std::string::npos, StoreFile().find("caption=\"firefox\"")) << "the store is written";
}

struct ShapeCase {
    const char* label;
    const char* file;
    const wchar_t* tree;
};

const ShapeCase ShapeCases[] = {
    {"lists after headings at the top level become folders",
     "<H3>Outer</H3><DL><p><DT><A HREF=\"http://1.example/\">One</A></DL><p>"
     "<H3>Second</H3><DL><p><DT><A HREF=\"http://2.example/\">Two</A></DL><p>",
     L"folder:shape[folder:Outer[link:One=http://1.example/]; folder:Second[link:Two=http://2.example/]]"},
    {"one caption, two addresses: both links; the same link twice: one; merged folders",
     "<DL><p><DT><A HREF=\"http://1.example/\">Same</A><DT><A HREF=\"http://2.example/\">Same</A>"
     "<DT><A HREF=\"http://1.example/\">Same</A>"
     "<DT><H3>F</H3><DL><p><DT><A HREF=\"http://a.example/\">A</A></DL><p>"
     "<DT><H3>F</H3><DL><p><DT><A HREF=\"http://b.example/\">B</A></DL><p></DL>",
     L"folder:shape[link:Same=http://1.example/; link:Same=http://2.example/; "
     L"folder:F[link:A=http://a.example/; link:B=http://b.example/]]"},
    {"a description between a folder's heading and its list",
     "<DL><p><DT><H3>Described</H3><DD>What is in it<DL><p><DT><A HREF=\"http://d.example/\">Inside</A>"
     "<DT><H3>Deeper</H3>\n<DD>more words\n<DL><p><DT><A HREF=\"http://e.example/\">Deep</A></DL><p></DL><p>"
     "<DT><H3>No list</H3><DD>only words<DT><A HREF=\"http://f.example/\">After</A></DL>",
     L"folder:shape[folder:Described[link:Inside=http://d.example/; folder:Deeper[link:Deep=http://e.example/]]; "
     L"folder:No list; link:After=http://f.example/]"},
    {"an item whose markup does not begin with a tag is skipped",
     "<DL><p><DT> <A HREF=\"http://1.example/\">Spaced</A><DT><A HREF=\"http://2.example/\">Kept</A></DL>",
     L"folder:shape[link:Kept=http://2.example/]"},
    {"no list at all", "<html><body><p>No bookmarks here</p></body></html>", L"folder:shape[]"},
    {"lower-case markup", "<dl><p><dt><a href=\"http://l.example/\">lower</a></dl>",
     L"folder:shape[link:lower=http://l.example/]"},
};

TEST_F(ImportBookmarkHtml, FileShapes) {
    for (const ShapeCase& row : ShapeCases) {
        ASSERT_TRUE(Import("shape.html", row.file)) << row.label;
        EXPECT_EQ(row.tree, DescribeLastRootItem()) << row.label;
    }
}

TEST_F(ImportBookmarkHtml, ATitleWithACharacterXmlForbidsLeavesAStoreThatLoadsAtEveryStart) {
    // A raw control character and one written as a character reference, in a title and an address.
    ASSERT_TRUE(Import("control.html", "<DL><p><DT><A HREF=\"http://c.example/\x01x\">Ti\x01tle&#1;</A>"
                                       "<DT><H3>Fol&#31;der</H3><DL><p></DL></DL>"));
    const std::wstring imported = DescribeLastRootItem();
    for (int start = 0; start < 2; ++start) {
        ReleaseFavorites();
        LoadFavorites(folder.Path());
        ASSERT_TRUE(FavoritesRoot()) << start;
        EXPECT_EQ(imported, DescribeLastRootItem()) << "start " << start;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.File("bookmark.xml.bad").c_str())) << start;
    }
    EXPECT_EQ(std::wstring::npos, imported.find(L'\x01'));
    EXPECT_NE(std::wstring::npos, imported.find(L"link:Title=")) << imported;
}

TEST_F(ImportBookmarkHtml, AnOldExportInTheSystemCodePage) {
    // "收藏夹" and "新浪" in GBK, with no character set named, as older exports were written.
    ASSERT_TRUE(Import("ie.htm",
                       "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<TITLE>Bookmarks</TITLE>\r\n"
                       "<H1>Bookmarks</H1>\r\n<DL><p>\r\n"
                       "    <DT><H3 FOLDED ADD_DATE=\"1\">\xCA\xD5\xB2\xD8\xBC\xD0</H3>\r\n"
                       "    <DL><p>\r\n"
                       "        <DT><A HREF=\"http://www.sina.com.cn/\" ADD_DATE=\"1\">\xD0\xC2\xC0\xCB</A>\r\n"
                       "    </DL><p>\r\n</DL><p>\r\n"));
    EXPECT_EQ(L"folder:ie[folder:\x6536\x85CF\x5939[link:\x65B0\x6D6A=http://www.sina.com.cn/]]",
              DescribeLastRootItem());
}

TEST_F(ImportBookmarkHtml, AnExportImportedAgainGivesTheSameFoldersAndLinks) {
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    Add(root.Get(), L"link", L"a <b> & \"c\"", L"http://x.example/?a=1&b=\"2\"");
    ComPtr<IXMLDOMElement> news = Add(root.Get(), L"folder", L"\x65B0\x95FB");
    Add(news.Get(), L"link", L"\xD55C\xAE00 \x5317\x4EAC", L"http://bj.example/");
    Add(news.Get(), L"feed", L"Feed", L"http://feed.example/rss");
    ComPtr<IXMLDOMElement> inner = Add(news.Get(), L"folder", L"Inner");
    Add(inner.Get(), L"link", L"Deep", L"http://deep.example/");
    Add(root.Get(), L"folder", L"Empty");
    std::wstring before = DescribeFolder(root.Get());

    ASSERT_TRUE(::ExportBookmarkHtml(WidePathOf("round.html")));
    ASSERT_TRUE(::ImportBookmarkHtml(WidePathOf("round.html"), window.Handle()));

    // Subfolders come before links in the file; feeds are not exported.
    EXPECT_EQ(L"folder:round[folder:\x65B0\x95FB[folder:Inner[link:Deep=http://deep.example/]; "
              L"link:\xD55C\xAE00 \x5317\x4EAC=http://bj.example/]; folder:Empty; "
              L"link:a <b> & \"c\"=http://x.example/?a=1&b=\"2\"]",
              DescribeLastRootItem());
    EXPECT_EQ(before + L"; " + DescribeLastRootItem(), DescribeFolder(root.Get())) << "nothing else changed";
}

// Accepts connections and never answers them: a page that never completes.
class SilentServer {
public:
    SilentServer() {
        HMODULE winsock = LoadLibraryA("ws2_32.dll");
        auto startup = reinterpret_cast<decltype(&::WSAStartup)>(GetProcAddress(winsock, "WSAStartup"));
        auto open = reinterpret_cast<decltype(&::socket)>(GetProcAddress(winsock, "socket"));
        auto bindTo = reinterpret_cast<decltype(&::bind)>(GetProcAddress(winsock, "bind"));
        auto listenOn = reinterpret_cast<decltype(&::listen)>(GetProcAddress(winsock, "listen"));
        auto name = reinterpret_cast<decltype(&::getsockname)>(GetProcAddress(winsock, "getsockname"));
        close_ = reinterpret_cast<decltype(&::closesocket)>(GetProcAddress(winsock, "closesocket"));
        WSADATA data;
        startup(MAKEWORD(2, 2), &data);
        socket_ = open(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = 0x0100007F;
        int size = sizeof address;
        if (bindTo(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listenOn(socket_, 8) == 0 &&
            name(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ((address.sin_port & 0xFF) << 8) | (address.sin_port >> 8);
    }
    ~SilentServer() { close_(socket_); }
    std::wstring Address() const { return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/never.html"; }
    bool Running() const { return port_ != 0; }

private:
    decltype(&::closesocket) close_ = nullptr;
    SOCKET socket_ = INVALID_SOCKET;
    int port_ = 0;
};

TEST_F(ImportBookmarkHtml, APageThatNeverCompletesEndsTheWaitAtTheTimeLimit) {
    SilentServer server;
    ASSERT_TRUE(server.Running());
    DWORD start = GetTickCount();
    EXPECT_TRUE(::ImportBookmarkHtml(server.Address(), window.Handle(), 1500));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 1400u);
    EXPECT_LT(elapsed, 10000u);
    EXPECT_EQ(L"folder:never[]", DescribeLastRootItem());
}

TEST_F(ImportBookmarkHtml, AProgramThatIsQuittingDoesNotWait) {
    SilentServer server;
    ASSERT_TRUE(server.Running());
    PostQuitMessage(3);
    DWORD start = GetTickCount();
    EXPECT_TRUE(::ImportBookmarkHtml(server.Address(), window.Handle()));
    EXPECT_LT(GetTickCount() - start, 10000u);
    MSG quit;
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit message stays for the loop";
    EXPECT_EQ(3u, quit.wParam);
}

TEST_F(ImportBookmarkHtml, WithoutAStoreNothingHappens) {
    ReleaseFavorites();
    EXPECT_FALSE(Import("x.html", FirefoxFile));
}

} // namespace
