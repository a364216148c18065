// OLE start and end on a thread of their own, as the program's main thread does them.
#include <gtest/gtest.h>
#include <objbase.h>
#include <thread>
#include "host/OleRuntime.h"
#include "base/Variants.h"

namespace {

// Whether the calling thread is in a COM apartment, and which.
HRESULT ApartmentOf(APTTYPE* type) {
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(type, &qualifier);
}

TEST(OleRuntime, StartsASingleThreadedApartmentAndEndsIt) {
    HRESULT startResult = E_FAIL, insideResult = E_FAIL, afterResult = S_OK;
    APTTYPE inside = APTTYPE_MTA;
    std::thread([&] {
        {
            TOleRuntime ole;
            startResult = ole.StartResult();
            insideResult = ApartmentOf(&inside);
        }
        APTTYPE after;
        afterResult = ApartmentOf(&after);
    }).join();
    EXPECT_EQ(S_OK, startResult);
    EXPECT_EQ(S_OK, insideResult);
    EXPECT_TRUE(inside == APTTYPE_MAINSTA || inside == APTTYPE_STA) << "apartment type " << inside;
    EXPECT_EQ(CO_E_NOTINITIALIZED, afterResult);
}

TEST(OleRuntime, AFailedStartDoesNotEndTheThreadsOwnInitialisation) {
    HRESULT startResult = S_OK, afterResult = E_FAIL;
    APTTYPE after = APTTYPE_STA;
    std::thread([&] {
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        {
            TOleRuntime ole;
            startResult = ole.StartResult();
        }
        afterResult = ApartmentOf(&after);
        CoUninitialize();
    }).join();
    EXPECT_EQ(RPC_E_CHANGED_MODE, startResult);
    EXPECT_EQ(S_OK, afterResult);
    EXPECT_EQ(APTTYPE_MTA, after);
}

TEST(OleRuntime, TheEndLeavesTheSharedEmptyArgumentEmpty) {
    std::thread([] {
        TOleRuntime ole;
        VarSetInt(*EmptyParam(), 5); // a callee that wrote into it
    }).join();
    EXPECT_EQ(VT_EMPTY, EmptyParam()->vt);
}

} // namespace
