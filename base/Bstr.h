// A BSTR owned for the length of an automation call: made from text for an argument, or filled
// through Put() by an out-parameter, and freed with the object; and its kin for CoTaskMemAlloc
// strings.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <string>
#include <string_view>

class TBstr {
public:
    TBstr() = default;
    // Holds nullptr when the system is out of memory; callers that must not pass that on check Get().
    explicit TBstr(std::wstring_view text) : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~TBstr() { SysFreeString(value_); }
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;

    BSTR Get() const { return value_; }
    BSTR* Put() {
        SysFreeString(value_);
        value_ = nullptr;
        return &value_;
    }
    std::wstring Text() const { return value_ ? std::wstring(value_, SysStringLen(value_)) : std::wstring(); }

private:
    BSTR value_ = nullptr;
};

// A string an automation call returns in memory of CoTaskMemAlloc (an LPWSTR out-parameter),
// freed with the object.
class TCoTaskText {
public:
    TCoTaskText() = default;
    ~TCoTaskText() { CoTaskMemFree(value_); }
    TCoTaskText(const TCoTaskText&) = delete;
    TCoTaskText& operator=(const TCoTaskText&) = delete;

    const wchar_t* Get() const { return value_; }
    LPWSTR* Put() {
        CoTaskMemFree(value_);
        value_ = nullptr;
        return &value_;
    }

private:
    LPWSTR value_ = nullptr;
};
