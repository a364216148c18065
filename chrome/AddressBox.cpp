// The address edit's behaviour, what both edits of the address area do alike, and the address
// drawn onto the button bar while the edit is hidden.
#include "chrome/AddressBox.h"

#include "chrome/Bars.h"
#include "chrome/ButtonBar.h"
#include "chrome/DeviceContext.h"
#include "chrome/SearchBox.h"
#include "chrome/Skin.h"
#include "base/MessagePump.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "base/WindowBinding.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <optional>

namespace {

// The address edit's subclass; the edit itself holds all its state.
class TAddressEdit {
public:
    LRESULT HandleSubclassMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
};

TAddressEdit AddressEditObject;

// Shown by its style, not by IsWindowVisible: a bar in a window not yet on screen still knows
// whether its edit is hidden.
bool EditShown(HWND edit) {
    return (GetWindowLongW(edit, GWL_STYLE) & WS_VISIBLE) != 0;
}

void SelectAll(HWND edit) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

TButtonBarActions& Actions() {
    static TButtonBarActions nothing;
    TButtonBar* bar = CurrentButtonBar();
    return bar ? bar->Actions() : nothing;
}

// Index into CompletionTemplates for exactly Ctrl, exactly Shift or exactly Alt; -1 otherwise.
int CompletionTemplateFor(int modifiers) {
    switch (modifiers) {
    case ModifierCtrl:
        return 0;
    case ModifierShift:
        return 1;
    case ModifierAlt:
        return 2;
    default:
        return -1;
    }
}

} // namespace

LRESULT TAddressEdit::HandleSubclassMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (AnswerFirstClick(edit, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_SETFOCUS:
        if (!EditShown(edit)) ShowWindow(edit, SW_SHOWNA);
        SelectAll(edit);
        break;
    case WM_KILLFOCUS:
        result = DefSubclassProc(edit, message, wParam, lParam);
        SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        DrawAddressBox(nullptr);
        return result;
    case WM_SETTEXT:
        if (EditShown(edit) && GetFocus() == edit) {
            result = DefSubclassProc(edit, message, wParam, lParam);
            SelectAll(edit);
            return result;
        }
        if (!EditShown(edit)) {
            // The text is drawn on the bar: draw the new one, not the one being replaced.
            result = DefSubclassProc(edit, message, wParam, lParam);
            DrawAddressBox(nullptr);
            return result;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            const std::wstring text = EditText(edit);
            if (!text.empty()) AddressEnter(text);
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void SubclassAddressAreaEdits() {
    if (AddressEdit) SubclassWindow(AddressEdit, &AddressEditObject);
    if (SearchEdit) SubclassSearchEdit(SearchEdit);
    // The search edit starts unfocused and empty: let it show the engine's name.
    if (SearchEdit) PostMessageW(SearchEdit, WM_KILLFOCUS, 0, 0);
    // Without completion the edit still works; there is nothing to tell the user.
    if (AddressEdit) SHAutoComplete(AddressEdit, SHACF_DEFAULT);
}

bool AnswerFirstClick(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_LBUTTONDOWN || GetFocus() == edit) return false;
    result = DefSubclassProc(edit, message, wParam, lParam);
    SelectAll(edit);
    return true;
}

std::wstring EditText(HWND edit) {
    wchar_t buffer[MaxEditText + 1] = {};
    const int length = edit ? GetWindowTextW(edit, buffer, MaxEditText + 1) : 0;
    return std::wstring(buffer, length > 0 ? length : 0);
}

void AddressEnter(const std::wstring& text) {
    AddressEnterWithModifiers(text, ModifierState());
}

void AddressEnterWithModifiers(const std::wstring& text, int modifiers) {
    std::wstring address = text;
    const int completion = CompletionTemplateFor(modifiers);
    if (completion >= 0) {
        address = AnsiToWide(CompletionTemplates[completion]);
        const size_t word = address.find(L"%s");
        if (word != std::wstring::npos) {
            address.replace(word, 2, text);
            SetWindowTextW(AddressEdit, address.c_str());
        }
    } else if (LooksLikeSearch(text)) {
        SetFocus(SearchEdit);
        SetWindowTextW(SearchEdit, text.c_str());
        SearchEnter(text);
        return;
    }
    if (ButtonBar) SetFocus(GetAncestor(ButtonBar->Handle, GA_ROOT));
    Actions().OpenAddress(address);
}

bool LooksLikeSearch(const std::wstring& text) {
    if (!text.empty() && text.front() == L'"' && text.back() == L'"') return true;
    return text.find_first_of(L"./:") == std::wstring::npos;
}

std::wstring AddressHost(const std::wstring& address) {
    const size_t scheme = address.find(L"://");
    if (scheme == std::wstring::npos) return {};
    const size_t start = scheme + 3;
    const size_t end = address.find(L'/', start);
    return address.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

namespace {

// Draws one part of the address at the rectangle's left edge and moves the edge past it.
void DrawAddressPart(HDC dc, RECT& rect, const std::wstring& part, COLORREF colour) {
    if (part.empty()) return;
    SetTextColor(dc, colour);
    DrawTextW(dc, part.c_str(), static_cast<int>(part.size()), &rect, DT_NOPREFIX | DT_SINGLELINE);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, part.c_str(), static_cast<int>(part.size()), &extent);
    rect.left += extent.cx;
}

// The scheme up to its slashes grey, the host dark and the path grey; an address with nothing
// after its host, or without "//", is grey throughout.
void DrawAddressText(HDC dc, RECT rect, const std::wstring& text) {
    TSelection font(dc, SkinFont);
    SetBkMode(dc, TRANSPARENT);
    const size_t colon = text.find(L':');
    size_t hostStart = colon == std::wstring::npos ? text.size() + 1 : colon + 1;
    while (hostStart < text.size() && text[hostStart] == L'/')
        ++hostStart;
    size_t rest = 0;
    if (hostStart > 0 && hostStart < text.size()) {
        DrawAddressPart(dc, rect, text.substr(0, hostStart), AddressGrey);
        rest = hostStart;
        const size_t pathStart = text.find(L'/', hostStart);
        if (pathStart != std::wstring::npos) {
            DrawAddressPart(dc, rect, text.substr(hostStart, pathStart - hostStart), AddressDark);
            rest = pathStart;
        }
    }
    DrawAddressPart(dc, rect, text.substr(rest), AddressGrey);
}

} // namespace

void DrawAddressBox(HDC dc) {
    TButtonBar* bar = CurrentButtonBar();
    if (!bar || !bar->Handle || !AddressEdit) return;
    const TBarButton& sendLink = AddressButton(ItemSendLink);
    const int iconX = sendLink.x + sendLink.width + 2;
    const int iconY = sendLink.y + (sendLink.height - 16) / 2;

    std::optional<TWindowDc> windowDc;
    if (!dc) {
        windowDc.emplace(bar->Handle);
        dc = *windowDc;
        RECT square = {iconX, iconY, iconX + 16, iconY + 16};
        FillRect(dc, &square, GetSysColorBrush(COLOR_WINDOW));
    }

    const std::wstring text = EditText(AddressEdit);
    std::wstring iconHost;
    HICON siteIcon = bar->Actions().ActiveSiteIcon(iconHost);
    if (siteIcon && AddressHost(text) == iconHost) {
        DrawIconEx(dc, iconX, iconY, siteIcon, 16, 16, 0, nullptr, DI_NORMAL);
    } else if (HIMAGELIST pageIcons = bar->Actions().PageIcons()) {
        ImageList_Draw(pageIcons, 2, dc, iconX, iconY, ILD_TRANSPARENT);
    }
    if (EditShown(AddressEdit)) return;

    RECT rect;
    GetWindowRect(AddressEdit, &rect);
    MapWindowPoints(nullptr, bar->Handle, reinterpret_cast<POINT*>(&rect), 2);
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
    DrawAddressText(dc, rect, text);
}

bool FocusAddressBox(int x, int y) {
    if (!AddressEdit || EditShown(AddressEdit)) return false;
    const TBarButton& sendLink = AddressButton(ItemSendLink);
    const TBarButton& go = AddressButton(ItemGo);
    if (x <= sendLink.x + sendLink.width || x >= go.x || y <= go.y || y >= go.y + go.height) return false;
    SetFocus(AddressEdit);
    return true;
}
