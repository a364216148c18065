/*
 * Builds the exception for a failed HRESULT: E_FAIL reads "automation call failed: 0x80004005",
 * and the raw code is kept.
 */
#include "base/OleCheck.h"

#include <cstdio>

namespace {

std::string DescribeFailure(HRESULT result) {
    char text[48];
    std::snprintf(text, sizeof text, "automation call failed: 0x%08lX", static_cast<unsigned long>(result));
    return text;
}

} // namespace

TOleError::TOleError(HRESULT result) : std::runtime_error(DescribeFailure(result)), result_(result) {}
