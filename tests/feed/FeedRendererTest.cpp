// Feed documents to pages: the page frame, RSS 2.0, Atom and RSS 1.0 documents, and the rules
// that keep a hostile feed from putting script or unsafe links into the page.
#include "feed/FeedRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The expected page byte for byte, CRLF line ends included. Nothing is escaped here, so callers
// pass text as it must stand in the HTML. The title goes in twice, into the head and as the text
// of the footer link.
std::string Page(const std::string& title, const std::string& items, const std::string& link) {
    return "<html>\r\n<head>\r\n  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
           "  <style>\r\n  .content{ padding:3px }\r\n  span{ color: #008000 }\r\n  </style>\r\n  <title>" +
           title + "</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n" + items +
           "<p align=\"center\"><a href=\"" + link + "\">" + title + "</a></p>\r\n  </div>\r\n</body>\r\n</html>";
}

// One entry as the page shows it, with the caller escaping as for Page. A field the feed lacks is
// passed as its starting value, so Item("#", "&nbsp;", "", "&nbsp;") is an entry with nothing in
// it.
std::string Item(const std::string& link, const std::string& title, const std::string& date,
                 const std::string& description) {
    return "<div><a href=\"" + link + "\" target=\"_blank\">" + title + "</a>&nbsp;&nbsp; <span>" + date +
           "</span></div>\r\n<div class=\"content\">" + description + "</div>\r\n<br>\r\n";
}

// Names no encoding, so by the XML rules the channel is read as UTF-8 unless a charset is passed
// along.
std::string Rss(const std::string& channel) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + channel + "</channel></rss>";
}

TEST(FeedRenderer, RendersAnRss2ChannelWithItsItemsInOrder) {
    // The items give their dates by different elements, pubDate and dc:date, and both land in the
    // same place as plain text, without being brought to one format.
    std::string feed = Rss("<title>News</title><link>http://news.example/</link>"
                           "<item><title>First</title><link>http://news.example/1</link>"
                           "<pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate><description>One</description></item>"
                           "<item><title>Second</title><link>https://news.example/2</link>"
                           "<dc:date xmlns:dc=\"http://purl.org/dc/elements/1.1/\">2024-01-02T10:00Z</dc:date>"
                           "<description>Two</description></item>");
    EXPECT_EQ(Page("News",
                   Item("http://news.example/1", "First", "Mon, 01 Jan 2024 10:00:00 GMT", "One") +
                       Item("https://news.example/2", "Second", "2024-01-02T10:00Z", "Two"),
                   "http://news.example/"),
              RenderFeedPage(feed));
}

TEST(FeedRenderer, FindsTheChannelBehindADoctypeAndComments) {
    // A comment, a DOCTYPE and another comment stand before rss, so the root cannot be taken by
    // its position. The channel has no link and no address is passed, which leaves the footer's
    // href empty.
    std::string feed = "<?xml version=\"1.0\"?><!-- generated -->"
                       "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
                       "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\"><!-- after -->"
                       "<rss version=\"0.91\"><channel><title>Old</title><item><title>I</title></item></channel></rss>";
    EXPECT_EQ(Page("Old", Item("#", "I", "", "&nbsp;"), ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, FieldsAnItemDoesNotHaveKeepTheirStartingValues) {
    // Missing and empty differ: without a title the entry shows &nbsp;, while an empty title
    // element replaces that with nothing, and an empty link likewise turns # into an empty href.
    struct Case {
        const char* label;
        std::string item;
        std::string expected;
    } cases[] = {
        {"no children", "<item/>", Item("#", "&nbsp;", "", "&nbsp;")},
        {"empty elements", "<item><title/><link/><description/></item>", Item("", "", "", "")},
        {"the last of repeated children", "<item><title>a</title><title>b</title></item>",
         Item("#", "b", "", "&nbsp;")},
        {"names compared lower-cased", "<ITEM><TITLE>T</TITLE><PubDate>D</PubDate><Modified>M</Modified></ITEM>",
         Item("#", "T", "M", "&nbsp;")},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Page("", row.expected, ""), RenderFeedPage(Rss(row.item))) << row.label;
}

TEST(FeedRenderer, NodesThatOnlyBearAFieldsNameLeaveItAsItWas) {
    // In the DOM an entity reference's node name is the entity's name and a processing
    // instruction's is its target, so these nodes are called title, link and pubDate as well.
    // Matching names without looking at the node type could turn the title C into x.
    std::string feed = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY title \"x\"><!ENTITY link \"y\">"
                       "<!ENTITY pubDate \"z\">]><rss><channel><title>C</title>&title;<item><title>t</title>"
                       "<?title pi?>&title;&link;&pubDate;</item></channel></rss>";
    EXPECT_EQ(Page("C", Item("#", "t", "", "&nbsp;"), ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, RendersAnAtomFeedReadingLinksFromHrefAndContentOverSummary) {
    // The feed's link with rel self is passed over for the one without rel. In the first entry the
    // alternate link holds although an enclosure follows, and content beats the summary before it.
    // The second entry has only a related link, which is still used, and falls back to its
    // summary.
    std::string feed = "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
                       "<title>Atom log</title><link rel=\"self\" href=\"http://log.example/feed\"/>"
                       "<link href=\"http://log.example/\"/>"
                       "<entry><title>Both</title><link rel=\"alternate\" href=\"http://log.example/both\"/>"
                       "<link rel=\"enclosure\" href=\"http://log.example/both.mp3\"/>"
                       "<summary>short</summary><content type=\"html\">&lt;p&gt;long&lt;/p&gt;</content>"
                       "<modified>2024-01-02</modified></entry>"
                       "<entry><title>Summary only</title><link rel=\"related\" href=\"http://log.example/rel\"/>"
                       "<summary>only a summary</summary></entry></feed>";
    EXPECT_EQ(Page("Atom log",
                   Item("http://log.example/both", "Both", "2024-01-02", "<p>long</p>") +
                       Item("http://log.example/rel", "Summary only", "", "only a summary"),
                   "http://log.example/"),
              RenderFeedPage(feed));
}

TEST(FeedRenderer, DocumentsThatAreNeitherRssNorAtomGiveTheFrameOnly) {
    // Both documents are well-formed, which separates them from those in
    // TextThatIsNotWellFormedXmlGivesAnEmptyPage: they give an empty frame, not an empty string.
    struct Case {
        const char* label;
        const char* feed;
    } cases[] = {
        {"rss without a channel", "<rss><item><title>I</title></item></rss>"},
        {"comment and doctype first", "<!-- x --><!DOCTYPE html><html><title>T</title></html>"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Page("", "", ""), RenderFeedPage(row.feed)) << row.label;
}

TEST(FeedRenderer, ADescriptionInCdataIsShownAsFormattedHtml) {
    // The XML parser decodes nothing inside CDATA, so &amp; reaches the HTML handling as written
    // and must leave it as &amp;, neither bare nor escaped twice.
    std::string feed = Rss("<item><title>T</title><description><![CDATA[<p>Hello <b>bold</b> &amp; "
                           "<a href=\"http://x.example/?a=1&amp;b=2\">link</a></p>]]></description></item>");
    EXPECT_EQ(
        Page("",
             Item("#", "T", "", "<p>Hello <b>bold</b> &amp; <a href=\"http://x.example/?a=1&amp;b=2\">link</a></p>"),
             ""),
        RenderFeedPage(feed));
}

TEST(FeedRenderer, TextThatIsNotWellFormedXmlGivesAnEmptyPage) {
    // The HTML row fails because p and br are never closed. The truncated row keeps 60 bytes: 49
    // for the declaration and the rss and channel tags, 6 for the item tag, then 5 characters of a
    // title tag that is broken off.
    struct Case {
        const char* label;
        std::string feed;
    } cases[] = {
        {"plain text", "Hello, this is not a feed"},
        {"HTML", "<html><body><p>page<br></body></html>"},
        {"empty", ""},
        {"truncated", Rss("<item><title>T</title><description>cut off").substr(0, 60)},
    };
    for (const Case& row : cases)
        EXPECT_EQ("", RenderFeedPage(row.feed)) << row.label;
}

TEST(FeedRenderer, KeepsFeedTextOutsideTheChineseCodePageInUtf8) {
    // The emoji lies beyond the BMP: four bytes in UTF-8 and a surrogate pair in UTF-16, so
    // converting unit by unit would break it.
    std::string feed = Rss("<title>\xe6\x96\xb0\xe9\x97\xbb \xf0\x9f\x98\x80 \xc3\xa9</title>"); // 新闻 😀 é
    EXPECT_EQ(Page("\xe6\x96\xb0\xe9\x97\xbb \xf0\x9f\x98\x80 \xc3\xa9", "", ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, OutsideTextCannotPutScriptOrUnsafeLinksIntoThePage) {
    // A dropped script or style takes its content along, but a dropped iframe leaves its text,
    // here f. In jav&#x61;script the reference stands for the letter a and CDATA keeps the XML
    // parser from resolving it, so the scheme can be judged only after decoding; a leading space
    // or capitals must not hide it either. A refused item link leaves the starting #. Stray
    // closing div tags are removed, and an open b is closed.
    struct Case {
        const char* label;
        std::string item;
        std::string expected;
    } cases[] = {
        {"a script in a description",
         "<item><description>&lt;p&gt;hi&lt;script&gt;alert(1)&lt;/script&gt;&lt;/p&gt;</description></item>",
         Item("#", "&nbsp;", "", "<p>hi</p>")},
        {"event handlers and styles in a description",
         "<item><description><![CDATA[<img src=\"http://i.example/a.png\" onerror=\"alert(1)\" style=\"x\" alt=\"A\">"
         "<iframe src=\"http://evil.example/\">f</iframe><style>body{}</style>]]></description></item>",
         Item("#", "&nbsp;", "", "<img src=\"http://i.example/a.png\" alt=\"A\">f")},
        {"a javascript: address in a description",
         "<item><description><![CDATA[<a href=\"jav&#x61;script:alert(1)\" title=\"t\">x</a>]]></description></item>",
         Item("#", "&nbsp;", "", "<a title=\"t\">x</a>")},
        {"a javascript: item link", "<item><link> JavaScript:alert(document.cookie)</link></item>",
         Item("#", "&nbsp;", "", "&nbsp;")},
        {"a data: item link", "<item><link>data:text/html,&lt;script&gt;x&lt;/script&gt;</link></item>",
         Item("#", "&nbsp;", "", "&nbsp;")},
        {"a quote in an item link", "<item><link>http://x.example/\"onmouseover=\"alert(1)</link></item>",
         Item("http://x.example/&quot;onmouseover=&quot;alert(1)", "&nbsp;", "", "&nbsp;")},
        {"markup in a title and a date",
         "<item><title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; co</title><pubDate>&lt;b&gt;today</pubDate></item>",
         Item("#", "&lt;script&gt;alert(1)&lt;/script&gt; &amp; co", "&lt;b&gt;today", "&nbsp;")},
        {"a description that closes its own div",
         "<item><description>&lt;/div&gt;&lt;/div&gt;&lt;b&gt;bold</description></item>",
         Item("#", "&nbsp;", "", "<b>bold</b>")},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Page("", row.expected, ""), RenderFeedPage(Rss(row.item))) << row.label;

    // The title must be escaped in both of its places. A refused channel link gives #, whereas a
    // channel without any link and without a feed address gives an empty href.
    EXPECT_EQ(Page("&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;", "", "#"),
              RenderFeedPage(Rss("<title>&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>"
                                 "<link>javascript:x()</link>")))
        << "the feed's own title and link";
}

// The attributes are pasted straight after the xmlns value, so they must start with a space, as
// the xml:base rows do.
std::string Atom(const std::string& body, const std::string& attributes = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"" + attributes + ">" +
           body + "</feed>";
}

// Converts nothing: the channel's bytes must already be in the encoding named. For gb2312 the
// title is D0 C2 CE C5, which the page shows as E6 96 B0 E9 97 BB.
std::string Declared(const std::string& encoding, const std::string& channel) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><rss version=\"2.0\"><channel>" + channel +
           "</channel></rss>";
}

// One feed per rule of what readers show; the UTF-8 of the expected texts is written out.
TEST(FeedRenderer, ShowsWhatFeedReadersShow) {
    // In the big5 and shift_jis rows some second bytes lie in the ASCII range, such as 73 and 7B,
    // so characters must be decoded as pairs. An Atom title of type html is decoded twice: the XML
    // parser yields Tom &amp; Jerry with b tags, the HTML handling reduces that to Tom & Jerry
    // live, and escaping for the page brings &amp; back. An RSS title with the same type keeps its
    // tags as visible text.
    struct Case {
        const char* label;
        std::string feed;
        // The charset the server named, or empty. A declaration in the document outranks it, so
        // the utf-8 document sent as gb2312 still gives E6 96 B0.
        std::string charset;
        // The feed's own address, used as base for relative links and as fallback for the footer.
        // Under feeds/rss.xml the link /home starts at the site's root, while p becomes feeds/p.
        // Nested xml:base values add up: blog/ and posts/ turn one into blog/posts/one, and
        // /img/a.png drops both. The footer of that feed still shows the address, not the base.
        std::wstring address;
        // The last row splits its literals because a hex escape takes in all hex digits that
        // follow: joined, \xb0b would be read as one number, and so would \x80c.
        std::string expected;
    } cases[] = {
        {"gb2312 with Chinese titles",
         Declared("gb2312", "<title>\xD0\xC2\xCE\xC5</title><item><title>\xB1\xEA\xCC\xE2</title></item>"), "", L"",
         Page("\xe6\x96\xb0\xe9\x97\xbb", Item("#", "\xe6\xa0\x87\xe9\xa2\x98", "", "&nbsp;"), "")},
        {"GB2312 in capitals", Declared("GB2312", "<title>\xD0\xC2\xCE\xC5</title>"), "", L"",
         Page("\xe6\x96\xb0\xe9\x97\xbb", "", "")},
        {"gb18030", Declared("gb18030", "<title>\xD0\xC2\xCE\xC5</title>"), "", L"",
         Page("\xe6\x96\xb0\xe9\x97\xbb", "", "")},
        {"big5", Declared("big5", "<title>\xB7\x73\xBB\x44</title>"), "", L"", Page("\xe6\x96\xb0\xe8\x81\x9e", "", "")},
        {"shift_jis", Declared("shift_jis", "<title>\x93\xFA\x96\x7B</title>"), "", L"",
         Page("\xe6\x97\xa5\xe6\x9c\xac", "", "")},
        {"euc-kr", Declared("euc-kr", "<title>\xC7\xD1\xB1\xB9</title>"), "", L"",
         Page("\xed\x95\x9c\xea\xb5\xad", "", "")},
        {"the server's charset when the document declares none",
         "<rss><channel><title>\xD0\xC2\xCE\xC5</title></channel></rss>", "gb2312", L"",
         Page("\xe6\x96\xb0\xe9\x97\xbb", "", "")},
        {"the declaration over the server's charset", Declared("utf-8", "<title>\xe6\x96\xb0</title>"), "gb2312", L"",
         Page("\xe6\x96\xb0", "", "")},
        {"a server charset the parser knows by name", "<rss><channel><title>caf\xE9</title></channel></rss>",
         "iso-8859-1", L"", Page("caf\xc3\xa9", "", "")},
        {"CDATA after text", Rss("<item><description>Hello <![CDATA[<b>world</b>]]></description></item>"), "", L"",
         Page("", Item("#", "&nbsp;", "", "Hello <b>world</b>"), "")},
        {"a comment inside a title", Rss("<item><title>A<!-- note -->B</title></item>"), "", L"",
         Page("", Item("#", "AB", "", "&nbsp;"), "")},
        {"an entity inside a title",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY co \"Company\">]><rss><channel><item><title>Big &co; news"
         "</title></item></channel></rss>",
         "", L"", Page("", Item("#", "Big Company news", "", "&nbsp;"), "")},
        {"an html title with &amp;",
         Atom("<title type=\"html\">Tom &amp;amp; Jerry &lt;b&gt;live&lt;/b&gt;</title><entry><title type=\"html\">"
              "&lt;i&gt;A&lt;/i&gt; &amp;lt; B</title></entry>"),
         "", L"", Page("Tom &amp; Jerry live", Item("#", "A &lt; B", "", "&nbsp;"), "")},
        {"Atom dates", Atom("<entry><published>P</published><updated>U</updated></entry><entry><issued>I</issued>"
                            "</entry>"),
         "", L"", Page("", Item("#", "&nbsp;", "U", "&nbsp;") + Item("#", "&nbsp;", "I", "&nbsp;"), "")},
        {"content:encoded without a description",
         Rss("<item xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"><content:encoded><![CDATA[<p>full</p>]]>"
             "</content:encoded></item>"),
         "", L"", Page("", Item("#", "&nbsp;", "", "<p>full</p>"), "")},
        {"a description over content:encoded",
         Rss("<item xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"><description>short</description>"
             "<content:encoded>full</content:encoded></item>"),
         "", L"", Page("", Item("#", "&nbsp;", "", "short"), "")},
        {"a permalink guid for a missing link",
         Rss("<item><guid>http://g.example/1</guid></item><item><guid isPermaLink=\"false\">http://g.example/2</guid>"
             "</item><item><guid>http://g.example/3</guid><link>http://l.example/3</link></item>"),
         "", L"",
         Page("", Item("http://g.example/1", "&nbsp;", "", "&nbsp;") + Item("#", "&nbsp;", "", "&nbsp;") +
                      Item("http://l.example/3", "&nbsp;", "", "&nbsp;"),
              "")},
        {"RDF items beside the channel",
         "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><title>T</title>"
         "<link>http://rdf.example/</link></channel><item><title>I</title><link>http://rdf.example/i</link>"
         "<dc:date>2024-03-01</dc:date></item><item><title>J</title></item></rdf:RDF>",
         "", L"",
         Page("T", Item("http://rdf.example/i", "I", "2024-03-01", "&nbsp;") + Item("#", "J", "", "&nbsp;"),
              "http://rdf.example/")},
        {"RSS 0.90",
         "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\"><channel><title>Old</title></channel>"
         "<item><title>I</title></item></rdf:RDF>",
         "", L"", Page("Old", Item("#", "I", "", "&nbsp;"), "")},
        {"xml:base relative links",
         Atom("<entry xml:base=\"posts/\"><link href=\"one\"/><content type=\"html\">&lt;a href=\"two\"&gt;t&lt;/a&gt;"
              "&lt;img src=\"/img/a.png\"&gt;</content></entry>",
              " xml:base=\"http://base.example/blog/\""),
         "", L"http://feed.example/atom.xml",
         Page("",
              Item("http://base.example/blog/posts/one", "&nbsp;", "",
                   "<a href=\"http://base.example/blog/posts/two\">t</a><img src=\"http://base.example/img/a.png\">"),
              "http://feed.example/atom.xml")},
        {"links relative to the feed's own address", Rss("<link>/home</link><item><link>p?a=1&amp;b=2</link></item>"),
         "", L"http://site.example/feeds/rss.xml",
         Page("", Item("http://site.example/feeds/p?a=1&amp;b=2", "&nbsp;", "", "&nbsp;"),
              "http://site.example/home")},
        {"a relative link under an unsafe base",
         Atom("<entry><link href=\"x\"/></entry>", " xml:base=\"javascript:alert(1)//\""), "",
         L"http://feed.example/", Page("", Item("#", "&nbsp;", "", "&nbsp;"), "http://feed.example/")},
        {"the footer falls back to the feed's address", Rss("<title>T</title>"), "", L"http://feed.example/rss",
         Page("T", "", "http://feed.example/rss")},
        {"an unsafe feed address is no footer link", Rss("<title>T</title>"), "", L"javascript:alert(1)",
         Page("T", "", "")},
        {"space around a title's text trimmed, inside kept; a CDATA section keeps its own",
         Rss("<item><title>\n  A  B\t</title><description><![CDATA[ <b>x</b> ]]></description></item>"), "", L"",
         Page("", Item("#", "A  B", "", " <b>x</b> "), "")},
        {"an RSS title is text whatever type it names",
         Rss("<item><title type=\"html\">&lt;b&gt;A&lt;/b&gt;</title></item>"), "", L"",
         Page("", Item("#", "&lt;b&gt;A&lt;/b&gt;", "", "&nbsp;"), "")},
        {"text outside ASCII between ASCII runs, and beyond the BMP",
         Rss("<item><title>a\xe6\x96\xb0" "b\xf0\x9f\x98\x80" "c</title></item>"), "", L"",
         Page("", Item("#", "a\xe6\x96\xb0" "b\xf0\x9f\x98\x80" "c", "", "&nbsp;"), "")},
    };
    // Where two elements fill one field, rank decides: a guid serves only when no link exists,
    // even one that comes after it, and not with isPermaLink false. In the same way description
    // wins over content:encoded.
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, RenderFeedPage(row.feed, row.charset, row.address)) << row.label;
}

TEST(FeedRenderer, AtomXhtmlContentIsItsMarkupThroughTheFilter) {
    // The markup here consists of real child elements, not escaped text, so it has to be written
    // out as text again for the page.
    const std::string page = RenderFeedPage(
        Atom("<entry><title>X</title><content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\"><p>Hi "
             "<b>there</b>, <a href=\"javascript:x()\">a</a></p><script>bad()</script></div></content></entry>"));
    const size_t content = page.find("<div class=\"content\">");
    // An ASSERT, since substr with npos as its start would throw.
    ASSERT_NE(std::string::npos, content);
    // The slice runs to the first br, which the frame puts after the description; a br in the
    // content itself would end it early.
    const std::string description = page.substr(content, page.find("<br>", content) - content);
    // The parser may lay the markup out with line breaks of its own between the elements.
    EXPECT_NE(std::string::npos, description.find("<div>")) << description;
    // The a element stays and loses only its href with the javascript scheme.
    EXPECT_NE(std::string::npos, description.find("<p>Hi <b>there</b>, <a>a</a></p>")) << description;
    EXPECT_EQ(std::string::npos, description.find("xmlns")) << description;
    EXPECT_EQ(std::string::npos, description.find("bad")) << description;
}

TEST(FeedRenderer, ACharsetThatWouldWriteMarkupIsNotTaken) {
    const std::string feed = "<rss><channel><title>T</title></channel></rss>";
    // Placed in an XML declaration, this charset would end it and open a DOCTYPE with an external
    // entity. The page must equal the one made without a charset.
    EXPECT_EQ(Page("T", "", ""), RenderFeedPage(feed, "x\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///c:/\">]><a"));
}

} // namespace
