// Small helpers for the BSTR and VARIANT values that cross the document model's interfaces.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace standin {

// Hands a copy of the text to an out-parameter; E_POINTER for a null one, E_OUTOFMEMORY when
// the string cannot be allocated.
HRESULT ReturnBstr(const std::wstring& text, BSTR* out);
// The text of an in-parameter; a null BSTR is the empty text.
inline std::wstring FromBstr(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}
// The VARIANT as text (VariantChangeType to VT_BSTR); empty for VT_EMPTY, VT_NULL and VT_ERROR.
std::wstring VariantText(const VARIANT& value);
// Whether the VARIANT holds a number, and which (as a 32-bit integer).
bool VariantIndex(const VARIANT& value, LONG* index);
inline HRESULT ReturnBool(bool value, VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
// Tag, attribute and command names folded to one case (ASCII letters only).
std::wstring LowerName(std::wstring_view name);
std::wstring UpperName(std::wstring_view name);

} // namespace standin
