// The pop-up notice on a real window standing for the tab host: showing and hiding it moves the
// page's control, the close button follows mouse messages, menu 101 is tracked for real and its
// items reach the site.
#include "chrome/PopupNotice.h"
#include "chrome/Skin.h"
#include "resources/resource.h"
#include "base/TextConvert.h"
#include "tests/chrome/SkinCanvas.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The notice takes and returns narrow strings, so both texts pass through WideToAnsi. The escapes
// keep the characters independent of the source file's encoding.
const std::string BlockedText =
    WideToAnsi(L"\x963B\x6B62\x4E86\x4E00\x4E2A\x5F39\x51FA\x7A97\x53E3\x3002\x8981\x67E5\x770B\x6B64\x5F39\x51FA"
               L"\x7A97\x53E3\x6216\x5176\x4ED6\x9009\x9879\xFF0C\x8BF7\x5355\x51FB\x6B64\x5904...");
const std::string AllowedText = WideToAnsi(L"\x6682\x65F6\x5141\x8BB8\x5F39\x51FA\x7A97\x53E3\x3002...");

// The tab host as the notice sees it: the host window, the page's control as a child window, and
// a record of the user's choices.
class TTestNoticeSite : public TNoticeSite {
public:
    // Both windows are created by the test, and the browser is a child of the host, so it is
    // destroyed with it.
    HWND host = nullptr;
    HWND browser = nullptr;
    int allowedForNow = 0;
    int allowedAlways = 0;
    int closed = 0;

    HWND TabHostWindow() override { return host; }
    // The whole client area, with nothing taken off for the band. Making room for the notice is
    // therefore left to the caller, and BrowserTop() shows whether it did.
    RECT PageRect() override {
        RECT client = {};
        GetClientRect(host, &client);
        return client;
    }
    // The bounds are in the host's client coordinates, which is what MoveWindow expects for a
    // child window.
    void PlaceActiveBrowser(const RECT& bounds) override {
        MoveWindow(browser, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
    }
    // The returned text replaces the one on the band, so the notice stays up after this choice.
    std::string AllowPopupsForNow() override {
        ++allowedForNow;
        return AllowedText;
    }
    void AllowPopupsAlways() override { ++allowedAlways; }
    void NoticeClosed() override { ++closed; }
};

// Hands the host window's messages to the notice the way the tab host does.
LRESULT CALLBACK TabHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // For this message wParam carries the device context. The nonzero result says the
        // background is done, so DefWindowProcW does not erase over the band.
        if (!NoticeText().empty()) PaintNotice(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_TIMER:
        // The timer that drops the hot state arrives here. Without this case the close button
        // would stay hot after the pointer leaves without a further mouse message.
        NoticeTimer(window, wParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        NoticeMouse(window, message, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LPARAM At(int x, int y) {
    // Each coordinate keeps only its low 16 bits, which is ample for the small client positions
    // used here.
    return MAKELPARAM(x, y);
}

class PopupNotice : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 120;

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with a window that was not created.
        ASSERT_TRUE(StartGraphics());
        LoadSkin();
        window_ = std::make_unique<TSkinTestWindow>(660, 420, Width, Height, TabHostProc);
        site_.host = window_->Handle();
        // Starts out filling the host, so its top is 0 until a notice pushes it down.
        site_.browser = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, Width, Height, site_.host,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
        // The notice's state outlives a single test. The site is attached first, then the text is
        // cleared, so each test begins with no band and the page at the top.
        AttachNoticeSite(&site_);
        SetNotice({});
    }
    void TearDown() override {
        // Cleared while the site and its windows still exist, because taking the band down moves
        // the browser. Only then is the site detached, and the window goes last.
        SetNotice({});
        AttachNoticeSite(nullptr);
        // A test may end with the button still hot. KillTimer merely returns false if no timer is
        // running.
        KillTimer(site_.host, NoticeCloseTimer);
        window_.reset();
    }

    int BrowserTop() const {
        // GetWindowRect answers in screen coordinates, so the corner is converted to the host's
        // client area. The result is how far the page has been pushed down.
        RECT bounds;
        GetWindowRect(site_.browser, &bounds);
        POINT corner = {bounds.left, bounds.top};
        ScreenToClient(site_.host, &corner);
        return corner.y;
    }

    void Send(UINT message, int x, int y) {
        // Only the press carries MK_LBUTTON. Moves between a press and a release carry 0, so the
        // pressed state must survive them without that flag.
        SendMessageW(site_.host, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, At(x, y));
    }

    // Clicks the band away from the close button while the given keys wait in the queue; the
    // menu's loop reads them, so the choice needs neither focus nor the real keyboard. A timer
    // ends the menu should it never see them.
    void ClickBandWithKeys(const std::vector<WPARAM>& keys) {
        // The keys are queued before the click because the menu runs its own message loop, and the
        // click does not return until that loop ends.
        for (WPARAM key : keys)
            PostMessageW(site_.host, WM_KEYDOWN, key, 0);
        // With no window given, SetTimer picks the identifier itself, so the returned value is the
        // one to kill. The menu's loop dispatches the callback after 5 seconds.
        UINT_PTR guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        Send(WM_LBUTTONDOWN, 40, 10);
        Send(WM_LBUTTONUP, 40, 10);
        KillTimer(nullptr, guard);
    }

    std::unique_ptr<TSkinTestWindow> window_;
    TTestNoticeSite site_;
};

COLORREF InfoBackground() {
    return GetSysColor(COLOR_INFOBK);
}

// Pixels of a rectangle that are not the notice's background colour.
int InkIn(const TSkinCanvas& canvas, const RECT& rect) {
    // The right and bottom edges are excluded, as usual for a RECT. A pixel counts as 1 when it is
    // not within the tolerance of 40 from the background.
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ink += !NearColor(canvas.Pixel(x, y), InfoBackground(), 40);
    return ink;
}

} // namespace

TEST_F(PopupNotice, ShowingMovesThePageDownAndPaintsTheBand) {
    EXPECT_EQ(0, BrowserTop());
    SetNotice(BlockedText);
    EXPECT_EQ(BlockedText, NoticeText());
    EXPECT_EQ(NoticeHeight, BrowserTop());
    // 320 - 20 puts the button's left edge at 300, and the sample areas below are measured from
    // there.
    EXPECT_EQ(Width - 20, NoticeCloseX());

    // Painted at once on the host's own context.
    TSkinCanvas shown(Width, Height);
    window_->CopyTo(shown);
    const int closeX = NoticeCloseX();
    EXPECT_EQ(InfoBackground(), shown.Pixel(closeX - 4, 3)) << "between the text and the close button";
    EXPECT_EQ(RGB(204, 204, 204), shown.Pixel(5, 19)) << "the line along the bottom of the band";
    EXPECT_EQ(RGB(204, 204, 204), shown.Pixel(Width - 1, 19));
    // Covers x from 3 to 291 and rows 0 to 18, which leaves out the grey line on row 19 that would
    // otherwise count as ink.
    EXPECT_GT(InkIn(shown, {3, 0, closeX - 8, 19}), 50) << "no text";
    EXPECT_GT(InkIn(shown, {closeX + 3, 4, closeX + 15, 15}), 10) << "no close cross";
    EXPECT_EQ(0, InkIn(shown, {closeX, 1, closeX + 3, 19})) << "a button background while not hot";

    SetNotice({});
    EXPECT_EQ(0, BrowserTop());
    EXPECT_TRUE(NoticeText().empty());
}

TEST_F(PopupNotice, TextStopsShortOfTheCloseButton) {
    std::string longText;
    // Six copies of 32 characters give 192, far more than fit in the 289 pixels between the left
    // margin and the button's gap.
    for (int i = 0; i < 6; ++i)
        longText += BlockedText;
    ShowNoticeText(longText);
    EXPECT_EQ(0, BrowserTop()) << "ShowNoticeText leaves placing the page to the tab host";
    TSkinCanvas canvas(Width, Height);
    // A colour the notice does not use, so row 20 can show that painting stopped at row 19.
    canvas.Fill(RGB(1, 2, 3));
    PaintNotice(canvas.Dc());
    const int closeX = NoticeCloseX();
    EXPECT_GT(InkIn(canvas, {3, 0, closeX - 8, 19}), 100);
    EXPECT_EQ(0, InkIn(canvas, {closeX - 8, 0, closeX, 19})) << "text runs into the close button's gap";
    EXPECT_EQ(0, InkIn(canvas, {0, 0, 3, 19})) << "text starts left of its margin";
    for (int x = 0; x < Width; ++x)
        ASSERT_EQ(RGB(1, 2, 3), canvas.Pixel(x, 20)) << "painted below the band";
}

TEST_F(PopupNotice, CloseButtonPressAndRelease) {
    // No notice is up yet, so the position comes from the width: 320 - 20 = 300.
    const int closeX = Width - 20;
    struct Step {
        UINT message;
        int x, y;
        // 0 is normal, 1 is hot and 2 is pressed. A release on the button gives 0 rather than 1,
        // because the notice closes with it.
        int stateAfter;
    };
    // With the button at 300, the rows treat x from 300 to 318 and y from 1 to 19 as on it, while
    // x 299 and y 20 are off it.
    struct Row {
        const char* label;
        std::vector<Step> steps;
        bool closes;
    } rows[] = {
        {"press and release on the button",
         {{WM_MOUSEMOVE, closeX + 9, 10, 1}, {WM_LBUTTONDOWN, closeX + 9, 10, 2}, {WM_LBUTTONUP, closeX + 9, 10, 0}},
         true},
        {"its edges count as the button",
         {{WM_MOUSEMOVE, closeX, 1, 1}, {WM_LBUTTONDOWN, closeX, 1, 2}, {WM_LBUTTONUP, closeX + 18, 19, 0}},
         true},
        {"the pointer wobbles on the button while held",
         {{WM_MOUSEMOVE, closeX + 9, 10, 1},
          {WM_LBUTTONDOWN, closeX + 9, 10, 2},
          {WM_MOUSEMOVE, closeX + 11, 9, 2},
          {WM_LBUTTONUP, closeX + 11, 9, 0}},
         true},
        {"moving off before release cancels",
         {{WM_MOUSEMOVE, closeX + 9, 10, 1},
          {WM_LBUTTONDOWN, closeX + 9, 10, 2},
          {WM_MOUSEMOVE, closeX - 1, 10, 0},
          {WM_LBUTTONUP, closeX - 1, 10, 0}},
         false},
        {"below the button is not the button", {{WM_MOUSEMOVE, closeX + 9, 20, 0}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Put up again for each row, since a row that closes the notice leaves no band for the
        // next one.
        SetNotice(BlockedText);
        site_.closed = 0;
        for (const Step& step : row.steps) {
            Send(step.message, step.x, step.y);
            EXPECT_EQ(step.stateAfter, NoticeCloseState()) << "after message " << std::hex << step.message;
        }
        EXPECT_EQ(row.closes ? 1 : 0, site_.closed);
        EXPECT_EQ(row.closes, NoticeText().empty());
        EXPECT_EQ(row.closes ? 0 : NoticeHeight, BrowserTop());
        // A point below the band, so no hot or pressed state carries over into the next row.
        Send(WM_MOUSEMOVE, 5, 60);
        EXPECT_EQ(0, NoticeCloseState());
    }
}

TEST_F(PopupNotice, HotAndPressedButtonsShowTheirBackground) {
    SetNotice(BlockedText);
    const int closeX = NoticeCloseX();
    struct Row {
        const char* label;
        std::vector<UINT> messages;
        bool background;
    } rows[] = {
        {"normal", {}, false},
        {"hot", {WM_MOUSEMOVE}, true},
        {"pressed", {WM_MOUSEMOVE, WM_LBUTTONDOWN}, true},
    };
    std::vector<COLORREF> looks;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Leaves the button first, so each row builds its state from normal. Otherwise the pressed
        // row would start from the hot one.
        Send(WM_MOUSEMOVE, 5, 60);
        for (UINT message : row.messages)
            Send(message, closeX + 9, 10);
        TSkinCanvas canvas(Width, Height);
        PaintNotice(canvas.Dc());
        // The left cap of the button's background, clear of the cross.
        EXPECT_EQ(row.background, InkIn(canvas, {closeX + 1, 2, closeX + 3, 18}) > 0);
        // Column 309 on row 2 is above the area where the cross is drawn. The entries follow the
        // rows: 0 normal, 1 hot, 2 pressed.
        looks.push_back(canvas.Pixel(closeX + 9, 2));
    }
    EXPECT_NE(looks[1], looks[2]) << "hot and pressed look alike";
}

TEST_F(PopupNotice, MenuResourceHasTheTwoChoices) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
    ASSERT_NE(nullptr, menu);
    // The loaded menu is only a holder. The choices sit in its first popup, which is destroyed
    // along with it at the end.
    HMENU choices = GetSubMenu(menu, 0);
    ASSERT_NE(nullptr, choices);
    // Two choices and a separator after them, which is looked at separately below.
    ASSERT_EQ(3, GetMenuItemCount(choices));
    struct Row {
        int position;
        UINT id;
        const wchar_t* caption;
    } rows[] = {
        {0, 10001, L"&\x4E34\x65F6\x5141\x8BB8\x5F39\x51FA\x7A97\x53E3(&T)..."},
        {1, 10002, L"\x603B\x662F\x5141\x8BB8\x6B64\x7AD9\x70B9\x5F39\x51FA\x7A97\x53E3(&A)..."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.id, GetMenuItemID(choices, row.position));
        wchar_t caption[128] = L"poison";
        GetMenuStringW(choices, row.position, caption, 128, MF_BYPOSITION);
        EXPECT_STREQ(row.caption, caption);
    }
    // The first member must hold the structure's size, and the mask asks for the type alone. The
    // TRUE in the call below makes 2 a position, not an identifier.
    MENUITEMINFOW separator = {sizeof(separator), MIIM_FTYPE};
    ASSERT_TRUE(GetMenuItemInfoW(choices, 2, TRUE, &separator));
    EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
    DestroyMenu(menu);
}

TEST_F(PopupNotice, MenuChoicesReachTheSite) {
    struct Row {
        const char* label;
        // The menu opens with nothing selected, so the first down key lands on item 0 and a second
        // one on item 1.
        std::vector<WPARAM> keys;
        int forNow, always;
        std::string textAfter;
        int browserTopAfter;
    } rows[] = {
        {"first item allows pop-ups for now", {VK_DOWN, VK_RETURN}, 1, 0, AllowedText, NoticeHeight},
        {"second item allows the site always", {VK_DOWN, VK_DOWN, VK_RETURN}, 0, 1, "", 0},
        {"escape chooses nothing", {VK_ESCAPE}, 0, 0, BlockedText, NoticeHeight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SetNotice(BlockedText);
        // The counters add up over the site's life, so they start from 0 for each row.
        site_.allowedForNow = site_.allowedAlways = 0;
        ClickBandWithKeys(row.keys);
        EXPECT_EQ(row.forNow, site_.allowedForNow);
        EXPECT_EQ(row.always, site_.allowedAlways);
        EXPECT_EQ(row.textAfter, NoticeText());
        EXPECT_EQ(row.browserTopAfter, BrowserTop());
        // Allowing the site takes the band down too, but NoticeClosed is kept for the close
        // button.
        EXPECT_EQ(0, site_.closed);
    }
}

TEST_F(PopupNotice, WithoutANoticeClicksOpenNothing) {
    // Should a menu open after all, this key ends it, so the test fails below instead of hanging.
    PostMessageW(site_.host, WM_KEYDOWN, VK_ESCAPE, 0);
    Send(WM_LBUTTONDOWN, 40, 10);
    Send(WM_MOUSEMOVE, NoticeCloseX() + 9, 10);
    EXPECT_EQ(0, NoticeCloseState());
    // A menu would have eaten the key.
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, site_.host, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    // The counters only go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(0, site_.allowedForNow + site_.allowedAlways + site_.closed);
}

// The hover timer reads the real pointer, which every test on the display shares.
TEST(EndToEndPopupNotice, HoverTimerClearsTheHotButtonOnceThePointerLeaves) {
    // Without the fixture, the test does the same set-up and clean-up itself.
    ASSERT_TRUE(StartGraphics());
    LoadSkin();
    TSkinTestWindow window(660, 560, 320, 120, TabHostProc);
    TTestNoticeSite site;
    site.host = window.Handle();
    site.browser = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 320, 120, site.host, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    AttachNoticeSite(&site);
    SetNotice(BlockedText);
    POINT button = {NoticeCloseX() + 9, 10};
    POINT screen = button;
    ClientToScreen(site.host, &screen);

    // The real cursor goes first, because the timer checks its position and not the coordinates in
    // the message.
    SetCursorPos(screen.x, screen.y);
    SendMessageW(site.host, WM_MOUSEMOVE, 0, MAKELPARAM(button.x, button.y));
    EXPECT_EQ(1, NoticeCloseState());
    // Timer messages arrive only while messages are pumped, so a plain sleep would prove nothing
    // here.
    PumpMessagesFor(450);
    EXPECT_EQ(1, NoticeCloseState()) << "cleared while the pointer rests on the button";

    // From (309, 10) this goes to (209, 60), still over the host window but below the band.
    SetCursorPos(screen.x - 100, screen.y + 50);
    EXPECT_TRUE(WaitUntil([] { return NoticeCloseState() == 0; }, 2000));
    // KillTimer returns false when there is no such timer, which shows that it was stopped once
    // the state was cleared.
    EXPECT_FALSE(KillTimer(site.host, NoticeCloseTimer)) << "the timer outlived the hot state";

    // The site is a local that goes before the window does, so the notice must let go of it here.
    SetNotice({});
    AttachNoticeSite(nullptr);
}
