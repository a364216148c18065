// A data object of the tests, as a drag source hands one over: each offered format an HGLOBAL
// holding exactly the given bytes, terminated or not as the test wrote them.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <map>
#include <string>
#include <vector>
#include "host/ComObject.h"

class TTestDataObject : public TComInterfaces<IDataObject> {
public:
    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    std::map<CLIPFORMAT, std::string> Formats;
    bool FailGetData = false;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

// The UTF-16 code units of the text as bytes.
std::string WideBytes(const std::wstring& text);
// A DROPFILES block with wide paths, each ended by a NUL, the list by one more.
std::string FileListBytes(const std::vector<std::wstring>& files);
