// Send link (command 283): the page's address goes to the system's mail client as a mailto:
// address whose subject is the page's title and whose body is its address.
#pragma once

#include <string>

// Percent-encodes text as a mailto header value (RFC 6068): UTF-8 bytes, every byte other than
// letters, digits and "-._~!$'()*,;:@" as %XX, so that "&", "?", "=", "#", "%" and "+" stay part
// of the value.
std::wstring MailtoFieldValue(const std::wstring& text);
// "mailto:?subject=<title>&body=<address>"; empty when the address is empty.
std::wstring SendLinkAddress(const std::wstring& title, const std::wstring& address);
