// The preferences page's form bridge: the page holds one HTML form per settings section, and every
// input's name is a key of that section. A form is filled from the settings file the first time
// its tab is shown and written back when the page unloads; the page asks for both with the calls
// "FillForm(<form id>)" and "SaveForm(<form id>)".
//
// A form is saved in one write of the settings writer (base/SettingsWriter.h).
//
// Values in the file: a checkbox "1" or "0", a text or password input its text, a radio group the
// value of its selected radio. Missing keys leave the page's own initial state. Texts cross
// between the document (UTF-16) and the file (ANSI) through base/TextConvert.h.
//
// A text that cannot be written faithfully is not written, so the file keeps what it held: a text
// with characters the ANSI code page has no form for (they would come back as '?'). Line breaks,
// which an INI value cannot hold and which would start new keys, are dropped.
//
// User-interface thread only.
#pragma once

#include <windows.h>
#include <mshtml.h>
#include <string>
#include <vector>
#include "base/ComPtr.h"

// The text of a "javascript:" call without its scheme: "FillForm(id)" or "SaveForm(id)" on the
// form whose id is the argument. Anything else, an empty text, a text without "(" or an id that
// names no form does nothing. Returns whether a form was filled or saved.
bool FormCall(IHTMLDocument2* document, const std::wstring& call, const std::string& settingsFile);

void FillForm(IHTMLFormElement* form, const std::string& settingsFile);
void SaveForm(IHTMLFormElement* form, const std::string& settingsFile);

// The input elements of a form in form order; other controls are left out.
std::vector<ComPtr<IHTMLInputElement>> FormInputs(IHTMLFormElement* form);

// Puts an address into the page's home-page field (the input whose id is "Homepage") as its
// current value; saved with the form like anything the user typed.
void SetHomepageField(IHTMLDocument2* document, const std::wstring& url);
