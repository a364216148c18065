#include "tabs/SiteIconFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t DirectoryBytes = 6;
constexpr size_t EntryBytes = 16;
constexpr DWORD IconFormatVersion = 0x00030000;

unsigned ReadWord(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
DWORD ReadDword(std::string_view bytes, size_t at) {
    return ReadWord(bytes, at) | static_cast<DWORD>(ReadWord(bytes, at + 2)) << 16;
}

struct TIconEntry {
    int Size = 0; // the larger side; a stored 0 means 256
    unsigned BitCount = 0;
    DWORD Length = 0;
    DWORD Offset = 0;
};

TIconEntry EntryAt(std::string_view bytes, unsigned index) {
    const size_t at = DirectoryBytes + index * EntryBytes;
    TIconEntry entry;
    const int width = static_cast<unsigned char>(bytes[at]), height = static_cast<unsigned char>(bytes[at + 1]);
    entry.Size = std::max(width ? width : 256, height ? height : 256);
    entry.BitCount = ReadWord(bytes, at + 6);
    entry.Length = ReadDword(bytes, at + 8);
    entry.Offset = ReadDword(bytes, at + 12);
    return entry;
}

// Nearer the wanted size first; among equal sizes more colours, and a larger picture over a smaller
// one at equal distance (scaled down it loses less).
bool Suits(const TIconEntry& candidate, const TIconEntry& best, int wanted) {
    const int candidateDistance = std::abs(candidate.Size - wanted), bestDistance = std::abs(best.Size - wanted);
    if (candidateDistance != bestDistance) return candidateDistance < bestDistance;
    if (candidate.Size != best.Size) return candidate.Size > best.Size;
    return candidate.BitCount > best.BitCount;
}

} // namespace

HICON SiteIconFromFile(std::string_view bytes) {
    if (bytes.size() < DirectoryBytes || ReadWord(bytes, 0) != 0 || ReadWord(bytes, 2) != 1) return nullptr;
    const unsigned count = ReadWord(bytes, 4);
    if (count == 0 || bytes.size() < DirectoryBytes + size_t(count) * EntryBytes) return nullptr;
    const int wanted = GetSystemMetrics(SM_CXSMICON);
    bool found = false;
    TIconEntry best;
    for (unsigned index = 0; index < count; ++index) {
        const TIconEntry entry = EntryAt(bytes, index);
        if (entry.Length == 0 || entry.Offset > bytes.size() || entry.Length > bytes.size() - entry.Offset) continue;
        if (!found || Suits(entry, best, wanted)) best = entry;
        found = true;
    }
    if (!found) return nullptr;
    // The picture is handed over as the resource it would be in a module: CreateIconFromResourceEx
    // reads the bitmap (or PNG) and makes the icon at the size asked for.
    auto* picture = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data() + best.Offset));
    return CreateIconFromResourceEx(picture, best.Length, TRUE, IconFormatVersion, wanted, wanted, LR_DEFAULTCOLOR);
}
