/*
 * Converts between C++ strings and the BSTR and VARIANT values of COM, and folds the case of
 * names.
 */
#include "DomBstr.h"

namespace standin {

HRESULT ReturnBstr(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

std::wstring VariantText(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL || value.vt == VT_ERROR) return std::wstring();
    if (value.vt == VT_BSTR) return FromBstr(value.bstrVal);
    VARIANT text;
    VariantInit(&text);
    std::wstring result;
    // VARIANT_ALPHABOOL makes a boolean a word such as "True" instead of "-1". When the conversion
    // fails, the result stays empty.
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
        result = FromBstr(text.bstrVal);
    VariantClear(&text);
    return result;
}

bool VariantIndex(const VARIANT& value, LONG* index) {
    // A number passed by reference counts by the type it points to, and VariantChangeType follows
    // the pointer. The string "3" is no number here, so ItemOf takes it as a name.
    VARTYPE type = value.vt & ~VT_BYREF;
    switch (type) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL: {
        VARIANT number;
        VariantInit(&number);
        // Fractions are rounded, 1.6 to 2; a value beyond 32 bits fails and leaves *index
        // untouched.
        if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_I4))) return false;
        *index = number.lVal;
        return true;
    }
    default:
        return false;
    }
}

std::wstring LowerName(std::wstring_view view) {
    std::wstring name(view);
    for (wchar_t& c : name)
        if (c >= L'A' && c <= L'Z') c += L'a' - L'A';
    return name;
}

std::wstring UpperName(std::wstring_view view) {
    std::wstring name(view);
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z') c -= L'a' - L'A';
    return name;
}

} // namespace standin
