// Feeds in the encodings Chinese, Japanese and Korean sites declare, made readable for the parser.
// MSXML under Wine refuses the names gb2312, gb18030, big5, shift_jis and euc-kr although the
// platform converts their code pages; and a document that declares nothing is read as UTF-8 even
// when the server named another character set.
#pragma once

#include <string>
#include <string_view>

// The document's bytes in a form the parser takes: the bytes themselves when it reads them as they
// are, else the text decoded with the code page of its encoding, written into storage as UTF-8
// without its old declaration. The charset (from the server's answer) counts only when the
// document declares no encoding and has no byte-order mark.
std::string_view ParseableFeedBytes(std::string_view feed, std::string_view charset, std::string& storage);

// The encoding named in the XML declaration, lower-cased; empty when there is none.
std::string DeclaredEncoding(std::string_view feed);
