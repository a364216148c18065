/*
 * Builds a one-picture icon file in memory by appending fields in file order: directory, bitmap
 * header, optional palette, pixels, mask. The appending overloads call the positioned writers at
 * the current end, so the order of the calls is the file's layout.
 */
#include "tests/IconFileBytes.h"

void PutWord(std::string& bytes, size_t at, unsigned value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutDword(std::string& bytes, size_t at, unsigned long value) {
    PutWord(bytes, at, value & 0xFFFF);
    PutWord(bytes, at + 2, (value >> 16) & 0xFFFF);
}

std::string IconFileBytes(COLORREF colour, size_t size, bool smallest) {
    const unsigned bits = smallest ? 1 : 32;
    const size_t rowBytes = smallest ? 4 : 64; // rows are padded to 32 bits
    const size_t palette = smallest ? 8 : 0;
    // Header, palette, 16 colour rows and 16 mask rows of 4 bytes: 40 + 0 + 1024 + 64 = 1128, or
    // 40 + 8 + 64 + 64 = 176 with the palette.
    const size_t image = 40 + palette + rowBytes * 16 + 4 * 16;
    std::string bytes;
    PutWord(bytes, 0); // reserved
    PutWord(bytes, 1); // icon
    PutWord(bytes, 1); // one picture
    bytes += static_cast<char>(16);
    bytes += static_cast<char>(16);
    bytes += static_cast<char>(smallest ? 2 : 0);
    bytes += '\0';
    PutWord(bytes, 1);
    PutWord(bytes, bits);
    PutDword(bytes, static_cast<unsigned long>(image));
    // The picture starts after the 6-byte directory header and its one 16-byte entry.
    PutDword(bytes, 22);
    PutDword(bytes, 40); // BITMAPINFOHEADER, twice the height for the mask
    PutDword(bytes, 16);
    PutDword(bytes, 32);
    PutWord(bytes, 1);
    PutWord(bytes, bits);
    for (int i = 0; i < 6; ++i)
        PutDword(bytes, 0);
    const char blue = static_cast<char>(GetBValue(colour)), green = static_cast<char>(GetGValue(colour)),
               red = static_cast<char>(GetRValue(colour));
    if (smallest) {
        // Palette entry 0 is black and entry 1 the colour, which the set bits of each row pick.
        bytes += std::string(4, '\0');
        bytes += {blue, green, red, '\0'};
        for (int row = 0; row < 16; ++row)
            bytes += std::string("\xFF\xFF\0\0", 4);
    } else {
        for (int pixel = 0; pixel < 256; ++pixel)
            bytes += {blue, green, red, '\xFF'};
    }
    bytes += std::string(4 * 16, '\0'); // the mask: every pixel shown
    if (bytes.size() < size) bytes.resize(size, '\0');
    return bytes;
}
