// The favorites drag's source as OLE and a drop target in another program see it: it offers no
// data in any format, so a drop elsewhere gets nothing, and it follows the left button and Escape.
#include "sidebar/DropSource.h"
#include "sidebar/TreeView.h"

#include <gtest/gtest.h>

namespace {

TEST(DropSource, OffersNoFormatAtAll) {
    TDropSource& source = TheDropSource();
    // Called through the interface pointer, as OLE would call it.
    IDataObject* data = &source;
    FORMATETC text = {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    EXPECT_EQ(DV_E_FORMATETC, data->GetData(&text, &medium));
    EXPECT_EQ(DV_E_FORMATETC, data->GetDataHere(&text, &medium));
    EXPECT_EQ(DV_E_FORMATETC, data->QueryGetData(&text));
    FORMATETC canonical = {};
    EXPECT_EQ(E_NOTIMPL, data->GetCanonicalFormatEtc(&text, &canonical));
    EXPECT_EQ(E_NOTIMPL, data->SetData(&text, &medium, FALSE));

    // A non-null start value, never dereferenced: if the call left the pointer alone, the check
    // for nullptr below would fail. A pointer that began as nullptr would prove nothing.
    auto* poisonFormats = reinterpret_cast<IEnumFORMATETC*>(0x0badf00d);
    EXPECT_EQ(E_NOTIMPL, data->EnumFormatEtc(DATADIR_GET, &poisonFormats));
    EXPECT_EQ(nullptr, poisonFormats) << "the out-pointer is cleared";
    DWORD connection = 0;
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DAdvise(&text, 0, nullptr, &connection));
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DUnadvise(1));
    auto* poisonAdvises = reinterpret_cast<IEnumSTATDATA*>(0x0badf00d);
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->EnumDAdvise(&poisonAdvises));
    EXPECT_EQ(nullptr, poisonAdvises);
    EXPECT_EQ(E_NOTIMPL, data->EnumFormatEtc(DATADIR_GET, nullptr)) << "no out-pointer given";

    ComPtr<IDropSource> asSource;
    EXPECT_EQ(S_OK, data->QueryInterface(IID_IDropSource, asSource.PutVoid()));
    // Both sides are IDropSource pointers, because an object with several COM bases can have a
    // different address for each; comparing with the IDataObject pointer could fail for the same
    // object.
    EXPECT_EQ(static_cast<IDropSource*>(&source), asSource.Get());
    EXPECT_EQ(&TheDropSource(), &source) << "one source for the process";
}

// The rows pin down precedence as well as the plain cases. Escape wins whether or not the left
// button is still down, and only MK_LBUTTON keeps the drag going: Ctrl beside it changes nothing,
// and the right button alone counts as a release.
TEST(DropSource, GoesOnWhileTheLeftButtonIsDownDropsOnReleaseAndCancelsOnEscape) {
    IDropSource* source = &TheDropSource();
    const struct {
        const char* label;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    } rows[] = {
        {"button down", FALSE, MK_LBUTTON, S_OK},
        {"button down with Ctrl", FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {"button released", FALSE, 0, DRAGDROP_S_DROP},
        {"only the right button down", FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
        {"Escape with the button down", TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"Escape after the release", TRUE, 0, DRAGDROP_S_CANCEL},
    };
    for (const auto& row : rows) EXPECT_EQ(row.expected, source->QueryContinueDrag(row.escape, row.keys)) << row.label;
    // This return value leaves the cursor to OLE, for a refused drop as for a move.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source->GiveFeedback(DROPEFFECT_MOVE));
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source->GiveFeedback(DROPEFFECT_NONE));
}

// Each axis is measured by itself: from (10, 10) to (6, 6) is 4 on both, so no drag starts
// although the straight distance is about 5.7. A press at x = 0 is a real press, while (-1, -1)
// stands for none and must not start a drag even at (40, 40), which is 41 away on each axis.
TEST(DropSource, APressStartsADragOnceThePointerIsMoreThan4PixelsAway) {
    const struct {
        const char* label;
        POINT press;
        int x, y;
        bool drags;
    } rows[] = {
        {"4 right", {10, 10}, 14, 10, false},  {"5 right", {10, 10}, 15, 10, true},
        {"4 up and 4 left", {10, 10}, 6, 6, false}, {"5 up", {10, 10}, 10, 5, true},
        {"in column 0, 5 down", {0, 9}, 0, 14, true}, {"in column 0, 5 right", {0, 9}, 5, 9, true},
        {"no press pending", {-1, -1}, 40, 40, false},
    };
    for (const auto& row : rows) EXPECT_EQ(row.drags, StartsDrag(row.press, row.x, row.y)) << row.label;
}

} // namespace
