// The tab list's view of the chrome, and the bars' view of the program.
#include "shell/MainWindowChrome.h"

#include "chrome/AddressBox.h"
#include "chrome/Bars.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/ButtonBar.h"
#include "chrome/MenuItem.h"
#include "chrome/MenuPaint.h"
#include "chrome/Menus.h"
#include "chrome/PopupNotice.h"
#include "chrome/StatusBar.h"
#include "chrome/TabBar.h"
#include "shell/MainWindow.h"
#include "shell/Commands.h"
#include "shell/MenuState.h"
#include "base/RegIni.h"
#include "base/Settings.h"
#include "sidebar/SidebarPanel.h"
#include "sidebar/SidebarPanes.h"
#include "tabs/TabList.h"

// Passes calls from the tab list and from the bars on to free functions and globals, so that both
// depend on an interface alone. The two classes keep no state of their own: bars, flags and window
// handles stay in globals, and two choices are read from the settings file on demand. A leading ::
// is needed where a method has the name of the function or variable it uses; without it the name
// would mean the method itself. Bar pointers and the main window handle are tested before use, so
// a call that comes while one is null is dropped.
void TMainWindowChrome::ComputeTabWidths() {
    ::ComputeTabWidths();
}

void TMainWindowChrome::ShowTabBar(bool shown) {
    if (TabBar) ShowBar(*TabBar, shown);
}

void TMainWindowChrome::RepaintTabBar() {
    if (TabBar) TabBar->Repaint();
}

// The range test comes first, so index 2 or -1 gives false without reading outside the two-entry
// array.
bool TMainWindowChrome::ButtonEnabled(int index) const {
    return index >= 0 && index < 2 && ::ButtonEnabled[index];
}

// An index outside 0 to 1 is ignored. This stores the state and draws nothing; RepaintButtonBar is
// a separate call.
void TMainWindowChrome::SetButtonEnabled(int index, bool enabled) {
    if (index >= 0 && index < 2) ::ButtonEnabled[index] = enabled;
}

void TMainWindowChrome::RepaintButtonBar() {
    if (ButtonBar) ButtonBar->Repaint();
}

void TMainWindowChrome::DrawAddressBox() {
    ::DrawAddressBox(nullptr);
}

// May be null, so callers test it before sending messages to it.
HWND TMainWindowChrome::AddressEdit() const {
    return ::AddressEdit;
}

void TMainWindowChrome::SetCaption(const std::wstring& caption) {
    if (MainWindow) SetWindowTextW(MainWindow, caption.c_str());
}

void TMainWindowChrome::SetStatusText(const std::wstring& text) {
    ::SetStatusText(text);
}

void TMainWindowChrome::SetNotice(const std::string& text) {
    ::SetNotice(text);
}

void TMainWindowChrome::ShowNoticeText(const std::string& text) {
    ::ShowNoticeText(text);
}

std::string TMainWindowChrome::NoticeText() const {
    return ::NoticeText();
}

void TMainWindowChrome::PaintNotice(HDC dc) {
    ::PaintNotice(dc);
}

void TMainWindowChrome::NoticeTimer(HWND tabHost, WPARAM timerId) {
    ::NoticeTimer(tabHost, timerId);
}

void TMainWindowChrome::NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam) {
    ::NoticeMouse(tabHost, message, wParam, lParam);
}

void TMainWindowChrome::AppendMenuItem(HMENU menu, const std::wstring& text, UINT command) {
    // Menu commands are 16-bit here: the cast drops the upper half of the UINT, so numbers must
    // stay at or below 65535.
    AppendDataMenuItem(menu, text, static_cast<WORD>(command));
}

void TMainWindowChromeHost::ExecuteCommand(WORD command) {
    ::ExecuteCommand(command);
}

void TMainWindowChromeHost::PrepareSubmenu(HMENU menu) {
    ::PrepareSubmenu(menu);
}

HMENU TMainWindowChromeHost::MainMenu() {
    return ::MainMenu;
}

bool TMainWindowChromeHost::MeasureMenuItem(MEASUREITEMSTRUCT& item) {
    return ::MeasureMenuItem(item);
}

bool TMainWindowChromeHost::DrawMenuItem(const DRAWITEMSTRUCT& item) {
    // The menu drawing code gets the favorites' icon drawing as an argument here.
    return ::DrawMenuItem(item, DrawFavoriteIcon);
}

void TMainWindowChromeHost::AppendMenuItem(HMENU menu, const std::wstring& text, WORD command) {
    AppendDataMenuItem(menu, text, command);
}

void TMainWindowChromeHost::SetTabHostBounds(const RECT& area) {
    TabList().SetTabHostBounds(area);
}

void TMainWindowChromeHost::PlaceSidebar(RECT& area) {
    ::PlaceSidebar(area);
}

int TMainWindowChromeHost::SidebarPane() {
    return ::SidebarPane;
}

void TMainWindowChromeHost::RevealSidebar() {
    ::RevealSidebar();
}

void TMainWindowChromeHost::ShowSidebarPane(int pane) {
    ::ShowSidebarPane(pane);
}

bool TMainWindowChromeHost::SidebarPaneAvailable(int pane) {
    return ::SidebarPaneAvailable(pane);
}

std::string TMainWindowChromeHost::StoredBarFlags() {
    // Reads the same key that SaveMainWindowState writes when the window goes.
    return ReadIniString(ShowSection, "Bars", "", SettingsFile);
}

int TMainWindowChromeHost::StoredSearchEngine() {
    return ReadIniInt(GeneralSection, "Search", 0, SettingsFile);
}

void TMainWindowChromeHost::SearchEngineChosen(int index) {
    // The file comes before the value here, while ReadIniInt takes it last. The choice is written
    // at once and does not wait for the save at window destruction.
    WriteIniInt(GeneralSection, "Search", SettingsFile, index);
}
