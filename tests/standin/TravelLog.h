// The stand-in browser's history: the list of pages it has shown, with the current position, and
// the ITravelLogStg face the browser hands out through QueryService (SID_STravelLogCursor).
//
// Entries are COM objects that stay valid after the history moves on; TravelTo finds an entry by
// identity, so an entry dropped from the history (a new page after going back) travels nowhere.
#pragma once

#include <windows.h>
#include <tlogstg.h>

#include <string>
#include <vector>

#include "base/ComPtr.h"
#include "tests/standin/SimpleComObject.h"

namespace standin {

class TravelEntry final : public SimpleComObject<ITravelLogEntry> {
public:
    TravelEntry(std::wstring url, std::wstring title) : url_(std::move(url)), title_(std::move(title)) {}
    const std::wstring& Url() const { return url_; }
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title) { title_ = std::move(title); }

    HRESULT STDMETHODCALLTYPE GetTitle(LPWSTR* title) override;
    HRESULT STDMETHODCALLTYPE GetURL(LPWSTR* url) override;

private:
    std::wstring url_;
    std::wstring title_;
};

class TravelHistory {
public:
    bool CanGoBack() const { return current_ > 0; }
    bool CanGoForward() const { return current_ >= 0 && current_ + 1 < static_cast<int>(entries_.size()); }
    // The entry offset from the current one (negative: back); nil when there is none.
    ComPtr<TravelEntry> Relative(int offset) const;
    // The position of an entry in the history; -1 when it is not (or no longer) in it.
    int IndexOf(ITravelLogEntry* entry) const;
    int Current() const { return current_; }
    // A page was shown: at position (a travel) or, when position is -1, as a new page after the
    // current one, which drops the forward entries.
    void Commit(int position, const std::wstring& url, const std::wstring& title);
    void SetCurrentTitle(const std::wstring& title);
    // Entries for EnumEntries: back entries nearest first, then forward entries nearest first,
    // as the flags ask; the current entry first with TLEF_RELATIVE_INCLUDE_CURRENT.
    std::vector<ComPtr<TravelEntry>> Select(DWORD flags) const;

private:
    std::vector<ComPtr<TravelEntry>> entries_;
    int current_ = -1;
};

// What TravelTo asks of the browser.
class TravelNavigator {
public:
    virtual HRESULT TravelToPosition(int position) = 0;
    virtual TravelHistory& History() = 0;

protected:
    ~TravelNavigator() = default;
};

// The travel log cursor object handed to callers; it keeps the browser (owner) alive.
class TravelLogCursor final : public SimpleComObject<ITravelLogStg> {
public:
    TravelLogCursor(IUnknown* owner, TravelNavigator* navigator) : owner_(owner), navigator_(navigator) {}

    HRESULT STDMETHODCALLTYPE CreateEntry(LPCWSTR url, LPCWSTR title, ITravelLogEntry* relativeTo, BOOL prepend,
                                          ITravelLogEntry** entry) override;
    HRESULT STDMETHODCALLTYPE TravelTo(ITravelLogEntry* entry) override;
    HRESULT STDMETHODCALLTYPE EnumEntries(TLENUMF flags, IEnumTravelLogEntry** entries) override;
    HRESULT STDMETHODCALLTYPE FindEntries(TLENUMF flags, LPCWSTR url, IEnumTravelLogEntry** entries) override;
    HRESULT STDMETHODCALLTYPE GetCount(TLENUMF flags, DWORD* count) override;
    HRESULT STDMETHODCALLTYPE RemoveEntry(ITravelLogEntry* entry) override;
    HRESULT STDMETHODCALLTYPE GetRelativeEntry(int offset, ITravelLogEntry** entry) override;

private:
    ComPtr<IUnknown> owner_;
    TravelNavigator* navigator_;
};

} // namespace standin
