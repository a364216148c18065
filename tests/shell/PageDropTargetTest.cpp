// The page drop target driven as OLE drives it during a drag, with data objects of the test that
// offer text and file lists in the shapes other programs hand them over.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <map>
#include <vector>
#include "base/OleCheck.h"
#include "shell/PageDropTarget.h"
#include "tests/shell/TestDataObject.h"

namespace {

class PageDropTarget : public ::testing::Test {
protected:
    void SetUp() override {
        // A real edit control, never shown, stands in the address box's place, so the tests can
        // read back its text and its posted keys.
        edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 400, 24, nullptr, nullptr, nullptr, nullptr);
        target = MakePageDropTarget({[this] { return edit; }, [this](const std::wstring& file) {
                                         // With refuseAfter at 1 the first file finds 0 opened and
                                         // is recorded, and the second finds 1 and throws. The
                                         // cast keeps the comparison signed, as -1 means never
                                         // refuse.
                                         if (refuseAfter >= 0 && static_cast<int>(opened.size()) >= refuseAfter)
                                             throw TOleError(E_FAIL);
                                         opened.push_back(file);
                                     }});
        source = new TTestDataObject();
        data = ComPtr<IDataObject>(static_cast<IDataObject*>(source));
    }
    void TearDown() override { DestroyWindow(edit); }

    // The effect goes in as what the source offers and comes out as the target's answer. S_OK is
    // expected even for broken data or a refused file, so those failures must show only in the
    // effect and in what was done.
    DWORD DropWith(DWORD offered) {
        DWORD effect = offered;
        EXPECT_EQ(S_OK, target->Drop(data.Get(), 0, {10, 10}, &effect));
        return effect;
    }
    std::wstring EditText() {
        wchar_t text[2048] = {};
        GetWindowTextW(edit, text, 2048);
        return text;
    }
    // Whether Enter was posted to the edit, as the address box takes a typed address.
    bool EnterPosted() {
        MSG message;
        while (PeekMessageW(&message, edit, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            if (message.wParam == VK_RETURN) return true;
        return false;
    }

    HWND edit = nullptr;
    ComPtr<IDropTarget> target;
    TTestDataObject* source = nullptr; // held by data
    ComPtr<IDataObject> data;
    std::vector<std::wstring> opened;
    int refuseAfter = -1;
};

struct EffectCase {
    const char* label;
    DWORD offered;
    DWORD answered;
};

// Copy is preferred, then link, and otherwise the answer is none: copy, move and link together
// give copy, while move alone gives none. Answering move would tell the source that it may delete
// its original.
TEST_F(PageDropTarget, TheEffectIsACopyOrALinkNeverAMove) {
    const EffectCase cases[] = {
        {"copy or move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {"everything", DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {"link or move", DROPEFFECT_LINK | DROPEFFECT_MOVE, DROPEFFECT_LINK},
        {"move only", DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {"nothing", DROPEFFECT_NONE, DROPEFFECT_NONE},
    };
    source->Formats[CF_UNICODETEXT] = WideBytes(L"example.org\0");
    for (const EffectCase& row : cases) {
        SCOPED_TRACE(row.label);
        DWORD effect = row.offered;
        EXPECT_EQ(S_OK, target->DragEnter(data.Get(), MK_LBUTTON, {10, 10}, &effect));
        EXPECT_EQ(row.answered, effect);
        // The parameter is both input and output. Without this, DragOver would be offered
        // DragEnter's answer and not the full set.
        effect = row.offered;
        // DragOver is given no data object, so its answer depends on what the target kept from
        // DragEnter.
        EXPECT_EQ(S_OK, target->DragOver(MK_LBUTTON, {12, 12}, &effect));
        EXPECT_EQ(row.answered, effect);
        EXPECT_EQ(row.answered, DropWith(row.offered));
    }
    EXPECT_EQ(S_OK, target->DragLeave());
}

struct TextCase {
    const char* label;
    std::map<CLIPFORMAT, std::string> formats;
    const wchar_t* typed;
};

TEST_F(PageDropTarget, DroppedTextIsTypedIntoTheAddressBoxAndEntered) {
    // The explicit lengths keep the terminating zero inside the data, where a plain literal would
    // end before it. In the odd block, "abc" is six bytes and the seventh is half a character,
    // which must be dropped.
    const TextCase cases[] = {
        {"Unicode text", {{CF_UNICODETEXT, WideBytes(std::wstring(L"http://例子.test/页面\0", 19))}},
         L"http://例子.test/页面"},
        {"Unicode preferred to ANSI",
         {{CF_UNICODETEXT, WideBytes(std::wstring(L"wide\0", 5))}, {CF_TEXT, std::string("ansi\0", 5)}}, L"wide"},
        {"ANSI without its terminating zero", {{CF_TEXT, "example.org/abc"}}, L"example.org/abc"},
        {"Unicode without its terminating zero", {{CF_UNICODETEXT, WideBytes(L"abc")}}, L"abc"},
        {"odd Unicode block", {{CF_UNICODETEXT, WideBytes(L"abc") + "x"}}, L"abc"},
        {"GBK text", {{CF_TEXT, std::string("\xD0\xC2\xCE\xC5\0", 5)}}, L"新闻"},
        {"text and files: text wins", {{CF_TEXT, std::string("words\0", 6)}, {CF_HDROP, FileListBytes({L"C:\\a.txt"})}},
         L"words"},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.label);
        source->Formats = row.formats;
        SetWindowTextW(edit, L"");
        opened.clear();
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), DropWith(DROPEFFECT_COPY | DROPEFFECT_MOVE));
        EXPECT_EQ(row.typed, EditText());
        EXPECT_TRUE(EnterPosted());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(PageDropTarget, DroppedFilesOpenInOrderWithLongUnicodePaths) {
    std::wstring longPath = L"C:\\";
    // Each round adds 8 characters to the first 3, so the loop stops at 603 and the file name
    // makes it 609. That is well beyond MAX_PATH, so a fixed buffer of that size would cut the
    // path short.
    while (longPath.size() < 600)
        longPath += L"很长的文件夹名\\";
    longPath += L"页.html";
    source->Formats[CF_HDROP] = FileListBytes({L"C:\\one.html", longPath, L"C:\\three.txt"});
    DropWith(DROPEFFECT_COPY);
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\one.html", longPath, L"C:\\three.txt"}), opened);
    EXPECT_EQ(L"", EditText());
}

TEST_F(PageDropTarget, FilesStopWhenTheTabListRefuses) {
    // The second file makes the opener throw. DropWith still expects S_OK, so the exception must
    // end the list without leaving Drop.
    refuseAfter = 1;
    source->Formats[CF_HDROP] = FileListBytes({L"C:\\1.html", L"C:\\2.html", L"C:\\3.html"});
    DropWith(DROPEFFECT_COPY);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\1.html"}, opened);
}

TEST_F(PageDropTarget, BrokenDataChangesNothing) {
    DROPFILES header = {};
    // The offset of the file names is far past the end of the block, which holds only the header
    // and one short path. Following it would read foreign memory.
    header.pFiles = 4000; // beyond the block
    header.fWide = TRUE;
    const struct {
        const char* label;
        std::map<CLIPFORMAT, std::string> formats;
        bool failGetData;
    } cases[] = {
        {"neither text nor files", {{CF_BITMAP, "x"}}, false},
        {"GetData fails", {{CF_UNICODETEXT, WideBytes(L"abc")}}, true},
        {"file list pointing outside its block",
         {{CF_HDROP, std::string(reinterpret_cast<const char*>(&header), sizeof header) + WideBytes(L"C:\\x")}}, false},
        {"file list without its end", {{CF_HDROP, FileListBytes({L"C:\\x"}).substr(0, sizeof(DROPFILES) + 6)}}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        source->Formats = row.formats;
        // The format is still listed but fetching it fails, so finding a format on offer is not
        // enough to report a copy.
        source->FailGetData = row.failGetData;
        // Text that is already there shows whether a failed drop clears or overwrites the box,
        // which an empty box could not.
        SetWindowTextW(edit, L"before");
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DropWith(DROPEFFECT_COPY));
        EXPECT_EQ(L"before", EditText());
        EXPECT_FALSE(EnterPosted());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(PageDropTarget, TheProgramsReferenceKeepsTheTargetWhenEveryTabLetsGo) {
    IDropTarget* raw = target.Get();
    raw->AddRef(); // a tab's
    // Release returns the remaining count, and 1 is the reference held by the ComPtr. The call
    // after it shows that the object still answers.
    EXPECT_EQ(1u, raw->Release()) << "the tab's release leaves the program's reference";
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, raw->DragOver(0, {0, 0}, &effect));
}

} // namespace
