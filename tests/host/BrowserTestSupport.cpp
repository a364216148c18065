/*
 * Gives browser tests a host window, a recording container and pages on disk. The container's
 * overrides note an event, a watched message or a download-control query first and only then pass
 * it on, so a test can read the records from its callback as well as afterwards. Messages and
 * Invoke calls go on to the base class, while events go to the test's callback alone.
 */
#include "tests/host/BrowserTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mshtmdid.h>
#include "base/TextConvert.h"
#include "tests/TestSupport.h"

bool StandinEngine() {
    const char* engine = std::getenv("ENGINE");
    return engine && std::strcmp(engine, "standin") == 0;
}

THostWindow::THostWindow() {
    static const char className[] = "browser_test_host";
    // The static initialiser registers the class once per process, however many windows are made.
    // A failed registration shows up as a null handle.
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    handle_ = CreateWindowExA(0, className, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
}

THostWindow::~THostWindow() {
    if (handle_) DestroyWindow(handle_);
}

void TRecordingBrowser::HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) {
    // argumentMap must hold at least cArgs entries; an event without arguments records an empty
    // map.
    Events.push_back({dispatchId, std::vector<LONG>(argumentMap, argumentMap + parameters.cArgs)});
    if (OnEvent) OnEvent(dispatchId, parameters, argumentMap);
}

void TRecordingBrowser::WndProc(TMessage& message) {
    // Zero means that nothing is watched, so WM_NULL cannot be counted.
    if (WatchedMessage && message.Msg == WatchedMessage) ++WatchedCalls;
    TWebBrowser::WndProc(message);
}

HRESULT TRecordingBrowser::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                  VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (id == DISPID_AMBIENT_DLCONTROL) ++DownloadControlReads;
    return TWebBrowser::Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
}

bool TRecordingBrowser::Received(DISPID id) const {
    return std::any_of(Events.begin(), Events.end(), [id](const TEvent& event) { return event.Id == id; });
}

ComPtr<IStandinControl> TRecordingBrowser::Standin() const {
    ComPtr<IStandinControl> standin;
    if (OleObject) OleObject->QueryInterface(IID_IStandinControl, standin.PutVoid());
    return standin;
}

RECT RectInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The RECT is converted as two points, its top left and bottom right corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring WritePage(const std::string& path, const std::string& html) {
    WriteFileBytes(path, html);
    return L"file:///" + AnsiToWide(path);
}
