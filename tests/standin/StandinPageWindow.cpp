// The stand-in browser's in-place window. It paints the page plainly, one line per title, run of
// text and form field, so that a screenshot shows which page a tab holds, and takes input as a
// page does: a left press focuses the element drawn under the pointer, a left release on a link
// follows it, and with Shift held asks for a new window, as the real control does for a
// Shift+click. Enter on a focused link follows it too.
#include "tests/standin/StandinBrowser.h"

#include <windowsx.h>

#include "tests/standin/StandinModule.h"

namespace standin {
namespace {

// Builds and serves two nested windows: an outer control window, which is the one the host moves,
// and a page window filling it. CreatePageWindow ties the page window to its browser through the
// window's user data, and from then on PageWindowProc forwards messages to PageWindowMessage.
// Painting and hit testing rely on one layout, a top margin followed by equally high lines from
// PaintLines, so the two must change together. Mouse release, Enter and ClickElement all end in
// ClickAt, which chooses between a new window and navigation in this one.
const wchar_t kControlWindowClass[] = L"StandinEngine_Control";
const wchar_t kPageWindowClass[] = L"StandinEngine_Page";
constexpr int kMargin = 8;

// Line heights in pixels of the five text sizes, smallest to largest.
constexpr int kLineHeights[] = {12, 14, 17, 21, 25};

// The user data is null until CreatePageWindow sets it and again once DestroyPageWindow clears it,
// so messages sent during creation and destruction get default handling.
LRESULT CALLBACK PageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* browser = reinterpret_cast<StandinBrowser*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (browser) return browser->PageWindowMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// The control window only holds the page window, which always fills it.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // The page window is the only child created here, so the first child is the page. While
        // the control window itself is being created there is none, and the message is dropped.
        if (HWND page = GetWindow(window, GW_CHILD))
            SetWindowPos(page, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased; the page window covers it entirely, so
        // painting it would only cause flicker.
        return 1;
    case WM_CLOSE:
        // Sent by the page's window.close() for the host to act on; the engine keeps its window.
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The class outlives the windows made from it, so a later activation finds it here and skips a
// registration that would fail as a duplicate.
void RegisterControlWindowClass() {
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(ModuleInstance(), kControlWindowClass, &windowClass)) return;
    windowClass.lpfnWndProc = ControlWindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kControlWindowClass;
    RegisterClassW(&windowClass);
}

void RegisterPageWindowClass() {
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(ModuleInstance(), kPageWindowClass, &windowClass)) return;
    // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK instead of
    // WM_LBUTTONDOWN, and PageWindowMessage leaves it to default handling.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = PageWindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Default erasing with this brush clears the old page before WM_PAINT, as PaintPage itself
    // draws no background.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kPageWindowClass;
    RegisterClassW(&windowClass);
}

// Either source counts: MK_SHIFT travels with a mouse message, so a posted click can carry it,
// while GetKeyState is negative when the key is down.
bool ShiftHeld(WPARAM wParam) {
    return (wParam & MK_SHIFT) != 0 || GetKeyState(VK_SHIFT) < 0;
}

} // namespace

// Returns the page window, or null with no window left behind. The caller stores the result in
// pageWindow_, while controlWindow_ is set here, and only once both windows exist.
HWND StandinBrowser::CreatePageWindow(HWND parent, const RECT& position) {
    RegisterControlWindowClass();
    RegisterPageWindowClass();
    const int width = position.right - position.left;
    const int height = position.bottom - position.top;
    HWND control = CreateWindowExW(0, kControlWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   position.left, position.top, width, height, parent, nullptr, ModuleInstance(),
                                   nullptr);
    if (!control) return nullptr;
    HWND window = CreateWindowExW(0, kPageWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                                  height, control, nullptr, ModuleInstance(), nullptr);
    if (!window) {
        DestroyWindow(control);
        return nullptr;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    controlWindow_ = control;
    return window;
}

LRESULT StandinBrowser::PageWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        PaintPage(dc, area);
        EndPaint(window, &paint);
        return 0;
    }
    // The caller supplies the device context in wParam, and no erase need have come before, so the
    // background is filled here first.
    case WM_PRINTCLIENT: {
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PaintPage(reinterpret_cast<HDC>(wParam), area);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        int element = ElementAt(GET_Y_LPARAM(lParam));
        if (document_ && element >= 0 && document_->SetActiveElement(element)) DomContentChanged();
        return 0;
    }
    case WM_LBUTTONUP: {
        // Following a link can run host code that releases the browser; this reference keeps it
        // alive until the handler is done.
        ComPtr<IUnknown> keepAlive(Identity());
        ClickAt(ElementAt(GET_Y_LPARAM(lParam)), ShiftHeld(wParam));
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            ComPtr<IUnknown> keepAlive(Identity());
            FollowActiveLink(GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    // Without this answer a dialog-style message loop in the host could keep Enter for its default
    // button, and WM_KEYDOWN would not see it.
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void StandinBrowser::PaintPage(HDC dc, const RECT& area) {
    if (!document_) return;
    int lineHeight = kLineHeights[textSize_];
    // A negative height sets the size of the characters themselves, without the font's internal
    // leading. It is two pixels less than the line, so a 17-pixel line gets 15-pixel characters.
    HFONT font = CreateFontW(-(lineHeight - 2), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"SimSun");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    int active = document_->ActiveElement();
    int y = kMargin;
    for (const DomLine& line : document_->PaintLines()) {
        if (y > area.bottom) break;
        // FollowLink only answers here whether the element leads anywhere; an empty address means
        // ordinary black text.
        bool link = line.element >= 0 && !document_->FollowLink(line.element).empty();
        SetTextColor(dc, link ? RGB(0, 0, 204) : RGB(0, 0, 0));
        RECT lineArea = {area.left + kMargin, y, area.right - kMargin, y + lineHeight};
        DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &lineArea,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
        if (line.element >= 0 && line.element == active) DrawFocusRect(dc, &lineArea);
        y += lineHeight;
    }
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// Reverses PaintPage's layout: with 17-pixel lines, y = 50 gives (50 - 8) / 17 = 2, the third
// line. Only the height counts, so a click beside a line's text still hits it. Returns -1 in the
// top margin, below the last line and without a document.
int StandinBrowser::ElementAt(int y) {
    if (!document_ || y < kMargin) return -1;
    size_t line = static_cast<size_t>((y - kMargin) / kLineHeights[textSize_]);
    std::vector<DomLine> lines = document_->PaintLines();
    return line < lines.size() ? lines[line].element : -1;
}

// Makes the element active, then follows its link if it has one; on anything else the click ends
// with the change of focus.
void StandinBrowser::ClickAt(int element, bool shift) {
    if (!document_ || element < 0) return;
    if (document_->SetActiveElement(element)) DomContentChanged();
    std::wstring link = document_->FollowLink(element);
    if (link.empty()) return;
    if (shift || LinkOpensWindow(element))
        OpenNewWindow(link);
    else
        NavigateFromPage(link);
}

// A link whose target names another window (other than this page's own: the stand-in has no
// frames) opens a new window, as Shift does.
bool StandinBrowser::LinkOpensWindow(int element) {
    ComPtr<IHTMLElement> node = document_->Element(element);
    Bstr targetName(L"target");
    // Climbs from the clicked element to the nearest enclosing anchor, since the click may land on
    // something inside the link. That anchor alone decides, and 64 levels bound the climb.
    for (int depth = 0; node && depth < 64; ++depth) {
        BSTR tag = nullptr;
        bool anchor = SUCCEEDED(node->get_tagName(&tag)) && tag && _wcsicmp(tag, L"A") == 0;
        SysFreeString(tag);
        if (anchor) {
            VARIANT target;
            VariantInit(&target);
            // The value must be a non-empty string, and case is ignored: "_blank" or "other" opens
            // a window, "_SELF" does not, and neither does a missing target.
            bool opens = SUCCEEDED(node->getAttribute(targetName.Get(), 2, &target)) && target.vt == VT_BSTR &&
                         target.bstrVal && *target.bstrVal && _wcsicmp(target.bstrVal, L"_self") != 0 &&
                         _wcsicmp(target.bstrVal, L"_top") != 0 && _wcsicmp(target.bstrVal, L"_parent") != 0;
            VariantClear(&target);
            return opens;
        }
        ComPtr<IHTMLElement> parent;
        if (FAILED(node->get_parentElement(parent.Put()))) break;
        node = parent;
    }
    return false;
}

// Enter acts as a click on the active element; a negative index is stopped in ClickAt.
void StandinBrowser::FollowActiveLink(bool shift) {
    if (!document_) return;
    ClickAt(document_->ActiveElement(), shift);
}

} // namespace standin
