// The command dispatcher on the process's tab list with stand-in pages: each command acts on the
// right tab or on the shell.
#include <gtest/gtest.h>
#include "favorites/FavoritesStore.h"
#include "shell/Commands.h"
#include "shell/CommandsFavoritesFiles.h"
#include "base/CommandNumbers.h"
#include "shell/CommandsSendLink.h"
#include "shell/CommandsSystem.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "base/TextConvert.h"
#include "tests/TestSupport.h"
#include "tests/shell/CommandsTestFixture.h"

namespace {

using Commands = TCommandsFixture;

LONG ScriptCount(TExplorer& tab) {
    LONG count = -1;
    EXPECT_EQ(S_OK, TCommandsFixture::Standin(tab)->GetScriptCount(&count));
    return count;
}

// One command the stand-in's current document received, its strings copied.
struct TDocumentCommand {
    // The starting values here and below are ones no test expects, so a result that was not filled
    // in shows up as a mismatch.
    GUID Group = GUID_NULL;
    DWORD Id = 99;
    DWORD Option = 99;
    std::wstring Name = L"poison";
    std::wstring Argument = L"poison";
};

// Fetches the command at a zero-based index. The strings come back as BSTRs that the caller must
// free, so they are copied first, with null turned into an empty string.
TDocumentCommand DocumentCommand(TExplorer& tab, LONG index) {
    TDocumentCommand command;
    BSTR name = nullptr;
    BSTR argument = nullptr;
    EXPECT_EQ(S_OK, TCommandsFixture::Standin(tab)->GetDocumentCommand(index, &command.Group, &command.Id,
                                                                       &command.Option, &name, &argument));
    command.Name = name ? name : L"";
    command.Argument = argument ? argument : L"";
    SysFreeString(name);
    SysFreeString(argument);
    return command;
}

TEST_F(Commands, NewTabGoesFirstAndOpenInTabRightAfterTheActiveTab) {
    OpenPageTabs(3, 1);
    const std::vector<TExplorer*> before = Snapshot();

    ExecuteCommand(Command::NewTab);
    ASSERT_EQ(4, tabs.TabCount());
    EXPECT_EQ(0, tabs.ActiveTab());
    const std::vector<TExplorer*> after = Snapshot();
    // The new tab sits at index 0 and the three old ones follow in their former order, compared by
    // object and not just by count.
    EXPECT_EQ(before, std::vector<TExplorer*>(after.begin() + 1, after.end()));
    EXPECT_TRUE(WaitForLocation(*tabs.At(0), L"about:blank"));

    // The home command opens in a new tab after the active one, which is not blank.
    tabs.SelectTab(2);
    // Homepage is a process-wide setting. It is put back right after the command, ahead of the
    // assertions, so a failing one cannot leave the test address behind for later tests.
    const std::string savedHome = Homepage;
    Homepage = "http://site.test/home";
    ExecuteCommand(Command::Home);
    Homepage = savedHome;
    ASSERT_EQ(5, tabs.TabCount());
    // With the blank tab in front, index 2 held page1. The home tab goes in at 3 and pushes page2,
    // the last of the original tabs, from 3 to 4.
    EXPECT_EQ(3, tabs.ActiveTab());
    EXPECT_EQ(before[2], tabs.At(4));
    EXPECT_TRUE(WaitForLocation(*tabs.At(3), L"http://site.test/home"));
}

TEST_F(Commands, CloseAllLeavesOneBlankTabAndTheClosedListAsItWas) {
    OpenPageTabs(3, 2);
    // Puts one known tab on the closed list, leaving two open for CloseAll.
    ExecuteCommand(Command::Close);
    ASSERT_EQ(1, tabs.ClosedTabs().Count());
    TExplorer* closed = tabs.ClosedTabs().At(0);

    ExecuteCommand(Command::CloseAll);
    ASSERT_EQ(1, tabs.TabCount());
    EXPECT_EQ(BlankPageTitle, tabs.CurrentTab()->Title);
    // Had CloseAll recorded the two tabs it closed, the count would be 3. The same object must
    // also still be the entry.
    EXPECT_EQ(1, tabs.ClosedTabs().Count());
    EXPECT_EQ(closed, tabs.ClosedTabs().At(0));
}

TEST_F(Commands, TabSelectionWrapsAround) {
    struct TCase {
        const char* Label;
        int Active;
        WORD Command;
        int Expected;
    };
    const TCase cases[] = {
        {"next from the last selects the first", 2, Command::NextTab, 0},
        {"previous from the first selects the last", 0, Command::PreviousTab, 2},
        {"next from the middle", 1, Command::NextTab, 2},
        {"previous from the middle", 1, Command::PreviousTab, 0},
        {"first tab", 2, Command::FirstTab, 0},
        {"last tab", 0, Command::LastTab, 2},
        {"a tab list item", 0, Command::FirstTabItem + 1, 1},
        {"a tab list item past the tabs does nothing", 1, Command::FirstTabItem + 3, 1},
    };
    // The three tabs are opened once for all rows. Each row selects its own starting tab, so no
    // row depends on where the previous one ended.
    OpenPageTabs(3, 0);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        tabs.SelectTab(row.Active);
        ExecuteCommand(row.Command);
        EXPECT_EQ(row.Expected, tabs.ActiveTab());
    }
}

TEST_F(Commands, ZoomStepsByFiveAndNeverGoesBelowOnePercent) {
    struct TCase {
        const char* Label;
        // A row with a preset reaches its starting zoom through the menu command. A row with 0
        // sets it directly, which allows values no preset has, such as 3 %.
        WORD Preset; // 0: none
        int StartZoom;
        WORD Step;
        int Steps;
        int Expected;
    };
    // Three steps out from 75 give 75 - 3 * 5 = 60. From 3 the first step would give -2 and is
    // held at 1, and the second must stay there. The 150 % row takes no step and checks the preset
    // alone.
    const TCase cases[] = {
        {"in from 100 %", Command::FirstZoom + 1, 100, Command::ZoomIn, 1, 105},
        {"out three times from 75 %", Command::FirstZoom, 75, Command::ZoomOut, 3, 60},
        {"150 % preset", Command::LastZoom, 150, Command::ZoomIn, 0, 150},
        {"out from 3 % stops at 1 %", 0, 3, Command::ZoomOut, 2, 1},
    };
    LoadInActiveTab(Page(L"zoom"));
    TExplorer& tab = *tabs.CurrentTab();
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        if (row.Preset) {
            ExecuteCommand(row.Preset);
        } else {
            tab.SetZoom(row.StartZoom);
        }
        // Confirms the starting point first. A preset that set the wrong zoom would otherwise look
        // like a wrong step.
        ASSERT_EQ(row.StartZoom, tab.Zoom);
        for (int i = 0; i < row.Steps; ++i)
            ExecuteCommand(row.Step);
        EXPECT_EQ(row.Expected, tab.Zoom);
    }
}

TEST_F(Commands, ViewSettingsActOnTheActiveTabOnly) {
    OpenPageTabs(2, 1);
    TExplorer& active = *tabs.At(1);
    TExplorer& other = *tabs.At(0);
    // Indexed by the command's distance from FirstAutoRefresh, so the order must match the command
    // numbers. The first entry, 0, switches the refresh off.
    const int intervals[] = {0, 30, 60, 120, 300};
    for (WORD command = Command::FirstAutoRefresh; command <= Command::LastAutoRefresh; ++command) {
        ExecuteCommand(command);
        EXPECT_EQ(intervals[command - Command::FirstAutoRefresh], active.RefreshInterval) << command;
    }
    EXPECT_EQ(0, other.RefreshInterval);

    for (WORD command = Command::FirstTextSize; command <= Command::LastTextSize; ++command) {
        ExecuteCommand(command);
        LONG level = -1;
        ASSERT_EQ(S_OK, Standin(active)->GetTextSize(&level));
        EXPECT_EQ(command - Command::FirstTextSize, level);
    }
    LONG otherLevel = -1;
    ASSERT_EQ(S_OK, Standin(other)->GetTextSize(&otherLevel));
    // The other tab still has the level it started with, although the loop took the active tab
    // through the whole range.
    EXPECT_EQ(2, otherLevel);

    // The flags are compared by XOR with their starting value, so the test holds whichever way the
    // bits stood. ShowImages flips 0x10 and RunScripts flips 0x80, and the second check expects
    // both because the first change is still in force.
    const DWORD flagsBefore = active.GetDownloadControl();
    ExecuteCommand(Command::ShowImages);
    EXPECT_EQ(flagsBefore ^ DWORD(0x10), active.GetDownloadControl());
    ExecuteCommand(Command::RunScripts);
    EXPECT_EQ(flagsBefore ^ DWORD(0x10 | 0x80), active.GetDownloadControl());
    EXPECT_EQ(flagsBefore, other.GetDownloadControl());
}

TEST_F(Commands, HistoryCommandsMoveTheActiveTab) {
    // Four loads in the same tab build the history h0, h1, h2, h3 that the steps below walk
    // through.
    for (const wchar_t* name : {L"h0", L"h1", L"h2", L"h3"})
        LoadInActiveTab(Page(name));
    TExplorer& tab = *tabs.CurrentTab();
    // The flag follows the control's notifications, so it can lag behind the finished load and has
    // to be waited for. The same goes for CanGoForward below.
    ASSERT_TRUE(WaitUntil([&] { return tab.CanGoBack; }));

    ExecuteCommand(Command::Back);
    ASSERT_TRUE(WaitForLocation(tab, Page(L"h2")));
    ASSERT_TRUE(WaitUntil([&] { return tab.CanGoForward; }));
    ExecuteCommand(Command::Forward);
    ASSERT_TRUE(WaitForLocation(tab, Page(L"h3")));

    // The history menus' items: 4051 is two steps back, 4060 one step forward.
    DestroyMenu(tab.BuildTravelMenu(TTravelDirection::Back));
    // From h3, offset 1 means two steps back and lands on h1. The single forward step afterwards
    // therefore ends on h2.
    ExecuteCommand(Command::FirstBackStep + 1);
    EXPECT_TRUE(WaitForLocation(tab, Page(L"h1")));
    // BuildTravelMenu hands over a menu handle that the caller has to destroy. The step command is
    // run after that, without the menu.
    DestroyMenu(tab.BuildTravelMenu(TTravelDirection::Forward));
    ExecuteCommand(Command::FirstForwardStep);
    EXPECT_TRUE(WaitForLocation(tab, Page(L"h2")));
}

TEST_F(Commands, RefreshAllReloadsEveryTab) {
    OpenPageTabs(3, 0);
    // Request counts from before the command. Opening the tabs has already requested each page, so
    // only the increase says anything about reloading.
    std::vector<int> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(TTestPages::Requests(Page(L"page" + std::to_wstring(i))));
    ExecuteCommand(Command::RefreshAll);
    for (int i = 0; i < 3; ++i) {
        const std::wstring address = Page(L"page" + std::to_wstring(i));
        EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(address) == before[size_t(i)] + 1; })) << i;
    }
    ExecuteCommand(Command::Refresh);
    // Two more than at the start: one request from RefreshAll and one from this Refresh of the
    // active tab.
    EXPECT_TRUE(WaitUntil([&] { return TTestPages::Requests(Page(L"page0")) == before[0] + 2; }));
    // Something that must not happen cannot be waited for, so messages are pumped for a while to
    // let a wrong reload of page1 show itself.
    PumpMessagesFor(100);
    EXPECT_EQ(before[1] + 1, TTestPages::Requests(Page(L"page1"))) << "only the active tab reloads";
}

TEST_F(Commands, PageCommandsReachTheActiveControl) {
    LoadInActiveTab(Page(L"print"));
    TExplorer& tab = *tabs.CurrentTab();
    // The order here has to match the expected list below, since the recorded calls are compared
    // by position.
    const WORD commands[] = {Command::Save,         Command::SaveAs,    Command::Print,
                             Command::PrintPreview, Command::PageSetup, Command::Properties};
    for (WORD command : commands)
        ExecuteCommand(command);
    LONG count = 0;
    ASSERT_EQ(S_OK, Standin(tab)->GetExecWBCount(&count));
    // Exactly one call per command: a dropped or doubled one fails here, before the positions are
    // compared.
    ASSERT_EQ(6, count);
    const OLECMDID expected[] = {OLECMDID_SAVE,         OLECMDID_SAVEAS,    OLECMDID_PRINT,
                                 OLECMDID_PRINTPREVIEW, OLECMDID_PAGESETUP, OLECMDID_PROPERTIES};
    for (LONG i = 0; i < count; ++i) {
        OLECMDID id = OLECMDID(-1);
        OLECMDEXECOPT option = OLECMDEXECOPT(-1);
        VARIANT input;
        VariantInit(&input);
        ASSERT_EQ(S_OK, Standin(tab)->GetExecWB(i, &id, &option, &input));
        EXPECT_EQ(expected[i], id);
        EXPECT_EQ(OLECMDEXECOPT_DODEFAULT, option);
        // An empty input means no argument was passed along with the command.
        EXPECT_EQ(VT_EMPTY, input.vt);
        VariantClear(&input);
    }
}

TEST_F(Commands, EditCommandsGoToThePageWhenTheAddressEditHasNoFocus) {
    LoadInActiveTab(Page(L"edit"));
    TExplorer& tab = *tabs.CurrentTab();
    struct TEditCase {
        WORD Command;
        const wchar_t* Name;
    };
    // The page's own names for the Edit menu's commands, which the page carries out itself.
    const TEditCase rows[] = {
        {Command::Undo, L"UNDO"},   {Command::Redo, L"REDO"},           {Command::Cut, L"CUT"},
        {Command::Copy, L"COPY"},   {Command::Paste, L"PASTE"},         {Command::SelectAll, L"SELECTALL"},
        {Command::Delete, L"DELETE"},
    };
    for (const TEditCase& row : rows)
        ExecuteCommand(row.Command);
    LONG count = 0;
    ASSERT_EQ(S_OK, Standin(tab)->GetDocumentCommandCount(&count));
    // Checked before the loop, because the count also bounds the index into rows.
    ASSERT_EQ(LONG(std::size(rows)), count);
    for (LONG i = 0; i < count; ++i) {
        const TDocumentCommand command = DocumentCommand(tab, i);
        EXPECT_EQ(rows[i].Name, command.Name);
        // These commands travel by name, so the id stays 0 and the argument is the text "0". Find,
        // in the next test, goes the other way, by command group and id.
        EXPECT_EQ(0u, command.Id);
        EXPECT_EQ(L"0", command.Argument);
    }
}

TEST_F(Commands, DesignModeTogglesAndFindGoesToTheDocument) {
    LoadInActiveTab(Page(L"design"));
    TExplorer& tab = *tabs.CurrentTab();
    // Reads the mode from the document afresh each time, so the test sees the page's own state and
    // not a flag kept by the tab.
    auto designMode = [&] {
        BSTR mode = nullptr;
        EXPECT_EQ(S_OK, tab.GetDocument()->get_designMode(&mode));
        std::wstring text = mode ? mode : L"";
        SysFreeString(mode);
        return text;
    };
    ExecuteCommand(Command::DesignMode);
    EXPECT_EQ(L"On", designMode());
    ExecuteCommand(Command::DesignMode);
    EXPECT_EQ(L"Off", designMode());

    ExecuteCommand(Command::Find);
    LONG count = 0;
    ASSERT_EQ(S_OK, Standin(tab)->GetDocumentCommandCount(&count));
    ASSERT_EQ(1, count);
    const TDocumentCommand find = DocumentCommand(tab, 0);
    // Find is sent as a number that only has meaning within its command group, so the group is
    // checked together with the id.
    EXPECT_TRUE(IsEqualGUID(CommandGroupWebBrowser, find.Group));
    EXPECT_EQ(1u, find.Id);
    EXPECT_EQ(0u, find.Option);
}

TEST_F(Commands, MailtoValuesKeepDelimitersInsideTheField) {
    struct TCase {
        const char* Label;
        std::wstring Text;
        std::wstring Expected;
    };
    // A raw & or ? would end the field or start a new one in the mailto address, and so both are
    // escaped. The slash is escaped too, while the colon stays. Non-ASCII text is escaped byte by
    // byte in UTF-8, so one Chinese character becomes three escapes.
    const TCase cases[] = {
        {"ampersand and question mark", L"Q&A? yes", L"Q%26A%3F%20yes"},
        {"equals, hash, percent and plus", L"a=b#c%d+e", L"a%3Db%23c%25d%2Be"},
        {"an address", L"http://x.test/p?a=1&b=2", L"http:%2F%2Fx.test%2Fp%3Fa%3D1%26b%3D2"},
        {"Chinese as UTF-8", L"新闻", L"%E6%96%B0%E9%97%BB"},
        {"letters, digits and marks stay", L"Az09-._~!$'()*,;:@", L"Az09-._~!$'()*,;:@"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(row.Expected, MailtoFieldValue(row.Text));
    }
    EXPECT_EQ(L"mailto:?subject=T%26U&body=http:%2F%2Fs%2F%3Fq", SendLinkAddress(L"T&U", L"http://s/?q"));
    // Without a page address there is nothing to send, and the result is empty even though a title
    // was given.
    EXPECT_EQ(L"", SendLinkAddress(L"title", L""));
}

TEST_F(Commands, SendLinkWithoutAnAddressDoesNothing) {
    tabs.OpenTab(true, tabs.TabCount(), L"");
    TExplorer& blank = *tabs.CurrentTab();
    // A marker title: a navigation or a title update set off by the command would replace it.
    blank.Title = L"untouched";
    ASSERT_EQ(L"", blank.GetLocationUrl());
    ExecuteCommand(Command::SendLink);
    // Leaves time for a navigation that starts late, which an immediate check would miss.
    PumpMessagesFor(200);
    EXPECT_EQ(L"", blank.GetLocationUrl());
    EXPECT_EQ(L"untouched", blank.Title);
}

TEST_F(Commands, NodeCommandsRunScriptsOpenLinksAndIgnoreWhatIsNotInTheTable) {
    // A node's command is FirstNode plus its place in this table: 0 is the script, 1 the link and
    // 2 the folder. FirstNode + 3 is the first number past the end.
    SetNodes({L"<java caption=\"hello\">alert(1)</java>", L"<link caption=\"l\" url=\"http://site.test/linked\"/>",
              L"<folder caption=\"f\"/>"});
    LoadInActiveTab(Page(L"scripted"));
    TExplorer& tab = *tabs.CurrentTab();

    // Nothing has been remembered yet, so the repeat command has to do nothing instead of running
    // node 0.
    ExecuteCommand(Command::RepeatScript);
    EXPECT_EQ(0, ScriptCount(tab)) << "no script has run yet";

    ExecuteCommand(Command::FirstNode);
    EXPECT_EQ(Command::FirstNode, LastScriptCommand);
    ASSERT_EQ(1, ScriptCount(tab));
    BSTR code = nullptr;
    BSTR language = nullptr;
    ASSERT_EQ(S_OK, Standin(tab)->GetScript(0, &code, &language));
    EXPECT_STREQ(L"alert(1)", code);
    // The script node names no language, and the control gets an empty string for it.
    EXPECT_EQ(0u, SysStringLen(language));
    SysFreeString(code);
    SysFreeString(language);

    ExecuteCommand(Command::RepeatScript);
    // The repeat runs the remembered node again and adds a second entry to the control's list.
    EXPECT_EQ(2, ScriptCount(tab));

    ExecuteCommand(Command::FirstNode + 2); // a folder
    ExecuteCommand(Command::FirstNode + 3); // past the table
    EXPECT_EQ(1, tabs.TabCount());
    // Neither the folder nor the number past the end may run a script or open a tab, so both
    // counts stay as they were.
    EXPECT_EQ(2, ScriptCount(tab));

    ExecuteCommand(Command::FirstNode + 1);
    ASSERT_EQ(2, tabs.TabCount());
    EXPECT_EQ(1, tabs.ActiveTab());
    EXPECT_TRUE(WaitForLocation(*tabs.At(1), L"http://site.test/linked"));

    // A rebuilt, smaller table leaves the remembered script out of reach.
    SetNodes({});
    // The link left its own tab active. Without going back, a wrongly repeated script would run
    // there and this tab's count would not show it.
    tabs.SelectTab(0);
    ExecuteCommand(Command::RepeatScript);
    EXPECT_EQ(2, ScriptCount(tab));
}

TEST_F(Commands, HelpPagesOpenUnderTheProductSite) {
    ExecuteCommand(Command::HelpContents);
    // The first help page loads in the tab that is already there. The second one, asked for while
    // that page is showing, gets a new tab.
    EXPECT_TRUE(WaitForLocation(*tabs.At(0), AnsiToWide(ProductSiteAddress() + "contents.htm")));
    ExecuteCommand(Command::About);
    ASSERT_EQ(2, tabs.TabCount());
    EXPECT_TRUE(WaitForLocation(*tabs.At(1), AnsiToWide(ProductSiteAddress() + "about.htm")));
}

TEST_F(Commands, BlockPopupsTogglesTheSettingInMemory) {
    const bool blockPopup = BlockPopup;
    ExecuteCommand(Command::BlockPopups);
    EXPECT_EQ(!blockPopup, BlockPopup);
    // The second toggle also returns the process-wide setting to its former value for the tests
    // that follow.
    ExecuteCommand(Command::BlockPopups);
    EXPECT_EQ(blockPopup, BlockPopup);
}

TEST_F(Commands, AddFavoriteIsAnchoredAtTheTabHost) {
    std::vector<int> modes;
    POINT anchor = {-1, -1};
    int extra = 0;
    // The hook stands in for the window that would be shown and records its arguments. The modes
    // are collected from every call, while the anchor and the third value are those of the last
    // one.
    CommandHooks.ShowAddFavorite = [&](int mode, POINT at, int third) {
        modes.push_back(mode);
        anchor = at;
        extra = third;
    };
    ExecuteCommand(Command::AddFavorite);
    ExecuteCommand(Command::SubscribeFeed);
    ExecuteCommand(Command::AddAllTabs);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), modes);
    RECT host;
    ASSERT_TRUE(GetWindowRect(tabs.TabHostWindow(), &host));
    // GetWindowRect gives screen coordinates, so the anchor is expected as a screen position at
    // the host's top left corner.
    EXPECT_EQ(host.left, anchor.x);
    EXPECT_EQ(host.top, anchor.y);
    EXPECT_EQ(24, extra);
}

// A library of the control panel's name beside the program must never stand in for the system's.
TEST(DeleteHistoryModule, ComesFromTheSystemFolderOnly) {
    const std::string planted = BuildDir() + "inetcpl.cpl";
    // The copy is a loadable library without the export, so finding the export tells the system's
    // module from this one.
    ASSERT_TRUE(CopyFileA((BuildDir() + "standin_engine.dll").c_str(), planted.c_str(), FALSE));
    // What a load by bare name finds now: the planted copy, which lacks the export.
    HMODULE bare = LoadLibraryA("inetcpl.cpl");
    const bool bareHasExport = bare && GetProcAddress(bare, "ShowDeleteBrowsingHistoryDialog");
    // Released before the check further down, because Windows can answer a load by bare name with
    // a module of that name already in the process.
    if (bare) FreeLibrary(bare);
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    HMODULE real = LoadLibraryA((std::string(system) + "\\inetcpl.cpl").c_str());
    const bool systemHasExport = real && GetProcAddress(real, "ShowDeleteBrowsingHistoryDialog");
    if (real) FreeLibrary(real);

    // Asked while the planted copy is still in place, and kept in a variable so that the copy can
    // be deleted before an assertion ends the test.
    const bool available = DeleteHistoryAvailable();
    DeleteFileA(planted.c_str());
    ASSERT_FALSE(bareHasExport) << "the planted copy was not what a bare load finds";
    // The expected answer comes from loading the module by its full system path, independently of
    // the function under test.
    EXPECT_EQ(systemHasExport, available);
    EXPECT_TRUE(available) << "the system's module has the export here";
}

using FavoritesFileCommands = TFavoritesCommandsFixture;

TEST_F(FavoritesFileCommands, ImportChoosesTheFormatByTheLowerCasedExtension) {
    // This sample and the OPML one below each hold a single entry, so a successful import adds
    // exactly one item at the root.
    const std::string bookmarks = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n"
                                  "<DT><A HREF=\"http://a.test/\">A</A>\r\n</DL><p>\r\n";
    const std::string opml = "<?xml version=\"1.0\"?><opml version=\"1.0\"><body>"
                             "<outline text=\"f\" xmlUrl=\"http://f.test/rss\"/></body></opml>";
    struct TCase {
        const char* Label;
        const char* Name;
        const std::string* Bytes;
        bool Imported;
    };
    // Refused rows carry the same valid bookmark bytes as an accepted one, so only the file name
    // can be the reason for the refusal.
    const TCase cases[] = {
        {"capital HTML", "X.HTML", &bookmarks, true},
        {"htm is not taken", "x.htm", &bookmarks, false},
        {"OPML in mixed case", "feeds.OpMl", &opml, true},
        {"no extension", "bookmarks", &bookmarks, false},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Label);
        const std::string path = folder.File(row.Name);
        ASSERT_TRUE(WriteFileBytes(path, *row.Bytes));
        // Imports from earlier rows stay in the store, so each row measures its own increase
        // instead of a fixed total.
        const long before = RootItems();
        EXPECT_EQ(row.Imported, ImportFavoritesFile(path, main.Handle()));
        EXPECT_EQ(before + (row.Imported ? 1 : 0), RootItems());
    }
}

} // namespace
