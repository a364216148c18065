// The answers of an IDispatch that is called only by dispatch identifier (event sinks, ambient
// properties): it has no type information and no names to look up.
#pragma once

#include <oaidl.h>

inline HRESULT NoTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

inline HRESULT NoTypeInfo(ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}
