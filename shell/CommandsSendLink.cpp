/*
 * Builds the mailto address by encoding title and address separately and then joining them, so the
 * only bare "?" and "&" are the separators added here.
 */
#include "shell/CommandsSendLink.h"

#include <cstring>
#include "base/TextConvert.h"

std::wstring MailtoFieldValue(const std::wstring& text) {
    static const char kept[] = "-._~!$'()*,;:@";
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring encoded;
    for (unsigned char byte : WideToUtf8(text)) {
        // The zero test is needed because strchr also finds the list's own terminating NUL.
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || (byte != 0 && std::strchr(kept, byte));
        if (plain) {
            encoded += wchar_t(byte);
        } else {
            encoded += L'%';
            // High half first: a space, byte 32, becomes "%20".
            encoded += hex[byte >> 4];
            encoded += hex[byte & 15];
        }
    }
    return encoded;
}

std::wstring SendLinkAddress(const std::wstring& title, const std::wstring& address) {
    if (address.empty()) return {};
    return L"mailto:?subject=" + MailtoFieldValue(title) + L"&body=" + MailtoFieldValue(address);
}
