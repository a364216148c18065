// The characters of a downloaded page.
#pragma once

#include <string>

namespace standin {

// Decodes a page's bytes as a browser picks the encoding: a byte-order mark, then a charset named
// in the first kilobyte (a META tag or an XML declaration), then UTF-8 when the bytes are valid
// UTF-8, else the system code page (GBK here). NUL characters become U+FFFD, so a binary file
// reads as text with replacement marks rather than cut short.
std::wstring DecodePage(const std::string& bytes);
// A text/plain page shown as a browser shows it: the text, escaped, in a PRE element.
std::wstring PlainTextAsHtml(const std::wstring& text);

} // namespace standin
