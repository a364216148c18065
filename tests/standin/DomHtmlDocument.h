// The document object of the stand-in engine: IHTMLDocument2 and IHTMLDocument3 over the parsed
// tree, its command target, and the C++ face (DomDocument) the control uses. The page's window
// and location are parts of this object and share its reference count; element, collection and
// style objects are separate and keep the document alive while a caller holds them.
#pragma once

#include <docobj.h>

#include <memory>
#include <unordered_map>

#include "DomDispatch.h"
#include "DomDocument.h"
#include "DomLocation.h"
#include "DomUnimplemented.h"
#include "DomWindow.h"
#include "HtmlTree.h"

namespace standin {

class DomHtmlDocument final : public DomDocument,
                              public UnimplementedHTMLDocument2,
                              public UnimplementedHTMLDocument3,
                              public IOleCommandTarget {
public:
    DomHtmlDocument(std::wstring_view source, const std::wstring& url, DomHost* host);

    // What the element, collection, window and location objects need from their document.
    HtmlTree& Tree() { return tree_; }
    ComPtr<IHTMLElement> ElementObject(HtmlNode* node);
    HRESULT ElementDispatch(HtmlNode* node, IDispatch** result);
    void ForgetElement(const HtmlNode* node) { elements_.erase(node); }
    int SourceIndex(const HtmlNode* node);
    const std::vector<HtmlNode*>& ElementsInOrder();
    HtmlNode* ElementAt(int sourceIndex);
    void StructureChanged() {
        orderValid_ = false;
        linesValid_ = false;
    }
    std::wstring PageUrl() const { return url_; }
    std::wstring Resolve(std::wstring_view relative) const;
    void RequestNavigation(const std::wstring& url);
    // Something shown changed: the painted lines are built again and the host repaints.
    void ContentChanged();
    void Focus(HtmlNode* node);
    void RecordScript(const std::wstring& code, const std::wstring& language);
    HRESULT WindowDispatch(IDispatch** result);
    HRESULT LocationObject(IHTMLLocation** result);
    HRESULT DocumentDispatch(IDispatch** result);
    // The elements below `scope` (or the whole page) in document order that pass the test.
    template <typename Test> std::vector<HtmlNode*> FindElements(const HtmlNode* scope, Test test);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    STANDIN_DOM_DISPATCH(dispatch_)

    // DomDocument
    std::wstring Url() override { return url_; }
    std::wstring Title() override;
    std::vector<DomLine> PaintLines() override;
    int ActiveElement() override;
    bool SetActiveElement(int element) override;
    int FindElementById(const std::wstring& id) override;
    std::wstring TagName(int element) override;
    std::wstring FollowLink(int element) override;
    std::vector<DomLinkInfo> LinkElements() override;
    ComPtr<IHTMLDocument2> Document() override;
    ComPtr<IHTMLElement> Element(int element) override;
    void SetCommandState(const std::wstring& name, bool supported, bool enabled) override;
    std::vector<DomCommandRecord> Commands() override { return commands_; }
    std::vector<DomScriptRecord> Scripts() override { return scripts_; }
    std::wstring DesignMode() override { return designMode_; }
    int ZoomPercent() override;
    int TextSizeLevel() override { return textSizeLevel_; }
    void DetachHost() override { host_ = nullptr; }

    // IHTMLDocument2
    HRESULT STDMETHODCALLTYPE get_Script(IDispatch** p) override;
    HRESULT STDMETHODCALLTYPE get_all(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** p) override;
    HRESULT STDMETHODCALLTYPE get_activeElement(IHTMLElement** p) override;
    HRESULT STDMETHODCALLTYPE get_images(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE get_links(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE get_forms(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE get_anchors(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** p) override;
    HRESULT STDMETHODCALLTYPE put_title(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_title(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE put_designMode(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_designMode(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_readyState(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_location(IHTMLLocation** p) override;
    HRESULT STDMETHODCALLTYPE put_URL(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_URL(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE get_domain(BSTR* p) override;
    HRESULT STDMETHODCALLTYPE execCommand(BSTR cmdID, VARIANT_BOOL showUI, VARIANT value, VARIANT_BOOL* pfRet) override;
    HRESULT STDMETHODCALLTYPE queryCommandSupported(BSTR cmdID, VARIANT_BOOL* pfRet) override;
    HRESULT STDMETHODCALLTYPE queryCommandEnabled(BSTR cmdID, VARIANT_BOOL* pfRet) override;
    HRESULT STDMETHODCALLTYPE createElement(BSTR eTag, IHTMLElement** newElem) override;
    HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** p) override;
    HRESULT STDMETHODCALLTYPE toString(BSTR* String) override;

    // IHTMLDocument3
    HRESULT STDMETHODCALLTYPE get_documentElement(IHTMLElement** p) override;
    HRESULT STDMETHODCALLTYPE getElementsByName(BSTR v, IHTMLElementCollection** pelColl) override;
    HRESULT STDMETHODCALLTYPE getElementById(BSTR v, IHTMLElement** pel) override;
    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR v, IHTMLElementCollection** pelColl) override;

    // IOleCommandTarget
    HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, ULONG count, OLECMD commands[], OLECMDTEXT* text) override;
    HRESULT STDMETHODCALLTYPE Exec(const GUID* group, DWORD id, DWORD option, VARIANT* in, VARIANT* out) override;

private:
    struct CommandState {
        bool supported = false;
        bool enabled = false;
    };

    HtmlNode* TitleElement();
    HRESULT Collection(std::vector<HtmlNode*> nodes, IHTMLElementCollection** result);
    std::wstring ControlLine(HtmlNode* control);
    std::vector<DomLine> BuildPaintLines();
    void NotifyHost();
    CommandState CommandStateOf(const std::wstring& name) const;

    LONG references_ = 1;
    DomDispatch dispatch_;
    HtmlTree tree_;
    std::wstring url_;
    std::wstring baseUrl_; // what relative links resolve against: the page's BASE, else its address
    DomHost* host_;
    DomWindow window_;
    DomLocation location_;
    std::unordered_map<const HtmlNode*, IHTMLElement*> elements_; // live element objects, not owned
    std::vector<HtmlNode*> order_;
    bool orderValid_ = false;
    std::vector<DomLine> lines_; // painted on every WM_PAINT, so kept until the page changes
    bool linesValid_ = false;
    HtmlNode* active_ = nullptr;
    std::unordered_map<std::wstring, CommandState> commandStates_; // by upper-case name
    std::vector<DomCommandRecord> commands_;
    std::vector<DomScriptRecord> scripts_;
    std::wstring designMode_ = L"Inherit";
    int textSizeLevel_ = 2;
};

template <typename Test> std::vector<HtmlNode*> DomHtmlDocument::FindElements(const HtmlNode* scope, Test test) {
    std::vector<HtmlNode*> found;
    const HtmlNode* root = scope ? scope : tree_.Document();
    for (HtmlNode* node = root->NextInOrder(root); node; node = node->NextInOrder(root))
        if (node->IsElement() && test(node)) found.push_back(node);
    return found;
}

} // namespace standin
