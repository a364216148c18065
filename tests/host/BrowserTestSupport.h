// What the container tests share: a container that records what reaches its virtual handlers, a
// plain top-level window to host it, and which engine the test process was given.
#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "host/WebBrowser.h"
#include "tests/standin/StandinControl.h"

// ENGINE=standin: the stand-in engine is registered as CLSID_WebBrowser; otherwise Wine's control.
bool StandinEngine();

// A top-level window of a class of its own, not shown, destroyed with the object.
class THostWindow {
public:
    THostWindow();
    ~THostWindow();
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;
    HWND Handle() const { return handle_; }

private:
    HWND handle_;
};

class TRecordingBrowser : public TWebBrowser {
public:
    struct TEvent {
        DISPID Id;
        std::vector<LONG> Map; // the argument map, copied while it lived
    };
    std::vector<TEvent> Events;
    // Runs inside HandleEvent, after the event is recorded.
    std::function<void(DISPID, DISPPARAMS&, const LONG*)> OnEvent;

    // Counts the WndProc calls for WatchedMessage.
    UINT WatchedMessage = 0;
    int WatchedCalls = 0;
    // Ambient reads of the download-control flags through the site's IDispatch.
    int DownloadControlReads = 0;

    void HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) override;
    void WndProc(TMessage& message) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

    bool Received(DISPID id) const;
    DWORD Cookie() const { return AdviseCookie; }
    TEventDispatch* Sink() const { return EventSink.get(); }
    IOleObject* Control() const { return OleObject.Get(); }
    IOleInPlaceObject* InPlace() const { return InPlaceObject.Get(); }
    // The stand-in's test interface; empty under Wine's control.
    ComPtr<IStandinControl> Standin() const;
};

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);

// A file: address of a page written to the folder.
std::wstring WritePage(const std::string& path, const std::string& html);
