// The address box of the button bar: the address edit (control 1), shown only while it has the
// keyboard focus, and the address drawn straight onto the bar the rest of the time: the site icon,
// the scheme in grey, the host dark and the path in grey.
//
// Both edits of the address area are subclassed (base/WindowBinding.h); the search edit's
// behaviour is in chrome/SearchBox.h. Enter in the address edit opens the typed address through
// the button bar's actions, completes a word with Ctrl, Shift or Alt, and hands search words to the
// search box. User-interface thread only.
#pragma once

#include <windows.h>
#include <string>

// The longest text read from either edit.
constexpr int MaxEditText = 2047;

// Colours of the drawn address: scheme and path, and host.
constexpr COLORREF AddressGrey = RGB(136, 136, 136);
constexpr COLORREF AddressDark = RGB(8, 0, 0);

// Subclasses both edits, lets the search edit show its placeholder and turns on the shell's
// autocompletion for the address edit. Once, after CreateBars made the edits.
void SubclassAddressAreaEdits();
// What both edits do alike: the first click into an edit selects all of its text. True with the
// message's result when the message was that click.
bool AnswerFirstClick(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The edit's text, at most MaxEditText characters.
std::wstring EditText(HWND edit);

// Enter with `text` in the address edit, with the modifier keys held now.
void AddressEnter(const std::wstring& text);
// The same with a given set of modifiers (the ModifierShift, ModifierAlt and ModifierCtrl bits).
void AddressEnterWithModifiers(const std::wstring& text, int modifiers);
// Quoted text, or text without ".", "/" and ":", is search words rather than an address.
bool LooksLikeSearch(const std::wstring& text);
// The site icon and, while the address edit is hidden, the address. `dc` is the button bar's
// off-screen context while it paints; nullptr draws on the bar's window at once.
void DrawAddressBox(HDC dc);
// A press on the bar between the send-link and go buttons: focus the hidden address edit. True
// when the press was there.
bool FocusAddressBox(int x, int y);

// The host part of an address: between "://" and the next "/"; empty without "://".
std::wstring AddressHost(const std::wstring& address);
