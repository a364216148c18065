// Feed documents to pages: the page frame, RSS 2.0, Atom and RSS 1.0 documents, and the rules
// that keep a hostile feed from putting script or unsafe links into the page.
#include "feed/FeedRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Page(const std::string& title, const std::string& items, const std::string& link) {
    return "<html>\r\n<head>\r\n  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
           "  <style>\r\n  .content{ padding:3px }\r\n  span{ color: #008000 }\r\n  </style>\r\n  <title>" +
           title + "</title>\r\n</head>\r\n<body>\r\n  <div style=\"width: 75%\">\r\n" + items +
           "<p align=\"center\"><a href=\"" + link + "\">" + title + "</a></p>\r\n  </div>\r\n</body>\r\n</html>";
}

std::string Item(const std::string& link, const std::string& title, const std::string& date,
                 const std::string& description) {
    return "<div><a href=\"" + link + "\" target=\"_blank\">" + title + "</a>&nbsp;&nbsp; <span>" + date +
           "</span></div>\r\n<div class=\"content\">" + description + "</div>\r\n<br>\r\n";
}

std::string Rss(const std::string& channel) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + channel + "</channel></rss>";
}

TEST(FeedRenderer, RendersAnRss2ChannelWithItsItemsInOrder) {
    std::string feed = Rss("<title>News</title><link>http://news.example/</link>"
                           "<item><title>First</title><link>http://news.example/1</link>"
                           "<pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate><description>One</description></item>"
                           "<item><title>Second</title><link>https://news.example/2</link>"
                           "<dc:date xmlns:dc=\"http://purl.org/dc/elements/1.1/\">ignored</dc:date>"
                           "<description>Two</description></item>");
    EXPECT_EQ(Page("News",
                   Item("http://news.example/1", "First", "Mon, 01 Jan 2024 10:00:00 GMT", "One") +
                       Item("https://news.example/2", "Second", "", "Two"),
                   "http://news.example/"),
              RenderFeedPage(feed));
}

TEST(FeedRenderer, FindsTheChannelBehindADoctypeAndComments) {
    std::string feed = "<?xml version=\"1.0\"?><!-- generated -->"
                       "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
                       "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\"><!-- after -->"
                       "<rss version=\"0.91\"><channel><title>Old</title><item><title>I</title></item></channel></rss>";
    EXPECT_EQ(Page("Old", Item("#", "I", "", "&nbsp;"), ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, FieldsAnItemDoesNotHaveKeepTheirStartingValues) {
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
    std::string feed = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY title \"x\"><!ENTITY link \"y\">"
                       "<!ENTITY pubDate \"z\">]><rss><channel><title>C</title>&title;<item><title>t</title>"
                       "<?title pi?>&title;&link;&pubDate;</item></channel></rss>";
    EXPECT_EQ(Page("C", Item("#", "t", "", "&nbsp;"), ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, RendersAnAtomFeedReadingLinksFromHrefAndContentNotSummary) {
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
                       Item("http://log.example/rel", "Summary only", "", "&nbsp;"),
                   "http://log.example/"),
              RenderFeedPage(feed));
}

TEST(FeedRenderer, DocumentsThatAreNeitherRssNorAtomGiveTheFrameOnly) {
    struct Case {
        const char* label;
        const char* feed;
    } cases[] = {
        {"RSS 1.0", "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                    "xmlns=\"http://purl.org/rss/1.0/\"><channel><title>T</title></channel>"
                    "<item><title>I</title></item></rdf:RDF>"},
        {"rss without a channel", "<rss><item><title>I</title></item></rss>"},
        {"comment and doctype first", "<!-- x --><!DOCTYPE html><html><title>T</title></html>"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Page("", "", ""), RenderFeedPage(row.feed)) << row.label;
}

TEST(FeedRenderer, ADescriptionInCdataIsShownAsFormattedHtml) {
    std::string feed = Rss("<item><title>T</title><description><![CDATA[<p>Hello <b>bold</b> &amp; "
                           "<a href=\"http://x.example/?a=1&amp;b=2\">link</a></p>]]></description></item>");
    EXPECT_EQ(
        Page("",
             Item("#", "T", "", "<p>Hello <b>bold</b> &amp; <a href=\"http://x.example/?a=1&amp;b=2\">link</a></p>"),
             ""),
        RenderFeedPage(feed));
}

TEST(FeedRenderer, TextThatIsNotWellFormedXmlGivesAnEmptyPage) {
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
    std::string feed = Rss("<title>\xe6\x96\xb0\xe9\x97\xbb \xf0\x9f\x98\x80 \xc3\xa9</title>"); // 新闻 😀 é
    EXPECT_EQ(Page("\xe6\x96\xb0\xe9\x97\xbb \xf0\x9f\x98\x80 \xc3\xa9", "", ""), RenderFeedPage(feed));
}

TEST(FeedRenderer, OutsideTextCannotPutScriptOrUnsafeLinksIntoThePage) {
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

    EXPECT_EQ(Page("&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;", "", "#"),
              RenderFeedPage(Rss("<title>&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>"
                                 "<link>javascript:x()</link>")))
        << "the feed's own title and link";
}

} // namespace
