// The event sink, called as the control calls it: IDispatch::Invoke with the event's DISPPARAMS.
#include <gtest/gtest.h>
#include <exdisp.h>
#include <exdispid.h>
#include <memory>
#include <stdexcept>
#include <vector>
#include "host/EventDispatch.h"
#include "tests/host/BrowserTestSupport.h"

namespace {

// A recognisable non-null value to seed output pointers with, so that a call which stores null can
// be told from one which leaves the output alone.
void* const Poison = reinterpret_cast<void*>(static_cast<uintptr_t>(0xDEADBEEF));

// Drives the sink of a fresh recording browser in each test. The sink pointer is taken from the
// owner without a reference of the test's own, so it is good only as long as the owner lives; what
// reaches the container is read back from the owner's Events.
class EventDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<TRecordingBrowser>();
        sink = owner->Sink();
        ASSERT_NE(nullptr, sink);
    }
    // Invokes the sink with `count` positional VT_I4 arguments numbered 0, 1, ... in rgvarg order.
    HRESULT Fire(DISPID id, UINT count) {
        // The vector value-initialises its elements, so each VARIANT starts as VT_EMPTY with
        // zeroed fields before its type and number are set.
        std::vector<VARIANT> arguments(count);
        for (UINT i = 0; i < count; ++i) {
            arguments[i].vt = VT_I4;
            arguments[i].lVal = static_cast<LONG>(i);
        }
        // The last member, the count of named arguments, is zero, which makes every argument
        // positional. Without arguments rgvarg is null.
        DISPPARAMS parameters = {count ? arguments.data() : nullptr, nullptr, count, 0};
        return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    }
    std::unique_ptr<TRecordingBrowser> owner;
    IDispatch* sink = nullptr;
};

// The sink answers S_OK whether it delivers or drops an event, so the recorded events are what
// shows the difference. Two conditions must hold together: DownloadComplete (104) and
// DownloadBegin (106) lie inside the range and are still dropped, because they come without
// arguments.
TEST_F(EventDispatch, DeliversOnlyEventsWithArgumentsBetween100And270) {
    struct Case {
        const char* label;
        DISPID id;
        UINT arguments;
        bool delivered;
    };
    const Case cases[] = {
        {"99, below the range", 99, 1, false},
        {"100, first of the range", 100, 1, true},
        {"StatusTextChange", DISPID_STATUSTEXTCHANGE, 1, true},
        {"DownloadComplete, no arguments", DISPID_DOWNLOADCOMPLETE, 0, false},
        {"DownloadBegin, no arguments", DISPID_DOWNLOADBEGIN, 0, false},
        {"DocumentComplete", DISPID_DOCUMENTCOMPLETE, 2, true},
        {"270, last of the range", 270, 1, true},
        {"NavigateError 271", DISPID_NAVIGATEERROR, 5, false},
        {"NewWindow3 273", DISPID_NEWWINDOW3, 5, false},
        {"negative identifier", -1, 1, false},
    };
    for (const Case& c : cases) {
        // Events accumulate over calls, so they are cleared to make the size below count this row
        // alone.
        owner->Events.clear();
        EXPECT_EQ(S_OK, Fire(c.id, c.arguments)) << c.label;
        EXPECT_EQ(c.delivered ? 1u : 0u, owner->Events.size()) << c.label;
        // The guard keeps a row that delivered nothing from indexing an empty vector.
        if (!owner->Events.empty()) EXPECT_EQ(c.id, owner->Events[0].Id) << c.label;
    }
}

// Positional arguments lie in rgvarg last first, so declared parameter p of n sits at index n - 1
// - p. With two arguments parameter 0 is at 1 and parameter 1 at 0, which gives the map {1, 0};
// with seven, parameter 0 is at 6.
TEST_F(EventDispatch, PositionalArgumentsAreMappedInReverse) {
    ASSERT_EQ(S_OK, Fire(DISPID_NEWWINDOW2, 2));
    ASSERT_EQ(1u, owner->Events.size());
    EXPECT_EQ((std::vector<LONG>{1, 0}), owner->Events[0].Map);

    owner->Events.clear();
    ASSERT_EQ(S_OK, Fire(DISPID_BEFORENAVIGATE2, 7));
    ASSERT_EQ(1u, owner->Events.size());
    EXPECT_EQ((std::vector<LONG>{6, 5, 4, 3, 2, 1, 0}), owner->Events[0].Map);
}

// With named arguments the map inverts the names array: names[0] = 2 puts parameter 2 at index 0,
// and names[1] = 0 puts parameter 0 at index 1. Nothing names parameter 1, so it gets -1, and the
// 7 is dropped because it lies outside 0 to 2. The result is {1, -1, 0}.
TEST_F(EventDispatch, NamedArgumentsAreMappedByTheirIdentifiers) {
    VARIANT arguments[3] = {};
    DISPID names[3] = {2, 0, 7}; // 7 names no declared parameter of a three-argument call
    DISPPARAMS parameters = {arguments, names, 3, 3};
    ASSERT_EQ(S_OK,
              sink->Invoke(DISPID_TITLECHANGE, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr));
    ASSERT_EQ(1u, owner->Events.size());
    EXPECT_EQ((std::vector<LONG>{1, -1, 0}), owner->Events[0].Map);
    // The lookup goes through the map: parameter 0 gives index 1 and so the address of the
    // caller's own VARIANT, not of a copy. An entry of -1 gives null, and so does parameter 3,
    // which lies past the three arguments.
    EXPECT_EQ(&arguments[1], TWebBrowser::EventArgument(parameters, owner->Events[0].Map.data(), 0));
    EXPECT_EQ(nullptr, TWebBrowser::EventArgument(parameters, owner->Events[0].Map.data(), 1));
    EXPECT_EQ(nullptr, TWebBrowser::EventArgument(parameters, owner->Events[0].Map.data(), 3));
}

TEST_F(EventDispatch, AHandlerWritesAnEventsByReferenceOutput) {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT arguments[2] = {};
    arguments[0].vt = VT_BYREF | VT_BOOL; // Cancel, declared second, lies first
    arguments[0].pboolVal = &cancel;
    IDispatch* newWindow = nullptr;
    arguments[1].vt = VT_BYREF | VT_DISPATCH;
    arguments[1].ppdispVal = &newWindow;
    // Asks for declared parameter 1, which the map {1, 0} turns into rgvarg index 0. The exact
    // type is checked first because pboolVal is a valid union member only for VT_BYREF | VT_BOOL.
    owner->OnEvent = [](DISPID id, DISPPARAMS& parameters, const LONG* map) {
        VARIANT* cancelArgument = TWebBrowser::EventArgument(parameters, map, 1);
        if (cancelArgument && cancelArgument->vt == (VT_BYREF | VT_BOOL)) *cancelArgument->pboolVal = VARIANT_TRUE;
    };
    DISPPARAMS parameters = {arguments, nullptr, 2, 0};
    ASSERT_EQ(S_OK,
              sink->Invoke(DISPID_NEWWINDOW2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr));
    // The handler wrote through the pointer in the VARIANT, so the change shows in the caller's
    // variable with nothing copied back.
    EXPECT_EQ(VARIANT_TRUE, cancel);
}

// A C++ exception must not cross the COM boundary into the control, so Invoke still answers S_OK.
// The event is recorded once although its handler threw.
TEST_F(EventDispatch, AFailingHandlerStillAnswersSOk) {
    owner->OnEvent = [](DISPID, DISPPARAMS&, const LONG*) { throw std::runtime_error("handler failed"); };
    EXPECT_EQ(S_OK, Fire(DISPID_STATUSTEXTCHANGE, 1));
    EXPECT_EQ(1u, owner->Events.size());
}

// The result and the argument error index are seeded with values a reset would change, so writing
// even a zero or VT_EMPTY into them would fail the checks.
TEST_F(EventDispatch, InvokeLeavesTheCallersOutputsAlone) {
    VARIANT result;
    result.vt = VT_I4;
    result.lVal = 1234;
    UINT argumentError = 77;
    VARIANT argument = {};
    DISPPARAMS parameters = {&argument, nullptr, 1, 0};
    ASSERT_EQ(S_OK, sink->Invoke(DISPID_STATUSTEXTCHANGE, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr,
                                 &argumentError));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(1234, result.lVal);
    EXPECT_EQ(77u, argumentError);
}

TEST_F(EventDispatch, AnswersTheEventInterfaceWithItsDispatchPointer) {
    struct Case {
        const char* label;
        REFIID iid;
        HRESULT expected;
        bool same;
    };
    const Case cases[] = {
        {"IDispatch", IID_IDispatch, S_OK, true},
        {"IUnknown", IID_IUnknown, S_OK, true},
        {"DWebBrowserEvents2", DIID_DWebBrowserEvents2, S_OK, true},
        {"DWebBrowserEvents, the old interface", DIID_DWebBrowserEvents, E_NOINTERFACE, false},
        {"IOleClientSite, the container's", IID_IOleClientSite, E_NOINTERFACE, false},
    };
    for (const Case& c : cases) {
        // Starts as a non-null pointer so that a refusal has to store null itself to pass.
        void* out = Poison;
        EXPECT_EQ(c.expected, sink->QueryInterface(c.iid, &out)) << c.label;
        EXPECT_EQ(c.same ? static_cast<void*>(sink) : nullptr, out) << c.label;
        // A successful QueryInterface hands out a reference, which is given back here to keep the
        // container's count level from row to row.
        if (c.same) sink->Release();
    }
}

// AddRef and Release on the sink move the container's count, one up and then five down, which ends
// at before + 1 - 5 = before - 4. The count does not govern lifetime: an event fired at that point
// is still delivered.
TEST_F(EventDispatch, CountsOnTheContainerAndSurvivesExtraReleases) {
    const LONG before = owner->GetContainerRefs();
    sink->AddRef();
    EXPECT_EQ(before + 1, owner->GetContainerRefs());
    for (int i = 0; i < 5; ++i)
        sink->Release();
    EXPECT_EQ(before - 4, owner->GetContainerRefs());
    EXPECT_EQ(S_OK, Fire(DISPID_STATUSTEXTCHANGE, 1));
    EXPECT_EQ(1u, owner->Events.size());
    // Four references bring before - 4 back to before, so the container is torn down with a
    // balanced count.
    for (int i = 0; i < 4; ++i)
        sink->AddRef();
}

// Both outputs are seeded with values other than the expected ones, so the zero count and the null
// type information have to be written by the sink, the latter even though the call fails.
TEST_F(EventDispatch, TypeInformationIsNotOffered) {
    UINT count = 99;
    EXPECT_EQ(S_OK, sink->GetTypeInfoCount(&count));
    EXPECT_EQ(0u, count);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(Poison);
    EXPECT_EQ(E_NOTIMPL, sink->GetTypeInfo(0, 0, &info));
    EXPECT_EQ(nullptr, info);
    LPOLESTR name = const_cast<LPOLESTR>(L"StatusTextChange");
    DISPID id = 0;
    EXPECT_EQ(E_NOTIMPL, sink->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
}

// Builds the sink directly with a null owner. Invoke must answer S_OK without reaching for the
// container, even for an event that is in range and has an argument.
TEST(EventDispatchWithoutOwner, DropsEverything) {
    TEventDispatch sink(nullptr);
    VARIANT argument = {};
    DISPPARAMS parameters = {&argument, nullptr, 1, 0};
    EXPECT_EQ(S_OK, sink.Invoke(DISPID_STATUSTEXTCHANGE, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                                nullptr));
}

} // namespace
