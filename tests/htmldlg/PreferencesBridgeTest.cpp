// The form bridge on the program's own preferences page, shown by the stand-in engine: filling by
// input type from a settings file the test writes, saving back, GBK round trips, and the calls and
// values it must refuse.
#include <gtest/gtest.h>

#include "base/Bstr.h"
#include "base/TextConvert.h"
#include "htmldlg/PreferencesBridge.h"
#include "tests/htmldlg/PreferencesTestSupport.h"

namespace {

// Drives FormCall and SetHomepageField on the loaded preferences page, with a scratch settings
// file for each test. Open writes the given bytes and loads the page, and has to run before Call
// or SetText, which use the objects it creates. FillForm(id) copies the section named like the
// form into its inputs, and SaveForm(id) writes the inputs back. Tests look at both ends:
// page->State for what an input shows, settings->Read for what the file holds.
class PreferencesBridge : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StandinEngine()) << "the page is shown by the stand-in engine"; }

    // Loads the page with the settings file holding `bytes`.
    void Open(const std::string& bytes) {
        settings = std::make_unique<TScratchSettings>(bytes);
        page = std::make_unique<TPreferencesPage>();
        ASSERT_TRUE(page->Loaded());
    }
    // Passes the scratch file's path, so the calls work on that file. The result tells whether the
    // bridge accepted the call.
    bool Call(const std::wstring& call) { return FormCall(page->Document().Get(), call, settings->Path()); }
    // Changes only the input on the page; the file stays as it is until a SaveForm call.
    void SetText(const std::wstring& form, const std::wstring& name, const std::wstring& text) {
        ComPtr<IHTMLInputElement> input = page->Input(form, name);
        ASSERT_TRUE(input);
        TBstr value(text);
        ASSERT_EQ(S_OK, input->put_value(value.Get()));
    }

    std::unique_ptr<TScratchSettings> settings;
    std::unique_ptr<TPreferencesPage> page;
};

TEST_F(PreferencesBridge, FillsEveryInputTypeFromTheFileAndKeepsThePageStateForMissingKeys) {
    // The bytes D6 F7 D2 B3 are 主页 in GBK. ShowImages and MinimizeToTray are left out of sections
    // that do exist, so a single missing key is covered as well as the missing Tabs section.
    Open("[General]\r\nHomepage=http://home.example/\xD6\xF7\xD2\xB3\r\nStartup=2\r\nCheckDefault=1\r\n"
         "[Security]\r\nRunJava=0\r\nBlockFileType=*.gif;*.swf;\r\nBlockPopup=yes\r\n"
         "[Advanced]\r\nOnlyOne=1\r\nShowScriptError=0\r\n");
    // Filling Tabs must succeed too, although the file has no such section.
    for (const wchar_t* form : {L"General", L"Tabs", L"Security", L"Advanced"})
        ASSERT_TRUE(Call(std::wstring(L"FillForm(") + form + L")")) << form;
    struct Row {
        const wchar_t* form;
        const wchar_t* name;
        const wchar_t* value; // picks a radio
        // For a radio or box this is its value, with a plus sign when it is checked: Startup=2
        // gives "0", "1" and "2+". For a text field it is the text itself.
        std::wstring state;
    } rows[] = {
        {L"General", L"Homepage", L"", L"http://home.example/主页"},
        {L"General", L"Startup", L"0", L"0"},
        {L"General", L"Startup", L"1", L"1"},
        {L"General", L"Startup", L"2", L"2+"},
        {L"General", L"CheckDefault", L"", L"on+"},
        // No Tabs section: the page's initial state.
        {L"Tabs", L"AlwaysShowTabBar", L"", L"on+"},
        {L"Tabs", L"SelectNewTab", L"", L"on+"},
        {L"Tabs", L"ConfirmClose", L"", L"on+"},
        {L"Security", L"ShowImages", L"", L"on+"},
        {L"Security", L"RunJava", L"", L"on"},
        // Only "1" turns a box on.
        {L"Security", L"BlockPopup", L"", L"on"},
        {L"Security", L"BlockFileType", L"", L"*.gif;*.swf;"},
        {L"Advanced", L"OnlyOne", L"", L"on+"},
        {L"Advanced", L"MinimizeToTray", L"", L"on"},
        {L"Advanced", L"ShowScriptError", L"", L"on"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(WideToUtf8(std::wstring(row.form) + L" " + row.name + L" " + row.value));
        EXPECT_EQ(row.state, page->State(row.form, row.name, row.value));
    }
}

TEST_F(PreferencesBridge, SavesEachShownFormByInputType) {
    // The Other section belongs to no form and has to survive the saves.
    Open("[General]\r\nStartup=0\r\n[Other]\r\nKept=1\r\n");
    ASSERT_TRUE(Call(L"FillForm(General)"));
    ASSERT_TRUE(Call(L"FillForm(Security)"));
    SetText(L"General", L"Homepage", L"http://typed.example/");
    SetText(L"Security", L"BlockFileType", L"*.exe;");
    // Checking this radio clears the one for 0 that the file had selected, so the group is saved
    // as the single value 2.
    page->Input(L"General", L"Startup", L"2")->put_checked(VARIANT_TRUE);
    page->Input(L"Security", L"RunScripts")->put_checked(VARIANT_FALSE);
    ASSERT_TRUE(Call(L"SaveForm(General)"));
    ASSERT_TRUE(Call(L"SaveForm(Security)"));
    struct Row {
        const char* section;
        const char* key;
        const char* value;
    } rows[] = {
        {"General", "Homepage", "http://typed.example/"},
        {"General", "Startup", "2"},
        {"General", "CheckDefault", "0"},
        {"Security", "ShowImages", "1"},
        {"Security", "RunScripts", "0"},
        {"Security", "BlockFileType", "*.exe;"},
        {"Tabs", "AlwaysShowTabBar", "<missing>"},
        {"Advanced", "OnlyOne", "<missing>"},
        {"Other", "Kept", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + " " + row.key);
        EXPECT_EQ(row.value, settings->Read(row.section, row.key));
    }
}

TEST_F(PreferencesBridge, RoundTripsGbkQuotesAndLongValuesUnchanged) {
    const std::string longValue(2047, 'x');
    // This is 过滤"*.文;"x in GBK. The quotes stand inside the value and not around it, and must come
    // back in the same places.
    const std::string gbk = "\xB9\xFD\xC2\xCB\"*.\xCE\xC4;\"x";
    Open("[General]\r\nHomepage=" + longValue + "\r\n[Security]\r\nBlockFileType=" + gbk + "\r\n");
    ASSERT_TRUE(Call(L"FillForm(General)"));
    ASSERT_TRUE(Call(L"FillForm(Security)"));
    EXPECT_EQ(AnsiToWide(longValue), page->State(L"General", L"Homepage"));
    EXPECT_EQ(AnsiToWide(gbk), page->State(L"Security", L"BlockFileType"));
    ASSERT_TRUE(Call(L"SaveForm(Security)"));
    EXPECT_EQ(gbk, settings->Read("Security", "BlockFileType"));
    ASSERT_TRUE(Call(L"SaveForm(General)"));
    EXPECT_EQ(longValue, settings->Read("General", "Homepage"));
}

TEST_F(PreferencesBridge, TextsTheFileCannotHoldAreNotWrittenAndLineBreaksAreDropped) {
    Open("[General]\r\nHomepage=http://old.example/\r\n[Security]\r\nBlockFileType=*.gif;\r\n");
    ASSERT_TRUE(Call(L"FillForm(General)"));
    ASSERT_TRUE(Call(L"FillForm(Security)"));
    // Korean and an emoji have no GBK form: they would come back as '?'.
    SetText(L"General", L"Homepage", L"http://\xD55C\xAE00.example/\xD83D\xDE00");
    // Written as it is, the line break would end the value and start an Advanced section with
    // OnlyOne=1. With the breaks dropped, it all stays one value of BlockFileType.
    SetText(L"Security", L"BlockFileType", L"*.exe;\r\n[Advanced]\r\nOnlyOne=1");
    // The save still reports success: a text that cannot be stored is passed over and its key
    // keeps the old value.
    ASSERT_TRUE(Call(L"SaveForm(General)"));
    ASSERT_TRUE(Call(L"SaveForm(Security)"));
    EXPECT_EQ("http://old.example/", settings->Read("General", "Homepage"));
    EXPECT_EQ("*.exe;[Advanced]OnlyOne=1", settings->Read("Security", "BlockFileType"));
    EXPECT_EQ("<missing>", settings->Read("Advanced", "OnlyOne"));
}

TEST_F(PreferencesBridge, RefusesCallsItDoesNotUnderstandAndWritesNothing) {
    // The form is never filled, so a save accepted by mistake would write the page's own state and
    // change the file.
    Open("[General]\r\nStartup=2\r\n");
    const std::string before = settings->Bytes();
    const std::wstring huge(100 * 1024, L'G');
    // Homepage does exist on the page, but as an input, so finding an element by that name is not
    // enough. The two huge rows put 102400 characters first in the id and then in the name.
    struct Row {
        const char* label;
        std::wstring call;
    } rows[] = {
        {"empty", L""},
        {"one character", L")"},
        {"no parenthesis", L"SaveForm"},
        {"no opening parenthesis", L"SaveFormGeneral)"},
        {"unbalanced, cut short", L"SaveForm(General"},
        {"nested parentheses", L"SaveForm((General))"},
        {"unknown name", L"DeleteForm(General)"},
        {"name in another case", L"saveform(General)"},
        {"quoted id", L"SaveForm('General')"},
        {"id of no form", L"SaveForm(Homepage)"},
        {"id of nothing", L"SaveForm(Nothing)"},
        {"100 KB id", L"SaveForm(" + huge + L")"},
        {"100 KB name", huge + L"(General)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_FALSE(Call(row.call));
        // Compares the whole file, so a stray key or section is noticed as well as a changed
        // value.
        EXPECT_EQ(before, settings->Bytes());
    }
}

TEST_F(PreferencesBridge, HomepageFieldTakesTheAddressAsItsCurrentValue) {
    Open("[General]\r\nHomepage=http://old.example/\r\n");
    ASSERT_TRUE(Call(L"FillForm(General)"));
    SetText(L"General", L"Homepage", L"typed by the user");
    // Replaces whatever the field holds, including text the user has typed but not saved.
    SetHomepageField(page->Document().Get(), L"http://current.example/\x4E2D");
    EXPECT_EQ(L"http://current.example/\x4E2D", page->State(L"General", L"Homepage"));
    // Nothing is saved until the form is.
    EXPECT_EQ("http://old.example/", settings->Read("General", "Homepage"));
    ASSERT_TRUE(Call(L"SaveForm(General)"));
    // The file holds ANSI bytes, so the expected address is converted before the comparison.
    EXPECT_EQ(WideToAnsi(L"http://current.example/\x4E2D"), settings->Read("General", "Homepage"));
}

} // namespace
