// The favorites store as one line of text, for comparing what the trees did with what the store
// and the file hold: each element's caption, a folder that holds items followed by them in brackets
// ("News[Home,Sports],Blog").
#pragma once

#include "base/XmlDocument.h"

#include <string>

std::wstring StoreShape(IXMLDOMNode* folder);
// The shape of the favorites file as it is on disk now ("(unreadable)", "(no root)" when it gives none).
std::wstring FileShape(const std::string& path);
