// The VARIANT helpers around automation calls.
#include <gtest/gtest.h>
#include <functional>
#include "host/ComObject.h"
#include "base/ComPtr.h"
#include "base/Variants.h"

namespace {

// An object whose count the test can read, to see references added and dropped.
class TCountedObject : public TComInterfaces<IDispatch> {
public:
    // Both statics are built on the first call and shared by later ones. The table lists IDispatch
    // and links to the base class's own table, so a lookup that finds nothing here can go on
    // there.
    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TCountedObject, IDispatch>()};
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }
    // Reads the count without touching it, so a check does not disturb what it measures.
    LONG Count() const { return RefCount; }

    // The tests store this object and count its references but make no automation call on it, so
    // the four IDispatch methods just refuse.
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

// A VARIANT cleared on scope exit with the helpers' own clear.
struct TVariant {
    VARIANT Value;
    // The setters and the clear look at the old type before replacing a value, so the variant must
    // start as VT_EMPTY and not as stack garbage.
    TVariant() { VariantInit(&Value); }
    // The value may hold VarTypeAnsiString, which is not a platform VARTYPE, so VariantClear
    // cannot be relied on here.
    ~TVariant() { VarClearValue(Value); }
};

// Each row fills a fresh variant, converts it and compares bytes. Numbers become decimal text,
// wide text becomes GBK, references are followed, and the remaining kinds give an empty string.
TEST(Variants, VarToAnsiOfEveryKindOfValue) {
    LONG referencedNumber = -42;
    // Owned by the test throughout: the row that uses it lends only its address, and it is freed
    // after the loop.
    BSTR referencedText = SysAllocString(L"ref");
    VARIANT inner;
    VariantInit(&inner);
    inner.vt = VT_UI2;
    inner.uiVal = 65535;
    char ansiText[] = "\xc4\xe3\xba\xc3"; // 你好 in GBK
    // A by-reference ANSI string points at a char* variable, not at the characters, so the row
    // needs this extra variable to take the address of.
    char* ansiPointer = ansiText;
    TCountedObject* object = new TCountedObject();
    // Holds the object's one lasting reference, so a count of 1 at the end means the dispatch row
    // gave back what it took.
    ComPtr<IDispatch> dispatch(static_cast<IDispatch*>(object));

    struct Case {
        const char* label;
        std::function<void(VARIANT&)> fill;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", [](VARIANT& v) { v.vt = VT_EMPTY; }, ""},
        {"null", [](VARIANT& v) { v.vt = VT_NULL; }, ""},
        {"I1",
         [](VARIANT& v) {
             v.vt = VT_I1;
             v.cVal = -5;
         },
         "-5"},
        {"UI1",
         [](VARIANT& v) {
             v.vt = VT_UI1;
             v.bVal = 255;
         },
         "255"},
        {"I2",
         [](VARIANT& v) {
             v.vt = VT_I2;
             v.iVal = -32768;
         },
         "-32768"},
        {"UI2",
         [](VARIANT& v) {
             v.vt = VT_UI2;
             // The top of the unsigned range: read as a signed 16-bit number it would come out as
             // -1.
             v.uiVal = 65535;
         },
         "65535"},
        {"I4",
         [](VARIANT& v) {
             v.vt = VT_I4;
             // Written as a subtraction because 2147483648 does not fit in a 32-bit LONG before
             // the minus sign is applied.
             v.lVal = -2147483647 - 1;
         },
         "-2147483648"},
        {"UI4",
         [](VARIANT& v) {
             v.vt = VT_UI4;
             v.ulVal = 4294967295u;
         },
         "4294967295"},
        {"I8",
         [](VARIANT& v) {
             v.vt = VT_I8;
             // This is 2^53 + 1 in magnitude, which a double cannot hold: a conversion by way of
             // double would end in 992 instead of 993.
             v.llVal = -9007199254740993LL;
         },
         "-9007199254740993"},
        {"R4",
         [](VARIANT& v) {
             v.vt = VT_R4;
             v.fltVal = 1.5f;
         },
         "1.5"},
        {"R8 shortest round trip",
         [](VARIANT& v) {
             v.vt = VT_R8;
             // 0.1 has no exact binary form. Printed with 17 significant digits it would read
             // 0.10000000000000001; the shortest text that reads back as the same double is
             // expected.
             v.dblVal = 0.1;
         },
         "0.1"},
        {"R8 integral",
         [](VARIANT& v) {
             v.vt = VT_R8;
             v.dblVal = 250;
         },
         "250"},
        {"BSTR to GBK",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             // The variant owns this string and TVariant frees it. The two characters become the
             // four bytes of ansiText.
             v.bstrVal = SysAllocString(L"\x4f60\x597d");
         },
         ansiText},
        {"null BSTR",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             v.bstrVal = nullptr;
         },
         ""},
        {"BOOL true is not text",
         [](VARIANT& v) {
             v.vt = VT_BOOL;
             v.boolVal = VARIANT_TRUE;
         },
         ""},
        {"BOOL false",
         [](VARIANT& v) {
             v.vt = VT_BOOL;
             v.boolVal = VARIANT_FALSE;
         },
         ""},
        {"by reference I4",
         [&](VARIANT& v) {
             v.vt = VT_BYREF | VT_I4;
             v.plVal = &referencedNumber;
         },
         "-42"},
        {"by reference BSTR",
         [&](VARIANT& v) {
             v.vt = VT_BYREF | VT_BSTR;
             v.pbstrVal = &referencedText;
         },
         "ref"},
        {"by reference variant",
         [&](VARIANT& v) {
             v.vt = VT_BYREF | VT_VARIANT;
             v.pvarVal = &inner;
         },
         "65535"},
        {"ANSI string", [](VARIANT& v) { VarSetAnsiString(v, "abc\xc4\xe3"); }, "abc\xc4\xe3"},
        {"by reference ANSI string",
         [&](VARIANT& v) {
             v.vt = VT_BYREF | VarTypeAnsiString;
             v.byref = &ansiPointer;
         },
         ansiText},
        {"UI8 is not among the numbers",
         [](VARIANT& v) {
             v.vt = VT_UI8;
             // 7 would fit any of the numeric types above, so the empty result is due to the type
             // and not to the value.
             v.ullVal = 7;
         },
         ""},
        {"dispatch", [&](VARIANT& v) { VarSetDispatch(v, dispatch.Get()); }, ""},
    };
    for (const Case& c : cases) {
        TVariant value;
        c.fill(value.Value);
        EXPECT_EQ(c.expected, VarToAnsi(value.Value)) << c.label;
        // The by-reference rows point at the test's own storage, which the variant does not own.
        if (value.Value.vt & VT_BYREF) value.Value.vt = VT_EMPTY;
    }
    SysFreeString(referencedText);
    // The dispatch row's variant went out of scope in the loop, so only the ComPtr's reference is
    // left.
    EXPECT_EQ(1, object->Count());
}

// One variant goes through the setters in turn without being cleared between them, so each setter
// has to release what the one before it stored.
TEST(Variants, SettersReplaceOwnedValuesAndReleaseThem) {
    auto* first = new TCountedObject();
    auto* second = new TCountedObject();
    ComPtr<IDispatch> firstHeld(static_cast<IDispatch*>(first));
    ComPtr<IDispatch> secondHeld(static_cast<IDispatch*>(second));
    TVariant value;

    VarSetDispatch(value.Value, firstHeld.Get());
    EXPECT_EQ(VT_DISPATCH, value.Value.vt);
    EXPECT_EQ(firstHeld.Get(), value.Value.pdispVal);
    // One reference belongs to firstHeld and one to the variant.
    EXPECT_EQ(2, first->Count());

    VarSetInterface(value.Value, secondHeld.Get());
    EXPECT_EQ(VT_UNKNOWN, value.Value.vt);
    EXPECT_EQ(static_cast<IUnknown*>(secondHeld.Get()), value.Value.punkVal);
    EXPECT_EQ(1, first->Count()) << "the replaced interface is released";
    EXPECT_EQ(2, second->Count());

    VarSetWideText(value.Value, L"\x6d4f\x89c8");
    EXPECT_EQ(1, second->Count());
    ASSERT_EQ(VT_BSTR, value.Value.vt);
    // Built with the BSTR's own stored length, so a wrong length shows even when the characters
    // are right.
    EXPECT_EQ(std::wstring(L"\x6d4f\x89c8"), std::wstring(value.Value.bstrVal, SysStringLen(value.Value.bstrVal)));

    // Unlike VarSetAnsiString below, this decodes the bytes and stores a BSTR: the four GBK bytes
    // give the same two characters as before.
    VarSetAnsiText(value.Value, "\xe4\xaf\xc0\xc0"); // 浏览 in GBK
    ASSERT_EQ(VT_BSTR, value.Value.vt);
    EXPECT_EQ(std::wstring(L"\x6d4f\x89c8"), std::wstring(value.Value.bstrVal));

    VarSetAnsiString(value.Value, "gbk");
    EXPECT_EQ(VarTypeAnsiString, value.Value.vt);
    VarSetInt(value.Value, 7);
    EXPECT_EQ(VT_I4, value.Value.vt);
    EXPECT_EQ(7, value.Value.lVal);

    // A null interface keeps the type VT_UNKNOWN; the variant does not fall back to VT_EMPTY.
    VarSetInterface(value.Value, nullptr);
    EXPECT_EQ(VT_UNKNOWN, value.Value.vt);
    EXPECT_EQ(nullptr, value.Value.punkVal);
}

TEST(Variants, ABorrowedReferenceIsOverwrittenNotFreed) {
    BSTR text = SysAllocString(L"kept");
    VARIANT value;
    // VT_BYREF marks the string as somebody else's. The setter has to check it before freeing, or
    // the SysFreeString below would free the string a second time.
    value.vt = VT_BYREF | VT_BSTR;
    value.pbstrVal = &text;
    VarSetInt(value, 3);
    EXPECT_EQ(VT_I4, value.vt);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::wstring(L"kept"), std::wstring(text));
    SysFreeString(text);
}

TEST(Variants, ClearingTheAnsiStringTypeEmptiesIt) {
    VARIANT value;
    VariantInit(&value);
    VarSetAnsiString(value, "text");
    VarClearValue(value);
    EXPECT_EQ(VT_EMPTY, value.vt);
    // The pointer is reset along with the type, so no stale address stays in the variant.
    EXPECT_EQ(nullptr, value.byref);
}

TEST(Variants, TheSharedEmptyArgumentIsEmpty) {
    ASSERT_NE(nullptr, EmptyParam());
    EXPECT_EQ(VT_EMPTY, EmptyParam()->vt);
    // Callers share one VARIANT, so a write through this pointer would reach them all.
    EXPECT_EQ(EmptyParam(), EmptyParam());
}

} // namespace
