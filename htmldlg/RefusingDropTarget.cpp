/*
 * Answers an OLE drag with "no drop" at every step that reports an effect. DragEnter, DragOver and
 * Drop share Refuse, which sets the effect to none; DragLeave has nothing to undo, since the
 * object keeps no state about the drag.
 */
#include "htmldlg/RefusingDropTarget.h"

#include "host/ComObject.h"

namespace {

class TRefusingDropTarget : public TComInterfaces<IDropTarget> {
public:
    static const TComInterfaceTable& ClassInterfaces() {
        static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TRefusingDropTarget, IDropTarget>()};
        static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
        return table;
    }
    const TComInterfaceTable& Interfaces() const override { return ClassInterfaces(); }

    STDMETHODIMP DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }

private:
    // OLE passes the allowed effects in through the same pointer, so it must be overwritten; S_OK
    // alone would leave them standing.
    static HRESULT Refuse(DWORD* effect) {
        if (!effect) return E_INVALIDARG;
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

} // namespace

ComPtr<IDropTarget> CreateRefusingDropTarget() {
    return ComPtr<IDropTarget>(static_cast<IDropTarget*>(new TRefusingDropTarget()));
}
