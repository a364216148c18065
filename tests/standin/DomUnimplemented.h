// Every method of the MSHTML interfaces the stand-in document answers, each failing with
// E_NOTIMPL. The document model derives from these and overrides what it provides, so the parts
// of these large interfaces that no caller of the engine uses need no code of their own.
// Written from the interface declarations in MinGW-w64's mshtml.h, in their vtable order.
#pragma once

#include <windows.h>
#include <mshtml.h>

namespace standin {

// Fills in the methods IHTMLDocument2 declares itself but not those it inherits from IUnknown and
// IDispatch, so the struct stays abstract and a class built on it must supply the rest. The stubs
// read no argument and write no output: a caller has to test the HRESULT before looking at a
// result, since the pointed-to variable still holds whatever it held before the call.
struct UnimplementedHTMLDocument2 : public IHTMLDocument2 {
    // The override keyword ties each stub to a virtual of the interface. A wrong name, parameter
    // or calling convention stops the build instead of quietly adding a new method with a slot of
    // its own. STDMETHODCALLTYPE is part of that match; on 32-bit x86 it settles that the callee
    // removes the arguments from the stack.
    HRESULT STDMETHODCALLTYPE get_Script(IDispatch** p) override { return E_NOTIMPL; }
    // Typed as IHTMLElementCollection here, while the method of the same name in
    // UnimplementedHTMLElement returns IDispatch. The two are distinct virtuals, so one definition
    // cannot serve both. DomHtmlDocument overrides this one, and its private Collection helper has
    // the same result type.
    HRESULT STDMETHODCALLTYPE get_all(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    // By COM's rule for returned interface pointers, an override hands the caller a reference to
    // release later. After the stub's failure there is no reference to release.
    HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_activeElement(IHTMLElement** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_images(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides the collections around this one but not applets, so a caller gets
    // a failure here and not an empty collection. Code that walks all the page's collections has
    // to cope with both outcomes.
    HRESULT STDMETHODCALLTYPE get_applets(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_links(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_forms(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_anchors(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    // The BSTR stays the caller's, who frees it after the call whatever the result. An override
    // that needs the text later must copy it; a kept pointer would dangle.
    HRESULT STDMETHODCALLTYPE put_title(BSTR v) override { return E_NOTIMPL; }
    // Ownership runs the other way for a returned BSTR: an override allocates it and the caller
    // frees it with SysFreeString.
    HRESULT STDMETHODCALLTYPE get_title(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    // These structs have no fields, so a put stub has nowhere to keep a value. A property becomes
    // usable only when the derived class brings its own state and overrides both halves, as
    // DomHtmlDocument does with designMode_, which starts as "Inherit".
    HRESULT STDMETHODCALLTYPE put_designMode(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_designMode(BSTR* p) override { return E_NOTIMPL; }
    // Stays a failing stub in DomHtmlDocument, so the user's selection cannot be read or changed
    // through the document.
    HRESULT STDMETHODCALLTYPE get_selection(IHTMLSelectionObject** p) override { return E_NOTIMPL; }
    // The state is a BSTR here and in the link and input interfaces, but a VARIANT in
    // IHTMLElement2. Equal names do not mean equal signatures across these structs, so check the
    // type before sharing a helper.
    HRESULT STDMETHODCALLTYPE get_readyState(BSTR* p) override { return E_NOTIMPL; }
    // Frames, embeds and plugins are three more collections DomHtmlDocument leaves failing. The
    // frames one has its own interface type, IHTMLFramesCollection2, so a general element
    // collection could not be returned for it.
    HRESULT STDMETHODCALLTYPE get_frames(IHTMLFramesCollection2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_embeds(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_plugins(IHTMLElementCollection** p) override { return E_NOTIMPL; }
    // The colours travel as VARIANT because a page may give a colour as a name or as a number.
    // DomHtmlDocument overrides none of the properties from here to vlinkColor. An element's
    // inline colour is a separate route, and DomStyle does support that one.
    HRESULT STDMETHODCALLTYPE put_alinkColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_alinkColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_bgColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_bgColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_fgColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fgColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_linkColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_linkColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_vlinkColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_vlinkColor(VARIANT* p) override { return E_NOTIMPL; }
    // Read-only in the interface: there is no put half to override.
    HRESULT STDMETHODCALLTYPE get_referrer(BSTR* p) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides this. DomLocation forwards its reference counting to the document,
    // so a caller that keeps only the returned location pointer still keeps the whole document
    // alive.
    HRESULT STDMETHODCALLTYPE get_location(IHTMLLocation** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_lastModified(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_URL(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_URL(BSTR* p) override { return E_NOTIMPL; }
    // Keeps failing in DomHtmlDocument although get_domain is overridden, so the domain can be
    // read but not changed through this interface.
    HRESULT STDMETHODCALLTYPE put_domain(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_domain(BSTR* p) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides neither half, so it offers no cookie text here. A failed get must
    // not be taken for a page without cookies, which would be a success with an empty string.
    HRESULT STDMETHODCALLTYPE put_cookie(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_cookie(BSTR* p) override { return E_NOTIMPL; }
    // VARIANT_BOOL is a 16-bit type whose true value is -1, not 1. An override that reports a flag
    // should write VARIANT_TRUE or VARIANT_FALSE, because some callers compare with VARIANT_TRUE
    // exactly.
    HRESULT STDMETHODCALLTYPE put_expando(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_expando(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // DomHtmlDocument is constructed from text that is already wide characters, and it leaves both
    // charset properties failing. Setting one therefore cannot cause the source to be decoded
    // again.
    HRESULT STDMETHODCALLTYPE put_charset(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_charset(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_defaultCharset(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultCharset(BSTR* p) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides nothing from here to get_nameProp. The page's protocol can still
    // be had: DomLocation::get_protocol takes it from the page address, while the get_protocol in
    // this group fails.
    HRESULT STDMETHODCALLTYPE get_mimeType(BSTR* p) override { return E_NOTIMPL; }
    // The size is delivered as text, not as a number, so an override has to format it and a caller
    // has to parse it.
    HRESULT STDMETHODCALLTYPE get_fileSize(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fileCreatedDate(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fileModifiedDate(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fileUpdatedDate(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_security(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_nameProp(BSTR* p) override { return E_NOTIMPL; }
    // A script may pass any number of arguments to write, and they arrive packed in one SAFEARRAY.
    // The array is the caller's. With this stub and writeln left in place, nothing can be appended
    // to the page this way.
    HRESULT STDMETHODCALLTYPE write(SAFEARRAY* psarray) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE writeln(SAFEARRAY* psarray) override { return E_NOTIMPL; }
    // Not interchangeable with the window's open further down: here name, features and replace are
    // VARIANTs and the result is an IDispatch, there they are two BSTRs and a VARIANT_BOOL, with
    // an IHTMLWindow2 result.
    HRESULT STDMETHODCALLTYPE open(BSTR url, VARIANT name, VARIANT features, VARIANT replace,
                                   IDispatch** pomWindowResult) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE close() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE clear() override { return E_NOTIMPL; }
    // DomHtmlDocument overrides this, queryCommandEnabled and execCommand, and it answers
    // IOleCommandTarget as well. That second interface is a route of its own and does not pass
    // through these stubs.
    HRESULT STDMETHODCALLTYPE queryCommandSupported(BSTR cmdID, VARIANT_BOOL* pfRet) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandEnabled(BSTR cmdID, VARIANT_BOOL* pfRet) override { return E_NOTIMPL; }
    // The four queries from here to queryCommandValue keep failing in DomHtmlDocument. A caller
    // can learn whether a command exists and is enabled, and can run it, but cannot ask whether it
    // is switched on, such as whether the selection is bold already.
    HRESULT STDMETHODCALLTYPE queryCommandState(BSTR cmdID, VARIANT_BOOL* pfRet) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandIndeterm(BSTR cmdID, VARIANT_BOOL* pfRet) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandText(BSTR cmdID, BSTR* pcmdText) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE queryCommandValue(BSTR cmdID, VARIANT* pcmdValue) override { return E_NOTIMPL; }
    // There are two results to keep apart: the HRESULT tells whether the call worked, and pfRet
    // carries the command's own outcome. The stub sets only the first, so pfRet means nothing
    // after it.
    HRESULT STDMETHODCALLTYPE execCommand(BSTR cmdID, VARIANT_BOOL showUI, VARIANT value,
                                          VARIANT_BOOL* pfRet) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE execCommandShowHelp(BSTR cmdID, VARIANT_BOOL* pfRet) override { return E_NOTIMPL; }
    // The result is an IHTMLElement for a node that, by the usual DOM convention, is not yet
    // placed in the page. DomHtmlDocument overrides this.
    HRESULT STDMETHODCALLTYPE createElement(BSTR eTag, IHTMLElement** newElem) override { return E_NOTIMPL; }
    // The event properties take a VARIANT that usually wraps an IDispatch to be called later. The
    // stub keeps nothing and takes no reference, so a handler assigned here never runs and the
    // caller's object is unaffected. DomHtmlDocument overrides none of the event properties of
    // this interface.
    HRESULT STDMETHODCALLTYPE put_onhelp(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onhelp(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onclick(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onclick(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondblclick(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondblclick(VARIANT* p) override { return E_NOTIMPL; }
    // Keyup comes before keydown here, while IHTMLElement has keydown first. The slots that binary
    // callers use are fixed by the interface declaration, so the order of the stubs matters only
    // when they are compared with that header.
    HRESULT STDMETHODCALLTYPE put_onkeyup(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeyup(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onkeydown(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeydown(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onkeypress(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeypress(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseup(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseup(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmousedown(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmousedown(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmousemove(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmousemove(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseout(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseout(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseover(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseover(VARIANT* p) override { return E_NOTIMPL; }
    // DomHtmlDocument answers get_readyState but not this property, so a caller that waits for
    // loading through this interface has to ask for the state again instead of waiting for a
    // callback.
    HRESULT STDMETHODCALLTYPE put_onreadystatechange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onreadystatechange(VARIANT* p) override { return E_NOTIMPL; }
    // This event and the two row events after it belong to data binding, where elements show
    // fields of a record source. They fail like the mouse and keyboard events above.
    HRESULT STDMETHODCALLTYPE put_onafterupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onafterupdate(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowexit(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowexit(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowenter(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowenter(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragstart(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragstart(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onselectstart(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onselectstart(VARIANT* p) override { return E_NOTIMPL; }
    // Left failing by DomHtmlDocument, so an element cannot be found from a point through the
    // document. The output pointer is not cleared either; a caller should set it to null first.
    HRESULT STDMETHODCALLTYPE elementFromPoint(LONG x, LONG y, IHTMLElement** elementHit) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides this. Its window is a member of the document, which is why no
    // separate object has to be created to answer the call.
    HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** p) override { return E_NOTIMPL; }
    // Style sheets are out of reach from here, as are new ones through createStyleSheet at the end
    // of the struct. What DomStyle reads and writes is only the inline style of a single element.
    HRESULT STDMETHODCALLTYPE get_styleSheets(IHTMLStyleSheetsCollection** p) override { return E_NOTIMPL; }
    // The counterpart of onafterupdate stands this far from it because the interface places it
    // here, after the window and style sheet members.
    HRESULT STDMETHODCALLTYPE put_onbeforeupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforeupdate(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onerrorupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onerrorupdate(VARIANT* p) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides this for the document. IHTMLDocument3 has no toString of its own,
    // so the override has just this one slot to fill.
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE createStyleSheet(BSTR bstrHref, LONG lIndex, IHTMLStyleSheet** ppnewStyleSheet) override {
        return E_NOTIMPL;
    }
};

// A second interface on the same document object. It brings its own IUnknown and IDispatch bases,
// so DomHtmlDocument contains several of each. One definition of AddRef or Release there overrides
// all of them, but QueryInterface must return the same pointer every time it is asked for
// IUnknown, because COM compares those pointers to decide whether two interfaces belong to one
// object.
struct UnimplementedHTMLDocument3 : public IHTMLDocument3 {
    // IHTMLElement2 declares the same method with the same signature. There it ends a capture set
    // on an element; here it is asked of the document.
    HRESULT STDMETHODCALLTYPE releaseCapture() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE recalc(VARIANT_BOOL fForce) override { return E_NOTIMPL; }
    // The new node is an IHTMLDOMNode, an interface none of the structs here covers. Answering
    // this method would therefore need a further base type, not just an override.
    HRESULT STDMETHODCALLTYPE createTextNode(BSTR text, IHTMLDOMNode** newTextNode) override { return E_NOTIMPL; }
    // DomHtmlDocument overrides this and the three lookups at the end of the struct; the remaining
    // methods of this interface fail there.
    HRESULT STDMETHODCALLTYPE get_documentElement(IHTMLElement** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_uniqueID(BSTR* p) override { return E_NOTIMPL; }
    // The stub takes no reference on pDisp and leaves pfResult alone. A caller that looks only at
    // pfResult would read its own initial value, so the HRESULT has to be checked first.
    HRESULT STDMETHODCALLTYPE attachEvent(BSTR event, IDispatch* pDisp, VARIANT_BOOL* pfResult) override {
        return E_NOTIMPL;
    }
    // Unlike attachEvent, there is no output flag, so the HRESULT is the sole report. A failure
    // here leaves nothing registered, because attachEvent did not register anything either.
    HRESULT STDMETHODCALLTYPE detachEvent(BSTR event, IDispatch* pDisp) override { return E_NOTIMPL; }
    // The handlers from here to ondatasetcomplete concern record sets and their rows.
    // IHTMLElement2 repeats the row and cell ones, and IHTMLElement the data set ones, with
    // matching signatures.
    HRESULT STDMETHODCALLTYPE put_onrowsdelete(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowsdelete(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowsinserted(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowsinserted(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncellchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncellchange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondatasetchanged(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondatasetchanged(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondataavailable(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondataavailable(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondatasetcomplete(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondatasetcomplete(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onpropertychange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onpropertychange(VARIANT* p) override { return E_NOTIMPL; }
    // Text direction as a BSTR. IHTMLElement2 and IHTMLFormElement have a property of the same
    // name and type, so one definition in a class deriving from two of them would override both.
    HRESULT STDMETHODCALLTYPE put_dir(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_dir(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncontextmenu(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncontextmenu(VARIANT* p) override { return E_NOTIMPL; }
    // The pair is special to the document: no element interface here has an onstop.
    HRESULT STDMETHODCALLTYPE put_onstop(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onstop(VARIANT* p) override { return E_NOTIMPL; }
    // A fragment is returned as an IHTMLDocument2, the type of a full document, so an override
    // would have to supply an object that answers that whole interface.
    HRESULT STDMETHODCALLTYPE createDocumentFragment(IHTMLDocument2** pNewDoc) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_parentDocument(IHTMLDocument2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_enableDownload(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_enableDownload(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // DomHtmlDocument has a field called baseUrl_ but overrides neither of these methods. Setting
    // the property fails and leaves the field alone, so links go on resolving as before.
    HRESULT STDMETHODCALLTYPE put_baseUrl(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_baseUrl(BSTR* p) override { return E_NOTIMPL; }
    // Returned as IDispatch, so a caller must query for the collection interface it wants.
    HRESULT STDMETHODCALLTYPE get_childNodes(IDispatch** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_inheritStyleSheets(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_inheritStyleSheets(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onbeforeeditfocus(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforeeditfocus(VARIANT* p) override { return E_NOTIMPL; }
    // Names may repeat in a page, for instance in a group of radio buttons, so the result is a
    // collection even when there is one match. getElementById returns a single element.
    HRESULT STDMETHODCALLTYPE getElementsByName(BSTR v, IHTMLElementCollection** pelColl) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getElementById(BSTR v, IHTMLElement** pel) override { return E_NOTIMPL; }
    // IHTMLElement2 has the same method for the part of the page below one element.
    // DomHtmlDocument::FindElements can express both searches: a null scope means the whole page,
    // and a node limits the walk to what is below it.
    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) override {
        return E_NOTIMPL;
    }
};

// The general element interface, again without the IUnknown and IDispatch methods. A class for one
// element type would add a base such as the anchor or input struct beside this one, each with its
// own IDispatch base to take care of.
struct UnimplementedHTMLElement : public IHTMLElement {
    // The attribute methods have the same signatures as those of UnimplementedHTMLStyle, yet their
    // targets differ: HTML attributes of the tag here, declarations inside its "style" attribute
    // there.
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) override {
        return E_NOTIMPL;
    }
    // The flags come before the output here, whereas setAttribute takes the value first and the
    // flags last.
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) override {
        return E_NOTIMPL;
    }
    // An absent attribute is normally reported through pfSuccess with a successful HRESULT. The
    // stub's failure says something else, that the request was not understood at all.
    HRESULT STDMETHODCALLTYPE removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) override {
        return E_NOTIMPL;
    }
    // The property for the "class" attribute. An override that stores by attribute name has to
    // translate, since className is only the script name.
    HRESULT STDMETHODCALLTYPE put_className(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_className(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_id(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_id(BSTR* p) override { return E_NOTIMPL; }
    // Read-only: an element's tag is fixed once it has been created, so the interface has no put
    // half.
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_parentElement(IHTMLElement** p) override { return E_NOTIMPL; }
    // The result type is that of DomStyle::Create, which hands over a new object with one
    // reference. An override can pass its own output pointer straight to it.
    HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** p) override { return E_NOTIMPL; }
    // Each event has a put and a get half. Overriding only the put half would accept a handler
    // that the caller could then neither read back nor chain to.
    HRESULT STDMETHODCALLTYPE put_onhelp(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onhelp(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onclick(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onclick(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondblclick(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondblclick(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onkeydown(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeydown(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onkeyup(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeyup(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onkeypress(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onkeypress(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseout(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseout(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseover(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseover(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmousemove(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmousemove(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmousedown(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmousedown(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onmouseup(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onmouseup(VARIANT* p) override { return E_NOTIMPL; }
    // The document is returned as IDispatch here, while the window's get_document returns an
    // IHTMLDocument2. DomHtmlDocument::DocumentDispatch has the type needed here.
    HRESULT STDMETHODCALLTYPE get_document(IDispatch** p) override { return E_NOTIMPL; }
    // An element's title is its advisory text, commonly shown as a tooltip. It is unrelated to the
    // page title of IHTMLDocument2, although the signatures are the same.
    HRESULT STDMETHODCALLTYPE put_title(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_title(BSTR* p) override { return E_NOTIMPL; }
    // This is the script language of the element's inline code. The human language of its text is
    // the separate lang property further down.
    HRESULT STDMETHODCALLTYPE put_language(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_language(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onselectstart(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onselectstart(VARIANT* p) override { return E_NOTIMPL; }
    // The argument is optional in script, which is why it is a VARIANT and not a VARIANT_BOOL. An
    // override has to accept a missing value as well as true and false.
    HRESULT STDMETHODCALLTYPE scrollIntoView(VARIANT varargStart) override { return E_NOTIMPL; }
    // pChild is borrowed for the length of the call. An override that compares elements should do
    // so by object identity or by tree node, not by raw interface pointer, as one object may
    // expose several pointers.
    HRESULT STDMETHODCALLTYPE contains(IHTMLElement* pChild, VARIANT_BOOL* pfResult) override { return E_NOTIMPL; }
    // The position of the element in document order. DomHtmlDocument::SourceIndex offers such a
    // number as an int, and StructureChanged marks the order as stale, so an index should not be
    // kept across changes to the tree.
    HRESULT STDMETHODCALLTYPE get_sourceIndex(LONG* p) override { return E_NOTIMPL; }
    // The record number is a VARIANT, which lets an override report that the element is bound to
    // no record.
    HRESULT STDMETHODCALLTYPE get_recordNumber(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_lang(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_lang(BSTR* p) override { return E_NOTIMPL; }
    // The offset properties describe laid-out pixels and are read-only. A caller must not read a
    // failure as a position or size of zero.
    HRESULT STDMETHODCALLTYPE get_offsetLeft(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_offsetTop(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_offsetWidth(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_offsetHeight(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_offsetParent(IHTMLElement** p) override { return E_NOTIMPL; }
    // The inner and outer pairs differ in what they replace: the element's content, or the element
    // itself. An override that alters the tree has to see that DomHtmlDocument::StructureChanged
    // is called, otherwise the cached element order and painted lines would still describe the old
    // tree, including nodes that may be gone.
    HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* p) override { return E_NOTIMPL; }
    // The text variants treat their input as plain characters: "<b>" assigned here should appear
    // as three characters, while innerHTML would parse it as a tag.
    HRESULT STDMETHODCALLTYPE put_innerText(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_innerText(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_outerHTML(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_outerHTML(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_outerText(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_outerText(BSTR* p) override { return E_NOTIMPL; }
    // The place is given as a word in a BSTR, not as an enumeration, so an override has to
    // validate it and answer an unknown word with an error.
    HRESULT STDMETHODCALLTYPE insertAdjacentHTML(BSTR where, BSTR html) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE insertAdjacentText(BSTR where, BSTR text) override { return E_NOTIMPL; }
    // The nearest enclosing element that can hold a text range; get_isTextEdit after it asks
    // whether this element is one itself.
    HRESULT STDMETHODCALLTYPE get_parentTextEdit(IHTMLElement** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_isTextEdit(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // Takes no arguments and returns no data, so the HRESULT is the caller's only sign that
    // nothing was clicked.
    HRESULT STDMETHODCALLTYPE click() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_filters(IHTMLFiltersCollection** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragstart(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragstart(VARIANT* p) override { return E_NOTIMPL; }
    // The collection, style, window and location interfaces declare this method too, with the same
    // single BSTR output.
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override { return E_NOTIMPL; }
    // From here to ondatasetcomplete the handlers serve data binding. Their counterparts in the
    // document interfaces are spread over IHTMLDocument2 and IHTMLDocument3, so a full set for the
    // document takes both.
    HRESULT STDMETHODCALLTYPE put_onbeforeupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforeupdate(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onafterupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onafterupdate(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onerrorupdate(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onerrorupdate(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowexit(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowexit(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowenter(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowenter(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondatasetchanged(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondatasetchanged(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondataavailable(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondataavailable(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondatasetcomplete(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondatasetcomplete(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onfilterchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onfilterchange(VARIANT* p) override { return E_NOTIMPL; }
    // Children are the direct descendants, all is the whole subtree. Both come back as IDispatch,
    // so a caller has to query for IHTMLElementCollection before it can index them through the
    // vtable.
    HRESULT STDMETHODCALLTYPE get_children(IDispatch** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_all(IDispatch** p) override { return E_NOTIMPL; }
};

// Adds focus, scrolling, clipboard and behaviour members to an element. It does not derive from
// IHTMLElement, so a caller moves between the two with QueryInterface, and a class that offers
// both must list both there.
struct UnimplementedHTMLElement2 : public IHTMLElement2 {
    HRESULT STDMETHODCALLTYPE get_scopeName(BSTR* p) override { return E_NOTIMPL; }
    // With the stub in place no capture begins, so there is nothing for releaseCapture to end and
    // no onlosecapture to expect.
    HRESULT STDMETHODCALLTYPE setCapture(VARIANT_BOOL containerCapture) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE releaseCapture() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onlosecapture(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onlosecapture(VARIANT* p) override { return E_NOTIMPL; }
    // The answer is a word naming the part under the point, such as a piece of a scroll bar, and
    // not an element.
    HRESULT STDMETHODCALLTYPE componentFromPoint(LONG x, LONG y, BSTR* component) override { return E_NOTIMPL; }
    // The argument is a VARIANT because script may leave it out.
    HRESULT STDMETHODCALLTYPE doScroll(VARIANT component) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onscroll(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onscroll(VARIANT* p) override { return E_NOTIMPL; }
    // The drag events here start with ondrag. The first event of a drag, ondragstart, is declared
    // in IHTMLElement, so complete drag support needs overrides from both structs.
    HRESULT STDMETHODCALLTYPE put_ondrag(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondrag(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragend(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragend(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragenter(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragenter(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragover(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragover(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondragleave(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondragleave(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ondrop(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ondrop(VARIANT* p) override { return E_NOTIMPL; }
    // Each clipboard action has a before event and an event of its own, and all of them are
    // separate properties. Overriding one leaves the others failing.
    HRESULT STDMETHODCALLTYPE put_onbeforecut(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforecut(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncut(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncut(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onbeforecopy(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforecopy(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncopy(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncopy(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onbeforepaste(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforepaste(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onpaste(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onpaste(VARIANT* p) override { return E_NOTIMPL; }
    // The current style is the combined effect of style sheets and inline style, with an interface
    // type of its own. DomStyle sees only the inline declarations and does not implement that
    // interface, so it cannot stand in for it.
    HRESULT STDMETHODCALLTYPE get_currentStyle(IHTMLCurrentStyle** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onpropertychange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onpropertychange(VARIANT* p) override { return E_NOTIMPL; }
    // Returns a collection because an inline element that wraps over several lines has one
    // rectangle per line; getBoundingClientRect gives a single rectangle around them.
    HRESULT STDMETHODCALLTYPE getClientRects(IHTMLRectCollection** pRectCol) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getBoundingClientRect(IHTMLRect** pRect) override { return E_NOTIMPL; }
    // An expression is script text that computes a property. The three methods here act together,
    // so with setExpression failing the other two have nothing to report or remove.
    HRESULT STDMETHODCALLTYPE setExpression(BSTR propname, BSTR expression, BSTR language) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE getExpression(BSTR propname, VARIANT* expression) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE removeExpression(BSTR propname, VARIANT_BOOL* pfSuccess) override { return E_NOTIMPL; }
    // A 16-bit short, so an override that parses the attribute must deal with values outside
    // -32768 to 32767. The anchor interface declares the pair identically.
    HRESULT STDMETHODCALLTYPE put_tabIndex(short v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_tabIndex(short* p) override { return E_NOTIMPL; }
    // The anchor interface has the same focus and blur. In a class deriving from both structs, one
    // definition overrides both virtuals, so the behaviour cannot drift apart between the two
    // interfaces.
    HRESULT STDMETHODCALLTYPE focus() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accessKey(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accessKey(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onblur(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onblur(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onfocus(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onfocus(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onresize(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onresize(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE blur() override { return E_NOTIMPL; }
    // pUnk is borrowed. An override that keeps the filter has to AddRef it and release it again in
    // removeFilter; the stubs do neither.
    HRESULT STDMETHODCALLTYPE addFilter(IUnknown* pUnk) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE removeFilter(IUnknown* pUnk) override { return E_NOTIMPL; }
    // The client measurements have no put halves, in contrast to scrollTop and scrollLeft below,
    // which a caller may set.
    HRESULT STDMETHODCALLTYPE get_clientHeight(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clientWidth(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clientTop(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clientLeft(LONG* p) override { return E_NOTIMPL; }
    // The same signature as in IHTMLDocument3, and the same silence: no reference is taken and
    // pfResult stays as it was.
    HRESULT STDMETHODCALLTYPE attachEvent(BSTR event, IDispatch* pDisp, VARIANT_BOOL* pfResult) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE detachEvent(BSTR event, IDispatch* pDisp) override { return E_NOTIMPL; }
    // A VARIANT, unlike the BSTR of IHTMLLinkElement::get_readyState. A link class deriving from
    // both structs gets two overloads and has to override each one.
    HRESULT STDMETHODCALLTYPE get_readyState(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onreadystatechange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onreadystatechange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowsdelete(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowsdelete(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onrowsinserted(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onrowsinserted(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncellchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncellchange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_dir(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_dir(BSTR* p) override { return E_NOTIMPL; }
    // Returned as IDispatch; the caller queries it for the control range interface.
    HRESULT STDMETHODCALLTYPE createControlRange(IDispatch** range) override { return E_NOTIMPL; }
    // Height and width of the scrolled content can only be read, while the scroll position has
    // both halves. An override of put_scrollTop would need these sizes to keep the position in
    // range.
    HRESULT STDMETHODCALLTYPE get_scrollHeight(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollWidth(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollTop(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollTop(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollLeft(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollLeft(LONG* p) override { return E_NOTIMPL; }
    // A bulk change. An override has to settle what happens to id and name, because lookups by
    // either would stop finding the element once they are cleared.
    HRESULT STDMETHODCALLTYPE clearAttributes() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE mergeAttributes(IHTMLElement* mergeThis) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_oncontextmenu(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_oncontextmenu(VARIANT* p) override { return E_NOTIMPL; }
    // The inserted element is passed in and also returned through the last parameter. An override
    // returns it with an added reference, although the caller already holds one.
    HRESULT STDMETHODCALLTYPE insertAdjacentElement(BSTR where, IHTMLElement* insertedElement,
                                                    IHTMLElement** inserted) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE applyElement(IHTMLElement* apply, BSTR where, IHTMLElement** applied) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE getAdjacentText(BSTR where, BSTR* text) override { return E_NOTIMPL; }
    // Replaces text and returns what was there before, so an override must copy the old text
    // before it changes the node.
    HRESULT STDMETHODCALLTYPE replaceAdjacentText(BSTR where, BSTR newText, BSTR* oldText) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_canHaveChildren(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // pCookie is the handle removeBehavior needs. The stub does not write it, so after a failed
    // call the caller has no cookie that would be valid to pass on.
    HRESULT STDMETHODCALLTYPE addBehavior(BSTR bstrUrl, VARIANT* pvarFactory, LONG* pCookie) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE removeBehavior(LONG cookie, VARIANT_BOOL* pfResult) override { return E_NOTIMPL; }
    // The same interface type as get_style but a different style, one that applies at run time
    // over the inline one. DomStyle writes to the "style" attribute, so returning it here would
    // change the markup.
    HRESULT STDMETHODCALLTYPE get_runtimeStyle(IHTMLStyle** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_behaviorUrns(IDispatch** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_tagUrn(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_tagUrn(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onbeforeeditfocus(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforeeditfocus(VARIANT* p) override { return E_NOTIMPL; }
    // The numeric form of the state that get_readyState reports in a VARIANT. Overrides of the two
    // should draw on the same source so that they agree.
    HRESULT STDMETHODCALLTYPE get_readyStateValue(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) override {
        return E_NOTIMPL;
    }
};

// A list of elements that is read by position, by name or by enumeration. With these stubs even
// the length fails, so a caller's loop has no bound to run to.
struct UnimplementedHTMLElementCollection : public IHTMLElementCollection {
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_length(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override { return E_NOTIMPL; }
    // The double underscore is not a slip: the property is called _newEnum and get_ is the usual
    // prefix. It hands out the enumerator behind a for-each loop in script or Visual Basic.
    HRESULT STDMETHODCALLTYPE get__newEnum(IUnknown** p) override { return E_NOTIMPL; }
    // Both selectors are VARIANTs because either may be absent, and the first may hold a number or
    // a name. An override has to look at the type of each before it uses the value.
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** pdisp) override { return E_NOTIMPL; }
    // Yields a smaller collection holding the elements of one tag, returned as IDispatch just as
    // item returns an element.
    HRESULT STDMETHODCALLTYPE tags(VARIANT tagName, IDispatch** pdisp) override { return E_NOTIMPL; }
};

// The members particular to links, without those of IHTMLElement. The address parts look like
// those of the location object, but changing one concerns this link's href and not the page being
// shown.
struct UnimplementedHTMLAnchorElement : public IHTMLAnchorElement {
    HRESULT STDMETHODCALLTYPE put_href(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_href(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_target(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_target(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_rel(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_rel(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_rev(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_rev(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_urn(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_urn(BSTR* p) override { return E_NOTIMPL; }
    // The capital M is the interface's own spelling. C++ names are case-sensitive, so a lower-case
    // override would fail to compile.
    HRESULT STDMETHODCALLTYPE put_Methods(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Methods(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    // The parts from host to hash are views of a single address. An override of a put half has to
    // rebuild the complete href from the other parts, or the next get_href would not show the
    // change.
    HRESULT STDMETHODCALLTYPE put_host(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_host(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_hostname(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hostname(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pathname(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pathname(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_port(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_port(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_protocol(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_search(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_search(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_hash(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hash(BSTR* p) override { return E_NOTIMPL; }
    // From here to accessKey, and again from tabIndex to blur, the members match IHTMLElement2 in
    // name and signature, so a shared class needs just one definition of each.
    HRESULT STDMETHODCALLTYPE put_onblur(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onblur(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onfocus(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onfocus(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accessKey(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accessKey(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_protocolLong(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_mimeType(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_nameProp(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_tabIndex(short v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_tabIndex(short* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE focus() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE blur() override { return E_NOTIMPL; }
};

// The interface of a LINK tag in the page head, not of a clickable link, which is the anchor's.
// The two share href, rel and rev with equal signatures.
struct UnimplementedHTMLLinkElement : public IHTMLLinkElement {
    HRESULT STDMETHODCALLTYPE put_href(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_href(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_rel(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_rel(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_rev(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_rev(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_type(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_type(BSTR* p) override { return E_NOTIMPL; }
    // The state is tied to the loading of the linked resource. The onload and onerror handlers
    // below would be the other way to learn of it, and they are not stored.
    HRESULT STDMETHODCALLTYPE get_readyState(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onreadystatechange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onreadystatechange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onload(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onload(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onerror(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onerror(VARIANT* p) override { return E_NOTIMPL; }
    // Gives the sheet a stylesheet link has loaded. The type is the one createStyleSheet returns
    // in the document interface, and no struct here covers it.
    HRESULT STDMETHODCALLTYPE get_styleSheet(IHTMLStyleSheet** p) override { return E_NOTIMPL; }
    // Since disabled is a VARIANT_BOOL, an override should test a value put here against
    // VARIANT_FALSE and accept anything else as true.
    HRESULT STDMETHODCALLTYPE put_disabled(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_disabled(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_media(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_media(BSTR* p) override { return E_NOTIMPL; }
};

// A form is both an element and a container of controls: the first members are its attributes, and
// the last ones repeat the length, enumerator, item and tags of IHTMLElementCollection with the
// same signatures.
struct UnimplementedHTMLFormElement : public IHTMLFormElement {
    HRESULT STDMETHODCALLTYPE put_action(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_action(BSTR* p) override { return E_NOTIMPL; }
    // Shared by name and type with IHTMLElement2, so a form class deriving from both structs
    // overrides the two at once.
    HRESULT STDMETHODCALLTYPE put_dir(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_dir(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_encoding(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_encoding(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_method(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_method(BSTR* p) override { return E_NOTIMPL; }
    // The same controls can be reached through item below. An override of one should agree with
    // the other in content and order, or indices taken from one would pick the wrong control in
    // the other.
    HRESULT STDMETHODCALLTYPE get_elements(IDispatch** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_target(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_target(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onsubmit(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onsubmit(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onreset(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onreset(VARIANT* p) override { return E_NOTIMPL; }
    // In a browser a scripted submit does not raise onsubmit. An override that reuses the code of
    // a clicked submit button has to keep that difference in mind.
    HRESULT STDMETHODCALLTYPE submit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_length(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get__newEnum(IUnknown** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** pdisp) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE tags(VARIANT tagName, IDispatch** pdisp) override { return E_NOTIMPL; }
};

// One interface for all kinds of INPUT, so it mixes members that apply to text boxes, check boxes
// and images. Which of them make sense depends on the element's type.
struct UnimplementedHTMLInputElement : public IHTMLInputElement {
    HRESULT STDMETHODCALLTYPE put_type(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_type(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_value(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_value(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    // A VARIANT_BOOL here but a VARIANT in IHTMLTextAreaElement, so a helper for both controls has
    // to convert.
    HRESULT STDMETHODCALLTYPE put_status(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_status(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_disabled(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_disabled(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // The enclosing form, with a reference for the caller. A control may stand outside any form,
    // so an override needs an answer for that case too.
    HRESULT STDMETHODCALLTYPE get_form(IHTMLFormElement** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_size(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_size(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_maxLength(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_maxLength(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE select() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onchange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onselect(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onselect(VARIANT* p) override { return E_NOTIMPL; }
    // The default is what a form reset goes back to, while value is the present content. An
    // override that kept both in one place would lose the original when the user types.
    HRESULT STDMETHODCALLTYPE put_defaultValue(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultValue(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_readOnly(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_readOnly(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE createTextRange(IHTMLTxtRange** range) override { return E_NOTIMPL; }
    // Indeterminate is a third look of a check box and is independent of checked, so an override
    // cannot derive one flag from the other.
    HRESULT STDMETHODCALLTYPE put_indeterminate(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_indeterminate(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_defaultChecked(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultChecked(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_checked(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_checked(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // The border is a VARIANT, while vspace and hspace next to it are plain LONGs.
    HRESULT STDMETHODCALLTYPE put_border(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_border(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_vspace(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_vspace(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_hspace(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hspace(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_alt(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_alt(BSTR* p) override { return E_NOTIMPL; }
    // The address and media members from here to dynsrc, and complete and loop below them, matter
    // for an input that shows an image.
    HRESULT STDMETHODCALLTYPE put_src(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_src(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_lowsrc(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_lowsrc(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_vrml(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_vrml(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_dynsrc(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_dynsrc(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_readyState(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_complete(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_loop(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_loop(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_align(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_align(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onload(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onload(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onerror(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onerror(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onabort(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onabort(VARIANT* p) override { return E_NOTIMPL; }
    // Pixel counts in a LONG. IHTMLStyle has width and height as well, but as VARIANTs that can
    // carry a unit.
    HRESULT STDMETHODCALLTYPE put_width(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_width(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_height(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_height(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_start(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_start(BSTR* p) override { return E_NOTIMPL; }
};

// A drop-down or list box. Like the form, it ends in the collection members, here for its options.
struct UnimplementedHTMLSelectElement : public IHTMLSelectElement {
    HRESULT STDMETHODCALLTYPE put_size(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_size(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_multiple(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_multiple(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    // The options are returned as IDispatch and also reachable through item; both should list them
    // in the same order, because selectedIndex counts in that order.
    HRESULT STDMETHODCALLTYPE get_options(IDispatch** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onchange(VARIANT* p) override { return E_NOTIMPL; }
    // By convention -1 means that no option is selected, so an override must not treat a negative
    // index as an error without looking at it.
    HRESULT STDMETHODCALLTYPE put_selectedIndex(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_selectedIndex(LONG* p) override { return E_NOTIMPL; }
    // No put half: the type follows from the multiple flag, so it changes only with that property.
    HRESULT STDMETHODCALLTYPE get_type(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_value(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_value(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_disabled(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_disabled(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_form(IHTMLFormElement** p) override { return E_NOTIMPL; }
    // The position is a VARIANT because script may omit it to append at the end. The element is
    // borrowed, and an override that inserts it changes the tree, which makes a cached element
    // order stale.
    HRESULT STDMETHODCALLTYPE add(IHTMLElement* element, VARIANT before) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove(LONG index) override { return E_NOTIMPL; }
    // Setting a smaller length cuts off the surplus options, so an override changes the tree here
    // too and not only a number.
    HRESULT STDMETHODCALLTYPE put_length(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get__newEnum(IUnknown** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT index, IDispatch** pdisp) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE tags(VARIANT tagName, IDispatch** pdisp) override { return E_NOTIMPL; }
};

// Close to the input interface, but with its own differences: type is read-only, status is a
// VARIANT, and rows, cols and wrap are added.
struct UnimplementedHTMLTextAreaElement : public IHTMLTextAreaElement {
    HRESULT STDMETHODCALLTYPE get_type(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_value(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_value(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_status(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_status(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_disabled(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_disabled(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_form(IHTMLFormElement** p) override { return E_NOTIMPL; }
    // For a TEXTAREA the default is the text between its tags and not an attribute, so an override
    // has to read it from the element's content.
    HRESULT STDMETHODCALLTYPE put_defaultValue(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultValue(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE select() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onchange(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onchange(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onselect(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onselect(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_readOnly(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_readOnly(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_rows(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_rows(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_cols(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_cols(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_wrap(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_wrap(BSTR* p) override { return E_NOTIMPL; }
    // The range type is the same as for an input, IHTMLTxtRange, which no struct here covers.
    HRESULT STDMETHODCALLTYPE createTextRange(IHTMLTxtRange** range) override { return E_NOTIMPL; }
};

// One entry of a select. Several members depend on the list around it: the index is a position in
// that list, and selecting one entry of a single-choice list deselects another.
struct UnimplementedHTMLOptionElement : public IHTMLOptionElement {
    HRESULT STDMETHODCALLTYPE put_selected(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_selected(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    // An option without a value attribute conventionally submits its text, so an override has to
    // fall back on get_text.
    HRESULT STDMETHODCALLTYPE put_value(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_value(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_defaultSelected(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultSelected(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_index(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_index(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_text(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_text(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_form(IHTMLFormElement** p) override { return E_NOTIMPL; }
};

// The large part of the style interface that DomStyle does not override still fails, but only as
// typed properties. DomStyle::setAttribute accepts any non-empty name: "fontWeight" becomes
// "font-weight" in CssName and is stored as a declaration, although put_fontWeight returns
// E_NOTIMPL.
struct UnimplementedHTMLStyle : public IHTMLStyle {
    HRESULT STDMETHODCALLTYPE put_fontFamily(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fontFamily(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_fontStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fontStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_fontVariant(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fontVariant(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_fontWeight(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fontWeight(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_fontSize(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_fontSize(VARIANT* p) override { return E_NOTIMPL; }
    // The shorthand that combines family, size and weight in one text. DomStyle supports
    // fontFamily and fontSize singly and leaves this one failing, so the parts and the shorthand
    // are not kept in step.
    HRESULT STDMETHODCALLTYPE put_font(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_font(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_color(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_color(VARIANT* p) override { return E_NOTIMPL; }
    // Fails in DomStyle while backgroundColor below it works. A caller that only wants a colour
    // should use the latter.
    HRESULT STDMETHODCALLTYPE put_background(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_background(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundImage(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundImage(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundRepeat(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundRepeat(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundAttachment(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundAttachment(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundPosition(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundPosition(BSTR* p) override { return E_NOTIMPL; }
    // The X and Y parts are VARIANTs, while the combined position is a BSTR. Through
    // DomStyle::getAttribute the name "backgroundPositionX" is looked up as
    // "background-position-x".
    HRESULT STDMETHODCALLTYPE put_backgroundPositionX(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundPositionX(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_backgroundPositionY(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_backgroundPositionY(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_wordSpacing(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_wordSpacing(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_letterSpacing(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_letterSpacing(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textDecoration(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecoration(BSTR* p) override { return E_NOTIMPL; }
    // These flags are views of the single text-decoration property. An override has to parse and
    // rewrite that one text; storing each flag as a declaration of its own would have no meaning
    // in CSS.
    HRESULT STDMETHODCALLTYPE put_textDecorationNone(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecorationNone(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textDecorationUnderline(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecorationUnderline(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textDecorationOverline(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecorationOverline(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textDecorationLineThrough(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecorationLineThrough(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textDecorationBlink(VARIANT_BOOL v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textDecorationBlink(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_verticalAlign(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_verticalAlign(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textTransform(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textTransform(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textAlign(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textAlign(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textIndent(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textIndent(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_lineHeight(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_lineHeight(VARIANT* p) override { return E_NOTIMPL; }
    // The four sides are VARIANTs because each may be a number or text with a unit. The margin
    // shorthand is a BSTR, since it may list up to four lengths. The padding members follow the
    // same pattern.
    HRESULT STDMETHODCALLTYPE put_marginTop(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_marginTop(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_marginRight(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_marginRight(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_marginBottom(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_marginBottom(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_marginLeft(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_marginLeft(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_margin(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_margin(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_paddingTop(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_paddingTop(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_paddingRight(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_paddingRight(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_paddingBottom(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_paddingBottom(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_paddingLeft(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_paddingLeft(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_padding(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_padding(BSTR* p) override { return E_NOTIMPL; }
    // Borders can be addressed by side, by aspect and by both at once, so the members overlap:
    // borderTopColor is also part of borderTop, borderColor and border. An override of one has to
    // decide how the others should read afterwards.
    HRESULT STDMETHODCALLTYPE put_border(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_border(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderTop(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderTop(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderRight(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderRight(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderBottom(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderBottom(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderLeft(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderLeft(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderColor(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderColor(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderTopColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderTopColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderRightColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderRightColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderBottomColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderBottomColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderLeftColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderLeftColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderWidth(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderWidth(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderTopWidth(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderTopWidth(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderRightWidth(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderRightWidth(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderBottomWidth(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderBottomWidth(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderLeftWidth(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderLeftWidth(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderTopStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderTopStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderRightStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderRightStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderBottomStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderBottomStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderLeftStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_borderLeftStyle(BSTR* p) override { return E_NOTIMPL; }
    // DomStyle overrides width and height and stores the text it is given. The pixelWidth and
    // posWidth members further down keep failing there, so a caller must write "100px" here and
    // cannot pass a bare pixel count to those.
    HRESULT STDMETHODCALLTYPE put_width(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_width(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_height(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_height(VARIANT* p) override { return E_NOTIMPL; }
    // Spelled styleFloat because float is a reserved word in C++ and in script languages; the CSS
    // property itself is plain "float".
    HRESULT STDMETHODCALLTYPE put_styleFloat(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_styleFloat(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_clear(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clear(BSTR* p) override { return E_NOTIMPL; }
    // DomStyle overrides display and visibility. They differ in effect: an element with display
    // none takes no space, while a hidden one keeps its place.
    HRESULT STDMETHODCALLTYPE put_display(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_display(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_visibility(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_visibility(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_listStyleType(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_listStyleType(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_listStylePosition(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_listStylePosition(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_listStyleImage(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_listStyleImage(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_listStyle(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_listStyle(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_whiteSpace(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_whiteSpace(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_top(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_top(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_left(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_left(VARIANT* p) override { return E_NOTIMPL; }
    // There is no put half in this interface, so the position can be read but not set through it,
    // unlike top and left beside it.
    HRESULT STDMETHODCALLTYPE get_position(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_zIndex(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_zIndex(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_overflow(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_overflow(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pageBreakBefore(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pageBreakBefore(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pageBreakAfter(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pageBreakAfter(BSTR* p) override { return E_NOTIMPL; }
    // DomStyle overrides this pair to replace or return the whole attribute, which is also the way
    // to reach declarations whose typed property fails.
    HRESULT STDMETHODCALLTYPE put_cssText(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_cssText(BSTR* p) override { return E_NOTIMPL; }
    // From here to posHeight the same four measures appear twice more, as LONG pixels and as float
    // in the unit the declaration uses. They are views of top, left, width and height, so an
    // override should read and write those declarations and hold no value of its own.
    HRESULT STDMETHODCALLTYPE put_pixelTop(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pixelTop(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pixelLeft(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pixelLeft(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pixelWidth(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pixelWidth(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pixelHeight(LONG v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pixelHeight(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_posTop(float v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_posTop(float* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_posLeft(float v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_posLeft(float* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_posWidth(float v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_posWidth(float* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_posHeight(float v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_posHeight(float* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_cursor(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_cursor(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_clip(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clip(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_filter(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_filter(BSTR* p) override { return E_NOTIMPL; }
    // DomStyle overrides all three attribute methods. They take script or CSS names and ignore the
    // flags.
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE removeAttribute(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override { return E_NOTIMPL; }
};

// Present for the sake of zoom, the one property DomStyle overrides here. IHTMLStyle3 is not
// derived from IHTMLStyle, so a caller reaches the zoom by asking the style object for this
// interface, and DomStyle::QueryInterface returns a different pointer for it.
struct UnimplementedHTMLStyle3 : public IHTMLStyle3 {
    HRESULT STDMETHODCALLTYPE put_layoutFlow(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_layoutFlow(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_zoom(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_zoom(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_wordWrap(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_wordWrap(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textUnderlinePosition(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textUnderlinePosition(BSTR* p) override { return E_NOTIMPL; }
    // The scroll bar colours stay failing in DomStyle as typed properties. Its setAttribute would
    // still record one as text in the attribute.
    HRESULT STDMETHODCALLTYPE put_scrollbarBaseColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarBaseColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarFaceColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarFaceColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbar3dLightColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbar3dLightColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarShadowColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarShadowColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarHighlightColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarHighlightColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarDarkShadowColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarDarkShadowColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarArrowColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarArrowColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_scrollbarTrackColor(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_scrollbarTrackColor(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_writingMode(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_writingMode(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textAlignLast(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textAlignLast(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_textKashidaSpace(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_textKashidaSpace(VARIANT* p) override { return E_NOTIMPL; }
};

// The window as scripts see it: dialogs, timers, navigation and links to related windows. None of
// the stubs has a side effect, so a method left as it is shows no box, starts no timer and opens
// no page.
struct UnimplementedHTMLWindow2 : public IHTMLWindow2 {
    // The index is passed by pointer here and the result comes back in a VARIANT, whereas item in
    // the collection interfaces takes VARIANTs by value and returns an IDispatch.
    HRESULT STDMETHODCALLTYPE item(VARIANT* pvarIndex, VARIANT* pvarResult) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_length(LONG* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_frames(IHTMLFramesCollection2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_defaultStatus(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_defaultStatus(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_status(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_status(BSTR* p) override { return E_NOTIMPL; }
    // No timer is started and timerID is not written, so there is no valid number to pass to
    // clearTimeout afterwards. setInterval and clearInterval below behave in the same way.
    HRESULT STDMETHODCALLTYPE setTimeout(BSTR expression, LONG msec, VARIANT* language, LONG* timerID) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE clearTimeout(LONG timerID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE alert(BSTR message) override { return E_NOTIMPL; }
    // The answer would come back in confirmed, which the stub leaves alone. A caller that ignores
    // the HRESULT would act on its own initial value as though the user had chosen it.
    HRESULT STDMETHODCALLTYPE confirm(BSTR message, VARIANT_BOOL* confirmed) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE prompt(BSTR message, BSTR defstr, VARIANT* textdata) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Image(IHTMLImageElementFactory** p) override { return E_NOTIMPL; }
    // The same signature as get_location in IHTMLDocument2. DomHtmlDocument::LocationObject also
    // has this result type, so both routes can lead to the one location object.
    HRESULT STDMETHODCALLTYPE get_location(IHTMLLocation** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_history(IOmHistory** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE close() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_opener(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_opener(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_navigator(IOmNavigator** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_name(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_name(BSTR* p) override { return E_NOTIMPL; }
    // The parent, and self, top and window below, all yield an IHTMLWindow2. For a page without
    // frames these conventionally name the same window, and each call still has to return its own
    // reference.
    HRESULT STDMETHODCALLTYPE get_parent(IHTMLWindow2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE open(BSTR url, BSTR name, BSTR features, VARIANT_BOOL replace,
                                   IHTMLWindow2** pomWindowResult) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_self(IHTMLWindow2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_top(IHTMLWindow2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_window(IHTMLWindow2** p) override { return E_NOTIMPL; }
    // Takes one address and returns no window, unlike open. DomHtmlDocument offers Resolve and
    // RequestNavigation for this, and DomLocation::assign shows the order: resolve first, then
    // request.
    HRESULT STDMETHODCALLTYPE navigate(BSTR url) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onfocus(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onfocus(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onblur(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onblur(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onload(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onload(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onbeforeunload(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onbeforeunload(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onunload(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onunload(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onhelp(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onhelp(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onerror(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onerror(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onresize(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onresize(VARIANT* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_onscroll(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_onscroll(VARIANT* p) override { return E_NOTIMPL; }
    // The typed document interface, where the element's get_document gives only IDispatch.
    HRESULT STDMETHODCALLTYPE get_document(IHTMLDocument2** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_event(IHTMLEventObj** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get__newEnum(IUnknown** p) override { return E_NOTIMPL; }
    // A modal dialog would block until it is closed; the stub returns at once and leaves varArgOut
    // unwritten.
    HRESULT STDMETHODCALLTYPE showModalDialog(BSTR dialog, VARIANT* varArgIn, VARIANT* varOptions,
                                              VARIANT* varArgOut) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE showHelp(BSTR helpURL, VARIANT helpArg, BSTR features) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_screen(IHTMLScreen** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Option(IHTMLOptionElementFactory** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE focus() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_closed(VARIANT_BOOL* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE blur() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE scroll(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_clientInformation(IOmNavigator** p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE setInterval(BSTR expression, LONG msec, VARIANT* language, LONG* timerID) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE clearInterval(LONG timerID) override { return E_NOTIMPL; }
    // A VARIANT because the setting may be a word as well as true or false.
    HRESULT STDMETHODCALLTYPE put_offscreenBuffering(VARIANT v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_offscreenBuffering(VARIANT* p) override { return E_NOTIMPL; }
    // DomHtmlDocument::RecordScript takes the same pair of code and language. The stub itself
    // neither runs nor records the code, and pvarRet remains unset.
    HRESULT STDMETHODCALLTYPE execScript(BSTR code, BSTR language, VARIANT* pvarRet) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override { return E_NOTIMPL; }
    // The scroll, move and resize methods come in two kinds: names ending in By take a distance,
    // names ending in To an absolute value. Mixing them up compiles, as the parameters are the
    // same.
    HRESULT STDMETHODCALLTYPE scrollBy(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE scrollTo(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveTo(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE moveBy(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE resizeTo(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE resizeBy(LONG x, LONG y) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_external(IDispatch** p) override { return E_NOTIMPL; }
};

// The base of DomLocation, which overrides all the get halves, put_href, the three navigation
// methods and toString. What keeps failing there is setting a single part of the address.
struct UnimplementedHTMLLocation : public IHTMLLocation {
    HRESULT STDMETHODCALLTYPE put_href(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_href(BSTR* p) override { return E_NOTIMPL; }
    // Setting a part, here and for the host through hash properties below, fails in DomLocation,
    // so a caller who wants to change only the search text must build the complete address and set
    // href.
    HRESULT STDMETHODCALLTYPE put_protocol(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_host(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_host(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_hostname(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hostname(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_port(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_port(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_pathname(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_pathname(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_search(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_search(BSTR* p) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_hash(BSTR v) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hash(BSTR* p) override { return E_NOTIMPL; }
    // DomLocation overrides reload, replace and assign, and all three end in RequestNavigation on
    // the document.
    HRESULT STDMETHODCALLTYPE reload(VARIANT_BOOL flag) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE replace(BSTR bstr) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE assign(BSTR bstr) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE toString(BSTR* string) override { return E_NOTIMPL; }
};

} // namespace standin
