// The button bar: layout, hit test, painting of the button states, the address drawn while its
// edit is hidden, and what clicks ask of the dispatcher and the browser.
#include "ButtonBarTestSupport.h"

#include "chrome/AddressBox.h"
#include "chrome/SearchBox.h"
#include "chrome/Skin.h"
#include "base/SearchEngines.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

#include <commctrl.h>

namespace {

// Tests set the bar's state through its globals and public members or send it mouse messages, then
// read what reached the recorders: commands in host, menu and popup requests in actions.
class ButtonBarTest : public ::testing::Test {
protected:
    TRecordingHost host;
    TRecordingActions actions;
    std::unique_ptr<TButtonBarWindow> window;

    void SetUp() override { window = std::make_unique<TButtonBarWindow>(host, actions); }
    // The toggles change globals that outlive the window. Setting them back here keeps a test that
    // stopped between two toggles from hiding buttons in the next one.
    void TearDown() override {
        window.reset();
        StandardButtonsShown = SearchBoxShown = true;
    }

    TButtonBar& Bar() const { return window->Bar(); }
    void Click(int x, int y) {
        SendMouse(Bar().Handle, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        SendMouse(Bar().Handle, WM_LBUTTONUP, x, y);
    }
    // The move makes the button hot before the right button goes down. Click does without one,
    // because a left press tracks the hover itself.
    void RightClick(int x, int y) {
        SendMouse(Bar().Handle, WM_MOUSEMOVE, x, y);
        SendMouse(Bar().Handle, WM_RBUTTONDOWN, x, y, MK_RBUTTON);
        SendMouse(Bar().Handle, WM_RBUTTONUP, x, y);
    }
    // The bar painted into a canvas of its size.
    std::unique_ptr<TSkinCanvas> Painted() {
        auto canvas = std::make_unique<TSkinCanvas>(TButtonBarWindow::Width, 32);
        RECT client = {0, 0, TButtonBarWindow::Width, 32};
        Bar().Paint(canvas->Dc(), client);
        return canvas;
    }
};

RECT EditRect(HWND edit) {
    return BarRectInParent(edit);
}

void DrawBarBackground(Gdiplus::GpGraphics* graphics) {
    RECT client = {0, 0, TButtonBarWindow::Width, 32};
    DrawStretched(graphics, BgToolBarImage, client);
}

// Compares only inside area, right and bottom excluded, so an expected picture needs just the
// background and the one button under test.
bool SamePixels(const TSkinCanvas& a, const TSkinCanvas& b, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

} // namespace

// Hiding the five navigation buttons, each 32 wide, moves the star and the address edit left by
// 160: 166 becomes 6 and 230 becomes 70. Hiding the search box moves the go button and the edit's
// right end by 204, from 568 to 772 and from 565 to 769. Each row toggles back what it changed, so
// the next starts with everything shown.
TEST_F(ButtonBarTest, LayoutFollowsTheTwoVisibilityFlags) {
    struct Row {
        const char* label;
        bool toggleButtons, toggleSearch;
        int star, go;
        RECT address;
        bool searchShown;
    } rows[] = {
        {"everything shown", false, false, 166, 568, {230, 10, 565, 25}, true},
        {"navigation buttons hidden", true, false, 6, 568, {70, 10, 565, 25}, true},
        {"search box hidden", false, true, 166, 772, {230, 10, 769, 25}, false},
        {"both hidden", true, true, 6, 772, {70, 10, 769, 25}, false},
    };
    for (const Row& row : rows) {
        if (row.toggleButtons) ToggleStandardButtons();
        if (row.toggleSearch) ToggleSearchBox();
        EXPECT_EQ(row.star, AddressButton(ItemAddToFavorites).x) << row.label;
        EXPECT_EQ(row.star + 22, AddressButton(ItemSendLink).x) << row.label;
        EXPECT_EQ(row.go, AddressButton(ItemGo).x) << row.label;
        for (const TBarButton& button : AddressButtons)
            EXPECT_EQ(5, button.y) << row.label;
        RECT address = EditRect(AddressEdit);
        EXPECT_EQ(row.address.left, address.left) << row.label;
        EXPECT_EQ(row.address.top, address.top) << row.label;
        EXPECT_EQ(row.address.right, address.right) << row.label;
        EXPECT_EQ(row.address.bottom, address.bottom) << row.label;
        EXPECT_EQ(row.searchShown, (GetWindowLongW(SearchEdit, GWL_STYLE) & WS_VISIBLE) != 0) << row.label;
        EXPECT_EQ(row.searchShown, AddressButton(ItemSearch).visible) << row.label;
        if (row.searchShown) {
            RECT search = EditRect(SearchEdit);
            EXPECT_EQ(620, search.left) << row.label;
            EXPECT_EQ(10, search.top) << row.label;
            EXPECT_EQ(150, search.right - search.left) << row.label;
            EXPECT_EQ(15, search.bottom - search.top) << row.label;
        }
        if (row.toggleButtons) ToggleStandardButtons();
        if (row.toggleSearch) ToggleSearchBox();
    }
}

// Besides returning the item, HitTest sets PopupPoint, where a menu for that item would open: the
// button's left edge, at y 32 for navigation buttons and 26 for the others. Both edges of a button
// count, so back covers 2 to 34 and forward 34 to 66, and the earlier button wins the shared x. A
// miss also sets the point, to x 2 + 5 * 32 = 162, just past the navigation buttons.
TEST_F(ButtonBarTest, HitTestFindsButtonsWithTheirEdgesAndSetsThePopupPoint) {
    struct Row {
        const char* label;
        int x, y;
        int item;
        POINT popup;
    } rows[] = {
        {"left of the first button", 1, 16, -1, {162, 32}},
        {"back, left edge, top row", 2, 0, ItemBack, {2, 32}},
        {"back and forward share x 34: back wins", 34, 31, ItemBack, {2, 32}},
        {"forward", 35, 16, ItemForward, {34, 32}},
        {"stop", 80, 16, ItemStop, {66, 32}},
        {"refresh", 110, 16, ItemRefresh, {98, 32}},
        {"home, right edge", 162, 16, ItemHome, {130, 32}},
        {"between home and the star", 164, 16, -1, {162, 32}},
        {"star, top-left corner", 166, 5, ItemAddToFavorites, {166, 26}},
        {"star and send link share x 188: the star wins", 188, 27, ItemAddToFavorites, {166, 26}},
        {"above the star", 170, 4, -1, {162, 32}},
        {"below the star", 170, 28, -1, {162, 32}},
        {"send link", 189, 16, ItemSendLink, {188, 26}},
        {"inside the address box: past all five", 300, 16, -1, {162, 32}},
        {"go", 579, 16, ItemGo, {568, 26}},
        {"search", 794, 27, ItemSearch, {772, 26}},
    };
    for (const Row& row : rows) {
        // A value no row expects, so a point left over from the previous row cannot pass.
        PopupPoint = {-7, -7};
        EXPECT_EQ(row.item, Bar().HitTest(row.x, row.y)) << row.label;
        EXPECT_EQ(row.popup.x, PopupPoint.x) << row.label;
        EXPECT_EQ(row.popup.y, PopupPoint.y) << row.label;
    }
}

TEST_F(ButtonBarTest, HiddenAndDisabledButtonsHaveNoHitArea) {
    ButtonEnabled[ItemBack] = false;
    EXPECT_EQ(-1, Bar().HitTest(10, 16)) << "disabled back";
    EXPECT_EQ(ItemForward, Bar().HitTest(40, 16));
    ButtonEnabled[ItemBack] = true;

    ToggleStandardButtons();
    EXPECT_EQ(ItemAddToFavorites, Bar().HitTest(10, 16)) << "the star moved to x 6";
    EXPECT_EQ(-1, Bar().HitTest(100, 16)) << "no refresh button while the navigation buttons are hidden";
    // Reads the point set by the miss just above. With the five buttons hidden it stays at the
    // left margin, 2 instead of 162.
    EXPECT_EQ(2, PopupPoint.x) << "nothing to step over";
    ToggleStandardButtons();

    ToggleSearchBox();
    EXPECT_EQ(-1, Bar().HitTest(600, 16)) << "go left its place";
    // With the search box shown this x belongs to the search button, which starts at 772 too.
    EXPECT_EQ(ItemGo, Bar().HitTest(780, 16)) << "go at the right end";
    ToggleSearchBox();
}

// The second line appears for a button whose right click does something, so home has none. An
// index past the last item gives an empty text.
TEST_F(ButtonBarTest, TooltipsNameTheButtonAndItsRightClick) {
    EXPECT_EQ(L"后退\r\n右击: 后退列表", Bar().TooltipText(ItemBack));
    EXPECT_EQ(L"主页", Bar().TooltipText(ItemHome));
    EXPECT_EQ(L"转到\r\n右击: 搜索", Bar().TooltipText(ItemGo));
    EXPECT_EQ(L"搜索", Bar().TooltipText(ItemSearch));
    EXPECT_EQ(L"", Bar().TooltipText(ButtonBarItemCount));
}

// HotIndex and PressedIndex are set directly, which allows a disabled button to be hot although
// HitTest would not report it; painting has to ignore the highlight by itself. The 24 pixel icon
// sits 4 inside the cell, at (6, 4), and a press moves it one right and one down to (7, 5).
TEST_F(ButtonBarTest, NavigationButtonsAreDimAwayFromThePointerAndGreyWhenDisabled) {
    // The back button's cell, painted as the skin primitives would draw each state.
    struct Row {
        const char* label;
        bool enabled;
        int hot, pressed;
        bool background, pressedLook;
        Gdiplus::GpImageAttributes* attributes;
        int offset;
    } rows[] = {
        {"enabled, away from the pointer: dim, no background", true, -1, -1, false, false, DimAttributes, 4},
        {"hot: full colour on the hot background", true, 0, -1, true, false, nullptr, 4},
        {"pressed: the icon moves by one", true, 0, 0, true, true, nullptr, 5},
        {"disabled: grey, no background", false, -1, -1, false, false, GreyAttributes, 4},
        {"disabled and hot: no hover look", false, 0, -1, false, false, GreyAttributes, 4},
    };
    const RECT backCell = {2, 0, 34, 32};
    for (const Row& row : rows) {
        ButtonEnabled[ItemBack] = row.enabled;
        Bar().HotIndex = row.hot;
        Bar().PressedIndex = row.pressed;
        auto painted = Painted();

        TSkinCanvas expected(TButtonBarWindow::Width, 32);
        {
            // The inner scope ends the graphics object before the pixels are read, so GDI+ has
            // finished drawing into the canvas by then.
            TGraphics graphics(expected.Dc());
            DrawBarBackground(graphics);
            DrawItemBackground(graphics, 2, 1, 32, 31, row.background, row.pressedLook);
            DrawImagePart(graphics, IcoStandardImage, 2 + row.offset, row.offset, 24, 24, 0, 0, 24, 24, row.attributes);
        }
        EXPECT_TRUE(SamePixels(*painted, expected, backCell)) << row.label;
    }
    ButtonEnabled[ItemBack] = true;
}

// The image holds one row of 22 pixels per state, so the pressed star is taken from y 2 * 22 = 44.
// In the last row the go button is hot and pressed, and the star must stay at row 0.
TEST_F(ButtonBarTest, AddressAreaButtonsUseTheirRowForHotAndPressed) {
    struct Row {
        const char* label;
        int hot, pressed, sourceRow;
    } rows[] = {
        {"normal", -1, -1, 0},
        {"hot", ItemAddToFavorites, -1, 1},
        {"hot and pressed", ItemAddToFavorites, ItemAddToFavorites, 2},
        {"another button hot", ItemGo, ItemGo, 0},
    };
    const TBarButton& star = AddressButton(ItemAddToFavorites);
    const RECT starCell = {star.x, star.y, star.x + 22, star.y + 22};
    for (const Row& row : rows) {
        Bar().HotIndex = row.hot;
        Bar().PressedIndex = row.pressed;
        auto painted = Painted();
        TSkinCanvas expected(TButtonBarWindow::Width, 32);
        {
            TGraphics graphics(expected.Dc());
            DrawBarBackground(graphics);
            DrawImagePart(graphics, BtnAddressBarImage, star.x, star.y, 22, 22, 0, row.sourceRow * 22, 22, 22);
        }
        EXPECT_TRUE(SamePixels(*painted, expected, starCell)) << row.label;
    }
}

// A host counts only between a scheme's slashes and a following slash. Without that last slash, as
// in the third row, the whole text stays grey. Such rows keep all their text in the scheme column,
// so the measured end of the scheme is the end of the text.
TEST_F(ButtonBarTest, TheAddressIsDrawnGreySchemeDarkHostGreyPath) {
    struct Row {
        const char* label;
        const wchar_t* scheme; // drawn grey
        const wchar_t* host;   // drawn dark; empty: nothing dark
        const wchar_t* rest;   // drawn grey
    } rows[] = {
        {"scheme, host and path", L"http://", L"www.example.com", L"/path/page.htm"},
        {"a slash right after the host", L"ftp://", L"files", L"/"},
        {"nothing after the host: all grey", L"http://www.example.com", L"", L""},
        {"about:blank: all grey", L"about:blank", L"", L""},
        {"no scheme: all grey", L"www.example.com/a", L"", L""},
    };
    // Sent directly, so the test does not depend on which window really has the focus.
    SendMessageW(AddressEdit, WM_KILLFOCUS, 0, 0);
    // The bar draws the address itself only while the edit is hidden, so the pixel counts below
    // would mean nothing with the edit still shown.
    ASSERT_FALSE(GetWindowLongW(AddressEdit, GWL_STYLE) & WS_VISIBLE) << "the edit hides when it loses the focus";
    const RECT edit = EditRect(AddressEdit);
    for (const Row& row : rows) {
        const std::wstring text = std::wstring(row.scheme) + row.host + row.rest;
        SetWindowTextW(AddressEdit, text.c_str());
        auto painted = Painted();

        TSkinCanvas measure(1, 1);
        // The widths have to be measured in the font the bar draws with; otherwise the boundaries
        // between the grey and dark parts would fall in the wrong place.
        SelectObject(measure.Dc(), SkinFont);
        auto width = [&](const std::wstring& part) {
            SIZE size = {};
            GetTextExtentPoint32W(measure.Dc(), part.c_str(), static_cast<int>(part.size()), &size);
            return static_cast<int>(size.cx);
        };
        const int hostLeft = edit.left + width(row.scheme);
        const int hostRight = hostLeft + width(row.host);
        // The text is smoothed: the dark host's edge pixels keep a red tint, the grey parts' pixels are
        // neutral and no lighter than the smoothing leaves a stroke.
        auto count = [&](int left, int right, bool dark) {
            int found = 0;
            for (int y = edit.top; y < edit.bottom; ++y)
                for (int x = left; x < right && x < edit.right; ++x) {
                    const COLORREF c = painted->Pixel(x, y);
                    // A pixel counts as dark text when red is above an equal green and blue, and
                    // as grey text when all three are equal and between 136 and 219. White
                    // background is above that range and matches neither test, so a count of 0
                    // means that no such text lies between left and right.
                    const bool tinted = GetRValue(c) > GetGValue(c) && GetGValue(c) == GetBValue(c);
                    const bool neutral = GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) &&
                                         GetRValue(c) >= 136 && GetRValue(c) < 220;
                    found += dark ? tinted : neutral;
                }
            return found;
        };
        const bool dark = true, grey = false;
        EXPECT_GT(count(edit.left, hostLeft, grey), 0) << row.label;
        EXPECT_EQ(0, count(edit.left, hostLeft, dark)) << row.label;
        if (*row.host) {
            EXPECT_GT(count(hostLeft, hostRight, dark), 0) << row.label;
            EXPECT_EQ(0, count(hostLeft, hostRight, grey)) << row.label;
            EXPECT_GT(count(hostRight, edit.right, grey), 0) << row.label;
            EXPECT_EQ(0, count(hostRight, edit.right, dark)) << row.label;
        } else {
            EXPECT_EQ(0, count(edit.left, edit.right, dark)) << row.label;
        }
    }
}

// The image list gets green at 0 and 1 and blue at 2, so a blue pixel proves that image 2 was
// drawn and not one of its neighbours. The site icon is red. ImageList_Add copies the bitmap,
// which can therefore be deleted at once.
TEST_F(ButtonBarTest, TheSiteIconShowsOnlyForItsOwnHost) {
    actions.SiteIcon = SolidIcon(RGB(255, 0, 0));
    actions.SiteHost = L"www.example.com";
    actions.PageIconList = ImageList_Create(16, 16, ILC_COLOR32, 4, 4);
    for (COLORREF colour : {RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255)}) {
        HBITMAP bitmap = SolidBitmap(colour);
        ImageList_Add(actions.PageIconList, bitmap, nullptr);
        DeleteObject(bitmap);
    }
    struct Row {
        const char* label;
        const wchar_t* address;
        COLORREF icon;
    } rows[] = {
        {"the icon's host", L"http://www.example.com/news/", RGB(255, 0, 0)},
        {"the same host without a path", L"http://www.example.com", RGB(255, 0, 0)},
        {"another host: the web page image", L"http://other.example.com/", RGB(0, 0, 255)},
        {"no host at all", L"about:blank", RGB(0, 0, 255)},
    };
    // The icon's left edge is 2 past the send link button: 188 + 22 + 2 = 212, with its top at 5 +
    // 3 = 8. Testing the centre and two opposite corners, offsets 0 and 15, checks its place and
    // its size of 16.
    const int iconX = AddressButton(ItemSendLink).x + 22 + 2;
    const int iconY = AddressButton(ItemSendLink).y + 3;
    for (const Row& row : rows) {
        SetWindowTextW(AddressEdit, row.address);
        auto painted = Painted();
        EXPECT_EQ(row.icon, painted->Pixel(iconX + 8, iconY + 8)) << row.label;
        EXPECT_EQ(row.icon, painted->Pixel(iconX, iconY)) << row.label;
        EXPECT_EQ(row.icon, painted->Pixel(iconX + 15, iconY + 15)) << row.label;
    }
    ImageList_Destroy(actions.PageIconList);
    DestroyIcon(actions.SiteIcon);
}

// The icon starts 169 left of the search button, at 772 - 169 = 603. The same pixel is sampled
// before and after the engine gets an icon.
TEST_F(ButtonBarTest, TheSearchBoxShowsTheEngineIconOnceItHasOne) {
    const int iconX = AddressButton(ItemSearch).x - 169;
    const int iconY = AddressButton(ItemSearch).y + 3;
    const COLORREF magnifier = Painted()->Pixel(iconX + 8, iconY + 8);
    SearchEngines[SearchEngineIndex].Icon = SolidIcon(RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), Painted()->Pixel(iconX + 8, iconY + 8));
    DestroyIcon(SearchEngines[SearchEngineIndex].Icon);
    // The engine table is global, so the destroyed icon's handle must not stay in it for later
    // paints.
    SearchEngines[SearchEngineIndex].Icon = nullptr;
    // Had the magnifier been red at this pixel, the check for the engine's icon would have proved
    // nothing.
    EXPECT_NE(RGB(255, 0, 0), magnifier);
}

// The engine name is real text in the edit, so its grey has to come from the colour message an
// edit sends its parent, with the device context in wParam and the edit in lParam. The brush
// returned paints the edit's background.
TEST_F(ButtonBarTest, TheEmptySearchEditShowsTheEngineNameInGrey) {
    EXPECT_EQ(PlaceholderGrey, PlaceholderColour);
    EXPECT_EQ(AnsiToWide(SearchEngines[SearchEngineIndex].Name), EditText(SearchEdit));

    TSkinCanvas canvas(1, 1);
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(
        Bar().Handle, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.Dc()), reinterpret_cast<LPARAM>(SearchEdit)));
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), brush);
    EXPECT_EQ(PlaceholderGrey, GetTextColor(canvas.Dc()));

    // The same device context still has the grey set above, so the window text colour found
    // afterwards was set by this message.
    SendMessageW(Bar().Handle, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.Dc()),
                 reinterpret_cast<LPARAM>(AddressEdit));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), GetTextColor(canvas.Dc())) << "the address edit has the default colours";
}

// The x values are button centres: the navigation buttons start at 2 and are 32 wide, giving 18,
// 50, 82, 114 and 146, and send link is 188 + 11 = 199.
TEST_F(ButtonBarTest, ClicksRunTheButtonsCommands) {
    struct Row {
        const char* label;
        int x;
        bool right;
        std::vector<WORD> commands;
    } rows[] = {
        {"back", 18, false, {405}},
        {"forward", 50, false, {406}},
        {"stop", 82, false, {305}},
        {"refresh", 114, false, {306}},
        {"home", 146, false, {407}},
        {"send link", 199, false, {283}},
        {"right click on stop stops every tab", 82, true, {307}},
        {"right click on refresh refreshes every tab", 114, true, {308}},
        {"right click on home does nothing", 146, true, {}},
    };
    for (const Row& row : rows) {
        host.Commands.clear();
        if (row.right)
            RightClick(row.x, 16);
        else
            Click(row.x, 16);
        EXPECT_EQ(row.commands, host.Commands) << row.label;
        EXPECT_EQ(-1, Bar().PressedIndex) << row.label;
    }
    ButtonEnabled[ItemBack] = false;
    host.Commands.clear();
    Click(18, 16);
    RightClick(18, 16);
    EXPECT_TRUE(host.Commands.empty()) << "a disabled back button does nothing";
    // No history menu is even requested for the disabled button, by either click.
    EXPECT_TRUE(actions.TravelMenusAsked.empty());
}

// The star asks for a popup instead of sending a command. The point is its popup point in screen
// coordinates. PressedIndex outlasts the release, unlike with the buttons in the command test.
TEST_F(ButtonBarTest, TheStarOpensTheAddPopupBelowItAndStaysPressed) {
    Click(170, 10);
    ASSERT_EQ(1u, actions.AddToFavoritesPoints.size());
    POINT expected = {166, 26};
    ClientToScreen(Bar().Handle, &expected);
    EXPECT_EQ(expected.x, actions.AddToFavoritesPoints[0].x);
    EXPECT_EQ(expected.y, actions.AddToFavoritesPoints[0].y);
    EXPECT_EQ(ItemAddToFavorites, Bar().PressedIndex);
    EXPECT_TRUE(host.Commands.empty());
}

namespace {

// A timer callback gets no pointer of the caller's, so the rectangle is passed back to the test
// through this variable.
RECT MenuWindowRect = {};

// Reads where the open menu is and chooses its first item, as the keyboard would.
VOID CALLBACK ChooseFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer would repeat; killing it first makes this a single call. It was created without a
    // window, so the id passed in and a null window identify it.
    KillTimer(nullptr, timer);
    // The menu window of this process: tests in other processes may have menus open too.
    const std::vector<HWND> menus = PopupMenusOf(GetCurrentProcessId());
    if (!menus.empty()) GetWindowRect(menus.front(), &MenuWindowRect);
    // Posted, not sent: the keys wait in the queue until this callback returns and the menu's own
    // message loop reads them. Down highlights the first item and Return chooses it.
    PostMessageW(BarContainer, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(BarContainer, WM_KEYDOWN, VK_RETURN, 0);
}

HMENU TwoEntryMenu(UINT first) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, first, L"one");
    AppendMenuW(menu, MF_STRING, first + 1, L"two");
    return menu;
}

} // namespace

// The command expected is the id of the first menu item, which the timer callback chooses. A new
// menu is made for each row because the history menus do not survive their use.
TEST_F(ButtonBarTest, RightClicksOpenTheHistoryAndFavoritesMenusBelowTheirButtons) {
    struct Row {
        const char* label;
        int x, y;
        bool travel, back;
        POINT below; // client point of the menu's top-left corner
        WORD command;
    } rows[] = {
        {"back history", 18, 16, true, true, {2, 32}, 4050},
        {"forward history", 50, 16, true, false, {34, 32}, 4060},
        {"favorites", 170, 16, false, false, {166, 26}, 6000},
    };
    for (const Row& row : rows) {
        host.Commands.clear();
        actions.TravelMenusAsked.clear();
        HMENU menu = TwoEntryMenu(row.command);
        if (row.travel)
            actions.NextTravelMenu = menu;
        else
            actions.Favorites = menu;
        MenuWindowRect = {};
        // Started before the click, since an open menu runs its own message loop and RightClick
        // does not return until the menu closes. That loop dispatches the timer.
        SetTimer(nullptr, 0, 200, ChooseFirstItem);
        RightClick(row.x, row.y);
        // A menu choice can arrive as a posted WM_COMMAND, so the queue is emptied before Commands
        // is read.
        PumpMessagesFor(100);

        EXPECT_EQ(std::vector<WORD>{row.command}, host.Commands) << row.label;
        POINT expected = row.below;
        ClientToScreen(Bar().Handle, &expected);
        EXPECT_EQ(expected.x, MenuWindowRect.left) << row.label;
        EXPECT_EQ(expected.y, MenuWindowRect.top) << row.label;
        EXPECT_EQ(-1, Bar().PressedIndex) << row.label;
        if (row.travel) {
            // One request, with true for the back history and false for the forward one.
            EXPECT_EQ(std::vector<bool>{row.back}, actions.TravelMenusAsked) << row.label;
            EXPECT_FALSE(IsMenu(menu)) << row.label << ": a history menu is destroyed after use";
        } else {
            EXPECT_TRUE(IsMenu(menu)) << row.label << ": the favorites menu stays its owner's";
            // The test is the owner here; clearing the pointer below keeps actions from holding a
            // destroyed menu.
            DestroyMenu(menu);
            actions.Favorites = nullptr;
        }
    }
}
