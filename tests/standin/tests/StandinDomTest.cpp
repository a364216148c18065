// The stand-in engine's document model, reached as the program reaches a page's DOM: the control
// loads a file, get_Document hands out the document, and everything else is COM calls on it,
// early-bound through the MSHTML interfaces or late-bound by name through IDispatch.
#include <docobj.h>
#include <mshtml.h>

#include "tests/standin/tests/StandinLoopbackServer.h"
#include "tests/standin/tests/StandinTestHost.h"
#include "base/Bstr.h"

namespace {

// Sentinels written into out-parameters before a call, to prove the call wrote them.
IHTMLElement* const kPoisonElement = reinterpret_cast<IHTMLElement*>(0x1);
IDispatch* const kPoisonDispatch = reinterpret_cast<IDispatch*>(0x1);
const LONG kPoisonLong = -12345;

std::wstring Take(BSTR text) {
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

// Calls a BSTR getter, expects S_OK, returns the text.
template <typename Getter> std::wstring Text(Getter getter) {
    BSTR value = nullptr;
    HRESULT hr = getter(&value);
    EXPECT_EQ(S_OK, hr);
    return Take(value);
}
#define TEXT_OF(object, getter) Text([&](BSTR* out) { return (object)->getter(out); })

VARIANT Number(LONG value) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

VARIANT Empty() {
    VARIANT variant;
    VariantInit(&variant);
    return variant;
}

// Owns a VARIANT: one a call wrote, or a text to pass in.
struct Variant {
    Variant() { VariantInit(&value); }
    explicit Variant(const wchar_t* text) {
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(text);
    }
    ~Variant() { VariantClear(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    std::wstring Text() const { return value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L""; }
    VARIANT value;
};

class StandinDom : public StandinFixture {
protected:
    // Loads the page (UTF-8 bytes) and returns its document.
    ComPtr<IHTMLDocument2> Load(const std::string& html, const std::string& name = "page.html") {
        Open();
        address = Page(name, html);
        EXPECT_EQ(S_OK, hosted->NavigateAndWait(address));
        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(S_OK, hosted->Browser()->get_Document(dispatch.Put()));
        ComPtr<IHTMLDocument2> document = dispatch.As<IHTMLDocument2>();
        EXPECT_TRUE(document);
        return document;
    }
    static ComPtr<IHTMLElement> ById(IHTMLDocument2* document, const wchar_t* id) {
        ComPtr<IHTMLDocument3> document3 = ComPtr<IHTMLDocument2>(document).As<IHTMLDocument3>();
        ComPtr<IHTMLElement> element;
        TBstr name(id);
        if (!document3 || FAILED(document3->getElementById(name.Get(), element.Put()))) return nullptr;
        return element;
    }
    static ComPtr<IHTMLElement> Item(IHTMLElementCollection* collection, LONG index) {
        ComPtr<IDispatch> item;
        if (FAILED(collection->item(Number(index), Empty(), item.Put())) || !item) return nullptr;
        return item.As<IHTMLElement>();
    }
    static ComPtr<IHTMLElementCollection> AllOf(IHTMLElement* element) {
        ComPtr<IDispatch> all;
        if (FAILED(element->get_all(all.Put())) || !all) return nullptr;
        return all.As<IHTMLElementCollection>();
    }
    static LONG Length(IHTMLElementCollection* collection) {
        LONG length = kPoisonLong;
        EXPECT_EQ(S_OK, collection->get_length(&length));
        return length;
    }
    static LONG SourceIndex(IHTMLElement* element) {
        LONG index = kPoisonLong;
        EXPECT_EQ(S_OK, element->get_sourceIndex(&index));
        return index;
    }

    std::wstring address;
};

// ---- A bookmark file walked the way the bookmark import walks it -------------------------------

const char kBookmarkFile[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
    "<!-- This is an automatically generated file.\r\n     It will be read and overwritten.\r\n"
    "     DO NOT EDIT! -->\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
    "<TITLE>Bookmarks</TITLE>\r\n"
    "<H1>Bookmarks</H1>\r\n"
    "<DL><p>\r\n"
    "    <DT><H3 ADD_DATE=\"1600000000\" LAST_MODIFIED=\"1600000001\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bar</H3>\r\n"
    "    <DL><p>\r\n"
    "        <DT><A HREF=\"https://example.com/?a=1&amp;b=2\" ADD_DATE=\"1600000002\">Example &amp; Co</A>\r\n"
    "        <DT><H3 ADD_DATE=\"1\">\xE6\x96\xB0\xE9\x97\xBB</H3>\r\n"
    "        <DL><p>\r\n"
    "            <DT><A HREF=\"http://news.example.cn/\">\xE4\xB8\xAD\xE6\x96\x87 &lt;1&gt;</A>\r\n"
    "            <DD>A description\r\n"
    "        </DL><p>\r\n"
    "        <DT><H3>Empty</H3>\r\n"
    "        <DT><A HREF=\"http://b.example/\">B</A>\r\n"
    "    </DL><p>\r\n"
    "    <DT><A HREF=\"http://c.example/\">C</A>\r\n"
    "</DL><p>\r\n";

std::wstring InnerText(IHTMLElement* element) {
    return TEXT_OF(element, get_innerText);
}

// One list: items whose parent is the list; a heading item's list is the element after the
// heading in the list's "all" collection.
void ImportList(IHTMLElement* list, const std::wstring& folder, std::vector<std::wstring>& out) {
    ComPtr<IDispatch> allDispatch;
    ASSERT_EQ(S_OK, list->get_all(allDispatch.Put()));
    ComPtr<IHTMLElementCollection> all = allDispatch.As<IHTMLElementCollection>();
    ASSERT_TRUE(all);
    LONG m = 0, listIndex = 0;
    all->get_length(&m);
    list->get_sourceIndex(&listIndex);
    for (LONG j = 0; j + 1 < m; ++j) {
        ComPtr<IDispatch> itemDispatch;
        ASSERT_EQ(S_OK, all->item(Number(j), Empty(), itemDispatch.Put()));
        ComPtr<IHTMLElement> item = itemDispatch.As<IHTMLElement>();
        ComPtr<IHTMLElement> parent;
        ASSERT_EQ(S_OK, item->get_parentElement(parent.Put()));
        LONG parentIndex = -1;
        parent->get_sourceIndex(&parentIndex);
        if (parentIndex != listIndex || TEXT_OF(item, get_tagName) != L"DT") continue;
        std::wstring inner = TEXT_OF(item, get_innerHTML);
        ComPtr<IDispatch> next;
        all->item(Number(j + 1), Empty(), next.Put());
        ComPtr<IHTMLElement> first = next.As<IHTMLElement>();
        if (inner.compare(0, 2, L"<H") == 0) {
            std::wstring sub = folder + L"/" + InnerText(first.Get());
            out.push_back(L"folder " + sub);
            if (j + 2 <= m - 1) {
                ComPtr<IDispatch> nested;
                all->item(Number(j + 2), Empty(), nested.Put());
                ImportList(nested.As<IHTMLElement>().Get(), sub, out);
            }
        } else if (inner.compare(0, 2, L"<A") == 0) {
            Variant href;
            TBstr name(L"href");
            EXPECT_EQ(S_OK, first->getAttribute(name.Get(), 0, &href.value));
            out.push_back(folder + L" | " + InnerText(first.Get()) + L" | " + href.Text());
        }
    }
}

TEST_F(StandinDom, BookmarkFileWalksAsTheImportExpects) {
    ComPtr<IHTMLDocument2> document = Load(kBookmarkFile, "bookmarks.html");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElementCollection> all;
    ASSERT_EQ(S_OK, document->get_all(all.Put()));
    std::vector<std::wstring> imported;
    std::wstring pending;
    LONG n = Length(all.Get());
    for (LONG i = 0; i < n;) {
        ComPtr<IHTMLElement> element = Item(all.Get(), i);
        ASSERT_TRUE(element) << i;
        std::wstring tag = TEXT_OF(element, get_tagName);
        if (tag == L"DL") {
            ImportList(element.Get(), pending, imported);
            pending.clear();
            i += 1 + Length(AllOf(element.Get()).Get());
            continue;
        }
        if (tag == L"H3") pending = InnerText(element.Get());
        ++i;
    }
    EXPECT_EQ((std::vector<std::wstring>{
                  L"folder /Bar",
                  L"/Bar | Example & Co | https://example.com/?a=1&b=2",
                  L"folder /Bar/\x65B0\x95FB",
                  L"/Bar/\x65B0\x95FB | \x4E2D\x6587 <1> | http://news.example.cn/",
                  L"folder /Bar/Empty",
                  L"/Bar | B | http://b.example/",
                  L" | C | http://c.example/",
              }),
              imported);
}

TEST_F(StandinDom, AllCollectionListsEveryElementInSourceOrder) {
    ComPtr<IHTMLDocument2> document = Load("<title>T</title><p id=a>x<b>y</b></p><!-- c --><ul><li>1<li>2</ul>");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElementCollection> all;
    ASSERT_EQ(S_OK, document->get_all(all.Put()));
    std::wstring tags;
    for (LONG i = 0; i < Length(all.Get()); ++i) {
        ComPtr<IHTMLElement> element = Item(all.Get(), i);
        ASSERT_TRUE(element);
        EXPECT_EQ(i, SourceIndex(element.Get()));
        tags += TEXT_OF(element, get_tagName) + L" ";
    }
    EXPECT_EQ(L"HTML HEAD TITLE BODY P B UL LI LI ", tags);

    // By position past the end, by id, by a name shared by several, by a name nobody has.
    IDispatch* found = kPoisonDispatch;
    EXPECT_EQ(S_OK, all->item(Number(99), Empty(), &found));
    EXPECT_EQ(nullptr, found);
    Variant id(L"a");
    ComPtr<IDispatch> byId;
    EXPECT_EQ(S_OK, all->item(id.value, Empty(), byId.Put()));
    ASSERT_TRUE(byId);
    EXPECT_EQ(L"P", TEXT_OF(byId.As<IHTMLElement>(), get_tagName));

    ComPtr<IDispatch> listItems;
    Variant tag(L"li");
    ASSERT_EQ(S_OK, all->tags(tag.value, listItems.Put()));
    EXPECT_EQ(2, Length(listItems.As<IHTMLElementCollection>().Get()));
}

TEST_F(StandinDom, SameElementIsTheSameObject) {
    ComPtr<IHTMLDocument2> document = Load("<p id=a>x</p>");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> first = ById(document.Get(), L"a");
    ComPtr<IHTMLElement> second = ById(document.Get(), L"a");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.As<IUnknown>().Get(), second.As<IUnknown>().Get());
    ComPtr<IHTMLElement> body, parent;
    ASSERT_EQ(S_OK, document->get_body(body.Put()));
    ASSERT_EQ(S_OK, first->get_parentElement(parent.Put()));
    EXPECT_EQ(body.As<IUnknown>().Get(), parent.As<IUnknown>().Get());
    IHTMLElement* missing = kPoisonElement;
    ComPtr<IHTMLDocument3> document3 = document.As<IHTMLDocument3>();
    TBstr none(L"none");
    EXPECT_EQ(S_OK, document3->getElementById(none.Get(), &missing));
    EXPECT_EQ(nullptr, missing);
}

// ---- Document properties ----------------------------------------------------------------------

TEST_F(StandinDom, DocumentReportsTitleAddressAndParts) {
    ComPtr<IHTMLDocument2> document = Load("<title> Two  words </title><body class=b>x");
    ASSERT_TRUE(document);
    EXPECT_EQ(L"Two words", TEXT_OF(document, get_title));
    EXPECT_EQ(L"complete", TEXT_OF(document, get_readyState));
    ComPtr<IHTMLElement> body;
    ASSERT_EQ(S_OK, document->get_body(body.Put()));
    EXPECT_EQ(L"BODY", TEXT_OF(body, get_tagName));
    EXPECT_EQ(L"b", TEXT_OF(body, get_className));

    ComPtr<IHTMLLocation> location;
    ASSERT_EQ(S_OK, document->get_location(location.Put()));
    std::wstring href = TEXT_OF(location, get_href);
    EXPECT_EQ(0u, href.find(L"file:///")) << href;
    EXPECT_NE(std::wstring::npos, href.find(L"/page.html")) << href;
    EXPECT_EQ(L"file:", TEXT_OF(location, get_protocol));
    EXPECT_EQ(href, TEXT_OF(document, get_URL));

    ComPtr<IHTMLDocument3> document3 = document.As<IHTMLDocument3>();
    ComPtr<IHTMLElement> root;
    ASSERT_EQ(S_OK, document3->get_documentElement(root.Put()));
    EXPECT_EQ(L"HTML", TEXT_OF(root, get_tagName));
}

TEST_F(StandinDom, LocationOfAPageServedOverHttpGivesItsParts) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Serve("/dir/page.html?q=1", "<title>Served</title><a id=a href=\"other.html\">o</a>");
    Open();
    std::wstring url = server.Address("/dir/page.html?q=1");
    ASSERT_EQ(S_OK, hosted->NavigateAndWait(url));
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, hosted->Browser()->get_Document(dispatch.Put()));
    ComPtr<IHTMLDocument2> document = dispatch.As<IHTMLDocument2>();
    ASSERT_TRUE(document);
    ComPtr<IHTMLLocation> location;
    ASSERT_EQ(S_OK, document->get_location(location.Put()));
    std::wstring host = url.substr(7, url.find(L'/', 7) - 7); // "127.0.0.1:PORT"
    EXPECT_EQ(url, TEXT_OF(location, get_href));
    EXPECT_EQ(L"http:", TEXT_OF(location, get_protocol));
    EXPECT_EQ(host, TEXT_OF(location, get_host));
    EXPECT_EQ(L"127.0.0.1", TEXT_OF(location, get_hostname));
    EXPECT_EQ(host.substr(host.find(L':') + 1), TEXT_OF(location, get_port));
    EXPECT_EQ(L"/dir/page.html", TEXT_OF(location, get_pathname));
    EXPECT_EQ(L"?q=1", TEXT_OF(location, get_search));
    EXPECT_EQ(L"", TEXT_OF(location, get_hash));
    EXPECT_EQ(L"127.0.0.1", TEXT_OF(document, get_domain));
    EXPECT_EQ(L"http://" + host + L"/dir/other.html",
              TEXT_OF(ById(document.Get(), L"a").As<IHTMLAnchorElement>(), get_href));
}

TEST_F(StandinDom, SettingTheTitleRenamesThePage) {
    ComPtr<IHTMLDocument2> document = Load("<title>Old</title>x");
    ASSERT_TRUE(document);
    sink.Clear();
    TBstr title(L"\x65B0\x6807\x9898");
    EXPECT_EQ(S_OK, document->put_title(title.Get()));
    EXPECT_EQ(L"\x65B0\x6807\x9898", TEXT_OF(document, get_title));
    EXPECT_TRUE(WaitUntil([&] { return hosted->DocumentTitle() == L"\x65B0\x6807\x9898"; }, 3000));
}

TEST_F(StandinDom, LinkElementsCarryRelTypeHrefAndTitle) {
    ComPtr<IHTMLDocument2> document =
        Load("<head><link rel=alternate type=\"application/RSS+xml\" title=\"News feed\" href=\"feed.xml\">"
             "<link rel=alternate type=application/atom+xml href=\"http://example.com/atom\">"
             "<link rel=stylesheet href=s.css></head><body>x");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElementCollection> all;
    ASSERT_EQ(S_OK, document->get_all(all.Put()));
    Variant tag(L"LINK");
    ComPtr<IDispatch> linksDispatch;
    ASSERT_EQ(S_OK, all->tags(tag.value, linksDispatch.Put()));
    ComPtr<IHTMLElementCollection> links = linksDispatch.As<IHTMLElementCollection>();
    ASSERT_TRUE(links);
    ASSERT_EQ(3, Length(links.Get()));
    std::vector<std::wstring> seen;
    for (LONG i = 0; i < 3; ++i) {
        ComPtr<IHTMLElement> element = Item(links.Get(), i);
        ComPtr<IHTMLLinkElement> link = element.As<IHTMLLinkElement>();
        ASSERT_TRUE(link) << i;
        seen.push_back(TEXT_OF(link, get_rel) + L"|" + TEXT_OF(link, get_type) + L"|" + TEXT_OF(element, get_title));
        std::wstring href = TEXT_OF(link, get_href);
        if (i == 0) {
            EXPECT_EQ(0u, href.find(L"file:///")) << href;
            EXPECT_EQ(href.size() - 9, href.rfind(L"/feed.xml")) << href;
        } else if (i == 1) {
            EXPECT_EQ(L"http://example.com/atom", href);
        }
    }
    EXPECT_EQ((std::vector<std::wstring>{L"alternate|application/RSS+xml|News feed", L"alternate|application/atom+xml|",
                                         L"stylesheet||"}),
              seen);
    // Only links answer IHTMLLinkElement; only anchors IHTMLAnchorElement.
    ComPtr<IHTMLElement> body;
    document->get_body(body.Put());
    EXPECT_FALSE(body.As<IHTMLLinkElement>());
    EXPECT_FALSE(body.As<IHTMLAnchorElement>());
}

// ---- Markup and text --------------------------------------------------------------------------

TEST_F(StandinDom, InnerHtmlAndTextReadAndReplaceContent) {
    ComPtr<IHTMLDocument2> document = Load("<div id=d><h3 add_date=\"1\">A &amp; B</h3><a href=\"x.html\">L</a></div>");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> div = ById(document.Get(), L"d");
    ASSERT_TRUE(div);
    EXPECT_EQ(L"<H3 ADD_DATE=\"1\">A &amp; B</H3><A HREF=\"x.html\">L</A>", TEXT_OF(div, get_innerHTML));
    EXPECT_EQ(L"<DIV ID=\"d\"><H3 ADD_DATE=\"1\">A &amp; B</H3><A HREF=\"x.html\">L</A></DIV>",
              TEXT_OF(div, get_outerHTML));
    EXPECT_EQ(L"A & B\r\nL", TEXT_OF(div, get_innerText));

    ComPtr<IHTMLElementCollection> all;
    document->get_all(all.Put());
    LONG before = Length(all.Get());
    TBstr markup(L"<ul><li>one<li>two</ul>");
    EXPECT_EQ(S_OK, div->put_innerHTML(markup.Get()));
    EXPECT_EQ(L"<UL><LI>one</LI><LI>two</LI></UL>", TEXT_OF(div, get_innerHTML));
    ComPtr<IHTMLElementCollection> after;
    document->get_all(after.Put());
    EXPECT_EQ(before + 1, Length(after.Get())); // H3 and A gave way to UL and two LIs

    TBstr text(L"a<b>\r\nline 2");
    EXPECT_EQ(S_OK, div->put_innerText(text.Get()));
    EXPECT_EQ(L"a&lt;b&gt;<BR>line 2", TEXT_OF(div, get_innerHTML));

    ComPtr<IHTMLElement> body;
    document->get_body(body.Put());
    ComPtr<IHTMLElement> breakLine = Item(AllOf(div.Get()).Get(), 0);
    ASSERT_TRUE(breakLine);
    TBstr inside(L"x");
    EXPECT_EQ(E_INVALIDARG, breakLine->put_innerHTML(inside.Get()));
    // The page's own structure cannot be replaced from outside, as in the classic engine.
    ComPtr<IHTMLElement> root;
    ASSERT_EQ(S_OK, document.As<IHTMLDocument3>()->get_documentElement(root.Put()));
    EXPECT_EQ(E_FAIL, root->put_innerHTML(inside.Get()));
    EXPECT_EQ(E_FAIL, root->put_innerText(inside.Get()));
    ComPtr<IHTMLElement> stillThere;
    ASSERT_EQ(S_OK, document->get_body(stillThere.Put()));
    EXPECT_TRUE(stillThere);
}

TEST_F(StandinDom, AttributesReadAsTheClassicEngineReportsThem) {
    ComPtr<IHTMLDocument2> document = Load("<a id=a href=\"sub/x.html\" CLASS=k data-n=\"5\">x</a>"
                                           "<input id=c type=checkbox checked>");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> anchor = ById(document.Get(), L"a");
    ASSERT_TRUE(anchor);
    struct Row {
        const wchar_t* name;
        LONG flags;
        VARTYPE type;
        const wchar_t* text; // for VT_BSTR; "*" + suffix means "ends with"
    } rows[] = {
        {L"data-n", 0, VT_BSTR, L"5"},        {L"DATA-N", 0, VT_BSTR, L"5"},          {L"className", 0, VT_BSTR, L"k"},
        {L"href", 2, VT_BSTR, L"sub/x.html"}, {L"href", 0, VT_BSTR, L"*/sub/x.html"}, {L"missing", 0, VT_NULL, L""},
    };
    for (const Row& row : rows) {
        Variant value;
        value.value.vt = VT_I2; // poison: must be replaced
        TBstr name(row.name);
        EXPECT_EQ(S_OK, anchor->getAttribute(name.Get(), row.flags, &value.value)) << row.name;
        EXPECT_EQ(row.type, value.value.vt) << row.name;
        std::wstring expected = row.text;
        if (!expected.empty() && expected[0] == L'*') {
            std::wstring suffix = expected.substr(1);
            EXPECT_EQ(value.Text().size() - suffix.size(), value.Text().rfind(suffix)) << value.Text();
            EXPECT_EQ(0u, value.Text().find(L"file:///")) << value.Text();
        } else if (row.type == VT_BSTR) {
            EXPECT_EQ(expected, value.Text()) << row.name;
        }
    }
    ComPtr<IHTMLElement> box = ById(document.Get(), L"c");
    Variant checked;
    TBstr name(L"checked");
    EXPECT_EQ(S_OK, box->getAttribute(name.Get(), 0, &checked.value));
    EXPECT_EQ(VT_BOOL, checked.value.vt);
    EXPECT_EQ(VARIANT_TRUE, checked.value.boolVal);

    Variant value(L"new value");
    TBstr title(L"title");
    EXPECT_EQ(S_OK, anchor->setAttribute(title.Get(), value.value, 0));
    EXPECT_EQ(L"new value", TEXT_OF(anchor, get_title));
    VARIANT_BOOL removed = VARIANT_FALSE;
    EXPECT_EQ(S_OK, anchor->removeAttribute(title.Get(), 0, &removed));
    EXPECT_EQ(VARIANT_TRUE, removed);
    EXPECT_EQ(L"", TEXT_OF(anchor, get_title));
}

TEST_F(StandinDom, LinkAddressesResolveAgainstThePage) {
    ComPtr<IHTMLDocument2> document =
        Load("<head><base href=\"http://base.example/dir/index.html\"></head>"
             "<a id=relative href=\"sub/page.html?q=1#top\">1</a><a id=up href=\"../up.html\">2</a>"
             "<a id=absolute href=\"https://other.example/x\">3</a><a id=script href=\"javascript:void(0)\">4</a>"
             "<a id=spaced href=\"  http://spaced.example/  \">5</a><a id=empty href=\"\">6</a>");
    ASSERT_TRUE(document);
    struct Row {
        const wchar_t* id;
        const wchar_t* href;
        const wchar_t* host;
        const wchar_t* pathname;
    } rows[] = {
        {L"relative", L"http://base.example/dir/sub/page.html?q=1#top", L"base.example", L"/dir/sub/page.html"},
        {L"up", L"http://base.example/up.html", L"base.example", L"/up.html"},
        {L"absolute", L"https://other.example/x", L"other.example", L"/x"},
        {L"script", L"javascript:void(0)", L"", L"void(0)"},
        {L"spaced", L"http://spaced.example/", L"spaced.example", L"/"},
        {L"empty", L"http://base.example/dir/index.html", L"base.example", L"/dir/index.html"},
    };
    for (const Row& row : rows) {
        ComPtr<IHTMLAnchorElement> anchor = ById(document.Get(), row.id).As<IHTMLAnchorElement>();
        ASSERT_TRUE(anchor) << row.id;
        EXPECT_EQ(row.href, TEXT_OF(anchor, get_href)) << row.id;
        EXPECT_EQ(row.host, TEXT_OF(anchor, get_host)) << row.id;
        EXPECT_EQ(row.pathname, TEXT_OF(anchor, get_pathname)) << row.id;
    }
}

// ---- Forms, as the preferences page bridge fills and saves them -------------------------------

const char kPreferencesForm[] = "<form id=General name=General>"
                                "<input type=text name=Homepage id=Homepage value=\"http://old/\">"
                                "<input type=radio name=Startup value=0>"
                                "<input type=radio name=Startup value=1 checked>"
                                "<input type=radio name=Startup value=2>"
                                "<input type=checkbox name=CheckDefault>"
                                "<input type=password name=Secret value=pw>"
                                "<input type=image src=i.png>"
                                "<select name=Choice><option value=a>A<option selected>B<option value=c>C</select>"
                                "<textarea name=Notes>\nfirst\nsecond</textarea>"
                                "<input type=submit value=Go>"
                                "</form>"
                                "<form id=Other><input name=Elsewhere type=radio value=x checked></form>";

TEST_F(StandinDom, FormListsItsControlsWithTypeNameAndValue) {
    ComPtr<IHTMLDocument2> document = Load(kPreferencesForm);
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> formElement = ById(document.Get(), L"General");
    ComPtr<IHTMLFormElement> form = formElement.As<IHTMLFormElement>();
    ASSERT_TRUE(form);
    EXPECT_EQ(L"General", TEXT_OF(form, get_name));
    LONG length = kPoisonLong;
    ASSERT_EQ(S_OK, form->get_length(&length));
    std::vector<std::wstring> controls;
    for (LONG i = 0; i < length; ++i) {
        ComPtr<IDispatch> item;
        ASSERT_EQ(S_OK, form->item(Number(i), Empty(), item.Put()));
        ComPtr<IHTMLElement> element = item.As<IHTMLElement>();
        std::wstring line = TEXT_OF(element, get_tagName) + L" ";
        if (ComPtr<IHTMLInputElement> input = item.As<IHTMLInputElement>()) {
            VARIANT_BOOL checked = 7;
            EXPECT_EQ(S_OK, input->get_checked(&checked));
            line += TEXT_OF(input, get_type) + L" " + TEXT_OF(input, get_name) + L"=" + TEXT_OF(input, get_value) +
                    (checked == VARIANT_TRUE    ? L" on"
                     : checked == VARIANT_FALSE ? L""
                                                : L" ?");
        } else if (ComPtr<IHTMLSelectElement> select = item.As<IHTMLSelectElement>()) {
            LONG index = kPoisonLong;
            EXPECT_EQ(S_OK, select->get_selectedIndex(&index));
            line += TEXT_OF(select, get_type) + L" " + TEXT_OF(select, get_name) + L"=" + TEXT_OF(select, get_value) +
                    L" #" + std::to_wstring(index);
        } else if (ComPtr<IHTMLTextAreaElement> area = item.As<IHTMLTextAreaElement>()) {
            line += TEXT_OF(area, get_type) + L" " + TEXT_OF(area, get_name) + L"=" + TEXT_OF(area, get_value);
        }
        controls.push_back(line);
    }
    EXPECT_EQ((std::vector<std::wstring>{
                  L"INPUT text Homepage=http://old/", L"INPUT radio Startup=0", L"INPUT radio Startup=1 on",
                  L"INPUT radio Startup=2", L"INPUT checkbox CheckDefault=on", L"INPUT password Secret=pw",
                  L"SELECT select-one Choice=B #1", L"TEXTAREA textarea Notes=first\nsecond", L"INPUT submit =Go"}),
              controls);

    // A control found by name; a name several controls share gives a collection of them.
    Variant name(L"Startup");
    ComPtr<IDispatch> group;
    ASSERT_EQ(S_OK, form->item(name.value, Empty(), group.Put()));
    EXPECT_EQ(3, Length(group.As<IHTMLElementCollection>().Get()));
    ComPtr<IDispatch> third;
    ASSERT_EQ(S_OK, form->item(name.value, Number(2), third.Put()));
    EXPECT_EQ(L"2", TEXT_OF(third.As<IHTMLInputElement>(), get_value));
}

TEST_F(StandinDom, SettingControlsChangesWhatIsReadBack) {
    ComPtr<IHTMLDocument2> document = Load(kPreferencesForm);
    ASSERT_TRUE(document);
    ComPtr<IHTMLFormElement> form = ById(document.Get(), L"General").As<IHTMLFormElement>();
    ASSERT_TRUE(form);
    auto input = [&](LONG index) {
        ComPtr<IDispatch> item;
        form->item(Number(index), Empty(), item.Put());
        return item.As<IHTMLInputElement>();
    };
    auto checked = [](IHTMLInputElement* element) {
        VARIANT_BOOL value = 7;
        element->get_checked(&value);
        return value == VARIANT_TRUE;
    };

    // The home-page field set through its attribute, as the bridge does for "use current page".
    ComPtr<IHTMLElement> homepage = ById(document.Get(), L"Homepage");
    Variant url(L"http://new.example/");
    TBstr value(L"value");
    ASSERT_EQ(S_OK, homepage->setAttribute(value.Get(), url.value, 0));
    EXPECT_EQ(L"http://new.example/", TEXT_OF(homepage.As<IHTMLInputElement>(), get_value));

    // Radio buttons of one group exclude each other, within their form only.
    ASSERT_EQ(S_OK, input(3)->put_checked(VARIANT_TRUE));
    EXPECT_EQ((std::vector<bool>{false, false, true}),
              (std::vector<bool>{checked(input(1).Get()), checked(input(2).Get()), checked(input(3).Get())}));
    ComPtr<IHTMLFormElement> other = ById(document.Get(), L"Other").As<IHTMLFormElement>();
    ComPtr<IDispatch> elsewhere;
    other->item(Number(0), Empty(), elsewhere.Put());
    EXPECT_TRUE(checked(elsewhere.As<IHTMLInputElement>().Get()));

    ASSERT_EQ(S_OK, input(4)->put_checked(VARIANT_TRUE));
    EXPECT_TRUE(checked(input(4).Get()));
    ASSERT_EQ(S_OK, input(4)->put_checked(VARIANT_FALSE));
    EXPECT_FALSE(checked(input(4).Get()));

    TBstr typed(L"typed text");
    ASSERT_EQ(S_OK, input(0)->put_value(typed.Get()));
    EXPECT_EQ(L"typed text", TEXT_OF(input(0), get_value));

    ComPtr<IDispatch> selectDispatch;
    form->item(Number(6), Empty(), selectDispatch.Put());
    ComPtr<IHTMLSelectElement> select = selectDispatch.As<IHTMLSelectElement>();
    TBstr choice(L"c");
    ASSERT_EQ(S_OK, select->put_value(choice.Get()));
    LONG index = kPoisonLong;
    select->get_selectedIndex(&index);
    EXPECT_EQ(2, index);
    ASSERT_EQ(S_OK, select->put_selectedIndex(0));
    EXPECT_EQ(L"a", TEXT_OF(select, get_value));

    ComPtr<IDispatch> areaDispatch;
    form->item(Number(7), Empty(), areaDispatch.Put());
    TBstr notes(L"new notes");
    ASSERT_EQ(S_OK, areaDispatch.As<IHTMLTextAreaElement>()->put_value(notes.Get()));
    EXPECT_EQ(L"new notes", TEXT_OF(areaDispatch.As<IHTMLTextAreaElement>(), get_value));
}

// ---- Late binding -----------------------------------------------------------------------------

DISPID IdOf(IDispatch* object, const wchar_t* name) {
    DISPID id = 12345;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return SUCCEEDED(hr) ? id : DISPID_UNKNOWN;
}

HRESULT GetByName(IDispatch* object, const wchar_t* name, VARIANT* result) {
    DISPID id = IdOf(object, name);
    if (id == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    DISPPARAMS none = {};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result, nullptr, nullptr);
}

HRESULT PutByName(IDispatch* object, const wchar_t* name, VARIANT value) {
    DISPID id = IdOf(object, name);
    if (id == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {&value, &named, 1, 1};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr,
                          nullptr);
}

std::wstring TextByName(IDispatch* object, const wchar_t* name) {
    Variant value;
    HRESULT hr = GetByName(object, name, &value.value);
    if (FAILED(hr)) return L"error " + std::to_wstring(hr);
    Variant text;
    if (FAILED(VariantChangeType(&text.value, &value.value, VARIANT_ALPHABOOL, VT_BSTR))) return L"no text";
    return text.Text();
}

ComPtr<IDispatch> ObjectByName(IDispatch* object, const wchar_t* name) {
    Variant value;
    if (FAILED(GetByName(object, name, &value.value)) || value.value.vt != VT_DISPATCH) return nullptr;
    return ComPtr<IDispatch>(value.value.pdispVal);
}

TEST_F(StandinDom, PropertiesWorkByNameThroughIDispatch) {
    ComPtr<IHTMLDocument2> document =
        Load("<title>By name</title><form id=f name=Tabs><input id=i type=checkbox name=AlwaysShowTabBar checked>"
             "<input id=t name=Homepage value=home></form><a id=a href=\"http://x.example/\">go</a>");
    ASSERT_TRUE(document);
    IDispatch* page = document.Get();
    ComPtr<IDispatch> input = ById(document.Get(), L"i").As<IDispatch>();
    ComPtr<IDispatch> text = ById(document.Get(), L"t").As<IDispatch>();
    ComPtr<IDispatch> form = ById(document.Get(), L"f").As<IDispatch>();
    ComPtr<IDispatch> anchor = ById(document.Get(), L"a").As<IDispatch>();
    ComPtr<IDispatch> location = ObjectByName(page, L"location");
    ComPtr<IDispatch> all = ObjectByName(page, L"all");
    ASSERT_TRUE(input && text && form && anchor && location && all);

    struct Row {
        const char* label;
        IDispatch* object;
        const wchar_t* property;
        const wchar_t* expected;
    } rows[] = {
        {"document title", page, L"title", L"By name"},
        {"document readyState", page, L"readyState", L"complete"},
        {"collection length", all.Get(), L"length", L"8"},
        {"element tag name", input.Get(), L"tagName", L"INPUT"},
        {"element id, any case", input.Get(), L"ID", L"i"},
        {"input type", input.Get(), L"type", L"checkbox"},
        {"input name", input.Get(), L"name", L"AlwaysShowTabBar"},
        {"input checked", input.Get(), L"checked", L"True"},
        {"input value", text.Get(), L"value", L"home"},
        {"form name", form.Get(), L"name", L"Tabs"},
        {"form length", form.Get(), L"length", L"2"},
        {"anchor href", anchor.Get(), L"href", L"http://x.example/"},
        {"anchor inner text", anchor.Get(), L"innerText", L"go"},
        {"location protocol", location.Get(), L"protocol", L"file:"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, TextByName(row.object, row.property)) << row.label;

    VARIANT off;
    off.vt = VT_BOOL;
    off.boolVal = VARIANT_FALSE;
    EXPECT_EQ(S_OK, PutByName(input.Get(), L"checked", off));
    EXPECT_EQ(L"False", TextByName(input.Get(), L"checked"));
    Variant typed(L"typed");
    EXPECT_EQ(S_OK, PutByName(text.Get(), L"value", typed.value));
    EXPECT_EQ(L"typed", TextByName(text.Get(), L"value"));

    EXPECT_EQ(DISPID_UNKNOWN, IdOf(input.Get(), L"noSuchProperty"));
    // A property of another kind of element is not found on this one.
    EXPECT_EQ(DISPID_UNKNOWN, IdOf(anchor.Get(), L"checked"));

    // item(i) by name, as a script writes all(i) or all.item(i).
    DISPID item = IdOf(all.Get(), L"item");
    ASSERT_NE(DISPID_UNKNOWN, item);
    VARIANT index = Number(2);
    DISPPARAMS parameters = {&index, nullptr, 1, 0};
    Variant third;
    ASSERT_EQ(S_OK, all->Invoke(item, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                &parameters, &third.value, nullptr, nullptr));
    ASSERT_EQ(VT_DISPATCH, third.value.vt);
    EXPECT_EQ(L"TITLE", TextByName(third.value.pdispVal, L"tagName"));
}

// ---- Modes, commands, scripts, zoom -------------------------------------------------------------

TEST_F(StandinDom, DesignModeTogglesAndRefusesUnknownValues) {
    ComPtr<IHTMLDocument2> document = Load("x");
    ASSERT_TRUE(document);
    EXPECT_EQ(L"Inherit", TEXT_OF(document, get_designMode));
    struct Row {
        const wchar_t* put;
        HRESULT result;
        const wchar_t* reads;
    } rows[] = {{L"On", S_OK, L"On"},
                {L"off", S_OK, L"Off"},
                {L"ON", S_OK, L"On"},
                {L"maybe", E_INVALIDARG, L"On"},
                {L"Inherit", S_OK, L"Inherit"}};
    for (const Row& row : rows) {
        TBstr mode(row.put);
        EXPECT_EQ(row.result, document->put_designMode(mode.Get())) << row.put;
        EXPECT_EQ(row.reads, TEXT_OF(document, get_designMode)) << row.put;
    }
}

TEST_F(StandinDom, EditCommandsAnswerAsSetAndAreRecorded) {
    ComPtr<IHTMLDocument2> document = Load("x");
    ASSERT_TRUE(document);
    struct Row {
        const wchar_t* name;
        VARIANT_BOOL supported;
        VARIANT_BOOL enabled;
    } rows[] = {{L"Undo", VARIANT_TRUE, VARIANT_FALSE},
                {L"SELECTALL", VARIANT_TRUE, VARIANT_TRUE},
                {L"Copy", VARIANT_TRUE, VARIANT_FALSE},
                {L"Bold", VARIANT_FALSE, VARIANT_FALSE}};
    for (const Row& row : rows) {
        TBstr name(row.name);
        VARIANT_BOOL supported = 7, enabled = 7;
        EXPECT_EQ(S_OK, document->queryCommandSupported(name.Get(), &supported));
        EXPECT_EQ(S_OK, document->queryCommandEnabled(name.Get(), &enabled));
        EXPECT_EQ(row.supported, supported) << row.name;
        EXPECT_EQ(row.enabled, enabled) << row.name;
    }
    // The test interface changes what a command reports, for this page too.
    ASSERT_EQ(S_OK, Control()->SetEditCommandState(L"copy", TRUE, TRUE));
    TBstr copy(L"COPY");
    VARIANT_BOOL enabled = VARIANT_FALSE;
    EXPECT_EQ(S_OK, document->queryCommandEnabled(copy.Get(), &enabled));
    EXPECT_EQ(VARIANT_TRUE, enabled);

    VARIANT_BOOL done = 7;
    EXPECT_EQ(S_OK, document->execCommand(copy.Get(), VARIANT_FALSE, Number(0), &done));
    EXPECT_EQ(VARIANT_TRUE, done);
    TBstr bold(L"Bold");
    EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, document->execCommand(bold.Get(), VARIANT_TRUE, Empty(), &done));

    ComPtr<IOleCommandTarget> target = document.As<IOleCommandTarget>();
    ASSERT_TRUE(target);
    // {ED016940-BD5B-11CF-BA4E-00C04FD70816}
    const GUID webBrowserCommands = {0xed016940, 0xbd5b, 0x11cf, {0xba, 0x4e, 0x00, 0xc0, 0x4f, 0xd7, 0x08, 0x16}};
    OLECMD status[] = {{1, 0xFFFF}, {2, 0xFFFF}, {9, 0xFFFF}};
    EXPECT_EQ(S_OK, target->QueryStatus(&webBrowserCommands, 3, status, nullptr));
    EXPECT_EQ(DWORD(OLECMDF_SUPPORTED | OLECMDF_ENABLED), status[0].cmdf);
    EXPECT_EQ(DWORD(OLECMDF_SUPPORTED | OLECMDF_ENABLED), status[1].cmdf);
    EXPECT_EQ(0u, status[2].cmdf);
    EXPECT_EQ(S_OK, target->Exec(&webBrowserCommands, 1, 0, nullptr, nullptr));
    const GUID otherGroup = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(OLECMDERR_E_UNKNOWNGROUP, target->Exec(&otherGroup, 5, 2, nullptr, nullptr));

    LONG count = kPoisonLong;
    ASSERT_EQ(S_OK, Control()->GetDocumentCommandCount(&count));
    ASSERT_EQ(4, count);
    std::vector<std::wstring> recorded;
    for (LONG i = 0; i < count; ++i) {
        GUID group;
        DWORD id = 0, option = 0;
        BSTR name = nullptr, argument = nullptr;
        ASSERT_EQ(S_OK, Control()->GetDocumentCommand(i, &group, &id, &option, &name, &argument));
        std::wstring groupName = group == GUID_NULL ? L"none" : group == webBrowserCommands ? L"browser" : L"other";
        recorded.push_back(groupName + L" " + std::to_wstring(id) + L" " + std::to_wstring(option) + L" " + Take(name) +
                           L" [" + Take(argument) + L"]");
    }
    EXPECT_EQ(
        (std::vector<std::wstring>{L"none 0 0 COPY [0]", L"none 0 1 Bold []", L"browser 1 0  []", L"other 5 2  []"}),
        recorded);
}

TEST_F(StandinDom, TextSizeFollowsTheZoomCommand) {
    ComPtr<IHTMLDocument2> document = Load("x");
    ASSERT_TRUE(document);
    ComPtr<IOleCommandTarget> target = document.As<IOleCommandTarget>();
    Variant level;
    ASSERT_EQ(S_OK, target->Exec(nullptr, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &level.value));
    EXPECT_EQ(VT_I4, level.value.vt);
    EXPECT_EQ(2, level.value.lVal);
    VARIANT four = Number(4);
    EXPECT_EQ(S_OK, target->Exec(nullptr, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &four, nullptr));
    VARIANT five = Number(5);
    EXPECT_EQ(E_INVALIDARG, target->Exec(nullptr, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &five, nullptr));
    Variant now;
    ASSERT_EQ(S_OK, target->Exec(nullptr, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &now.value));
    EXPECT_EQ(4, now.value.lVal);
}

TEST_F(StandinDom, ExecScriptRecordsAndRunsNothing) {
    ComPtr<IHTMLDocument2> document = Load("<title>Kept</title>x");
    ASSERT_TRUE(document);
    ComPtr<IHTMLWindow2> window;
    ASSERT_EQ(S_OK, document->get_parentWindow(window.Put()));
    ASSERT_TRUE(window);
    TBstr code(L"document.title='changed'");
    TBstr noLanguage(L"");
    Variant result;
    result.value.vt = VT_I4; // poison
    EXPECT_EQ(S_OK, window->execScript(code.Get(), noLanguage.Get(), &result.value));
    EXPECT_EQ(VT_EMPTY, result.value.vt);
    EXPECT_EQ(L"Kept", TEXT_OF(document, get_title));
    LONG count = kPoisonLong;
    ASSERT_EQ(S_OK, Control()->GetScriptCount(&count));
    ASSERT_EQ(1, count);
    BSTR recorded = nullptr, language = nullptr;
    ASSERT_EQ(S_OK, Control()->GetScript(0, &recorded, &language));
    EXPECT_EQ(L"document.title='changed'", Take(recorded));
    EXPECT_EQ(L"", Take(language));
    // The window leads back to the same document.
    ComPtr<IHTMLDocument2> again;
    ASSERT_EQ(S_OK, window->get_document(again.Put()));
    EXPECT_EQ(document.As<IUnknown>().Get(), again.As<IUnknown>().Get());
}

TEST_F(StandinDom, BodyZoomIsKeptInTheStyle) {
    ComPtr<IHTMLDocument2> document = Load("<body style=\"color: red\">x");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> body;
    ASSERT_EQ(S_OK, document->get_body(body.Put()));
    ComPtr<IHTMLStyle> style;
    ASSERT_EQ(S_OK, body->get_style(style.Put()));
    ComPtr<IHTMLStyle3> style3 = style.As<IHTMLStyle3>();
    ASSERT_TRUE(style3);
    struct Row {
        const wchar_t* zoom;
        HRESULT result;
        const wchar_t* reads;
    } rows[] = {
        {L"125%", S_OK, L"125%"}, {L"1.5", S_OK, L"1.5"}, {L"huge", E_INVALIDARG, L"1.5"}, {L"75%", S_OK, L"75%"}};
    for (const Row& row : rows) {
        Variant zoom(row.zoom);
        EXPECT_EQ(row.result, style3->put_zoom(zoom.value)) << row.zoom;
        Variant now;
        ASSERT_EQ(S_OK, style3->get_zoom(&now.value));
        EXPECT_EQ(row.reads, now.Text()) << row.zoom;
    }
    EXPECT_EQ(L"color: red; zoom: 75%", TEXT_OF(style, get_cssText));
}

// ---- Focus, clicks and navigation the page asks for ---------------------------------------------

TEST_F(StandinDom, FocusMovesTheActiveElement) {
    ComPtr<IHTMLDocument2> document = Load("<p>text</p><input id=field><a id=link href=\"b.html\">b</a>");
    ASSERT_TRUE(document);
    ComPtr<IHTMLElement> active;
    ASSERT_EQ(S_OK, document->get_activeElement(active.Put()));
    EXPECT_EQ(L"BODY", TEXT_OF(active, get_tagName));
    ComPtr<IHTMLElement2> field = ById(document.Get(), L"field").As<IHTMLElement2>();
    ASSERT_TRUE(field);
    ASSERT_EQ(S_OK, field->focus());
    ASSERT_EQ(S_OK, document->get_activeElement(active.Put()));
    EXPECT_EQ(L"INPUT", TEXT_OF(active, get_tagName));
    ASSERT_EQ(S_OK, field->blur());
    ASSERT_EQ(S_OK, document->get_activeElement(active.Put()));
    EXPECT_EQ(L"BODY", TEXT_OF(active, get_tagName));
}

std::wstring ActiveTag(IHTMLDocument2* document) {
    ComPtr<IHTMLElement> active;
    if (FAILED(document->get_activeElement(active.Put())) || !active) return L"";
    return TEXT_OF(active, get_tagName);
}

TEST_F(StandinDom, PressingEachLineFocusesWhatItShows) {
    ComPtr<IHTMLDocument2> document =
        Load("<title>Lines</title><p>Plain <b>bold</b></p>"
             "<a href=\"next.html\"><i>link text</i></a><input value=v><script>x</script>");
    ASSERT_TRUE(document);
    // Down the window as a user would press: the title focuses nothing, text its element, text
    // inside a link the link, a field the field.
    std::vector<std::wstring> focused{ActiveTag(document.Get())};
    int paragraphLine = -1;
    for (int y = 0; y < 250; y += 2) {
        SendMessageW(hosted->PageWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        std::wstring tag = ActiveTag(document.Get());
        if (tag == L"P" && paragraphLine < 0) paragraphLine = y;
        if (tag != focused.back()) focused.push_back(tag);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"BODY", L"P", L"B", L"A", L"INPUT"}), focused);

    // What the page shows follows a change of its content.
    ComPtr<IHTMLElementCollection> paragraphs;
    TBstr p(L"p");
    ASSERT_EQ(S_OK, document.As<IHTMLDocument3>()->getElementsByTagName(p.Get(), paragraphs.Put()));
    TBstr markup(L"<a href=\"x.html\">now a link</a>");
    ASSERT_EQ(S_OK, Item(paragraphs.Get(), 0)->put_innerHTML(markup.Get()));
    SendMessageW(hosted->PageWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, paragraphLine));
    EXPECT_EQ(L"A", ActiveTag(document.Get()));
}

TEST_F(StandinDom, ClickingALinkAndSettingTheLocationNavigate) {
    ComPtr<IHTMLDocument2> document = Load("<a id=link href=\"second.html\"><b id=inner>next</b></a>");
    ASSERT_TRUE(document);
    Page("second.html", "<title>Second</title>two");
    Page("third.html", "<title>Third</title>three");
    ComPtr<IHTMLElement> inner = ById(document.Get(), L"inner");
    ASSERT_TRUE(inner);
    size_t before = sink.events.size();
    ASSERT_EQ(S_OK, inner->click());
    ASSERT_TRUE(hosted->WaitForLoadAfter(before));
    EXPECT_EQ(L"Second", hosted->DocumentTitle());

    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, hosted->Browser()->get_Document(dispatch.Put()));
    ComPtr<IHTMLDocument2> second = dispatch.As<IHTMLDocument2>();
    ComPtr<IHTMLLocation> location;
    ASSERT_EQ(S_OK, second->get_location(location.Put()));
    before = sink.events.size();
    TBstr third(L"third.html");
    ASSERT_EQ(S_OK, location->put_href(third.Get()));
    ASSERT_TRUE(hosted->WaitForLoadAfter(before));
    EXPECT_EQ(L"Third", hosted->DocumentTitle());
    // The page that was left still answers, but asks nothing of the control any more.
    EXPECT_EQ(S_OK, inner->click());
    PumpMessagesFor(300);
    EXPECT_EQ(L"Third", hosted->DocumentTitle());
}

} // namespace
