// An Internet Explorer Favorites folder on disk, read into a store: shortcut files, folders, and
// the current user's Favorites special folder found through the registry as the shell finds it.
#include "favorites/ImportIEFavorites.h"
#include "favorites/UrlShortcut.h"
#include "base/TextConvert.h"
#include "tests/favorites/ImportTestSupport.h"

#include <shlobj.h>

namespace {

// Builds a shortcut in INI form. The address stands twice, as BASEURL under [DEFAULT] and as URL
// under [InternetShortcut], and the IconIndex line after it checks that the address ends at its
// own line break.
std::string Shortcut(const std::string& address) {
    return "[DEFAULT]\r\nBASEURL=" + address + "\r\n[InternetShortcut]\r\nURL=" + address + "\r\nIconIndex=0\r\n";
}

// Creates or overwrites a file through the wide API, since a name here may have no form in the
// ANSI code page. It makes no folders, so the parent must exist, and storing fewer bytes than
// asked counts as failure.
bool WriteWide(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

class ImportIEFavorites : public StoreFixture {
protected:
    // A Favorites tree: a Links folder with a shortcut, a Chinese shortcut, capitals, and files
    // that are no shortcuts.
    std::wstring MakeFavorites() {
        std::wstring root = AnsiToWide(favorites.Path());
        // The subfolders come before their files because CreateFileW creates no directories. The
        // scratch path ends in a separator, so names are appended to it directly.
        CreateDirectoryW((root + L"Links").c_str(), nullptr);
        CreateDirectoryW((root + L"\x8F6F\x4EF6").c_str(), nullptr);
        EXPECT_TRUE(WriteWide(root + L"Links\\Example.url", Shortcut("http://www.example.com/")));
        EXPECT_TRUE(WriteWide(root + L"\x65B0\x95FB.url", Shortcut("http://news.example/")));
        EXPECT_TRUE(WriteWide(root + L"Capitals.URL", Shortcut("http://caps.example/")));
        // Without a URL line this still becomes a link, described as link:NoAddress with no =
        // after it.
        EXPECT_TRUE(WriteWide(root + L"NoAddress.url", "[InternetShortcut]\r\n"));
        EXPECT_TRUE(WriteWide(root + L"\xD55C\xAE00.url", Shortcut("http://korean.example/")));
        // The content is a valid shortcut, so only the extension can keep this file out of the
        // store.
        EXPECT_TRUE(WriteWide(root + L"Desktop.lnk", Shortcut("http://lnk.example/")));
        EXPECT_TRUE(WriteWide(root + L"readme.txt", "text"));
        EXPECT_TRUE(WriteWide(root + L"\x8F6F\x4EF6\\Tool.url", Shortcut("http://tool.example/")));
        return root;
    }
    TempDir favorites;
};

TEST_F(ImportIEFavorites, ShortcutsAndFoldersArriveSorted) {
    std::wstring root = MakeFavorites();
    ComPtr<IXMLDOMElement> store = FavoritesRoot();
    ImportFavoritesDirectory(root, store.Get(), true);
    // Folders first, then the links by their captions in the system locale's order; a caption
    // outside the ANSI code page sorts by its own letters, not as question marks.
    EXPECT_EQ(
        L"folder:Links[link:Example=http://www.example.com/]; folder:\x8F6F\x4EF6[link:Tool=http://tool.example/]; "
        L"link:Capitals=http://caps.example/; link:NoAddress; link:\x65B0\x95FB=http://news.example/; "
        L"link:\xD55C\xAE00=http://korean.example/",
        DescribeFolder(store.Get()));
}

TEST_F(ImportIEFavorites, AFolderImportedTwiceMergesIntoTheSameItems) {
    std::wstring root = MakeFavorites();
    ComPtr<IXMLDOMElement> store = FavoritesRoot();
    // The root already ends in a backslash, so this path ends in two, while the second import uses
    // one. Both spellings must lead to the same items.
    ImportFavoritesDirectory(root + L"\\", store.Get(), true);
    std::wstring once = DescribeFolder(store.Get());
    ImportFavoritesDirectory(root, store.Get(), true);
    EXPECT_EQ(once, DescribeFolder(store.Get()));
}

TEST_F(ImportIEFavorites, BadShortcutFilesGiveLinksWithoutHarm) {
    std::wstring root = AnsiToWide(favorites.Path());
    std::string binary(1 << 20, '\0');
    // Fills one megabyte with a fixed pattern holding zero and non-ASCII bytes: i = 0 gives 0, and
    // i = 1 gives 7919 >> 3 = 989, cut to the byte 0xDD. Where size_t has 32 bits the product
    // wraps, which unsigned arithmetic defines.
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7919 >> 3);
    ASSERT_TRUE(WriteWide(root + L"binary.url", binary));
    ASSERT_TRUE(WriteWide(root + L"cut.url", "[InternetShortcut]\r\nURL=http://cut.exa"));
    std::string longAddress = "http://long.example/" + std::string(10000, 'a');
    ASSERT_TRUE(WriteWide(root + L"long.url", Shortcut(longAddress)));
    ComPtr<IXMLDOMElement> store = FavoritesRoot();
    ImportFavoritesDirectory(root, store.Get(), true);
    std::wstring tree = DescribeFolder(store.Get());
    EXPECT_NE(std::wstring::npos, tree.find(L"link:cut=http://cut.exa")) << tree;
    EXPECT_NE(std::wstring::npos, tree.find(L"link:long=" + AnsiToWide(longAddress))) << "the address is not cut";
    EXPECT_NE(std::wstring::npos, tree.find(L"link:binary")) << tree;
}

// The shell reads the user's Favorites location from "User Shell Folders"; the test points it at
// its own tree and puts the old value back.
class UserFavoritesFolder {
public:
    explicit UserFavoritesFolder(const std::wstring& path) {
        RegCreateKeyExW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0, nullptr, 0,
                        KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
        wchar_t old[MAX_PATH * 2] = {};
        DWORD size = sizeof old;
        hadValue_ =
            RegQueryValueExW(key_, L"Favorites", nullptr, &type_, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
        // The size comes back in bytes, hence the division. A terminating null stored with the
        // value is counted and stays in old_.
        old_.assign(old, size / sizeof(wchar_t));
        // The registry wants bytes including the terminating null, which size() leaves out: a path
        // of 6 characters is written as (6 + 1) * 2 = 14 bytes.
        RegSetValueExW(key_, L"Favorites", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    ~UserFavoritesFolder() {
        // The old text goes back without an added terminator, since old_ holds the one that was
        // read. A value that did not exist before is deleted again.
        if (hadValue_)
            RegSetValueExW(key_, L"Favorites", 0, type_, reinterpret_cast<const BYTE*>(old_.data()),
                           static_cast<DWORD>(old_.size() * sizeof(wchar_t)));
        else
            RegDeleteValueW(key_, L"Favorites");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    bool hadValue_ = false;
    // Kept because the value may have been REG_EXPAND_SZ, whose %variables% would no longer expand
    // if it came back as REG_SZ.
    DWORD type_ = REG_SZ;
    std::wstring old_;
};

TEST_F(ImportIEFavorites, TheUsersFavoritesFolderIsRead) {
    std::wstring root = MakeFavorites();
    std::wstring withoutSlash = root.substr(0, root.size() - 1);
    ComPtr<IXMLDOMElement> store = FavoritesRoot();
    {
        // The redirection lasts for this block only. The destructor also runs when an ASSERT below
        // leaves the test early, so the user's setting is put back then too.
        UserFavoritesFolder redirected(withoutSlash);
        wchar_t located[MAX_PATH] = {};
        ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, located));
        // Without this check, a shell that ignored the new value would make the import read the
        // user's real favorites.
        ASSERT_EQ(0, _wcsicmp(withoutSlash.c_str(), located)) << "the shell does not follow the registry";
        ::ImportIEFavorites(store.Get());
    }
    ComPtr<IXMLDOMElement> expected = NewFavoriteElement(L"favorites", L"", L"");
    ImportFavoritesDirectory(root, expected.Get(), true);
    EXPECT_EQ(DescribeFolder(expected.Get()), DescribeFolder(store.Get()));
    // Two empty trees would also be equal; this shows that something was read.
    EXPECT_NE(std::wstring::npos, DescribeFolder(store.Get()).find(L"link:\x65B0\x95FB=http://news.example/"));
}

} // namespace

namespace {

TEST(UrlShortcut, TheAddressComesBackWholeInEveryEncodingProgramsWrite) {
    const std::wstring korean = L"http://\xD55C\xAE00.example/\x65B0";
    std::string utf16 = "\xFF\xFE";
    const std::wstring wide = L"[InternetShortcut]\r\nURL=" + korean + L"\r\n";
    // On Windows wchar_t is a little-endian UTF-16 unit, so after the FF FE mark the string's
    // memory is copied as it is, without its terminating null.
    utf16.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    // The ANSI row needs a code page that holds its two Chinese characters. In the Unicode rows
    // +1VyuAA- is UTF-7: the base64 between + and - decodes to the UTF-16 units D55C AE00. A URL
    // outside the shortcut sections must give an empty address.
    struct Case {
        const char* label;
        std::string file;
        std::wstring address;
    } cases[] = {
        {"ANSI", "[InternetShortcut]\r\nURL=" + WideToAnsi(L"http://x/\x65B0\x95FB") + "\r\n",
         L"http://x/\x65B0\x95FB"},
        {"UTF-8", "[InternetShortcut]\r\nURL=" + WideToUtf8(korean) + "\r\n", korean},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[InternetShortcut]\nURL=" + WideToUtf8(korean), korean},
        {"UTF-16", utf16, korean},
        // What the shell writes for an address outside the code page: "?" in the plain section,
        // UTF-7 in the Unicode one.
        {"the Unicode section wins",
         "[InternetShortcut]\r\nURL=http://?.example/\r\n[InternetShortcut.W]\r\n"
         "URL=http://+1VyuAA-.example/\r\n",
         L"http://\xD55C\xAE00.example/"},
        {"only the Unicode section", "[InternetShortcut.W]\r\nURL=http://+1VyuAA-.example/\r\n",
         L"http://\xD55C\xAE00.example/"},
        {"section and key in other case, spaces", "[internetshortcut]\r\n url = http://a/ \r\n", L"http://a/"},
        {"another section's URL", "[Other]\r\nURL=http://no/\r\n[InternetShortcut]\r\nIconIndex=0\r\n", L""},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.address, ShortcutAddressFromBytes(row.file)) << row.label;
}

} // namespace
