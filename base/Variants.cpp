/*
 * Sets, clears and reads VARIANTs in place, including a private ANSI-string type that the
 * automation runtime cannot free. The setters release old content through ClearWhenNeeded before
 * storing the new type and data. VarClearValue frees the private type itself and passes the rest
 * to VariantClear; VarToAnsi leaves its argument unchanged.
 */
#include "base/Variants.h"

#include <charconv>
#include <cstring>
#include <system_error>
#include "base/TextConvert.h"

namespace {

// The types that may own memory: strings, interfaces, arrays, records, the ANSI-string type. A
// by-reference type (0x4000) owns nothing.
constexpr VARTYPE OwningTypeMask = 0xBFE8;

// Zeroed memory is already a valid VT_EMPTY, so no VariantInit is needed.
VARIANT emptyParam = {};

void ClearWhenNeeded(VARIANT& value) {
    // VT_I4 (3) masks to 0 and is simply overwritten; VT_BSTR (8) and the ANSI type (0x100) do
    // not. VT_BOOL (11) shares a bit with them and gets a harmless VariantClear.
    if (value.vt & OwningTypeMask) VarClearValue(value);
}

template <typename TNumber> std::string Decimal(TNumber number) {
    char text[32];
    // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
    // NUL, hence the string built from the range.
    auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

void VarClearValue(VARIANT& value) {
    if (value.vt == VarTypeAnsiString) {
        void* text = value.byref;
        // The VARIANT is emptied before the memory goes, so it never holds a freed pointer.
        value.vt = VT_EMPTY;
        value.byref = nullptr;
        CoTaskMemFree(text);
        return;
    }
    VariantClear(&value);
}

void VarSetInt(VARIANT& value, int number) {
    ClearWhenNeeded(value);
    value.vt = VT_I4;
    value.lVal = number;
}

void VarSetInterface(VARIANT& value, IUnknown* pointer) {
    ClearWhenNeeded(value);
    // The VARIANT gets a reference of its own; the caller still releases the one it holds.
    if (pointer) pointer->AddRef();
    value.vt = VT_UNKNOWN;
    value.punkVal = pointer;
}

void VarSetDispatch(VARIANT& value, IDispatch* pointer) {
    ClearWhenNeeded(value);
    if (pointer) pointer->AddRef();
    value.vt = VT_DISPATCH;
    value.pdispVal = pointer;
}

void VarSetWideText(VARIANT& value, std::wstring_view text) {
    ClearWhenNeeded(value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void VarSetAnsiText(VARIANT& value, std::string_view text) {
    VarSetWideText(value, AnsiToWide(text));
}

void VarSetAnsiString(VARIANT& value, std::string_view text) {
    ClearWhenNeeded(value);
    char* copy = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    // If allocation fails the type is still set with a null pointer, which VarToAnsi reads as ""
    // and CoTaskMemFree accepts.
    if (copy) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    value.vt = VarTypeAnsiString;
    value.byref = copy;
}

std::string VarToAnsi(const VARIANT& value) {
    // VT_BYREF | VT_I4 (0x4003) becomes VT_I4 here, so one case handles both forms. Array types
    // keep their flag and reach the default.
    const VARTYPE type = value.vt & ~VT_BYREF;
    const bool byReference = (value.vt & VT_BYREF) != 0;
    // Every member of the value union starts at the same address, so one pointer serves both forms.
    const void* data = byReference ? value.byref : static_cast<const void*>(&value.llVal);
    if (!data) return std::string();
    switch (type) {
    case VT_I1:
        return Decimal(static_cast<int>(*static_cast<const signed char*>(data)));
    case VT_UI1:
        return Decimal(static_cast<unsigned>(*static_cast<const BYTE*>(data)));
    case VT_I2:
        return Decimal(*static_cast<const SHORT*>(data));
    case VT_UI2:
        return Decimal(*static_cast<const USHORT*>(data));
    case VT_I4:
        return Decimal(*static_cast<const LONG*>(data));
    case VT_UI4:
        return Decimal(*static_cast<const ULONG*>(data));
    case VT_I8:
        return Decimal(*static_cast<const LONGLONG*>(data));
    case VT_R4:
        return Decimal(*static_cast<const float*>(data));
    case VT_R8:
        return Decimal(*static_cast<const double*>(data));
    case VT_BSTR: {
        BSTR text = *static_cast<const BSTR*>(data);
        // The stored length is used, so embedded NULs survive; a null BSTR counts as empty text.
        return text ? WideToAnsi(std::wstring_view(text, SysStringLen(text))) : std::string();
    }
    case VT_VARIANT:
        // A nested VARIANT is valid only by reference; the recursion resolves whatever it holds.
        return byReference ? VarToAnsi(*static_cast<const VARIANT*>(data)) : std::string();
    case VarTypeAnsiString: {
        const char* text = *static_cast<char* const*>(data);
        return text ? std::string(text) : std::string();
    }
    default:
        return std::string(); // VT_EMPTY, VT_NULL, VT_BOOL, interfaces and the rest
    }
}

VARIANT* EmptyParam() {
    return &emptyParam;
}

void ClearEmptyParam() {
    // Releases anything a callee stored in the shared VARIANT and leaves it VT_EMPTY.
    VarClearValue(emptyParam);
}
