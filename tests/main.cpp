// Test entry: every test process runs under the Chinese code page, as the program's users do.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <cstdio>
#include "tests/shell/RunningBrowser.h"

namespace {

// The program folder an end-to-end test started its programs from goes with the test.
class TProgramFolderCleanup : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { RemoveProgramFolder(); }
};

} // namespace

int main(int argc, char** argv) {
    if (GetACP() != 936) {
        std::fprintf(stderr, "The ANSI code page is %u, not 936: run the tests through tools/wine.\n", GetACP());
        return 1;
    }
    // Unbuffered, so a test that hangs and is killed still shows how far it got.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TProgramFolderCleanup);
    OleInitialize(nullptr);
    int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
