// The search edit's behaviour: its placeholder, Enter building the engine's address and reusing
// the search tab, and the engine menu.
#include "chrome/SearchBox.h"
#include "chrome/MenuItem.h"

#include "chrome/AddressBox.h"
#include "chrome/Bars.h"
#include "chrome/ButtonBar.h"
#include "chrome/ChromeHost.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "base/WindowBinding.h"

// Doubles as a flag: nonzero means the edit shows the engine's name as a placeholder, not the
// user's words. WM_SETFOCUS clears it and WM_KILLFOCUS sets it.
COLORREF PlaceholderColour = 0;

static_assert(SearchEngineCount <= Command::LastSearchEngine - Command::FirstSearchEngine + 1,
              "every search engine has a command of the engine menu");

namespace {

// The search edit's subclass; the placeholder state is PlaceholderColour.
class TSearchEdit {
public:
    LRESULT HandleSubclassMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
};

TSearchEdit SearchEditObject;
// Built by the first EngineMenu call that needs it and kept for later ones, until
// DestroyEngineMenu.
HMENU EngineMenuHandle = nullptr;

// The characters that would end the search words' query value or change its meaning.
struct TQueryEscape {
    wchar_t character;
    const wchar_t* encoded;
};
constexpr TQueryEscape QueryEscapes[] = {
    {L'%', L"%25"}, {L'&', L"%26"}, {L'#', L"%23"}, {L'+', L"%2B"}, {L' ', L"%20"},
};

// The engine zone: the 20 pixels at the left end of the search frame, edges excluded.
bool InEngineZone(const TBarButton& search, int x, int y) {
    // With search.x at 500 the zone takes x from 329 to 347; the strict comparisons leave out 328
    // and 348.
    return x > search.x - 172 && x < search.x - 152 && y > search.y && y < search.y + search.height;
}

HMENU BuildEngineMenu(TChromeHost& host) {
    HMENU menu = CreatePopupMenu();
    // Commands follow the table order, so EngineMenu gets the engine index back by subtracting
    // FirstEngineCommand.
    for (int i = 0; i < SearchEngineCount; ++i)
        host.AppendMenuItem(menu, AnsiToWide(SearchEngines[i].Name), static_cast<WORD>(FirstEngineCommand + i));
    return menu;
}

} // namespace

// Falls back to engine 0 for an index outside 0 to SearchEngineCount - 1, so SelectedEngine can
// use the result as a subscript unchecked.
int SelectedEngineIndex() {
    // The index comes from the settings file, which may hold anything.
    return SearchEngineIndex >= 0 && SearchEngineIndex < SearchEngineCount ? SearchEngineIndex : 0;
}

const TSearchEngine& SelectedEngine() {
    return SearchEngines[SelectedEngineIndex()];
}

LRESULT TSearchEdit::HandleSubclassMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // When this call takes the message, its result is returned at once and neither the switch nor
    // the default processing runs.
    if (AnswerFirstClick(edit, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_SETFOCUS:
        // Only a placeholder is wiped; words the user left in the edit stay and are selected,
        // ready to be overtyped.
        if (PlaceholderColour) {
            PlaceholderColour = 0;
            SetWindowTextW(edit, L"");
        }
        SendMessageW(edit, EM_SETSEL, 0, -1);
        break;
    case WM_KILLFOCUS:
        if (GetWindowTextLengthW(edit) == 0) {
            PlaceholderColour = PlaceholderGrey;
            SetWindowTextW(edit, AnsiToWide(SelectedEngine().Name).c_str());
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // Gaining focus has already removed the placeholder, so the engine's name is not
            // searched for. An empty edit starts no search.
            const std::wstring text = EditText(edit);
            if (!text.empty()) SearchEnter(text);
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void SubclassSearchEdit(HWND edit) {
    SubclassWindow(edit, &SearchEditObject);
}

void SearchEnter(const std::wstring& text) {
    TButtonBar* bar = CurrentButtonBar();
    if (!bar) return;
    const std::wstring address = SearchUrl(SelectedEngine().Url, text);
    if (bar->Actions().NavigateSearchTab(address)) return;

    // The engine's address is complete: a completion template held by Ctrl, Shift or Alt would wrap
    // it into a host name of its own.
    SetWindowTextW(AddressEdit, address.c_str());
    AddressEnterWithModifiers(address, 0);
    SetFocus(AddressEdit);
    // Comes after the address entry, so the mark goes to the tab that is active once the address
    // has been entered.
    bar->Actions().MarkActiveTabAsSearchTab(SelectedEngineIndex());
}

std::wstring EncodeSearchWords(const std::wstring& words) {
    std::wstring encoded;
    // Each character is looked up once and the output is not scanned again, so the percent signs
    // added here are not escaped in turn: "a b&c" becomes "a%20b%26c".
    for (wchar_t character : words) {
        const wchar_t* escape = nullptr;
        for (const TQueryEscape& candidate : QueryEscapes)
            if (candidate.character == character) escape = candidate.encoded;
        if (escape)
            encoded += escape;
        else
            encoded += character;
    }
    return encoded;
}

std::wstring SearchUrl(const std::string& urlTemplate, const std::wstring& words) {
    std::wstring address = AnsiToWide(urlTemplate);
    const std::wstring encoded = EncodeSearchWords(words);
    // Only the first "%s" is replaced, and a template without one gets the words appended: "q=%s"
    // with "a+b" gives "q=a%2Bb".
    const size_t place = address.find(L"%s");
    if (place == std::wstring::npos)
        address += encoded;
    else
        address.replace(place, 2, encoded);
    return address;
}

bool EngineMenu(int x, int y) {
    TButtonBar* bar = CurrentButtonBar();
    if (!bar || !SearchBoxShown) return false;
    const TBarButton& search = AddressButton(ItemSearch);
    if (!InEngineZone(search, x, y)) return false;

    PopupPoint = {search.x - 172, search.y + search.height - 1};
    if (!EngineMenuHandle) EngineMenuHandle = BuildEngineMenu(bar->Host());
    POINT point = PopupPoint;
    ClientToScreen(bar->Handle, &point);
    const UINT chosen = TrackPopupMenu(EngineMenuHandle, TPM_RETURNCMD, point.x, point.y, 0, BarContainer, nullptr);
    // A menu closed without a choice changes nothing, yet the result is true because the click did
    // fall in the engine zone.
    if (chosen < FirstEngineCommand || chosen >= FirstEngineCommand + SearchEngineCount) return true;

    SearchEngineIndex = static_cast<int>(chosen - FirstEngineCommand);
    bar->Repaint();
    // Focus makes WM_SETFOCUS drop a placeholder that names the former engine; the next one is
    // taken from the index stored above.
    SetFocus(SearchEdit);
    bar->Host().SearchEngineChosen(SearchEngineIndex);
    return true;
}

void DestroyEngineMenu() {
    DestroyMenuWithRecords(EngineMenuHandle);
    // Without the reset, the next EngineMenu call would track a destroyed menu instead of building
    // a new one.
    EngineMenuHandle = nullptr;
}
