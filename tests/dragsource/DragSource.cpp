// drag_source.exe: a second program that drags something onto a window of another one, as a user
// drags a link or a file out of a program of their own.
//
//   drag_source.exe FROM_X FROM_Y TO_X TO_Y EFFECTS text TEXT
//   drag_source.exe FROM_X FROM_Y TO_X TO_Y EFFECTS files PATH [PATH...]
//
// EFFECTS is "any" (copy, move or link, as a text editor offers them) or "move" (moving only).
// A small window of this program under FROM takes a press of the left button; DoDragDrop then
// tracks the drag while a worker thread moves the pointer in steps to TO and lets the button go
// there. All of it is mouse input, so OLE's drag loop and the target's process see what they see
// when a user drags.
//
// The exit code is 0 when the target accepted the drag and the drop was a copy, 2 when the target
// refused it (nothing is dropped then), 3 when the drag went wrong otherwise, 1 for a bad command
// line.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "base/ComPtr.h"
#include "host/ComObject.h"
#include "tests/shell/TestDataObject.h"

namespace {

// What the drag loop has told the source so far.
struct TDragProgress {
    std::atomic<long> Passes{0};                      // QueryContinueDrag calls: one per tracking pass
    std::atomic<DWORD> LastFeedback{DROPEFFECT_NONE}; // the effect the window under the pointer answered
    HANDLE Tracking = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

class TDragSource : public TComInterfaces<IDropSource> {
public:
    explicit TDragSource(TDragProgress& progress) : progress_(progress) {}
    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TDragSource, IDropSource>()};
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keyState) override {
        ++progress_.Passes;
        SetEvent(progress_.Tracking);
        if (escape) return DRAGDROP_S_CANCEL;
        return keyState & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD effect) override {
        progress_.LastFeedback = effect;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    TDragProgress& progress_;
};

void SendButton(DWORD flags) {
    INPUT input = {INPUT_MOUSE};
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Waits until the drag loop has begun a tracking pass after `after` passes and finished it.
bool WaitForPasses(TDragProgress& progress, long after, DWORD timeout) {
    const DWORD start = GetTickCount();
    while (progress.Passes < after + 2) {
        if (GetTickCount() - start > timeout) return false;
        Sleep(1);
    }
    return true;
}

// The worker's part: once the drag is tracked, the pointer goes to the target in steps, each one
// seen by the drag loop; the answer of the window under the pointer is the feedback of the passes
// after the last step (the loop asks the target before it gives the source its feedback). Then
// the button is let go.
bool MovePointerAndRelease(TDragProgress& progress, POINT from, POINT to) {
    WaitForSingleObject(progress.Tracking, 10000);
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        const long passes = progress.Passes;
        SetCursorPos(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
        WaitForPasses(progress, passes, 5000);
    }
    const bool accepted = progress.LastFeedback != DROPEFFECT_NONE;
    SendButton(MOUSEEVENTF_LEFTUP);
    return accepted;
}

LRESULT CALLBACK SourceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateSourceWindow(POINT center) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = SourceWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"QuillfenTestDragSource";
    RegisterClassW(&windowClass);
    return CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"drag source", WS_POPUP | WS_VISIBLE,
                           center.x - 20, center.y - 20, 40, 40, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Pumps this thread's messages until the condition holds or the time is up.
template <typename Condition> bool PumpUntil(Condition condition, DWORD timeout) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeout) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 8) return 1;
    const POINT from = {_wtoi(argv[1]), _wtoi(argv[2])};
    const POINT to = {_wtoi(argv[3]), _wtoi(argv[4])};
    const std::wstring effects = argv[5];
    const std::wstring kind = argv[6];
    if (effects != L"any" && effects != L"move") return 1;
    const DWORD offered = effects == L"move" ? DROPEFFECT_MOVE : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    if (FAILED(OleInitialize(nullptr))) return 1;

    auto* data = new TTestDataObject();
    ComPtr<IDataObject> dataObject(static_cast<IDataObject*>(data));
    if (kind == L"text") {
        data->Formats[CF_UNICODETEXT] = WideBytes(std::wstring(argv[7]) + L'\0');
    } else if (kind == L"files") {
        data->Formats[CF_HDROP] = FileListBytes(std::vector<std::wstring>(argv + 7, argv + argc));
    } else {
        return 1;
    }
    TDragProgress progress;
    ComPtr<IDropSource> source(static_cast<IDropSource*>(new TDragSource(progress)));

    // The press comes to this program's own window, so the drag starts with the button down in its
    // thread's input state, as it does for a user who drags out of a program.
    HWND window = CreateSourceWindow(from);
    SetForegroundWindow(window);
    PumpUntil([&] { return GetForegroundWindow() == window; }, 5000);
    SetCursorPos(from.x, from.y);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    if (!PumpUntil([] { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }, 5000)) return 3;

    bool accepted = false;
    std::thread worker([&] { accepted = MovePointerAndRelease(progress, from, to); });
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(dataObject.Get(), source.Get(), offered, &effect);
    worker.join();
    std::printf("DoDragDrop 0x%08lx effect %lu accepted %d\n", static_cast<unsigned long>(result), effect, accepted);
    DestroyWindow(window);
    source = ComPtr<IDropSource>();
    dataObject = ComPtr<IDataObject>();
    OleUninitialize();
    if (!accepted) return 2;
    return result == DRAGDROP_S_DROP && effect == DROPEFFECT_COPY ? 0 : 3;
}
