// Automation calls that fail end the operation at hand: the failure travels as a TOleError up to
// the caller that can give up on it (the window procedure's binding, base/WindowBinding.h,
// discards what reaches it).
#pragma once

#include <windows.h>
#include <stdexcept>

class TOleError : public std::runtime_error {
public:
    explicit TOleError(HRESULT result);
    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

// Throws TOleError when the HRESULT is a failure; success codes such as S_FALSE pass.
inline void OleCheck(HRESULT result) {
    if (FAILED(result)) throw TOleError(result);
}
