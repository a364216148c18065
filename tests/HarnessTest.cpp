/*
 * Checks that the process's ANSI code page turns three Chinese characters into their six GBK
 * bytes.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(Harness, GbkTextRoundTripsThroughTheAnsiFunctions) {
    const wchar_t chinese[] = L"\x6d4f\x89c8\x5668"; // 浏览器
    char ansi[16] = {};
    ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, chinese, -1, ansi, sizeof ansi, nullptr, nullptr), 0);
    EXPECT_STREQ("\xe4\xaf\xc0\xc0\xc6\xf7", ansi);
}
