// The stand-in page engine on large pages, loaded through the control as the bookmark import loads
// a file: a 15 MB bookmark file, just below the engine's 16 MB page limit (time to ready state
// complete, resident anonymous memory for its document, and one pass over document.all reading every tag
// name), and a page nested 30,000 levels deep.
#include "Bench.h"

#include <windows.h>
#include <mshtml.h>

#include <memory>
#include <string>

#include "host/WebBrowser.h"

namespace {

// Adds whole folders of 100 links until the text reaches the asked size, so the result overshoots
// by up to one folder, about 15 KB, plus the closing line. For 15 MB that still stays well below
// the 16 MB limit.
std::string BookmarkFile(size_t bytes) {
    std::string file = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<META HTTP-EQUIV=\"Content-Type\" "
                       "CONTENT=\"text/html; charset=UTF-8\">\r\n<TITLE>Bookmarks</TITLE>\r\n<H1>Bookmarks</H1>\r\n"
                       "<DL><p>\r\n";
    for (int folder = 0; file.size() < bytes; ++folder) {
        file += "    <DT><H3 ADD_DATE=\"1600000000\">\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9 " + std::to_string(folder) +
                "</H3>\r\n    <DL><p>\r\n";
        // Numbering runs on across folders, so no address repeats: link 7 of folder 3 is page 307.
        for (int link = 0; link < 100; ++link)
            file += "        <DT><A HREF=\"http://www.example.com/pages/" + std::to_string(folder * 100 + link) +
                    ".html?a=1&amp;b=2\" ADD_DATE=\"1600000000\" LAST_VISIT=\"1600000001\">\xe9\x93\xbe\xe6\x8e\xa5 "
                    "&amp; page " +
                    std::to_string(link) + "</A>\r\n";
        file += "    </DL><p>\r\n";
    }
    return file + "</DL><p>\r\n";
}

// Returns the full path, and the caller deletes the file. The process id in the name keeps
// benchmarks running at the same time apart, and CREATE_ALWAYS replaces a leftover of the same
// name. The name is widened char by char, which suits ASCII only.
std::wstring WriteScratchFile(const char* name, const std::string& bytes) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"quillfen-bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::wstring(name, name + strlen(name));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The file was opened with no sharing, so it must be closed before the browser can read it.
    CloseHandle(file);
    return path;
}

// Navigates and pumps until the ready state is complete, as the bookmark import waits; the time
// taken, or -1 when the page did not complete within two minutes.
double LoadMilliseconds(TWebBrowser& browser, const std::wstring& path) {
    double start = NowMilliseconds();
    browser.Navigate(path);
    ComPtr<IWebBrowser2> control = browser.GetBrowser();
    for (;;) {
        // Reset on each pass, so a call that leaves it untouched counts as not complete.
        READYSTATE state = READYSTATE_UNINITIALIZED;
        control->get_ReadyState(&state);
        if (state == READYSTATE_COMPLETE) return NowMilliseconds() - start;
        if (NowMilliseconds() - start > 120000) return -1;
        MSG message;
        // Takes one message per pass, so the ready state and the time limit are looked at again
        // after each one rather than after the whole queue.
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            // With no handles to wait for, this sleeps until input arrives or 10 ms pass. The loop
            // neither spins nor misses a state change that comes without a message, though it may
            // see it up to 10 ms late.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

// Gives null unless the call returns exactly S_OK, so a success code such as S_FALSE also counts
// as no document.
ComPtr<IHTMLDocument2> DocumentOf(TWebBrowser& browser) {
    ComPtr<IDispatch> dispatch;
    if (browser.GetBrowser()->get_Document(dispatch.Put()) != S_OK) return nullptr;
    return dispatch.As<IHTMLDocument2>();
}

} // namespace

BENCHMARK_CASE(StandinDomLargeBookmarkFile) {
    HWND host = CreateBenchHost();
    std::wstring path = WriteScratchFile("bookmarks.html", BookmarkFile(15u << 20));
    // Taken after the generated text, a temporary, has been destroyed, so that string is not
    // counted as live memory in the baseline.
    const size_t before = PrivateBytes();
    {
        // The inner scope ends the browser before the last memory figure. The document and
        // collection pointers are declared later, so they are released before it.
        TWebBrowser browser;
        browser.SetParentWindow(host);
        browser.SetDownloadControl(0x780);
        double load = LoadMilliseconds(browser, path);
        PrintFigure("15 MB bookmark file: navigate to ready state complete", load, "ms");
        // Both readings become double before the subtraction, since an unsigned difference would
        // wrap if memory had shrunk.
        PrintFigure("15 MB bookmark file: resident anonymous memory while it is shown",
                    (static_cast<double>(PrivateBytes()) - static_cast<double>(before)) / (1024.0 * 1024.0), "MB");
        ComPtr<IHTMLDocument2> document = DocumentOf(browser);
        ComPtr<IHTMLElementCollection> all;
        if (document && SUCCEEDED(document->get_all(all.Put()))) {
            double start = NowMilliseconds();
            LONG length = 0;
            all->get_length(&length);
            for (LONG i = 0; i < length; ++i) {
                VARIANT index;
                index.vt = VT_I4;
                index.lVal = i;
                VARIANT none;
                VariantInit(&none);
                ComPtr<IDispatch> item;
                if (FAILED(all->item(index, none, item.Put())) || !item) continue;
                BSTR tag = nullptr;
                // The tag stays null when the item is not an element, and SysFreeString accepts
                // null.
                if (ComPtr<IHTMLElement> element = item.As<IHTMLElement>()) element->get_tagName(&tag);
                SysFreeString(tag);
            }
            PrintFigure("15 MB bookmark file: elements in document.all", length, "");
            PrintFigure("15 MB bookmark file: item and tagName of every element", NowMilliseconds() - start, "ms");
        }
    }
    PrintFigure("15 MB bookmark file: resident anonymous memory kept after the browser is gone",
                (static_cast<double>(PrivateBytes()) - static_cast<double>(before)) / (1024.0 * 1024.0), "MB");
    DeleteFileW(path.c_str());

    std::string deep;
    // Three tags left open, 10,000 times over, give the 30,000 levels in about 130 KB of text.
    for (int i = 0; i < 10000; ++i)
        deep += "<div><dl><dt>";
    path = WriteScratchFile("deep.html", deep + "bottom");
    {
        TWebBrowser browser;
        browser.SetParentWindow(host);
        PrintFigure("page nested 30,000 levels: navigate to ready state complete", LoadMilliseconds(browser, path),
                    "ms");
    }
    DeleteFileW(path.c_str());
    DestroyWindow(host);
}
