/*
 * Runs a modal OLE drag that offers no data and allows only a move, with an image following the
 * pointer. StartFavoriteDrag keeps a TDragImage on the stack around the drag loop. Meanwhile the
 * show and move functions reach the image through DragImageWindow, which is null whenever no image
 * drag was entered.
 */
#include "sidebar/DropSource.h"

namespace {

// The window the drag image was entered over; its coordinates place the image.
HWND DragImageWindow = nullptr;

int ItemImage(HWND tree, HTREEITEM item) {
    TVITEMW info = {};
    info.mask = TVIF_HANDLE | TVIF_IMAGE;
    info.hItem = item;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)) ? info.iImage : -1;
}

// The item's drag image, or under Wine (whose tree control hands back an empty image list) the
// item's own icon from the tree's image list; the drag begins with it.
bool BeginItemImageDrag(HWND tree, HTREEITEM item, HIMAGELIST made) {
    // The image's point (2, 2) is the hot spot: a drag position of (50, 40) puts its corner at
    // (48, 38).
    if (made && ImageList_GetImageCount(made) > 0 && ImageList_BeginDrag(made, 0, 2, 2)) return true;
    HIMAGELIST icons = TreeView_GetImageList(tree, TVSIL_NORMAL);
    const int image = ItemImage(tree, item);
    // A failed query gives -1, so the index is checked at both ends before use.
    return icons && image >= 0 && image < ImageList_GetImageCount(icons) && ImageList_BeginDrag(icons, image, 2, 2);
}

// Ends the image drag and clears the drop highlight however the drag loop ended.
class TDragImage {
public:
    TDragImage(HWND tree, HTREEITEM item) : tree_(tree) {
        image_ = TreeView_CreateDragImage(tree, item);
        // Without an image the drag still runs: DragImageWindow stays null, so showing and moving
        // do nothing.
        if (!BeginItemImageDrag(tree, item, image_)) return;
        began_ = true;
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(tree, &cursor);
        ImageList_DragEnter(tree, cursor.x, cursor.y);
        DragImageWindow = tree;
    }
    ~TDragImage() {
        if (began_) {
            ImageList_DragLeave(tree_);
            ImageList_EndDrag();
        }
        DragImageWindow = nullptr;
        // The list made by TreeView_CreateDragImage belongs to the caller. The tree's own icon
        // list, used as the fallback, is never stored here and so is not destroyed.
        if (image_) ImageList_Destroy(image_);
        TreeView_SelectDropTarget(tree_, nullptr);
    }
    TDragImage(const TDragImage&) = delete;
    TDragImage& operator=(const TDragImage&) = delete;

private:
    HWND tree_;
    HIMAGELIST image_ = nullptr;
    bool began_ = false;
};

} // namespace

const TComInterfaceTable& TDropSource::ClassInterfaces() {
    static const TComInterfaceEntry entries[] = {ComInterfaceEntry<TDropSource, IDataObject>(),
                                                 ComInterfaceEntry<TDropSource, IDropSource>()};
    static const TComInterfaceTable table(&TComObject::ClassInterfaces(), entries);
    return table;
}

// Escape is tested first, so it wins even when the button is already up. Only the left button
// keeps the drag going.
STDMETHODIMP TDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

STDMETHODIMP TDropSource::GiveFeedback(DWORD) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

STDMETHODIMP TDropSource::GetData(FORMATETC*, STGMEDIUM*) {
    return DV_E_FORMATETC;
}

STDMETHODIMP TDropSource::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return DV_E_FORMATETC;
}

STDMETHODIMP TDropSource::QueryGetData(FORMATETC*) {
    return DV_E_FORMATETC;
}

STDMETHODIMP TDropSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) {
    return E_NOTIMPL;
}

STDMETHODIMP TDropSource::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP TDropSource::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
    // COM callers expect a null out pointer when the call fails.
    if (formats) *formats = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP TDropSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP TDropSource::DUnadvise(DWORD) {
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP TDropSource::EnumDAdvise(IEnumSTATDATA** advises) {
    if (advises) *advises = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

// Held for the whole process: the one reference taken here is never given back.
TDropSource& TheDropSource() {
    // Without this reference, OLE's release after the first drag could free the object the static
    // still points to.
    static TDropSource* source = [] {
        auto* made = new TDropSource();
        made->AddRef();
        return made;
    }();
    return *source;
}

DWORD StartFavoriteDrag(HWND tree, HTREEITEM item) {
    TDropSource& source = TheDropSource();
    TDragImage image(tree, item);
    DWORD effect = DROPEFFECT_NONE;
    // Any result but a completed drop resets the effect, so a cancelled drag cannot report a move
    // a target had merely offered.
    if (DoDragDrop(static_cast<IDataObject*>(&source), static_cast<IDropSource*>(&source), DROPEFFECT_MOVE,
                   &effect) != DRAGDROP_S_DROP)
        effect = DROPEFFECT_NONE;
    return effect;
}

void ShowFavoriteDragImage(bool show) {
    if (DragImageWindow) ImageList_DragShowNolock(show);
}

void MoveFavoriteDragImage(POINT screen) {
    if (!DragImageWindow) return;
    // Positions count from the window the image entered: with its client origin at screen (300,
    // 200), the point (350, 240) becomes (50, 40).
    ScreenToClient(DragImageWindow, &screen);
    ImageList_DragMove(screen.x, screen.y);
}
