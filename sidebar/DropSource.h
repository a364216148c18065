// TDropSource: the source of every drag that starts in a favorites tree. The drag carries no data
// (its data object offers no format at all), so nothing can be dropped into another program; the
// favorites tree that receives the drop moves its own selected item. One instance serves the whole
// process. StartFavoriteDrag runs the drag with the dragged item's image following the pointer.
#pragma once

#include "base/ComPtr.h"
#include "host/ComObject.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

class TDropSource : public TComInterfaces<IDataObject, IDropSource> {
public:
    static const TComInterfaceTable& ClassInterfaces();
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    // IDropSource
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

    // IDataObject: no format.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;
};

// The process's drag source, made on first use and kept until the process ends.
TDropSource& TheDropSource();

// Drags the tree's item: its drag image follows the pointer, OLE's drag loop runs with MOVE as the
// only allowed effect, and whatever the outcome the image goes and the tree's drop highlight is
// cleared. The effect OLE reports (DROPEFFECT_NONE when refused or cancelled).
DWORD StartFavoriteDrag(HWND tree, HTREEITEM item);

// The drop targets' share of the drag image: shown, hidden, or moved to a screen point. Nothing
// while no favorites drag runs.
void ShowFavoriteDragImage(bool show);
void MoveFavoriteDragImage(POINT screen);
