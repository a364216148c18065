// Small functions on a VARIANT in place, used around every automation call of the program.
//
// The setters first clear a VARIANT whose type may own memory (a string, an interface, an array,
// a by-value variant) and simply overwrite one that holds a plain value, so they may be used on
// an uninitialised VARIANT only after VariantInit.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <string>
#include <string_view>

// The program's own ANSI-string variant type: byref holds a NUL-terminated copy of the text
// allocated with CoTaskMemAlloc. It carries GBK text through code that never leaves the process;
// the automation runtime does not know the type, so only these functions may clear or read it.
constexpr VARTYPE VarTypeAnsiString = 256;

// An ANSI-string variant: VariantClear cannot free it, so it is released here; any other type goes
// to VariantClear.
void VarClearValue(VARIANT& value);

void VarSetInt(VARIANT& value, int number);
// VT_UNKNOWN / VT_DISPATCH holding the pointer with one reference added (nullptr stays nullptr).
void VarSetInterface(VARIANT& value, IUnknown* pointer);
void VarSetDispatch(VARIANT& value, IDispatch* pointer);
void VarSetWideText(VARIANT& value, std::wstring_view text);
// The text converted from the ANSI code page, as a BSTR.
void VarSetAnsiText(VARIANT& value, std::string_view text);
// The text kept as ANSI, in the program's own ANSI-string variant type.
void VarSetAnsiString(VARIANT& value, std::string_view text);

// The value as ANSI text: numbers in decimal, strings converted, a referenced value or variant
// followed; booleans, interfaces and every other type give "".
std::string VarToAnsi(const VARIANT& value);

// A VARIANT owned by its scope: initialised empty, cleared (VarClearValue) when it goes or when
// Put() hands it out again for an out-parameter.
class TVariant {
public:
    TVariant() { VariantInit(&value_); }
    ~TVariant() { VarClearValue(value_); }
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;

    VARIANT& Get() { return value_; }
    const VARIANT& Get() const { return value_; }
    VARIANT* Put() {
        VarClearValue(value_);
        VariantInit(&value_);
        return &value_;
    }

private:
    VARIANT value_;
};

// The one VT_EMPTY VARIANT passed for every optional argument the program leaves out.
VARIANT* EmptyParam();
// Clears it at process end (OLE shutdown).
void ClearEmptyParam();
