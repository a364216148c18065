// Registry string values as the default-browser code and the tools menu read and write them.
#include <gtest/gtest.h>
#include "base/RegIni.h"

namespace {

// A scratch key under HKCU, deleted with everything below it.
class RegistryStringTest : public ::testing::Test {
protected:
    // The process id in the key name keeps two test runs at the same time out of each other's
    // values. A failed assertion here skips the test body, so the tests can rely on an open key.
    void SetUp() override {
        path_ = "Software\\QuillfenTests\\RegistryString" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
            ERROR_SUCCESS);
    }
    // Deleting the key after each test means a default value stored by one test is not there for
    // the next.
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    }

    // Stores exactly the bytes given and adds no terminator, which lets a row store a string
    // without its NUL or with data after it. A failed assertion leaves this helper, not the
    // calling test.
    void SetRaw(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
    std::string path_;
};

TEST_F(RegistryStringTest, WrittenTextReadsBackWithItsNul) {
    WriteRegString(key_, "Name", "Quillfen\xe4\xaf\xc0\xc0\xc6\xf7"); // Quillfen浏览器 in GBK
    DWORD type = REG_NONE, size = 0;
    ASSERT_EQ(RegQueryValueExA(key_, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // 8 letters, 3 Chinese characters of 2 bytes each and the terminating NUL: 8 + 6 + 1 = 15.
    EXPECT_EQ(size, 15u);
    EXPECT_EQ(ReadRegString(key_, "Name"), "Quillfen\xe4\xaf\xc0\xc0\xc6\xf7");

    // The wide view of the same value is the right Chinese text.
    wchar_t wide[32] = {};
    // The size goes in as the buffer's capacity in bytes, not characters, and comes back as the
    // length of the data.
    DWORD wideSize = sizeof wide;
    ASSERT_EQ(RegQueryValueExW(key_, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &wideSize),
              ERROR_SUCCESS);
    EXPECT_STREQ(wide, L"Quillfen浏览器");
}

TEST_F(RegistryStringTest, ValuesReadAsTheirOwnersStoredThem) {
    struct TValueCase {
        const char* Label;
        const char* Name;
        DWORD Type;
        std::string Stored;
        std::string Read;
        bool IsText; // what ReadRegText says
    };
    // Values with a NUL inside are built with an explicit length, because a plain literal would
    // end at the first NUL: "ab\0cd\0" is 6 bytes and reads as "ab". Environment variables stay
    // unexpanded, and a number reads as its four raw bytes, lowest first.
    const TValueCase rows[] = {
        {"string without its NUL", "NoNul", REG_SZ, "abc", "abc", true},
        {"string cut at its first NUL", "TwoNuls", REG_SZ, std::string("ab\0cd\0", 6), "ab", true},
        {"expandable string", "Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 15), "%SystemRoot%\\x", true},
        {"empty string", "Empty", REG_SZ, std::string("\0", 1), "", true},
        {"no data at all", "NoData", REG_SZ, "", "", true},
        {"binary data keeps its bytes", "Binary", REG_BINARY, std::string("\x01\0\x02", 3),
         std::string("\x01\0\x02", 3), false},
        {"binary bytes that look like text", "TextBytes", REG_BINARY, "QUILLFEN.EXE", "QUILLFEN.EXE", false},
        {"number", "Number", REG_DWORD, std::string("\x01\0\0\0", 4), std::string("\x01\0\0\0", 4), false},
        {"binary without data", "NoBytes", REG_BINARY, "", "", false},
        {"the default value", "", REG_SZ, std::string("http://x/\0", 10), "http://x/", true},
    };
    for (const TValueCase& row : rows) {
        SCOPED_TRACE(row.Label);
        SetRaw(row.Name, row.Type, row.Stored);
        EXPECT_EQ(ReadRegString(key_, row.Name), row.Read);
        // The marker shows whether ReadRegText wrote to its output: an empty string value must
        // replace it, a binary value must leave it.
        std::string text = "poison";
        EXPECT_EQ(ReadRegText(key_, row.Name, text), row.IsText);
        EXPECT_EQ(text, row.IsText ? row.Read : "poison") << "text is written only for a string value";
    }
}

TEST_F(RegistryStringTest, MissingValuesAndKeysReadAsEmpty) {
    EXPECT_EQ(ReadRegString(key_, "Missing"), "");
    // The empty name means the key's default value, which nothing has set in this fresh key.
    EXPECT_EQ(ReadRegString(key_, ""), "");
    // A null key counts as a missing value, so a caller may pass on a key that failed to open.
    EXPECT_EQ(ReadRegString(nullptr, "Missing"), "");
    std::string text = "poison";
    EXPECT_FALSE(ReadRegText(key_, "Missing", text));
    EXPECT_FALSE(ReadRegText(key_, "", text));
    EXPECT_FALSE(ReadRegText(nullptr, "Missing", text));
    // One variable went through all three failed calls, so none of them may have touched it.
    EXPECT_EQ(text, "poison");
}

} // namespace
