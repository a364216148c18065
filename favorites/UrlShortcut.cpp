/*
 * Gets the address out of a shortcut in two steps: the bytes are decoded to wide text once, then
 * that text is scanned line by line for a section's URL entry. The scan works on views into the
 * decoded text and copies only the value it returns.
 */
#include "favorites/UrlShortcut.h"

#include "base/TextConvert.h"
#include "favorites/StoreFile.h"

#include <cwctype>
#include <string_view>

namespace {

// Shortcuts are a few hundred bytes; anything far larger is not one.
constexpr size_t LargestShortcut = 1 << 20;

// The order matters: a byte-order mark decides at once, and the ANSI code page is the last resort,
// since it would also accept UTF-8 bytes and garble them. An odd last byte of UTF-16 text is
// dropped.
std::wstring DecodeFile(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    std::string_view text(bytes);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToWide(text.substr(3));
    return IsUtf8(text) ? Utf8ToWide(text) : AnsiToWide(text);
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

// The first "URL" value of the section, as written; empty when none.
std::wstring SectionUrl(std::wstring_view text, std::wstring_view section) {
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find_first_of(L"\r\n");
        std::wstring_view line = Trim(text.substr(0, end));
        // Removes one line-end character, so CR LF leaves an empty line that the next check skips.
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == L';') continue;
        if (line.front() == L'[') {
            const size_t close = line.find(L']');
            // For "[InternetShortcut]" the bracket is at 17, giving the 16 characters between.
            inSection = close != std::wstring_view::npos && SameName(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = line.find(L'=');
        // Splitting at the first equals sign keeps later ones, as in "?id=5", in the address.
        if (inSection && equals != std::wstring_view::npos && SameName(Trim(line.substr(0, equals)), L"URL"))
            return std::wstring(Trim(line.substr(equals + 1)));
    }
    return {};
}

} // namespace

std::wstring ShortcutAddressFromBytes(const std::string& bytes) {
    const std::wstring text = DecodeFile(bytes);
    const std::wstring unicode = SectionUrl(text, L"InternetShortcut.W");
    // UTF-7 consists of ASCII characters, so narrowing the text gives back the bytes to decode.
    if (!unicode.empty()) return Utf7ToWide(WideToAnsi(unicode));
    return SectionUrl(text, L"InternetShortcut");
}

std::wstring ShortcutAddress(const std::wstring& path) {
    std::string bytes;
    if (ReadStoreFile(path, bytes) != StoreFileRead::Read || bytes.size() > LargestShortcut) return {};
    return ShortcutAddressFromBytes(bytes);
}
