#include "favorites/ImportBookmarkHtml.h"

#include "favorites/FavoritesStore.h"
#include "favorites/ImportFolder.h"
#include "favorites/ImportFolderFiller.h"
#include "base/OleCheck.h"
#include "host/WebBrowser.h"
#include "base/MessagePump.h"
#include "base/Bstr.h"
#include "base/Variants.h"

#include <mshtml.h>
#include <mshtmdid.h>
#include <algorithm>
#include <new>

namespace {

// The bookmark file is data: nothing in it may run.
constexpr DWORD NothingRuns = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS;

bool QuitPending() {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Keeps the thread's messages flowing (the control loads through them) without spinning when there
// are none. A page that never completes, or a program that is quitting, ends the wait: the import
// then reads what the browser has.
void WaitUntilComplete(IWebBrowser2* browser, DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        READYSTATE state = READYSTATE_UNINITIALIZED;
        if (SUCCEEDED(browser->get_ReadyState(&state)) && state == READYSTATE_COMPLETE) return;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeout || QuitPending()) return;
        if (!PumpOneMessage())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeout - elapsed, 50), QS_ALLINPUT);
    }
}

ComPtr<IHTMLElement> Item(IHTMLElementCollection* collection, long index) {
    TVariant position, unused;
    VarSetInt(position.Get(), index);
    VarSetInt(unused.Get(), 0);
    ComPtr<IDispatch> item;
    OleCheck(collection->item(position.Get(), unused.Get(), item.Put()));
    ComPtr<IHTMLElement> element = item.As<IHTMLElement>();
    if (!element) throw TOleError(E_NOINTERFACE);
    return element;
}

long Length(IHTMLElementCollection* collection) {
    long length = 0;
    OleCheck(collection->get_length(&length));
    return length;
}

// The element's descendants in document order; null when the element gives none.
ComPtr<IHTMLElementCollection> Descendants(IHTMLElement* element) {
    ComPtr<IDispatch> all;
    if (FAILED(element->get_all(all.Put())) || !all) return nullptr;
    return all.As<IHTMLElementCollection>();
}

using TextProperty = HRESULT (STDMETHODCALLTYPE IHTMLElement::*)(BSTR*);

std::wstring Text(IHTMLElement* element, TextProperty property) {
    TBstr text;
    OleCheck((element->*property)(text.Put()));
    return text.Text();
}

long SourceIndex(IHTMLElement* element) {
    long index = -1;
    OleCheck(element->get_sourceIndex(&index));
    return index;
}

bool ParentIs(IHTMLElement* element, long parentIndex) {
    ComPtr<IHTMLElement> parent;
    OleCheck(element->get_parentElement(parent.Put()));
    return parent && SourceIndex(parent.Get()) == parentIndex;
}

std::wstring Href(IHTMLElement* anchor) {
    TBstr name(L"href");
    if (!name.Get()) throw TOleError(E_OUTOFMEMORY);
    TVariant value;
    OleCheck(anchor->getAttribute(name.Get(), 0, value.Put()));
    const VARIANT& read = value.Get();
    return read.vt == VT_BSTR && read.bstrVal ? read.bstrVal : L"";
}

// A folder's list: the first "DL" after its heading, before the next item ("DT"). Several programs
// put a description ("DD") between the heading and the list.
ComPtr<IHTMLElement> FolderList(IHTMLElementCollection* all, long from, long count) {
    for (long k = from; k < count; ++k) {
        ComPtr<IHTMLElement> element = Item(all, k);
        const std::wstring tag = Text(element.Get(), &IHTMLElement::get_tagName);
        if (tag == L"DL") return element;
        if (tag == L"DT") return nullptr;
    }
    return nullptr;
}

// The list's items are its "DT" children; the elements right after an item in document order are
// its heading or anchor and, for a heading, the nested list (FolderList).
void ParseList(IHTMLElement* list, TImportFolderFiller& folder, int depth) {
    ComPtr<IHTMLElementCollection> all = Descendants(list);
    if (!all) return;
    const long count = Length(all.Get());
    const long listIndex = SourceIndex(list);
    for (long j = 0; j + 1 < count; ++j) {
        ComPtr<IHTMLElement> item = Item(all.Get(), j);
        if (Text(item.Get(), &IHTMLElement::get_tagName) != L"DT" || !ParentIs(item.Get(), listIndex)) continue;
        const std::wstring markup = Text(item.Get(), &IHTMLElement::get_innerHTML);
        if (markup.compare(0, 2, L"<H") == 0) {
            ComPtr<IHTMLElement> heading = Item(all.Get(), j + 1);
            TImportFolderFiller& subfolder = folder.FindOrAddFolder(Text(heading.Get(), &IHTMLElement::get_innerText));
            if (depth >= MaxImportedFolderDepth) continue;
            if (ComPtr<IHTMLElement> nested = FolderList(all.Get(), j + 2, count))
                ParseList(nested.Get(), subfolder, depth + 1);
        } else if (markup.compare(0, 2, L"<A") == 0) {
            ComPtr<IHTMLElement> anchor = Item(all.Get(), j + 1);
            folder.AddLink(Text(anchor.Get(), &IHTMLElement::get_innerText), Href(anchor.Get()));
        }
    }
}

// The top level: lists, each captioned by the last heading before it.
void ReadDocument(IDispatch* documentObject, TImportFolderFiller& importFolder) {
    ComPtr<IHTMLDocument2> document =
        documentObject ? ComPtr<IDispatch>(documentObject).As<IHTMLDocument2>() : ComPtr<IHTMLDocument2>();
    if (!document) return;
    ComPtr<IHTMLElementCollection> all;
    OleCheck(document->get_all(all.Put()));
    if (!all) return;
    const long count = Length(all.Get());
    std::wstring pendingName;
    for (long i = 0; i < count;) {
        ComPtr<IHTMLElement> element = Item(all.Get(), i);
        const std::wstring tag = Text(element.Get(), &IHTMLElement::get_tagName);
        if (tag == L"DL") {
            TImportFolderFiller* listFolder = &importFolder;
            if (!pendingName.empty()) {
                listFolder = &importFolder.AppendFolder(pendingName);
                pendingName.clear();
            }
            ParseList(element.Get(), *listFolder, 0);
            ComPtr<IHTMLElementCollection> descendants = Descendants(element.Get());
            if (!descendants) return;
            i += 1 + Length(descendants.Get());
            continue;
        }
        if (tag == L"H3") pendingName = Text(element.Get(), &IHTMLElement::get_innerText);
        ++i;
    }
}

// The document the hidden browser built from the file; null when it has none.
ComPtr<IDispatch> LoadInHiddenBrowser(TWebBrowser& browser, const std::wstring& path, HWND parentWindow,
                                      DWORD timeout) {
    if (!browser.HasControl()) return nullptr;
    browser.SetParentWindow(parentWindow);
    browser.SetDownloadControl(NothingRuns);
    browser.Navigate(path);
    ComPtr<IWebBrowser2> control = browser.GetBrowser();
    WaitUntilComplete(control.Get(), timeout);
    ComPtr<IDispatch> document;
    if (FAILED(control->get_Document(document.Put()))) return nullptr;
    return document;
}

} // namespace

bool ImportBookmarkHtml(const std::wstring& path, HWND parentWindow, DWORD timeout) try {
    if (!FavoritesRoot()) return false;
    ComPtr<IXMLDOMElement> folder;
    {
        TWebBrowser browser;
        ComPtr<IDispatch> document = LoadInHiddenBrowser(browser, path, parentWindow, timeout);
        // Made after the wait: the store may have been closed or reloaded while messages ran.
        folder = NewImportFolder(path);
        if (!folder) return false;
        TImportFolderFiller filler(folder);
        ReadDocument(document.Get(), filler);
    }
    return AddImportFolder(folder.Get());
} catch (const TOleError&) {
    return false;
} catch (const std::bad_alloc&) {
    return false;
}
