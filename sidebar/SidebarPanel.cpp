// The sidebar panel's window, its state and its share of the main window's layout.
#include "sidebar/SidebarPanel.h"

#include "base/RegIni.h"
#include "base/Settings.h"
#include "base/WindowBinding.h"
#include "chrome/Bars.h"
#include "chrome/DeviceContext.h"
#include "chrome/Skin.h"
#include "sidebar/SidebarPaint.h"
#include "sidebar/SidebarPanes.h"

// The selected pane, or -1 for none. The auto-hide timer clears SidebarShown and leaves this as it
// is, so RevealSidebar knows there is a pane to bring back.
int SidebarPane = -1;
// WM_WINDOWPOSCHANGED writes the panel's actual width back here, so dragging the edge is enough to
// change what is laid out and saved.
int SidebarWidth = 180;
bool SidebarAutoHide = false;
bool SidebarShown = false;
HWND SidebarWindow = nullptr;

namespace {

const wchar_t PanelClassName[] = L"panel_ostrivo";
constexpr UINT_PTR HoverTimer = 100;
constexpr UINT_PTR AutoHideTimer = 200;
constexpr UINT TimerPeriod = 100;
// More than this many ticks with the pointer right of the panel hide it: about a second.
constexpr int OutsideTicksBeforeHiding = 9;
constexpr int ResizeBand = 6;

// Holds the panel's mouse state and its pane contents; the window's messages come in through
// HandleMessage. A move sets the hot button, a press copies it to the pressed button and a release
// acts on that.
class TSidebarPanel {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void LayOutContent();
    void PaintFrame() const;
    TSidebarPaneContent* EnsureContent(int pane);
    TSidebarPaneContent* Content(int pane) const { return panes_[pane].get(); }

    // Where the last layout put the panel, and the area it was given (for the tab area's relayout).
    RECT LastArea = {};
    // Set while PlaceSidebar resizes the panel: the WM_SIZE this causes must not lay out the tab
    // area, since the caller's layout is still working out the room left for it.
    bool InLayout = false;
    int OutsideTicks = 0;

private:
    void OnMouseMove(HWND window, int x, int y);
    void OnLeftButtonUp(HWND window);
    void OnAutoHideTick(HWND window);
    LRESULT OnNcHitTest(HWND window, LPARAM lParam) const;

    int hotButton_ = -1;
    int pressedButton_ = -1;
    std::unique_ptr<TSidebarPaneContent> panes_[SidebarPaneCount];
};

std::unique_ptr<TSidebarPanel> Panel;
HWND PanelParent = nullptr;

// The panel's state exists before its window: the layout remembers its area from the start.
TSidebarPanel& ThePanel() {
    if (!Panel) Panel = std::make_unique<TSidebarPanel>();
    return *Panel;
}

RECT PanelClient() {
    RECT client = {};
    if (SidebarWindow) GetClientRect(SidebarWindow, &client);
    return client;
}

void RepaintPaneStrip() {
    if (PaneBar && PaneBar->Handle) PaneBar->Repaint();
}

// The tab area after a change of the panel's width or mode: the area the last layout gave the
// sidebar, less the panel when it takes part in it.
void LayOutTabArea() {
    if (!Panel || !TabBar) return;
    RECT area = Panel->LastArea;
    // An auto-hiding panel overlaps the tab area and takes no room. With an area from 0 to 1000
    // and a width of 180, the tabs start at 180 when it is docked and at 0 when it hides itself.
    if (SidebarShown && !SidebarAutoHide) area.left += SidebarWidth;
    LayoutTabArea(area);
}

bool RegisterPanelClass() {
    return RegisterBoundWindowClass<TSidebarPanel>(GetModuleHandleW(nullptr), PanelClassName, CS_DBLCLKS, ArrowCursor,
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void CreatePanel() {
    HWND mainWindow = PanelParent;
    if (!mainWindow || !RegisterPanelClass()) return;
    SidebarAutoHide = ReadIniInt(SideSection, "AutoHide", 0, SettingsFile) != 0;
    const RECT& area = ThePanel().LastArea;
    SidebarWidth =
        ClampSidebarWidth(ReadIniInt(SideSection, "Width", SidebarWidth, SettingsFile), area.right - area.left);
    SidebarWindow = CreateWindowExW(0, PanelClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                    mainWindow, nullptr, GetModuleHandleW(nullptr), &ThePanel());
    if (!SidebarWindow) return;
    // The window is made without a size and placed afterwards, so the WM_SIZE of the real
    // placement finds SidebarWindow set, which PanelClient and PaintFrame need.
    SetWindowPos(SidebarWindow, nullptr, area.left, area.top, SidebarWidth, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (SidebarAutoHide) SetTimer(SidebarWindow, AutoHideTimer, TimerPeriod, nullptr);
}

} // namespace

int SidebarPaneFromSetting(int index) {
    return index >= -1 && index < SidebarPaneCount ? index : -1;
}

int ClampSidebarWidth(int width, int available) {
    if (width > available) width = available;
    return width < SidebarMinimumWidth ? SidebarMinimumWidth : width;
}

// Returns the button numbers TSidebarLook uses. At a width of 180 close covers x from 159 to 177
// and the pin 141 to 158, for column 159 fits both tests and close is asked first; y runs from 1
// to 19.
int SidebarCaptionButtonAt(int width, int x, int y) {
    if (y <= 0 || y >= 20) return -1;
    if (x >= width - 21 && x <= width - 3) return 0;
    if (x >= width - 39 && x <= width - 21) return 1;
    return -1;
}

// SidebarWindow becomes the parent, so it must exist first. When the content cannot be made the
// slot stays empty and the next call tries again.
TSidebarPaneContent* TSidebarPanel::EnsureContent(int pane) {
    if (!panes_[pane]) {
        panes_[pane] = CreateSidebarPaneContent(pane, SidebarWindow);
        if (panes_[pane]) SetWindowLongPtrW(panes_[pane]->Window(), GWLP_ID, SidebarPaneTreeId + pane);
    }
    return panes_[pane].get();
}

void TSidebarPanel::LayOutContent() {
    if (SidebarShown) {
        RECT client = PanelClient();
        RECT tree = {client.left + 1, client.top + SidebarCaptionHeight + 1, client.right - ResizeBand - 2,
                     client.bottom - 1};
        for (int pane = 0; pane < SidebarPaneCount; ++pane) {
            if (!panes_[pane]) continue;
            const UINT show = pane == SidebarPane ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
            SetWindowPos(panes_[pane]->Window(), nullptr, tree.left, tree.top, tree.right - tree.left,
                         tree.bottom - tree.top, SWP_NOZORDER | SWP_NOACTIVATE | show);
        }
    }
    if (!InLayout) LayOutTabArea();
}

void TSidebarPanel::PaintFrame() const {
    if (!SidebarWindow) return;
    TWindowDc dc(SidebarWindow);
    PaintSidebarFrame(dc, PanelClient(), {SidebarPane, SidebarAutoHide, hotButton_, pressedButton_});
}

LRESULT TSidebarPanel::OnNcHitTest(HWND window, LPARAM lParam) const {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(window, &point);
    RECT client = PanelClient();
    // Calling the band a right sizing border lets the system do the dragging. The caption is left
    // out because the close button reaches into the same columns and needs ordinary client mouse
    // messages.
    return point.x > client.right - ResizeBand && point.y >= SidebarCaptionHeight ? HTRIGHT : HTCLIENT;
}

void TSidebarPanel::OnMouseMove(HWND window, int x, int y) {
    const int hot = SidebarCaptionButtonAt(PanelClient().right, x, y);
    if (hot != hotButton_) {
        hotButton_ = hot;
        PaintFrame();
    }
    // Polling is how the hot button clears once the pointer has left the panel.
    if (hotButton_ >= 0)
        SetTimer(window, HoverTimer, TimerPeriod, nullptr);
    else
        KillTimer(window, HoverTimer);
}

// The press is not confirmed on release: releasing anywhere acts on the pressed button.
void TSidebarPanel::OnLeftButtonUp(HWND window) {
    if (pressedButton_ < 0) return;
    const int button = pressedButton_;
    pressedButton_ = -1;
    if (button == 1) SidebarAutoHide = !SidebarAutoHide;
    PaintFrame();
    if (button == 0) {
        ShowSidebarPane(-1);
        return;
    }
    // The new mode changes whether the panel takes room, so the tab area has to be laid out again.
    LayOutContent();
    if (SidebarAutoHide)
        SetTimer(window, AutoHideTimer, TimerPeriod, nullptr);
    else
        KillTimer(window, AutoHideTimer);
}

void TSidebarPanel::OnAutoHideTick(HWND window) {
    if (!SidebarAutoHide) return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    // Only the right side counts: a pointer above or below the panel but within its width restarts
    // the count. From zero, the tenth tick in a row outside hides the panel.
    OutsideTicks = cursor.x > SidebarWidth ? OutsideTicks + 1 : 0;
    if (OutsideTicks <= OutsideTicksBeforeHiding) return;
    SidebarShown = false;
    ShowWindow(window, SW_HIDE);
    KillTimer(window, AutoHideTimer);
}

LRESULT TSidebarPanel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        LayOutContent();
        PaintFrame();
        return 0;
    case WM_ERASEBKGND:
        PaintFrame();
        // Non-zero tells the system the background is done, so the class brush is not painted over
        // the frame.
        return 1;
    case WM_WINDOWPOSCHANGING: {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOSIZE) && position->cx < SidebarMinimumWidth) position->cx = SidebarMinimumWidth;
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Stored before DefWindowProcW runs, for that call is what sends WM_SIZE from this
        // message, and the WM_SIZE handler lays out the tab area with SidebarWidth.
        if (!(position->flags & SWP_NOSIZE)) SidebarWidth = position->cx;
        break;
    }
    case WM_NCHITTEST:
        return OnNcHitTest(window, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        if (hotButton_ >= 0) {
            pressedButton_ = hotButton_;
            PaintFrame();
        }
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(window);
        return 0;
    case WM_TIMER:
        if (wParam == HoverTimer) {
            POINT cursor;
            GetCursorPos(&cursor);
            ScreenToClient(window, &cursor);
            // Repeats the pointer's position as a move: once it is off the buttons, OnMouseMove
            // clears the hot one and stops this timer.
            SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
        } else if (wParam == AutoHideTimer) {
            OnAutoHideTick(window);
        }
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // This is how a tree learns of its deleted items: the control notifies its parent, and the
        // pane whose window sent the notice gets it before the default handling.
        for (auto& pane : panes_)
            if (pane && pane->Window() == header->hwndFrom && pane->Notify(*header, result)) return result;
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void AttachSidebar(HWND mainWindow) {
    PanelParent = mainWindow;
}

// An out-of-range index closes the panel like -1, while an unavailable pane changes nothing. The
// window is made on the first showing, and before EnsureContent, which needs it as parent.
// LayOutContent follows the content: it shows the selected pane's window, hides the others and
// gives the tab area its new room, also on closing.
void ShowSidebarPane(int pane) {
    pane = SidebarPaneFromSetting(pane);
    if (pane >= 0 && !SidebarPaneAvailable(pane)) return;
    SidebarShown = pane >= 0;
    if (SidebarWindow)
        ShowWindow(SidebarWindow, SidebarShown ? SW_SHOW : SW_HIDE);
    else if (SidebarShown)
        CreatePanel();
    SidebarPane = pane;
    TSidebarPanel& panel = ThePanel();
    panel.PaintFrame();
    RepaintPaneStrip();
    if (pane >= 0 && SidebarWindow) panel.EnsureContent(pane);
    panel.LayOutContent();
    // A panel the timer hid and the pane button brought back hides again in the same way.
    if (SidebarShown && SidebarAutoHide && SidebarWindow) SetTimer(SidebarWindow, AutoHideTimer, TimerPeriod, nullptr);
}

void RevealSidebar() {
    if (SidebarPane < 0 || !SidebarAutoHide || !SidebarWindow) return;
    SidebarShown = true;
    SetWindowPos(SidebarWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(SidebarWindow, AutoHideTimer, TimerPeriod, nullptr);
}

// Takes the panel's share off the caller's area. The full area is remembered even when nothing is
// shown, as CreatePanel and LayOutTabArea start from it later.
void PlaceSidebar(RECT& area) {
    TSidebarPanel& panel = ThePanel();
    panel.LastArea = area;
    if (!SidebarShown || !SidebarWindow) return;
    SidebarWidth = ClampSidebarWidth(SidebarWidth, area.right - area.left);
    panel.InLayout = true;
    SetWindowPos(SidebarWindow, nullptr, area.left, area.top, SidebarWidth, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    panel.InLayout = false;
    if (!SidebarAutoHide) area.left += SidebarWidth;
}

// A panel never made in this run never read its width and mode: the stored ones stay.
void SaveSidebarSettings() {
    // DestroySidebar resets this to -1, so saving has to come before it or the selected pane is
    // lost.
    WriteIniInt(SideSection, "Index", SettingsFile, SidebarPane);
    if (!SidebarWindow) return;
    WriteIniInt(SideSection, "AutoHide", SettingsFile, SidebarAutoHide ? 1 : 0);
    WriteIniInt(SideSection, "Width", SettingsFile, SidebarWidth);
}

void DestroySidebar() {
    if (SidebarWindow) {
        UnbindWindow(SidebarWindow);
        DestroyWindow(SidebarWindow);
    }
    // The window goes first and takes its child windows along; TShellTree's destructor then finds
    // by IsWindow that there is no window left to destroy.
    Panel.reset();
    PanelParent = nullptr;
    SidebarWindow = nullptr;
    SidebarShown = false;
    SidebarPane = -1;
    SidebarWidth = 180;
    SidebarAutoHide = false;
}

TSidebarPaneContent* SidebarPaneContent(int pane) {
    // Looks only: a pane not yet shown gives nullptr and is not created.
    return Panel && pane >= 0 && pane < SidebarPaneCount ? Panel->Content(pane) : nullptr;
}
