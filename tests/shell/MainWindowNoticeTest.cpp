// The pop-up notice's site over a real tab list on the stand-in engine: the band moves the active
// tab's control, and the user's two choices and the close button change the active tab, the
// [New Window] section and reload the page as they should.
#include <gtest/gtest.h>
#include "chrome/PopupNotice.h"
#include "base/Language.h"
#include "shell/MainWindowNotice.h"
#include "tests/TestSupport.h"
#include "tests/tabs/TabTestFixture.h"

namespace {

// Runs the site against real tabs and a settings file in a temporary folder. The tests call the
// site's methods directly, as the band would, and then read the tab's own fields, the file and the
// count of page requests. Only the band test attaches the site, because only it needs the band
// itself.
class MainWindowNoticeSite : public TTabListFixture {
protected:
    // The base fixture goes first because the site takes a reference to its tab list.
    void SetUp() override {
        TTabListFixture::SetUp();
        site = std::make_unique<TMainWindowNoticeSite>(*tabs, settingsFile);
    }
    // The reverse of the set-up: the band lets go of the site before the site is destroyed, and
    // the site goes before the tabs it refers to. Detaching also runs after tests that attached
    // nothing.
    void TearDown() override {
        AttachNoticeSite(nullptr);
        site.reset();
        TTabListFixture::TearDown();
    }

    // A tab on a test page that blocked a pop-up.
    TExplorer& PageWithNotice(const std::wstring& address) {
        // The new tab goes after the last one and becomes the active tab, so a second call leaves
        // the first page in the background.
        tabs->OpenTab(true, tabs->TabCount(), address);
        TExplorer& tab = *tabs->CurrentTab();
        EXPECT_TRUE(WaitForLocation(tab, address));
        // The text is put in by hand, so no pop-up has to be blocked for the test.
        tab.PopupNotice = MessageText(MessagePopupBlocked);
        return tab;
    }

    std::string NewWindowValue(const std::string& host) const {
        // A missing key reads as the empty default, so "" means that nothing is stored for the
        // host.
        char value[16] = {};
        GetPrivateProfileStringA("New Window", host.c_str(), "", value, sizeof value, settingsFile.c_str());
        return value;
    }

    TempDir folder;
    // Built from `folder`, which must therefore stay declared above it.
    std::string settingsFile = folder.File("quillfen.ini");
    std::unique_ptr<TMainWindowNoticeSite> site;
};

TEST_F(MainWindowNoticeSite, TheBandMovesTheActiveTabsControlDownAndBack) {
    TExplorer& tab = PageWithNotice(Page(L"site.test", L"moved"));
    AttachNoticeSite(site.get());
    EXPECT_EQ(site->TabHostWindow(), tabs->TabHostWindow());
    // Read before the notice is shown, as the measure for both placements below.
    const RECT page = tabs->PageRect();

    // Only the top edge moves: the control gets shorter by NoticeHeight and keeps its bottom and
    // right edges.
    SetNotice(tab.PopupNotice);
    RECT placed = RectInParent(tab.GetControlWindow());
    EXPECT_EQ(placed.top, page.top + NoticeHeight);
    EXPECT_EQ(placed.bottom, page.bottom);
    EXPECT_EQ(placed.right, page.right);

    // An empty text takes the band away, and the control must fill the whole page area again.
    SetNotice({});
    placed = RectInParent(tab.GetControlWindow());
    EXPECT_EQ(placed.top, page.top);
    EXPECT_EQ(placed.bottom, page.bottom);
}

TEST_F(MainWindowNoticeSite, AllowingForNowMarksTheTabAndReloadsItsPage) {
    const std::wstring address = Page(L"site.test", L"allownow");
    TExplorer& tab = PageWithNotice(address);
    // Counted after the first load has finished, so that one more request can only be the reload.
    const int loads = TTestPages::Requests(address);

    EXPECT_EQ(site->AllowPopupsForNow(), MessageText(MessagePopupAllowed));
    EXPECT_TRUE(tab.AllowPopupsNow);
    EXPECT_EQ(tab.PopupNotice, MessageText(MessagePopupAllowed));
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; }));
    // The permission lives in the tab's flag alone, and nothing is written for the host.
    EXPECT_EQ(NewWindowValue("site.test"), "");
}

TEST_F(MainWindowNoticeSite, AllowingAlwaysRemembersTheHostAndReloads) {
    // The port is part of the address on purpose: the key in the file must be "always.test:8080",
    // not the bare host name.
    const std::wstring address = Page(L"always.test:8080", L"always");
    TExplorer& tab = PageWithNotice(address);
    const int loads = TTestPages::Requests(address);

    site->AllowPopupsAlways();
    EXPECT_EQ(tab.PopupNotice, "");
    // Here the stored key carries the permission, and the tab's temporary flag stays off.
    EXPECT_FALSE(tab.AllowPopupsNow);
    EXPECT_EQ(NewWindowValue("always.test:8080"), "1");
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == loads + 1; }));
}

TEST_F(MainWindowNoticeSite, APageWithoutAHostIsNotRemembered) {
    tabs->OpenTab(true, 0, L"about:blank");
    TExplorer& tab = *tabs->CurrentTab();
    ASSERT_TRUE(WaitForLocation(tab, L"about:blank"));
    tab.PopupNotice = MessageText(MessagePopupBlocked);

    // With no host there is no key to look up, so the whole file is compared below: an entry under
    // any name would show.
    site->AllowPopupsAlways();
    EXPECT_EQ(tab.PopupNotice, "");
    EXPECT_EQ(ReadFileBytes(settingsFile), "");
}

TEST_F(MainWindowNoticeSite, ClosingTheNoticeClearsOnlyTheActiveTabsText) {
    // Opened first, so the second call takes the active place from it while its reference stays in
    // use.
    TExplorer& background = PageWithNotice(Page(L"site.test", L"background"));
    TExplorer& active = PageWithNotice(Page(L"site.test", L"active"));
    site->NoticeClosed();
    EXPECT_EQ(active.PopupNotice, "");
    EXPECT_EQ(background.PopupNotice, MessageText(MessagePopupBlocked));
}

TEST_F(MainWindowNoticeSite, WithoutTabsTheChoicesDoNothing) {
    EXPECT_EQ(site->AllowPopupsForNow(), "");
    site->AllowPopupsAlways();
    site->NoticeClosed();
    // The rectangle's numbers do not matter: with no active tab there is no control to move, and
    // the call only has to return.
    site->PlaceActiveBrowser(RECT{0, 0, 10, 10});
    EXPECT_EQ(ReadFileBytes(settingsFile), "");
}

} // namespace
