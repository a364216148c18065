// History list and travel log cursor of the stand-in browser.
#include "tests/standin/TravelLog.h"

#include <utility>

namespace standin {
namespace {

// Keeps the pages a browser has shown as reference-counted entries in one vector with a current
// index, and serves them to COM callers. Commit is where the index moves: it either revisits a
// position or cuts the forward entries and appends. The cursor holds no list of its own, so it
// asks the navigator for the history on each query and hands back entries or an enumerator over a
// selected copy. Titles and addresses leave as task-memory strings that the caller frees with
// CoTaskMemFree.
HRESULT CopyToTaskMemory(const std::wstring& text, LPWSTR* out) {
    if (!out) return E_POINTER;
    // The extra character is the terminator that c_str supplies: "ab" needs 3 characters, 6 bytes
    // with the 2-byte wchar_t of Windows.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out) return E_OUTOFMEMORY;
    CopyMemory(*out, text.c_str(), bytes);
    return S_OK;
}

// A snapshot of selected entries; Next hands them out in order.
class TravelEntryEnumerator final : public SimpleComObject<IEnumTravelLogEntry> {
public:
    TravelEntryEnumerator(std::vector<ComPtr<TravelEntry>> entries, size_t position = 0)
        : entries_(std::move(entries)), position_(position) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, ITravelLogEntry** out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG given = 0;
        while (given < count && position_ < entries_.size()) {
            out[given] = entries_[position_++].Get();
            // The caller gets its own reference and must release it; the snapshot keeps the one it
            // has.
            out[given]->AddRef();
            ++given;
        }
        if (fetched) *fetched = given;
        // With 3 entries left and a count of 5, the caller gets 3 and S_FALSE; the next call gives
        // 0 and S_FALSE again.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        position_ = std::min(entries_.size(), position_ + count);
        return position_ < entries_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumTravelLogEntry** out) override {
        // The clone copies the list and the position, so the two enumerators then advance
        // independently.
        if (!out) return E_POINTER;
        *out = new TravelEntryEnumerator(entries_, position_);
        return S_OK;
    }

private:
    std::vector<ComPtr<TravelEntry>> entries_;
    size_t position_;
};

} // namespace

HRESULT TravelEntry::GetTitle(LPWSTR* title) {
    return CopyToTaskMemory(title_, title);
}
HRESULT TravelEntry::GetURL(LPWSTR* url) {
    return CopyToTaskMemory(url_, url);
}

ComPtr<TravelEntry> TravelHistory::Relative(int offset) const {
    if (current_ < 0) return nullptr;
    // The sum is signed, so stepping back past the start gives a negative position, which the
    // range check turns into null.
    int position = current_ + offset;
    if (position < 0 || position >= static_cast<int>(entries_.size())) return nullptr;
    return entries_[position];
}

int TravelHistory::IndexOf(ITravelLogEntry* entry) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (static_cast<ITravelLogEntry*>(entries_[i].Get()) == entry) return static_cast<int>(i);
    return -1;
}

void TravelHistory::Commit(int position, const std::wstring& url, const std::wstring& title) {
    if (position >= 0 && position < static_cast<int>(entries_.size())) {
        current_ = position;
        // A revisit refreshes the title but ignores url, so the entry keeps its first address and
        // its identity.
        entries_[position]->SetTitle(title);
        return;
    }
    // With A, B, C and current_ at 1, a new page D leaves A, B, D and current_ 2. On an empty
    // history current_ is -1, so this resizes to 0.
    entries_.resize(current_ + 1);
    entries_.push_back(ComPtr<TravelEntry>::Attach(new TravelEntry(url, title)));
    current_ = static_cast<int>(entries_.size()) - 1;
}

void TravelHistory::SetCurrentTitle(const std::wstring& title) {
    if (current_ >= 0) entries_[current_]->SetTitle(title);
}

std::vector<ComPtr<TravelEntry>> TravelHistory::Select(DWORD flags) const {
    std::vector<ComPtr<TravelEntry>> selected;
    if (current_ < 0) return selected;
    if (flags & TLEF_RELATIVE_INCLUDE_CURRENT) selected.push_back(entries_[current_]);
    // With A, B, C, D and current_ at 2, the back flag adds B then A, and the forward flag adds D.
    if (flags & TLEF_RELATIVE_BACK)
        for (int i = current_ - 1; i >= 0; --i)
            selected.push_back(entries_[i]);
    if (flags & TLEF_RELATIVE_FORE)
        for (int i = current_ + 1; i < static_cast<int>(entries_.size()); ++i)
            selected.push_back(entries_[i]);
    return selected;
}

HRESULT TravelLogCursor::CreateEntry(LPCWSTR, LPCWSTR, ITravelLogEntry*, BOOL, ITravelLogEntry** entry) {
    if (entry) *entry = nullptr;
    return E_NOTIMPL;
}

HRESULT TravelLogCursor::TravelTo(ITravelLogEntry* entry) {
    if (!entry) return E_POINTER;
    int position = navigator_->History().IndexOf(entry);
    if (position < 0) return E_INVALIDARG;
    // The index is not changed here; the history moves when Commit is called with this position.
    return navigator_->TravelToPosition(position);
}

HRESULT TravelLogCursor::EnumEntries(TLENUMF flags, IEnumTravelLogEntry** entries) {
    if (!entries) return E_POINTER;
    *entries = new TravelEntryEnumerator(navigator_->History().Select(flags));
    return S_OK;
}

HRESULT TravelLogCursor::FindEntries(TLENUMF, LPCWSTR, IEnumTravelLogEntry** entries) {
    if (entries) *entries = nullptr;
    return E_NOTIMPL;
}

HRESULT TravelLogCursor::GetCount(TLENUMF flags, DWORD* count) {
    if (!count) return E_POINTER;
    *count = static_cast<DWORD>(navigator_->History().Select(flags).size());
    return S_OK;
}

HRESULT TravelLogCursor::RemoveEntry(ITravelLogEntry*) {
    return E_NOTIMPL;
}

HRESULT TravelLogCursor::GetRelativeEntry(int offset, ITravelLogEntry** entry) {
    if (!entry) return E_POINTER;
    ComPtr<TravelEntry> found = navigator_->History().Relative(offset);
    *entry = found.Detach();
    // Out of range leaves *entry null, and that null selects E_FAIL.
    return *entry ? S_OK : E_FAIL;
}

} // namespace standin
