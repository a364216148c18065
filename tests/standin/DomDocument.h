// The document side of the stand-in page engine, as the control's own code sees it.
//
// A DomDocument is built from the page's UTF-16 source and the address it was loaded from. It owns
// the parsed tree and hands out the MSHTML-like COM objects (IHTMLDocument2 and the element
// interfaces) that the browser's code reaches through IWebBrowser2::get_Document. The control keeps
// one reference for as long as it shows the page; callers of get_Document may keep theirs longer,
// so the control calls DetachHost when it drops the page, and the document stops calling back.
//
// Elements are named here by their source index: the position of the element in document order,
// counting from 0, exactly what IHTMLElement::get_sourceIndex reports.
#pragma once

#include <windows.h>
#include <mshtml.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/ComPtr.h"

namespace standin {

// What the document asks of the control that shows it. All calls come on the thread that owns the
// document, possibly from inside a COM call a page caller made, so an implementation should post
// real work (a navigation) rather than run it inside the call.
class DomHost {
public:
    // A navigation the page wants: location.href or location.assign/replace set, window.navigate,
    // or element.click() on a link. The address is already resolved against the page's address.
    virtual void DomNavigate(const std::wstring& url) = 0;
    // document.title was set; the control fires TitleChange.
    virtual void DomTitleChanged(const std::wstring& title) = 0;
    // Something that is painted changed (text, a value, the zoom, the active element).
    virtual void DomContentChanged() = 0;

protected:
    ~DomHost() = default;
};

// One line of the painted page and the element a click on it focuses (-1: none).
struct DomLine {
    std::wstring text;
    int element = -1;
};

// A LINK element of the page, with its attributes as written (href resolved).
struct DomLinkInfo {
    int element = -1;
    std::wstring rel;
    std::wstring type;
    std::wstring href;
    std::wstring title;
};

// One command the document was given, through IOleCommandTarget::Exec or execCommand.
struct DomCommandRecord {
    bool hasGroup = false; // false: the standard group (a null group pointer)
    GUID group = {};
    DWORD id = 0;          // the OLE command id; 0 for execCommand
    DWORD option = 0;      // nCmdexecopt; for execCommand 1 when showUI was true
    std::wstring name;     // execCommand's command name; empty for Exec
    std::wstring argument; // the input VARIANT as text (VariantChangeType to BSTR), empty when none
};

// One execScript call on the page's window.
struct DomScriptRecord {
    std::wstring code;
    std::wstring language;
};

class DomDocument : public IUnknown {
public:
    // The address the page was loaded from (document.URL and location.href); a plain Windows
    // path given to CreateDomDocument is reported in its "file:///C:/..." form.
    virtual std::wstring Url() = 0;
    // The text of the first TITLE element, whitespace collapsed (document.title).
    virtual std::wstring Title() = 0;

    // The page as the window paints it: the title first (element -1: a click on it focuses
    // nothing), then one line per run of text in the body, per form field and per image with
    // alternate text, in document order, each with the element a click on it focuses: the link,
    // button or label the text is in, otherwise the element holding the text.
    virtual std::vector<DomLine> PaintLines() = 0;

    // The focused element (document.activeElement): BODY until something is focused; -1 only for
    // a page without a body.
    virtual int ActiveElement() = 0;
    // Focuses an element; false (and nothing changes) when the index names no element.
    virtual bool SetActiveElement(int element) = 0;

    // The first element whose id attribute equals the text exactly; -1 when there is none.
    virtual int FindElementById(const std::wstring& id) = 0;
    // The upper-case tag name of an element ("A", "DIV"); empty when the index names no element.
    virtual std::wstring TagName(int element) = 0;
    // What a click on the element does when it is, or lies inside, an A with an href: that href,
    // resolved against the page's address. Empty when the click follows no link.
    virtual std::wstring FollowLink(int element) = 0;
    // Every LINK element of the page in document order.
    virtual std::vector<DomLinkInfo> LinkElements() = 0;

    // The COM face of the document: IHTMLDocument2 (and IHTMLDocument3, IOleCommandTarget through
    // QueryInterface). Never fails for a live document.
    virtual ComPtr<IHTMLDocument2> Document() = 0;
    // The COM object of one element (IHTMLElement and the interfaces of its kind); nil when the
    // index names no element.
    virtual ComPtr<IHTMLElement> Element(int element) = 0;

    // Which commands execCommand accepts and which are enabled, by case-insensitive name.
    // Unknown commands are unsupported. By default the edit commands UNDO, REDO, CUT, COPY, PASTE,
    // SELECTALL and DELETE are supported and only SELECTALL is enabled.
    virtual void SetCommandState(const std::wstring& name, bool supported, bool enabled) = 0;
    // Commands received so far, oldest first (Exec of any group, and execCommand).
    virtual std::vector<DomCommandRecord> Commands() = 0;
    // Scripts handed to parentWindow.execScript, oldest first; the engine runs none of them.
    virtual std::vector<DomScriptRecord> Scripts() = 0;

    // designMode as the page reports it: "Inherit" (the initial value), "On" or "Off".
    virtual std::wstring DesignMode() = 0;
    // The zoom set through the body's IHTMLStyle3::put_zoom, in percent (100 until set).
    virtual int ZoomPercent() = 0;
    // The text size level of OLECMDID_ZOOM, 0 (smallest) to 4 (largest); 2 until set.
    virtual int TextSizeLevel() = 0;

    // The control drops the page: no more DomHost calls are made. The COM objects stay usable.
    virtual void DetachHost() = 0;
};

// Builds the document for a page from its decoded text. url is the page's address: a URL, or a
// plain Windows path for a file (both report the protocol "file:"); links on the page are
// resolved against it. host may be null. Any text gives a document, even binary garbage.
ComPtr<DomDocument> CreateDomDocument(std::wstring_view source, const std::wstring& url, DomHost* host);

} // namespace standin
