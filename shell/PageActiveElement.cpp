// The focused element of a page, through its frames.
#include "shell/PageActiveElement.h"

#include <exdisp.h>
#include <mshtml.h>
#include "base/ComPtr.h"
#include "base/Bstr.h"

namespace {

// Frames nest only as deep as pages make them; a document that led back to itself must not
// keep the message loop here.
const int DeepestFrame = 32;

} // namespace

bool ActiveElementIsLink(IDispatch* document) {
    if (!document) return false;
    ComPtr<IHTMLDocument2> current;
    if (FAILED(document->QueryInterface(IID_IHTMLDocument2, current.PutVoid())) || !current) return false;
    for (int depth = 0; depth < DeepestFrame; ++depth) {
        ComPtr<IHTMLElement> element;
        if (FAILED(current->get_activeElement(element.Put())) || !element) return false;
        // A frame element is also the browser of the page inside it.
        ComPtr<IWebBrowser2> frame = element.As<IWebBrowser2>();
        ComPtr<IDispatch> frameDispatch;
        ComPtr<IHTMLDocument2> frameDocument;
        if (frame && SUCCEEDED(frame->get_Document(frameDispatch.Put())) && frameDispatch) {
            frameDocument = frameDispatch.As<IHTMLDocument2>();
        }
        if (frameDocument) {
            current = frameDocument;
            continue;
        }
        TBstr tagName;
        if (FAILED(element->get_tagName(tagName.Put())) || !tagName.Get()) return false;
        return lstrcmpiW(tagName.Get(), L"A") == 0;
    }
    return false;
}
