// MSXML's own loads of a file, each a fresh document, for the benchmarks that set an operation of
// the program beside the platform's parser doing no more than reading the same file.
#pragma once

#include "base/XmlDocument.h"

#include <functional>
#include <string>

// A VT_BSTR variant of the path, as MSXML's load and save take it; the caller clears it.
inline VARIANT PathVariant(const std::wstring& path) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(path.c_str());
    return value;
}

// Parses the bytes from memory; they must outlive the action.
inline std::function<void()> BareBytesLoad(const std::string& bytes) {
    return [&bytes] {
        ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
        LoadXmlBytes(document.Get(), bytes);
    };
}

// Loads the file by its path, as MSXML reads it from the disk.
inline std::function<void()> BarePathLoad(const std::wstring& path) {
    return [path] {
        ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
        VARIANT source = PathVariant(path);
        VARIANT_BOOL parsed = VARIANT_FALSE;
        document->load(source, &parsed);
        VariantClear(&source);
    };
}
