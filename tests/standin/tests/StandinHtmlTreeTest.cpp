// The stand-in engine's tree builder against the trees browsers build for the same markup.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/standin/HtmlTree.h"
#include "tests/standin/HtmlTreeSerializer.h"

using standin::HtmlNode;
using standin::HtmlNodeType;
using standin::HtmlTree;

namespace {

bool IsBlankText(const HtmlNode* node) {
    return node->type == HtmlNodeType::Text && standin::CollapseWhitespace(node->value).empty();
}

bool HasVisibleChild(const HtmlNode* node) {
    for (const HtmlNode* child = node->firstChild; child; child = child->nextSibling)
        if (!IsBlankText(child)) return true;
    return false;
}

// A compact, readable form of a tree: elements as name[attr=value ...](children), text as
// "text" with whitespace collapsed (whitespace-only text left out), comments as !(text) and the
// doctype as doctype(text).
std::wstring Compact(const HtmlNode* scope) {
    std::wstring out;
    auto open = [&](const HtmlNode* node) {
        if (!out.empty() && out.back() != L'(') out += L' ';
        switch (node->type) {
        case HtmlNodeType::Element:
            out += node->value;
            if (!node->attributes.empty()) {
                out += L'[';
                for (size_t i = 0; i < node->attributes.size(); ++i)
                    out += (i ? L" " : L"") + node->attributes[i].name + L"=" + node->attributes[i].value;
                out += L']';
            }
            if (HasVisibleChild(node)) out += L'(';
            break;
        case HtmlNodeType::Text:
            out += L"\"" + standin::CollapseWhitespace(node->value) + L"\"";
            break;
        case HtmlNodeType::Comment:
            out += L"!(" + standin::CollapseWhitespace(node->value) + L")";
            break;
        case HtmlNodeType::Doctype:
            out += L"doctype(" + node->value + L")";
            break;
        case HtmlNodeType::Document:
            break;
        }
    };
    const HtmlNode* node = scope->firstChild;
    while (node) {
        if (!IsBlankText(node)) open(node);
        if (HasVisibleChild(node)) {
            node = node->firstChild;
            continue;
        }
        while (node != scope && !node->nextSibling) {
            node = node->parent;
            if (node != scope) out += L')';
        }
        node = node == scope ? nullptr : node->nextSibling;
    }
    return out;
}

std::wstring Body(const std::wstring& html) {
    HtmlTree tree(html);
    return Compact(tree.Body());
}

struct TreeCase {
    const char* label;
    const wchar_t* html;
    const wchar_t* body; // the compact form of the BODY's content
};

const TreeCase kBodyCases[] = {
    {"text alone", L"hello", L"\"hello\""},
    {"p closes an open p", L"<p>a<p>b", L"p(\"a\") p(\"b\")"},
    {"div closes an open p", L"<p>a<div>b</div>c", L"p(\"a\") div(\"b\") \"c\""},
    {"li closes the previous li", L"<ul><li>a<li>b</ul>", L"ul(li(\"a\") li(\"b\"))"},
    {"li in a nested list stays inside", L"<ul><li>a<ul><li>b</ul><li>c</ul>",
     L"ul(li(\"a\" ul(li(\"b\"))) li(\"c\"))"},
    {"dt and dd close each other", L"<dl><dt>a<dd>b<dt>c</dl>", L"dl(dt(\"a\") dd(\"b\") dt(\"c\"))"},
    {"an unclosed p in a dl does not swallow the dt", L"<dl><p><dt>a<p>b<dt>c</dl>",
     L"dl(p dt(\"a\" p(\"b\")) dt(\"c\"))"},
    {"option closes the previous option", L"<select><option>a<option>b</select>x",
     L"select(option(\"a\") option(\"b\")) \"x\""},
    {"tags inside a select are dropped", L"<select><b>a</b><option>b</select>", L"select(\"a\" option(\"b\"))"},
    {"table parts are implied", L"<table><td>a<td>b<tr><td>c</table>",
     L"table(tbody(tr(td(\"a\") td(\"b\")) tr(td(\"c\"))))"},
    {"text in a table goes before it", L"<table>x<tr><td>y</table>", L"\"x\" table(tbody(tr(td(\"y\"))))"},
    {"a table in a cell nests", L"<table><tr><td><table><tr><td>x</table>y</table>",
     L"table(tbody(tr(td(table(tbody(tr(td(\"x\")))) \"y\"))))"},
    {"th and caption", L"<table><caption>c<tr><th>h</table>", L"table(caption(\"c\") tbody(tr(th(\"h\"))))"},
    {"void elements take no content", L"<p>a<br>b<img src=x>c<input type=checkbox>d",
     L"p(\"a\" br \"b\" img[src=x] \"c\" input[type=checkbox] \"d\")"},
    {"a stray </br> is a line break", L"a</br>b", L"\"a\" br \"b\""},
    {"a stray </p> makes an empty paragraph", L"a</p>b", L"\"a\" p \"b\""},
    {"stray end tags are ignored", L"</div>x</span></b>y", L"\"xy\""},
    {"mis-nested inline tags are reopened", L"<b><i>x</b>y</i>", L"b(i(\"x\")) i(\"y\")"},
    {"bold split around a block", L"<b>1<p>2</b>3</p>", L"b(\"1\") p(b(\"2\") \"3\")"},
    {"formatting carried into the next block", L"<b>1<p>2", L"b(\"1\" p(\"2\"))"},
    {"a link split around a paragraph", L"<a href=1><p>x</a>y", L"a[href=1] p(a[href=1](\"x\") \"y\")"},
    {"bold reopened after its paragraph ends", L"<p><b>1</p>2", L"p(b(\"1\")) b(\"2\")"},
    {"an li closes an li around a paragraph", L"<ul><li><p>a<li>b</ul>", L"ul(li(p(\"a\")) li(\"b\"))"},
    {"a select inside a select closes it", L"<select><option>a<select>b", L"select(option(\"a\")) \"b\""},
    {"text in a table row goes before the table", L"<table><tr><td>a</td></tr><tr>b</table>",
     L"\"b\" table(tbody(tr(td(\"a\")) tr))"},
    {"a link inside a link closes the first", L"<a href=1>x<a href=2>y", L"a[href=1](\"x\") a[href=2](\"y\")"},
    {"headings do not nest", L"<h1>a<h2>b</h1>c", L"h1(\"a\") h2(\"b\") \"c\""},
    {"a form inside a form is ignored", L"<form id=1><form id=2><input></form>x", L"form[id=1](input) \"x\""},
    {"tag names are case-insensitive", L"<DIV CLASS=Big><P>x</div>", L"div[class=Big](p(\"x\"))"},
    {"attributes quoted, unquoted and without value", L"<a href=\"h 1\" title='t \"q\"' rel=z checked data-x = y>",
     L"a[href=h 1 title=t \"q\" rel=z checked= data-x=y]"},
    {"the first of two equal attributes counts", L"<p id=a ID=b>x", L"p[id=a](\"x\")"},
    {"named and numeric references", L"&amp;&lt;&gt;&quot;&#39;&#x4E2D;&#25991;&copy;&euro;&hellip;&alpha;",
     L"\"&<>\"'\x4E2D\x6587\xA9\x20AC\x2026\x3B1\""},
    {"nbsp stays a no-break space", L"a&nbsp;b",
     L"\"a\xA0"
     L"b\""},
    {"legacy references without a semicolon", L"&amp &lt3 &copy2023",
     L"\"& <3 \xA9"
     L"2023\""},
    {"unknown references stay as written", L"&bogus; &#; &#xZ; &", L"\"&bogus; &#; &#xZ; &\""},
    {"references that name no character", L"&#0;&#xD800;&#x110000;&#150;", L"\"\xFFFD\xFFFD\xFFFD\x2013\""},
    {"an address with &copy= keeps its query", L"<a href=\"?a=1&copy=2&amp;b=3&lt;\">", L"a[href=?a=1&copy=2&b=3<]"},
    {"a lone < is text", L"a < b <3 <", L"\"a < b <3 <\""},
    {"script is raw text", L"<p>x<script>if (a<b) s=\"</p>&amp;\";</script>",
     L"p(\"x\" script(\"if (a<b) s=\"</p>&amp;\";\"))"},
    {"style is raw text", L"x<style>p>b{}</style>", L"\"x\" style(\"p>b{}\")"},
    {"textarea decodes references but no tags", L"<textarea>\na<b>&amp;</textarea>", L"textarea(\"a<b>&\")"},
    {"pre drops its first newline", L"<pre>\nx</pre>", L"pre(\"x\")"},
    {"a comment in the body", L"a<!-- b -- c -->d<!---->e<!-->f", L"\"a\" !(b -- c) \"d\" !() \"e\" !() \"f\""},
    {"bogus comments", L"_<?xml x?>a<!x>b</3>c", L"\"_\" !(?xml x?) \"a\" !(x) \"b\" !(3) \"c\""},
    {"plaintext takes the rest of the file", L"<p>a<plaintext>x</p><b>", L"p(\"a\") plaintext(\"x</p><b>\")"},
    {"plaintext at the end of the file", L"a<plaintext>", L"\"a\" plaintext"},
    {"a tag cut off by the end of the file", L"<p>x<a href=\"y", L"p(\"x\")"},
    {"an unterminated comment runs to the end", L"x<!-- y", L"\"x\" !(y)"},
};

TEST(StandinHtmlTree, BuildsTheTreeBrowsersBuild) {
    for (const TreeCase& row : kBodyCases)
        EXPECT_EQ(row.body, Body(row.html)) << row.label;
}

TEST(StandinHtmlTree, NulCharacterBecomesReplacementCharacter) {
    EXPECT_EQ(L"\"a\xFFFD"
              L"b\"",
              Body(std::wstring(L"a\0b", 3)));
}

struct DocumentCase {
    const char* label;
    const wchar_t* html;
    const wchar_t* document;
};

const DocumentCase kDocumentCases[] = {
    {"empty input", L"", L"html(head body)"},
    {"head content goes to the head", L"<title>T</title><meta charset=utf-8><p>x",
     L"html(head(title(\"T\") meta[charset=utf-8]) body(p(\"x\")))"},
    {"a late link still goes to the head", L"<html><head></head><link rel=icon><body>b",
     L"html(head(link[rel=icon]) body(\"b\"))"},
    {"doctype and comments before the page", L"<!DOCTYPE html><!--c--><html lang=zh><p>x",
     L"doctype(html) !(c) html[lang=zh](head body(p(\"x\")))"},
    {"a second html or body tag adds attributes", L"<body class=a><html id=h><body id=b class=c>x",
     L"html[id=h](head body[class=a id=b](\"x\"))"},
    {"a script before the body goes to the head", L"<script>1</script>x", L"html(head(script(\"1\")) body(\"x\"))"},
    {"a comment after the body goes to the html element", L"<p>a</p></body><!--z-->",
     L"html(head body(p(\"a\")) !(z))"},
    {"content after </html> joins the body", L"<p>a</p></body></html>b<!--z-->",
     L"html(head body(p(\"a\") \"b\" !(z)))"},
};

TEST(StandinHtmlTree, ImpliesHtmlHeadAndBody) {
    for (const DocumentCase& row : kDocumentCases) {
        HtmlTree tree(row.html);
        EXPECT_EQ(row.document, Compact(tree.Document())) << row.label;
    }
}

TEST(StandinHtmlTree, DoctypeDecidesQuirksMode) {
    EXPECT_TRUE(HtmlTree(L"<p>x").Quirks());
    EXPECT_TRUE(HtmlTree(L"<!DOCTYPE NETSCAPE-Bookmark-file-1>").Quirks());
    EXPECT_FALSE(HtmlTree(L"<!doctype html><p>").Quirks());
    // In quirks mode a table does not end an open paragraph.
    EXPECT_EQ(L"p(\"a\" table(tbody(tr(td(\"b\")))))", Body(L"<p>a<table><tr><td>b</table>"));
    EXPECT_EQ(L"p(\"a\") table(tbody(tr(td(\"b\"))))", Body(L"<!DOCTYPE html><p>a<table><tr><td>b</table>"));
}

// A bookmark file as common browsers write it: folders with and without lists, a toolbar folder,
// references and Chinese in captions, a description.
const wchar_t kBookmarkFile[] =
    L"<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
    L"<!-- This is an automatically generated file.\r\n     It will be read and overwritten.\r\n"
    L"     DO NOT EDIT! -->\r\n"
    L"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
    L"<TITLE>Bookmarks</TITLE>\r\n"
    L"<H1>Bookmarks</H1>\r\n"
    L"<DL><p>\r\n"
    L"    <DT><H3 ADD_DATE=\"1600000000\" LAST_MODIFIED=\"1600000001\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bar</H3>\r\n"
    L"    <DL><p>\r\n"
    L"        <DT><A HREF=\"https://example.com/?a=1&amp;b=2\" ADD_DATE=\"1600000002\">Example &amp; Co</A>\r\n"
    L"        <DT><H3 ADD_DATE=\"1\">\x65B0\x95FB</H3>\r\n"
    L"        <DL><p>\r\n"
    L"            <DT><A HREF=\"http://news.example.cn/\">\x4E2D\x6587 &lt;1&gt;</A>\r\n"
    L"            <DD>A description\r\n"
    L"        </DL><p>\r\n"
    L"        <DT><H3>Empty</H3>\r\n"
    L"        <DT><A HREF=\"http://b.example/\">B</A>\r\n"
    L"    </DL><p>\r\n"
    L"    <DT><A HREF=\"http://c.example/\">C</A>\r\n"
    L"</DL><p>\r\n";

TEST(StandinHtmlTree, BookmarkFileGivesNestedListsInsideTheirItems) {
    HtmlTree tree(kBookmarkFile);
    EXPECT_EQ(L"doctype(NETSCAPE-Bookmark-file-1) "
              L"!(This is an automatically generated file. It will be read and overwritten. DO NOT EDIT!) "
              L"html(head(meta[http-equiv=Content-Type content=text/html; charset=UTF-8] title(\"Bookmarks\")) "
              L"body(h1(\"Bookmarks\") "
              L"dl(p dt(h3[add_date=1600000000 last_modified=1600000001 personal_toolbar_folder=true](\"Bar\") "
              L"dl(p dt(a[href=https://example.com/?a=1&b=2 add_date=1600000002](\"Example & Co\")) "
              L"dt(h3[add_date=1](\"\x65B0\x95FB\") dl(p dt(a[href=http://news.example.cn/](\"\x4E2D\x6587 <1>\")) "
              L"dd(\"A description\")) p) "
              L"dt(h3(\"Empty\")) dt(a[href=http://b.example/](\"B\"))) p) "
              L"dt(a[href=http://c.example/](\"C\"))) p))",
              Compact(tree.Document()));
}

// All elements below a node in document order, as the engine's "all" collections list them.
std::vector<const HtmlNode*> Elements(const HtmlNode* scope) {
    std::vector<const HtmlNode*> elements;
    for (const HtmlNode* node = scope->NextInOrder(scope); node; node = node->NextInOrder(scope))
        if (node->IsElement()) elements.push_back(node);
    return elements;
}

TEST(StandinHtmlTree, BookmarkItemsSerialiseAsTheImportExpects) {
    HtmlTree tree(kBookmarkFile);
    std::vector<const HtmlNode*> all = Elements(tree.Document());
    std::vector<std::wstring> items;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (!all[i]->IsElement(L"dt")) continue;
        // A folder item starts with its heading, whose list is the element after it; a link
        // item starts with its anchor.
        std::wstring inner = standin::InnerHtml(all[i]);
        if (inner.rfind(L"<H", 0) == 0) {
            items.push_back(L"folder " + standin::InnerText(all[i + 1]) + L" then " +
                            std::wstring(all[i + 2]->Value()));
        } else if (inner.rfind(L"<A", 0) == 0) {
            items.push_back(L"link " + standin::InnerText(all[i + 1]) + L" " + all[i + 1]->AttributeText(L"href"));
        }
    }
    EXPECT_EQ(
        (std::vector<std::wstring>{L"folder Bar then dl", L"link Example & Co https://example.com/?a=1&b=2",
                                   L"folder \x65B0\x95FB then dl", L"link \x4E2D\x6587 <1> http://news.example.cn/",
                                   L"folder Empty then dt", L"link B http://b.example/", L"link C http://c.example/"}),
        items);
}

TEST(StandinHtmlTree, InnerHtmlUsesUpperCaseNamesAndQuotedValues) {
    HtmlTree tree(kBookmarkFile);
    std::vector<const HtmlNode*> all = Elements(tree.Document());
    std::vector<std::wstring> dts;
    for (const HtmlNode* element : all)
        if (element->IsElement(L"dt")) dts.push_back(standin::InnerHtml(element));
    ASSERT_EQ(7u, dts.size());
    EXPECT_EQ(0u, dts[0].find(L"<H3 ADD_DATE=\"1600000000\" LAST_MODIFIED=\"1600000001\" "
                              L"PERSONAL_TOOLBAR_FOLDER=\"true\">Bar</H3>\r\n    <DL><P>\r\n        </P><DT><A HREF="))
        << dts[0];
    EXPECT_EQ(L"<A HREF=\"https://example.com/?a=1&amp;b=2\" ADD_DATE=\"1600000002\">Example &amp; Co</A>\r\n        ",
              dts[1]);
    EXPECT_EQ(L"<A HREF=\"http://news.example.cn/\">\x4E2D\x6587 &lt;1&gt;</A>\r\n            ", dts[3]);
    EXPECT_EQ(L"<H3>Empty</H3>\r\n        ", dts[4]);
}

struct SerialiseCase {
    const char* label;
    const wchar_t* html;
    const wchar_t* innerHtml; // of the BODY
};

const SerialiseCase kSerialiseCases[] = {
    {"void elements have no end tag", L"<p>a<br><img src=\"x.png\" alt=\"\">",
     L"<P>a<BR><IMG SRC=\"x.png\" ALT=\"\"></P>"},
    {"attribute values escape quotes and ampersands", L"<a title='say \"hi\" & <go>'>x</a>",
     L"<A TITLE=\"say &quot;hi&quot; &amp; <go>\">x</A>"},
    {"text escapes markup characters and nbsp", L"1 &lt; 2 &amp;&amp; 3&nbsp;&gt; 0",
     L"1 &lt; 2 &amp;&amp; 3&nbsp;&gt; 0"},
    {"script and style text is written as is", L"x<script>a<b&&c</script><style>p>q{}</style>",
     L"x<SCRIPT>a<b&&c</SCRIPT><STYLE>p>q{}</STYLE>"},
    {"comments are kept", L"a<!--note-->b", L"a<!--note-->b"},
    {"the newline after <textarea> or <pre> is dropped", L"<textarea>\nx\n</textarea><pre>\n\ny</pre>",
     L"<TEXTAREA>x\n</TEXTAREA><PRE>\ny</PRE>"},
    {"implied elements are written", L"<table><td>x</table>", L"<TABLE><TBODY><TR><TD>x</TD></TR></TBODY></TABLE>"},
};

TEST(StandinHtmlTree, SerialisesLikeTheClassicEngine) {
    for (const SerialiseCase& row : kSerialiseCases) {
        HtmlTree tree(row.html);
        EXPECT_EQ(row.innerHtml, standin::InnerHtml(tree.Body())) << row.label;
    }
    HtmlTree tree(L"<div id=d><b>x</b></div>");
    EXPECT_EQ(L"<DIV ID=\"d\"><B>x</B></DIV>", standin::OuterHtml(tree.Body()->firstChild));
}

struct TextCase {
    const char* label;
    const wchar_t* html;
    const wchar_t* text; // innerText of the BODY
};

const TextCase kTextCases[] = {
    {"whitespace collapses", L"  a \r\n\t b  ", L"a b"},
    {"inline elements keep the line", L"a <b>bold</b> <i> it </i>c", L"a bold it c"},
    {"blocks start new lines", L"<h3>T</h3>x<div>y</div>z<p>w", L"T\r\nx\r\ny\r\nz\r\nw"},
    {"br breaks the line", L"a<br>b<br><br>c", L"a\r\nb\r\n\r\nc"},
    {"pre keeps its whitespace", L"<pre>a  b\n c</pre>", L"a  b\r\n c"},
    {"script and style are not text", L"a<script>x()</script><style>p{}</style>b", L"ab"},
    {"references are decoded", L"x &amp; y&nbsp;z", L"x & y\xA0z"},
    {"table cells are separated by tabs", L"<table><tr><td>a<td>b<tr><td>c</table>", L"a\tb\r\nc"},
};

TEST(StandinHtmlTree, InnerTextIsTheTextAsShown) {
    for (const TextCase& row : kTextCases) {
        HtmlTree tree(row.html);
        EXPECT_EQ(row.text, standin::InnerText(tree.Body())) << row.label;
    }
}

TEST(StandinHtmlTree, FragmentParsesInContext) {
    HtmlTree tree(L"<div id=d>old</div>");
    HtmlNode* div = tree.Body()->firstChild;
    std::vector<HtmlNode*> nodes = tree.ParseFragment(L"<li>a<li>b</ul>tail<td>x", div);
    while (div->firstChild)
        div->firstChild->Detach();
    for (HtmlNode* node : nodes)
        div->AppendChild(node);
    EXPECT_EQ(L"div[id=d](li(\"a\") li(\"btailx\"))", Compact(tree.Body()));
}

// The depth of the deepest node below `scope`, walked without recursion.
size_t MaxDepth(const HtmlNode* scope) {
    size_t deepest = 0;
    for (const HtmlNode* node = scope->NextInOrder(scope); node; node = node->NextInOrder(scope)) {
        size_t depth = 0;
        for (const HtmlNode* up = node; up != scope; up = up->parent)
            ++depth;
        deepest = std::max(deepest, depth);
        if (depth > HtmlTree::kMaxDepth + 10) break;
    }
    return deepest;
}

std::wstring Repeat(const std::wstring& text, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(StandinHtmlTree, DeepNestingIsCappedAndKeepsItsContent) {
    const int levels = 10000;
    for (const wchar_t* open : {L"<div>", L"<dl><dt>", L"<span>", L"<ul><li>"}) {
        std::wstring html = Repeat(open, levels) + L"deep text";
        HtmlTree tree(html);
        EXPECT_LE(MaxDepth(tree.Document()), HtmlTree::kMaxDepth + 3) << open;
        EXPECT_EQ(L"deep text", standin::CollapseWhitespace(standin::InnerText(tree.Body()))) << open;
        std::wstring inner = standin::InnerHtml(tree.Body());
        EXPECT_NE(std::wstring::npos, inner.find(L">deep text<")) << open;
    }
    // Every DIV is still an element of the page, only attached higher up.
    HtmlTree tree(Repeat(L"<div>", levels));
    size_t divs = 0;
    for (const HtmlNode* element : Elements(tree.Document()))
        divs += element->IsElement(L"div");
    EXPECT_EQ(size_t(levels), divs);
}

// Checks that every parent, child and sibling link agrees with the others.
bool LinksAreConsistent(const HtmlNode* scope) {
    for (const HtmlNode* node = scope; node; node = node->NextInOrder(scope)) {
        const HtmlNode* previous = nullptr;
        for (const HtmlNode* child = node->firstChild; child; child = child->nextSibling) {
            if (child->parent != node || child->previousSibling != previous) return false;
            previous = child;
        }
        if (node->lastChild != previous) return false;
    }
    return true;
}

TEST(StandinHtmlTree, SurvivesGarbageInput) {
    // Markup characters, tag names and references in random order, plus arbitrary code units.
    const std::wstring pieces[] = {
        L"<",       L">",        L"</",        L"/",        L"=",         L"\"",         L"'",           L"&",
        L"&#",      L";",        L"!--",       L"-->",      L"<!",        L" ",          L"\n",          L"a",
        L"<p>",     L"<b>",      L"</b>",      L"<table>",  L"<td>",      L"<tr>",       L"<a href=",    L"<dl>",
        L"<dt>",    L"<select>", L"<option>",  L"<script>", L"</script>", L"<textarea>", L"<form>",      L"</p>",
        L"<h1>",    L"</table>", L"<i>",       L"<div>",    L"</div>",    L"<li>",       L"<plaintext>", L"<xmp>",
        L"<title>", L"<nobr>",   L"<caption>", L"<col>"};
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        std::wstring html;
        for (int i = 0; i < 5000; ++i) {
            if (random() % 8 == 0)
                html += static_cast<wchar_t>(random() % 0x10000);
            else
                html += pieces[random() % std::size(pieces)];
        }
        HtmlTree tree(html);
        ASSERT_TRUE(tree.Body()) << round;
        ASSERT_TRUE(tree.Head()) << round;
        EXPECT_TRUE(LinksAreConsistent(tree.Document())) << round;
        EXPECT_LE(MaxDepth(tree.Document()), HtmlTree::kMaxDepth + 3) << round;
        standin::InnerHtml(tree.Document());
        standin::InnerText(tree.Body());
    }
}

} // namespace
