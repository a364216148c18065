// Web pages on any host for the tab tests: while a TTestPages lives, every http address of the
// process is answered by a namespace handler of the test, through the URL moniker layer as a page
// from a server would be. The page at http://HOST/.../NAME is titled NAME; NAME "untitled" gives a
// page without a title element, "blanktitle" one titled "about:blank", "chinese" one titled
// "新闻标题".
#pragma once

#include <windows.h>
#include <memory>
#include <string>

class TComObjectFactory;

class TTestPages {
public:
    TTestPages();
    ~TTestPages();
    TTestPages(const TTestPages&) = delete;
    TTestPages& operator=(const TTestPages&) = delete;

    bool Registered() const { return registered_; }
    // How often an address was requested (a load or a reload).
    static int Requests(const std::wstring& url);

private:
    std::unique_ptr<TComObjectFactory> factory_;
    bool registered_ = false;
};
