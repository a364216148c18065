// Small questions and changes on a page's HTML document that the commands and the menu state
// share: its design mode, the protocol of its address and its edit commands. Every call tolerates
// a document that refuses: the answer is then "no".
#pragma once

#include "base/Bstr.h"

#include <windows.h>
#include <mshtml.h>
#include <string>

// designMode reads "On" (case-insensitive).
bool DesignModeOn(IHTMLDocument2* document);
// "On" becomes "Off", anything else "On".
void ToggleDesignMode(IHTMLDocument2* document);
// location.protocol, such as "file:"; empty when the document has no location.
std::wstring DocumentProtocol(IHTMLDocument2* document);
// Both queryCommandSupported and queryCommandEnabled answer true for the command's name.
bool PageCommandAvailable(IHTMLDocument2* document, const wchar_t* name);
