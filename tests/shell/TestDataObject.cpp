/*
 * Hands out the byte strings a test puts in Formats as global memory blocks. QueryGetData decides
 * what is on offer, and GetData asks it first, then copies the bytes into a fresh block. WideBytes
 * and FileListBytes build values to put in the map.
 */
#include "tests/shell/TestDataObject.h"

#include <shlobj.h>
#include <vector>

const TComInterfaceTable& TTestDataObject::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TTestDataObject, IDataObject>()};
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

HRESULT TTestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // Comes after the format check, so a format can be announced as available and still fail when
    // fetched.
    if (FailGetData) return E_UNEXPECTED;
    const std::string& bytes = Formats[format->cfFormat];
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return E_OUTOFMEMORY;
    memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // With no release object, the receiver owns the block, and ReleaseStgMedium frees it.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TTestDataObject::QueryGetData(FORMATETC* format) {
    return Formats.count(format->cfFormat) && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
}

HRESULT TTestDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> offered;
    for (const auto& entry : Formats)
        offered.push_back({entry.first, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
}

std::string WideBytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string FileListBytes(const std::vector<std::wstring>& files) {
    DROPFILES header = {};
    // The paths start right after the 20-byte header: one file "a" gives 20 + 4 + 2 = 26 bytes, an
    // empty list 22.
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::wstring& file : files)
        bytes += WideBytes(file + L'\0');
    bytes += WideBytes(std::wstring(1, L'\0'));
    return bytes;
}
