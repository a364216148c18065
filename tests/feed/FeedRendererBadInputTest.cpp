// Feeds as a hostile or broken server may deliver them: cut off, binary, huge, deeply nested.
// Each must come back as a page or as nothing, promptly, without the memory staying taken.
#include "feed/FeedRenderer.h"

#include "ProcessMemory.h"
#include "TestSupport.h"
#include "base/TextConvert.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

// Ends inside an open description: whoever appends text must also close description and item.
const char ItemXml[] = "<item><title>T</title><link>http://e.example/</link><description>";

TEST(FeedRendererBadInput, BrokenDocumentsGiveNoPage) {
    std::string full =
        "<?xml version=\"1.0\"?><rss><channel><title>T</title><item><title>I</title></item></channel></rss>";
    // Cuts after 1, 8, 15 and so on, always short of the full length. Such a prefix leaves rss
    // unclosed, so it is never well-formed.
    for (size_t cut = 1; cut < full.size(); cut += 7)
        EXPECT_EQ("", RenderFeedPage(full.substr(0, cut))) << "cut after " << cut << " bytes";
    for (unsigned seed = 1; seed <= 20; ++seed)
        EXPECT_EQ("", RenderFeedPage(RandomBytes(4096, seed))) << seed;
    EXPECT_EQ("", RenderFeedPage("<rss><channel>" + RandomBytes(4096, 99) + "</channel></rss>"));
}

TEST(FeedRendererBadInput, DeepNestingIsRefusedOrFlattened) {
    std::string deepXml = "<rss><channel><item>";
    for (int i = 0; i < 10000; ++i)
        deepXml += "<x>";
    for (int i = 0; i < 10000; ++i)
        deepXml += "</x>";
    deepXml += "</item></channel></rss>";
    std::string page = RenderFeedPage(deepXml);
    // Either the parser refuses the depth, or the item is shown without a description, since x is
    // no known field.
    EXPECT_TRUE(page.empty() || page.find("<div class=\"content\">&nbsp;</div>") != std::string::npos);

    // Inside CDATA the XML parser sees plain text, so the depth reaches the HTML handling instead:
    // 20,000 elements, none of them closed.
    std::string deepHtml = "<rss><channel>" + std::string(ItemXml) + "<![CDATA[";
    for (int i = 0; i < 10000; ++i)
        deepHtml += "<div><span>";
    deepHtml += "deep]]></description></item></channel></rss>";
    page = RenderFeedPage(deepHtml);
    EXPECT_NE(std::string::npos, page.find("deep"));
    size_t opened = 0;
    for (size_t at = page.find("<div"); at != std::string::npos; at = page.find("<div", at + 1))
        ++opened;
    size_t closed = 0;
    for (size_t at = page.find("</div>"); at != std::string::npos; at = page.find("</div>", at + 1))
        ++closed;
    EXPECT_EQ(opened, closed) << "the description cannot leave its place in the page";
    // The opening tags alone would take 10,000 * 11 = 110,000 bytes if kept, so this bound shows
    // that nearly all were dropped.
    EXPECT_LT(page.size(), 2000u);
}

TEST(FeedRendererBadInput, AFiftyMegabyteFeedIsRenderedAndItsMemoryGivenBack) {
    const std::string description(8000, 'd');
    std::string feed = "<?xml version=\"1.0\"?><rss><channel><title>Huge</title>";
    size_t items = 0;
    // Each item adds 65 + 8000 + 21 = 8086 bytes, so the loop stops after 6484 items, the number
    // the page must show.
    while (feed.size() < 50u * 1024 * 1024) {
        feed += ItemXml + description + "</description></item>";
        ++items;
    }
    feed += "</channel></rss>";
    // Read after the feed is built, so the feed's own 50 MB stand in both readings and cancel out.
    size_t before = PrivateBytesNow();
    ASSERT_GT(before, 0u) << "the process reports its memory";
    {
        std::string page = RenderFeedPage(feed);
        size_t rendered = 0;
        for (size_t at = page.find("<div class=\"content\">"); at != std::string::npos;
             at = page.find("<div class=\"content\">", at + 1))
            ++rendered;
        EXPECT_EQ(items, rendered);
    }
    // The page is gone by now, its block having ended. The 64 MB allow for memory the heap keeps,
    // yet 50 MB of ASCII held as UTF-16 would alone take about 100 MB.
    EXPECT_LT(PrivateBytesNow(), before + 64u * 1024 * 1024) << "the document and the page are released";

    std::string oneText = "<rss><channel>" + std::string(ItemXml) + std::string(50u * 1024 * 1024, 'x') +
                          "</description></item></channel></rss>";
    std::string page = RenderFeedPage(oneText);
    EXPECT_TRUE(page.empty() || page.size() > 50u * 1024 * 1024) << "a single huge text is refused or shown whole";
}

TEST(FeedRendererBadInput, EncodingsThatDoNotMatchTheBytesGiveAPageOrNothing) {
    const std::string utf8Title = "\xe6\x96\xb0\xe9\x97\xbb", gbkTitle = "\xD0\xC2\xCE\xC5";
    // The same title goes into the channel and the item. With the lone byte 93, the next byte is
    // the opening bracket of the closing tag, which a decoder could take for the second half of a
    // character.
    auto feed = [](const std::string& encoding, const std::string& title) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><rss><channel><title>" + title +
               "</title><item><title>" + title + "</title></item></channel></rss>";
    };
    const struct {
        const char* label;
        std::string feed;
        const char* charset;
    } cases[] = {
        {"gb2312 declared, UTF-8 bytes", feed("gb2312", utf8Title), ""},
        {"utf-8 declared, GBK bytes", feed("utf-8", gbkTitle), ""},
        {"big5 declared, random bytes", feed("big5", RandomBytes(2000, 7)), ""},
        {"shift_jis declared, a cut-off lead byte", feed("shift_jis", "\x93"), ""},
        {"euc-kr charset on UTF-8 bytes", "<rss><channel><title>" + utf8Title + "</title></channel></rss>", "euc-kr"},
        {"an unknown charset", "<rss><channel><title>T</title></channel></rss>", "x-no-such-set"},
        {"a declaration cut inside its encoding", "<?xml version=\"1.0\" encoding=\"gb23", ""},
    };
    for (const auto& row : cases) {
        const std::string page = RenderFeedPage(row.feed, row.charset);
        // The rows leave open whether a page comes out; one that does must begin with the frame
        // and be valid UTF-8, the charset the frame declares.
        EXPECT_TRUE(page.empty() || page.rfind("<html>", 0) == 0) << row.label;
        EXPECT_TRUE(IsUtf8(page)) << row.label;
    }
}

TEST(FeedRendererBadInput, AFiftyMegabyteFeedThroughTheEncodingFallbackGivesItsMemoryBack) {
    std::string feed = "<?xml version=\"1.0\" encoding=\"gb2312\"?><rss><channel><title>\xD0\xC2</title>";
    const std::string item = "<item><title>\xB1\xEA\xCC\xE2</title><description>" + std::string(8000, 'd') +
                             "</description></item>";
    size_t items = 0;
    while (feed.size() < 50u * 1024 * 1024) {
        feed += item;
        ++items;
    }
    feed += "</channel></rss>";
    const size_t before = PrivateBytesNow();
    {
        const std::string page = RenderFeedPage(feed);
        // B1 EA CC E2 in gb2312 must come out as these UTF-8 bytes. This also shows that a page
        // was made, as an empty one could pass the memory check without testing anything.
        EXPECT_NE(std::string::npos, page.find("\xe6\xa0\x87\xe9\xa2\x98")) << "the titles were decoded";
    }
    EXPECT_LT(PrivateBytesNow(), before + 64u * 1024 * 1024) << "the decoded copy and the page are released";
}

} // namespace
