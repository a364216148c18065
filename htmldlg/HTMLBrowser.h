// THTMLBrowser is the WebBrowser container of the program's HTML dialogs: it shows one page of the
// program's own resources in the dialog window it is attached to, keeps that window's caption equal
// to the page's title, and turns the page's "javascript:" navigations into calls into the program.
//
// A page talks to the program only by navigating to "javascript:" + call text. The navigation is
// cancelled and the call text handed to the owner's callback, but only while the control shows the
// page the dialog was opened on: a page that got into the dialog some other way (a dropped link, a
// redirect) cannot save settings or register the program. Drops are refused for the same reason.
//
// User-interface thread only. The callback runs inside the control's event; it must not destroy
// the browser.
#pragma once

#include <functional>
#include <string>
#include <mshtml.h>
#include "host/WebBrowser.h"

class THTMLBrowser : public TWebBrowser {
public:
    // The browser is passed in because the last calls come while it is being destroyed, when its
    // owner may already have let go of it.
    using TPageCall = std::function<void(THTMLBrowser& browser, const std::wstring& call)>;

    // pageAddress is the only page whose calls are honoured; it is compared without regard to case.
    THTMLBrowser(std::wstring pageAddress, TPageCall pageCall);
    // Closes the control while this object is still whole: the page's unload handler makes its last
    // calls (saving the forms) during the close, and they must reach this class's handler.
    ~THTMLBrowser() override;

    void HandleEvent(DISPID dispatchId, DISPPARAMS& parameters, const LONG* argumentMap) override;

    // The control shows the page the dialog was opened on.
    bool ShowsOwnPage();
    // The page's document, nullptr while there is none.
    ComPtr<IHTMLDocument2> Document();
    const std::wstring& PageAddress() const { return pageAddress_; }

private:
    void OnBeforeNavigate(DISPPARAMS& parameters, const LONG* argumentMap);

    std::wstring pageAddress_;
    TPageCall pageCall_;
};
