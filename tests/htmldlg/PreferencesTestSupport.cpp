#include "tests/htmldlg/PreferencesTestSupport.h"

#include "base/Bstr.h"
#include "base/Settings.h"
#include "htmldlg/PreferencesBridge.h"
#include "htmldlg/PreferencesDialog.h"

TScratchSettings::TScratchSettings(const std::string& bytes)
    : path_(folder_.File("quillfen.ini")), savedSettingsFile_(SettingsFile) {
    // The file is written before SettingsFile names it, so a reader never meets a missing file.
    WriteFileBytes(path_, bytes);
    SettingsFile = path_;
}

TScratchSettings::~TScratchSettings() {
    // The built-in values come back from a file without keys.
    WriteFileBytes(path_, "");
    LoadSettings();
    AlwaysShowTabBar = true;
    SelectNewTab = true;
    ConfirmClose = true;
    BlockPopup = true;
    ShowScriptError = true;
    MinimizeToTray = false;
    CheckDefault = false;
    Startup = 1;
    // Restored last, because LoadSettings above has to read the emptied scratch file.
    SettingsFile = savedSettingsFile_;
}

std::string TScratchSettings::Read(const char* section, const char* key) const {
    char value[4096] = {};
    // The fallback text tells an absent key from one with an empty value, which reads as "".
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, path_.c_str());
    return value;
}

std::wstring FieldState(IHTMLInputElement* input) {
    TBstr value;
    input->get_value(value.Put());
    VARIANT_BOOL checked = VARIANT_FALSE;
    input->get_checked(&checked);
    return value.Text() + (checked != VARIANT_FALSE ? L"+" : L"");
}

TPreferencesPage::TPreferencesPage(THTMLBrowser::TPageCall pageCall)
    : browser_(std::make_unique<THTMLBrowser>(PreferencesPageAddress(), std::move(pageCall))) {
    browser_->SetParentWindow(window_.Handle());
    browser_->SetBounds(RECT{0, 0, 640, 400});
    browser_->Navigate(PreferencesPageAddress());
    loaded_ = WaitUntil([&] { return browser_->Document() && browser_->ShowsOwnPage(); });
}

TPreferencesPage::~TPreferencesPage() = default;

ComPtr<IHTMLFormElement> TPreferencesPage::Form(const std::wstring& id) {
    ComPtr<IHTMLDocument3> document = Document().As<IHTMLDocument3>();
    ComPtr<IHTMLElement> element;
    TBstr name(id);
    if (document) document->getElementById(name.Get(), element.Put());
    return element.As<IHTMLFormElement>();
}

ComPtr<IHTMLInputElement> TPreferencesPage::Input(const std::wstring& form, const std::wstring& name,
                                                  const std::wstring& value) {
    for (ComPtr<IHTMLInputElement>& input : FormInputs(Form(form).Get())) {
        TBstr inputName, inputValue;
        input->get_name(inputName.Put());
        input->get_value(inputValue.Put());
        // An empty value matches any input of that name, so for a radio group without a value the
        // first button is returned.
        if (inputName.Text() == name && (value.empty() || inputValue.Text() == value)) return input;
    }
    return {};
}

void TPreferencesPage::Call(const std::wstring& call) {
    if (ComPtr<IStandinControl> standin = Standin()) standin->ScriptNavigate((L"javascript:" + call).c_str());
}
