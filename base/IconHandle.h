// One owned icon handle: destroyed when replaced or when its owner goes. Icons cross threads (a
// worker loads one, the user-interface thread shows it), so ownership moves and is never shared:
// whoever needs the same picture for longer than the owner keeps a copy of its own (CopyIcon).
#pragma once

#include <windows.h>
#include <utility>

class TIconHandle {
public:
    TIconHandle() = default;
    explicit TIconHandle(HICON icon) : icon_(icon) {}
    ~TIconHandle() { Reset(); }
    TIconHandle(const TIconHandle&) = delete;
    TIconHandle& operator=(const TIconHandle&) = delete;
    TIconHandle(TIconHandle&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
    TIconHandle& operator=(TIconHandle&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.icon_, nullptr));
        return *this;
    }

    void Reset(HICON icon = nullptr) {
        if (HICON old = std::exchange(icon_, icon)) DestroyIcon(old);
    }
    HICON Release() { return std::exchange(icon_, nullptr); }
    HICON Get() const { return icon_; }
    explicit operator bool() const { return icon_ != nullptr; }

private:
    HICON icon_ = nullptr;
};
