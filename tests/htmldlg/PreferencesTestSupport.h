// What the preferences tests share: a settings file of the test's own in place of the program's,
// the program's own preferences page loaded in an HTML dialog browser, and a look at its fields.
#pragma once

#include <windows.h>
#include <mshtml.h>
#include <memory>
#include <string>
#include "htmldlg/HTMLBrowser.h"
#include "tests/host/BrowserTestSupport.h"
#include "tests/TestSupport.h"

// SettingsFile names a scratch file holding the given bytes while the object lives; the settings
// in memory are loaded from it and put back to the built-in values afterwards.
class TScratchSettings {
public:
    explicit TScratchSettings(const std::string& bytes);
    ~TScratchSettings();
    TScratchSettings(const TScratchSettings&) = delete;
    TScratchSettings& operator=(const TScratchSettings&) = delete;

    const std::string& Path() const { return path_; }
    std::string Bytes() const { return ReadFileBytes(path_); }
    // A value as the file has it now; "<missing>" when the key is absent.
    std::string Read(const char* section, const char* key) const;

private:
    TempDir folder_;
    std::string path_;
    std::string savedSettingsFile_;
};

// The page's state of one input: its value, and "+" after it when it is checked.
std::wstring FieldState(IHTMLInputElement* input);

// The preferences page in a browser of its own, in a hidden window.
class TPreferencesPage {
public:
    // pageCall receives the calls the page makes while it is shown (may be empty).
    explicit TPreferencesPage(THTMLBrowser::TPageCall pageCall = {});
    ~TPreferencesPage();

    // True once the page's document is there.
    bool Loaded() const { return loaded_; }
    THTMLBrowser& Browser() { return *browser_; }
    ComPtr<IHTMLDocument2> Document() { return browser_->Document(); }
    ComPtr<IStandinControl> Standin() { return browser_->GetBrowser().As<IStandinControl>(); }
    ComPtr<IHTMLFormElement> Form(const std::wstring& id);
    // The input of a form with the name (and, for a radio, the value); nullptr when there is none.
    ComPtr<IHTMLInputElement> Input(const std::wstring& form, const std::wstring& name,
                                    const std::wstring& value = L"");
    std::wstring State(const std::wstring& form, const std::wstring& name, const std::wstring& value = L"") {
        ComPtr<IHTMLInputElement> input = Input(form, name, value);
        return input ? FieldState(input.Get()) : L"<none>";
    }
    // What the page's own script would do: go to "javascript:" + call.
    void Call(const std::wstring& call);
    // Destroys the browser, as closing the dialog does.
    void Close() { browser_.reset(); }

private:
    THostWindow window_;
    std::unique_ptr<THTMLBrowser> browser_;
    bool loaded_ = false;
};
