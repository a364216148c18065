// Filling and saving the preferences page's forms, by input type.
#include "htmldlg/PreferencesBridge.h"

#include <algorithm>

#include "base/Bstr.h"
#include "base/ComPtr.h"
#include "base/RegIni.h"
#include "base/SettingsWriter.h"
#include "base/TextConvert.h"

namespace {

// A checkbox is stored as one of these two texts. On reading, only "1" checks the box; any other
// text clears it.
const char CheckedValue[] = "1";
const char UncheckedValue[] = "0";

// getElementById belongs to IHTMLDocument3, so the document is queried for that interface first. A
// null document, a failed query or an unknown id leaves the result null.
ComPtr<IHTMLElement> ElementById(IHTMLDocument2* document, const std::wstring& id) {
    ComPtr<IHTMLElement> element;
    ComPtr<IHTMLDocument3> lookup;
    if (!document || FAILED(document->QueryInterface(IID_IHTMLDocument3, lookup.PutVoid()))) return element;
    TBstr name(id);
    if (!name.Get()) return element;
    lookup->getElementById(name.Get(), element.Put());
    return element;
}

// The form's name attribute doubles as the section name in the settings file; a failed read gives
// no name, and the form is then skipped.
std::wstring FormName(IHTMLFormElement* form) {
    TBstr name;
    form->get_name(name.Put());
    return name.Text();
}

// One input of a form, with what the bridge reads of it.
struct TFormInput {
    ComPtr<IHTMLInputElement> Element;
    std::wstring Type; // lower case
    std::string Name;  // the settings key, ANSI
};

// Calls visit(input) for every input element of the form that has a name, in form order.
template <typename Visit> void ForEachInput(IHTMLFormElement* form, Visit visit) {
    for (ComPtr<IHTMLInputElement>& element : FormInputs(form)) {
        TFormInput input;
        input.Element = element;
        TBstr type, name;
        element->get_type(type.Put());
        element->get_name(name.Put());
        input.Type = type.Text();
        // Lower case here lets FillInput and SaveInput compare the type exactly.
        CharLowerBuffW(input.Type.data(), static_cast<DWORD>(input.Type.size()));
        input.Name = WideToAnsi(name.Text());
        // An input without a name has no key to be stored under.
        if (!input.Name.empty()) visit(input);
    }
}

// A failed read counts as unchecked, so SaveInput would store "0" for that box.
bool IsChecked(IHTMLInputElement* input) {
    VARIANT_BOOL checked = VARIANT_FALSE;
    return SUCCEEDED(input->get_checked(&checked)) && checked != VARIANT_FALSE;
}

std::wstring InputValue(IHTMLInputElement* input) {
    TBstr value;
    input->get_value(value.Put());
    return value.Text();
}

void SetInputValue(IHTMLInputElement* input, const std::wstring& value) {
    TBstr text(value);
    if (text.Get()) input->put_value(text.Get());
}

bool IsTextType(const std::wstring& type) {
    return type == L"text" || type == L"password";
}

// For checkboxes and text fields the page's present state is the default, so a key absent from the
// file leaves what the page's markup set. Input types not handled here, such as buttons, are left
// alone.
void FillInput(const std::string& section, const TFormInput& input, const std::string& settingsFile) {
    IHTMLInputElement* element = input.Element.Get();
    if (input.Type == L"checkbox") {
        const std::string value =
            ReadIniString(section, input.Name, IsChecked(element) ? CheckedValue : UncheckedValue, settingsFile);
        element->put_checked(value == CheckedValue ? VARIANT_TRUE : VARIANT_FALSE);
    } else if (IsTextType(input.Type)) {
        const std::string value = ReadIniString(section, input.Name, WideToAnsi(InputValue(element)), settingsFile);
        SetInputValue(element, AnsiToWide(value));
    } else if (input.Type == L"radio") {
        // Each button of a group is visited separately under the same key, and just the one whose
        // value equals the stored text is checked. With no stored text, the page's own choice
        // stands.
        const std::string value = ReadIniString(section, input.Name, "", settingsFile);
        if (!value.empty() && AnsiToWide(value) == InputValue(element)) element->put_checked(VARIANT_TRUE);
    }
}

// The text an input's value becomes in the file; false when it cannot be written faithfully.
bool FileText(std::wstring value, std::string& text) {
    // A value takes one line in the file, so line breaks are removed: "a\r\nb" becomes "ab".
    value.erase(std::remove_if(value.begin(), value.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
                value.end());
    // The caller's text stays untouched on false, and SaveInput then records no change for that
    // key instead of a damaged value.
    if (!AnsiCanHold(value)) return false;
    text = WideToAnsi(value);
    return true;
}

// Adds what an input puts into the file to the form's changes.
void SaveInput(const std::string& section, const TFormInput& input, TSettingsChanges& changes) {
    IHTMLInputElement* element = input.Element.Get();
    if (input.Type == L"checkbox") {
        changes.Set(section, input.Name, IsChecked(element) ? CheckedValue : UncheckedValue);
    } else if (IsTextType(input.Type)) {
        std::string text;
        if (FileText(InputValue(element), text)) changes.Set(section, input.Name, text);
    } else if (input.Type == L"radio") {
        std::string text;
        // The buttons of a group share one key, so an unchecked button must write nothing or it
        // could replace the checked one's value.
        if (IsChecked(element) && FileText(InputValue(element), text)) changes.Set(section, input.Name, text);
    }
}

} // namespace

// Splits the call text at its last opening parenthesis, taking the final character as the closing
// one. "SaveForm(main)" gives the name "SaveForm" and the element id "main". The names are
// case-sensitive. False means the text is not a form call or the id leads to no form, so the
// caller can try other meanings.
bool FormCall(IHTMLDocument2* document, const std::wstring& call, const std::string& settingsFile) {
    if (call.empty()) return false;
    const std::wstring withoutClose = call.substr(0, call.size() - 1);
    const size_t open = withoutClose.rfind(L'(');
    if (open == std::wstring::npos) return false;
    const std::wstring name = withoutClose.substr(0, open);
    const std::wstring argument = withoutClose.substr(open + 1);
    const bool fill = name == L"FillForm";
    if (!fill && name != L"SaveForm") return false;
    ComPtr<IHTMLElement> element = ElementById(document, argument);
    ComPtr<IHTMLFormElement> form = element.As<IHTMLFormElement>();
    if (!form) return false;
    if (fill) {
        FillForm(form.Get(), settingsFile);
    } else {
        SaveForm(form.Get(), settingsFile);
    }
    // True says that the call was recognised and its form found, not that a setting changed: a
    // form without a name is skipped and still ends here.
    return true;
}

// Reads the file separately for each input and changes only the page.
void FillForm(IHTMLFormElement* form, const std::string& settingsFile) {
    if (!form) return;
    const std::string section = WideToAnsi(FormName(form));
    if (section.empty()) return;
    ForEachInput(form, [&](const TFormInput& input) { FillInput(section, input, settingsFile); });
}

void SaveForm(IHTMLFormElement* form, const std::string& settingsFile) {
    if (!form) return;
    const std::string section = WideToAnsi(FormName(form));
    if (section.empty()) return;
    // One write for the whole form, so another instance never sees half of it.
    TSettingsChanges changes;
    ForEachInput(form, [&](const TFormInput& input) { SaveInput(section, input, changes); });
    // A form that yields no changes does not touch the file.
    if (!changes.Empty()) changes.Commit(settingsFile);
}

// Keeps document order and leaves out elements that are not inputs, such as select lists, because
// they do not offer IHTMLInputElement. A null form or a failed length gives an empty list.
std::vector<ComPtr<IHTMLInputElement>> FormInputs(IHTMLFormElement* form) {
    std::vector<ComPtr<IHTMLInputElement>> inputs;
    LONG length = 0;
    if (!form || FAILED(form->get_length(&length))) return inputs;
    for (LONG index = 0; index < length; ++index) {
        // The first argument of item accepts a name or a zero-based index; VT_I4 selects by index,
        // and the second argument is left empty.
        VARIANT position;
        position.vt = VT_I4;
        position.lVal = index;
        VARIANT unused;
        unused.vt = VT_EMPTY;
        ComPtr<IDispatch> item;
        if (FAILED(form->item(position, unused, item.Put())) || !item) continue;
        if (ComPtr<IHTMLInputElement> input = item.As<IHTMLInputElement>()) inputs.push_back(input);
    }
    return inputs;
}

// Changes only the field on the page; the settings file gets the address when the form is saved.
// Nothing happens if the page has no input with this id.
void SetHomepageField(IHTMLDocument2* document, const std::wstring& url) {
    ComPtr<IHTMLElement> element = ElementById(document, L"Homepage");
    if (ComPtr<IHTMLInputElement> input = element.As<IHTMLInputElement>()) SetInputValue(input.Get(), url);
}
