// TPageDropTarget: the one drop target of every page, handed to each tab's control through the
// tab list. Text dropped on a page is typed into the address box and entered there, as if the user
// had typed it (so a dropped word goes through the address box's completion and search rules);
// dropped files open in tabs.
//
// The data object comes from any program, often another process: what it hands over is read only
// within the size of its memory block. The effect answered is a copy (or, failing that, a link),
// never a move, so the source keeps what was dragged.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <functional>
#include <string>
#include "base/ComPtr.h"
#include "host/ComObject.h"

struct TPageDropActions {
    // The address box's edit window; nullptr while there is none.
    std::function<HWND()> AddressEdit;
    // Opens one dropped file in a tab; throws TOleError when the tab list refuses, which stops the
    // remaining files.
    std::function<void(const std::wstring&)> OpenFile;
};

class TPageDropTarget : public TComInterfaces<IDropTarget> {
public:
    explicit TPageDropTarget(TPageDropActions actions);

    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    // COPY when the source offers it, else LINK, else NONE: never a move, which would have the
    // source delete what it handed over.
    static DWORD AcceptedEffect(DWORD offered);

private:
    bool DropText(IDataObject* data);
    bool DropFiles(IDataObject* data);
    void EnterAddress(const std::wstring& text);

    TPageDropActions actions_;
};

// A page drop target with one reference, the caller's: the program keeps it for the whole life of
// the process, so the last tab letting go never frees an object other tabs are handed next.
ComPtr<IDropTarget> MakePageDropTarget(TPageDropActions actions);
