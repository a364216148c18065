// The search box of the button bar: the search edit (control 0) with the selected engine's name as
// a grey placeholder while it is empty and unfocused, Enter building the engine's search address,
// the reuse of the search tab, and the engine menu at the left end of the search frame.
// User-interface thread only.
#pragma once

#include <windows.h>
#include <string>
#include "base/CommandNumbers.h"

struct TSearchEngine;

// 0, or the grey of the placeholder while the search edit shows the engine's name instead of text.
extern COLORREF PlaceholderColour;
constexpr COLORREF PlaceholderGrey = RGB(136, 136, 136);

// Command identifiers of the engine menu: FirstEngineCommand + index into SearchEngines.
constexpr UINT FirstEngineCommand = Command::FirstSearchEngine;

// The engine SearchEngineIndex selects; the first one for an index the table does not have.
const TSearchEngine& SelectedEngine();
int SelectedEngineIndex();

// Subclasses the search edit (SubclassAddressAreaEdits does it for the button bar's edit).
void SubclassSearchEdit(HWND edit);
// Enter with `text` in the search edit: the engine's address opens in the search tab, or in the
// active tab through the address edit.
void SearchEnter(const std::wstring& text);

// The engine's address for the words: the template (ANSI) with its first "%s" replaced by the
// words, or the words appended when it has none.
std::wstring SearchUrl(const std::string& urlTemplate, const std::wstring& words);
// "%", "&", "#", "+" and the space percent-encoded, so the words stay one query value; every other
// character is left for the browser control to encode.
std::wstring EncodeSearchWords(const std::wstring& words);

// A press on the bar in the engine zone (the 20 pixels at the left end of the search frame) opens
// the engine menu; true when the press was there.
bool EngineMenu(int x, int y);
// Forgets the engine menu (the bar is going away).
void DestroyEngineMenu();
