// The two window bindings: an own class bound to its object, and a foreign window subclassed.
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>
#include "base/WindowBinding.h"

namespace {

// Messages from WM_APP up are private to the application, so the default procedures give them no
// meaning and answer 0. That 0 is what the tests tell apart from the handler's 42.
const UINT MessageThrow = WM_APP + 7;
const UINT MessageAnswer = WM_APP + 8;

// Records what reaches it; throws for MessageThrow, answers MessageAnswer with 42.
class TRecordingObject {
public:
    std::vector<UINT> Messages;
    // Starts at a value that is neither null nor an object's address, so a WM_NCDESTROY that never
    // arrived is not mistaken for a cleared binding.
    LONG_PTR BindingAtDestroy = -1;

    int Count(UINT message) const {
        int count = 0;
        for (UINT seen : Messages)
            if (seen == message) ++count;
        return count;
    }

    // The entry for a window of the test's own class. The user data is read before the message is
    // answered, while the window handle is still valid.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCDESTROY) BindingAtDestroy = GetWindowLongPtrW(window, GWLP_USERDATA);
        return Answer(message, [&] { return DefWindowProcW(window, message, wParam, lParam); });
    }

    // The entry for a foreign window. DefSubclassProc hands the message to the next procedure in
    // the chain; DefWindowProcW here would bypass the edit control.
    LRESULT HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return Answer(message, [&] { return DefSubclassProc(window, message, wParam, lParam); });
    }

private:
    // The message is recorded before the throw, so a failed message is counted too. The two
    // entries differ only in passOn, the call that gives the default answer.
    template <typename Default> LRESULT Answer(UINT message, Default passOn) {
        Messages.push_back(message);
        if (message == MessageThrow) throw std::runtime_error("handler failed");
        if (message == MessageAnswer) return 42;
        return passOn();
    }
};

const wchar_t BoundClass[] = L"window_binding_test";

// The object's address travels as the creation parameter, which is how the window procedure can
// find it while the window is still being created. The object must outlive the window or be
// unbound first.
HWND CreateBound(TRecordingObject& object) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = BoundWindowProc<TRecordingObject>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = BoundClass;
    RegisterClassW(&windowClass); // fails harmlessly from the second test on
    return CreateWindowExW(0, BoundClass, L"bound", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                           &object);
}

// The EDIT procedure with a count of the WM_NCDESTROY messages that reach it, installed below the
// subclasses, so a binding that passes the last message on twice shows.
WNDPROC EditClassProc = nullptr;
// A window procedure gets no pointer to the test, so the count has to live at namespace scope.
int EditNcDestroyCount = 0;

LRESULT CALLBACK CountingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) ++EditNcDestroyCount;
    // The value SetWindowLongPtrW returned may be a special handle and not a plain function
    // address, so it has to go through CallWindowProcW.
    return CallWindowProcW(EditClassProc, window, message, wParam, lParam);
}

// The counting procedure replaces the edit's own before a test calls SubclassWindow, which puts it
// beneath the subclass. The count restarts with each new edit.
HWND CreateCountedEdit() {
    HWND edit = CreateWindowExW(0, L"EDIT", L"text", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    EditNcDestroyCount = 0;
    EditClassProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingEditProc)));
    return edit;
}

TEST(WindowBinding, OwnWindowReachesItsObjectFromCreationToDestruction) {
    TRecordingObject object;
    HWND window = CreateBound(object);
    ASSERT_NE(nullptr, window);
    ASSERT_FALSE(object.Messages.empty());
    // WM_NCCREATE carries the creation parameter, so no earlier message can find the object.
    EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), object.Messages.front());
    EXPECT_EQ(1, object.Count(WM_CREATE));
    // The binding lives in GWLP_USERDATA, so code for such a window must not keep anything else
    // there.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&object), GetWindowLongPtrW(window, GWLP_USERDATA));
    EXPECT_EQ(42, SendMessageW(window, MessageAnswer, 0, 0));

    DestroyWindow(window);
    EXPECT_EQ(static_cast<UINT>(WM_NCDESTROY), object.Messages.back());
    EXPECT_EQ(0, object.BindingAtDestroy) << "the binding is cleared before the window's last message is handled";
}

TEST(WindowBinding, UnboundWindowLeavesItsObjectAlone) {
    TRecordingObject object;
    HWND window = CreateBound(object);
    ASSERT_NE(nullptr, window);
    UnbindWindow(window);
    // Taken after the unbinding, so a later difference, even from WM_NCDESTROY, would mean the
    // object was still being reached.
    const size_t seen = object.Messages.size();
    EXPECT_EQ(0, SendMessageW(window, MessageAnswer, 0, 0)) << "DefWindowProc's answer";
    DestroyWindow(window);
    EXPECT_EQ(seen, object.Messages.size());
    UnbindWindow(window); // a destroyed window: nothing to do, nothing to crash
}

TEST(WindowBinding, SubclassSeesTheWindowsMessagesUntilRemoved) {
    TRecordingObject object;
    HWND edit = CreateCountedEdit();
    ASSERT_TRUE(SubclassWindow(edit, &object));
    EXPECT_EQ(42, SendMessageW(edit, MessageAnswer, 0, 0));
    // The handler records WM_SETTEXT and passes it on; reading the text back shows that the edit
    // received it.
    SetWindowTextW(edit, L"passed on");
    wchar_t text[32] = {};
    GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(L"passed on", text) << "what the handler does not answer reaches the edit";
    EXPECT_EQ(1, object.Count(WM_SETTEXT));

    RemoveSubclass(edit, &object);
    const size_t seen = object.Messages.size();
    SendMessageW(edit, MessageAnswer, 0, 0);
    EXPECT_EQ(seen, object.Messages.size());
    DestroyWindow(edit);
}

TEST(WindowBinding, SubclassPassesTheLastMessageOnOnce) {
    TRecordingObject object;
    HWND edit = CreateCountedEdit();
    ASSERT_TRUE(SubclassWindow(edit, &object));
    // The handler already passes WM_NCDESTROY on through DefSubclassProc. A binding that passed it
    // on again by itself would bring the edit's count to 2.
    DestroyWindow(edit);
    EXPECT_EQ(1, object.Count(WM_NCDESTROY));
    EXPECT_EQ(1, EditNcDestroyCount) << "the window's own procedure gets WM_NCDESTROY exactly once";
}

// A failure inside a handler must not unwind into the system's frames: the message gets the
// default answer and the program goes on.
TEST(WindowBinding, ThrowingHandlerGetsTheDefaultAnswer) {
    TRecordingObject bound;
    HWND window = CreateBound(bound);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0, SendMessageW(window, MessageThrow, 0, 0));
    // The failing message reached the handler once and was not offered to it again.
    EXPECT_EQ(1, bound.Count(MessageThrow));
    EXPECT_EQ(42, SendMessageW(window, MessageAnswer, 0, 0)) << "the window still works";
    DestroyWindow(window);

    TRecordingObject subclass;
    HWND edit = CreateCountedEdit();
    ASSERT_TRUE(SubclassWindow(edit, &subclass));
    // The length of the edit's initial "text", answered by the edit itself through the subclass.
    EXPECT_EQ(4, SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(0, SendMessageW(edit, MessageThrow, 0, 0));
    EXPECT_EQ(1, subclass.Count(MessageThrow));
    EXPECT_EQ(42, SendMessageW(edit, MessageAnswer, 0, 0));
    DestroyWindow(edit);
    EXPECT_EQ(1, EditNcDestroyCount);
}

} // namespace
