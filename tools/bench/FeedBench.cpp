// RenderFeedPage of a 10,000-item RSS feed (and of 100,000 items, for the growth), each beside
// MSXML's bare load of the same bytes: the floor for a renderer that walks an MSXML document.
#include "Bench.h"
#include "MedianTime.h"

#include "feed/FeedRenderer.h"
#include "base/XmlDocument.h"

#include <string>
#include <vector>

namespace {

// Times the rendering of feed text into a page, with the input built in memory before any timing
// starts. FeedRender runs Measure for two sizes; Measure prints its own figures and also returns
// them, so that the case can divide the large by the small. FeedEncodingFallback renders two feeds
// that differ only in their declared encoding, so their ratio shows what the extra decoding costs.
constexpr int Runs = 7;

// The description is HTML inside CDATA, so the XML parser passes its tags on as text, and any work
// on the link, image and script in it falls to the renderer's side of the comparison. The &amp; in
// the title, in contrast, is an entity the parser itself resolves.
std::string FeedWithItems(int items) {
    std::string feed = "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel>"
                       "<title>Bench \xe6\x96\xb0\xe9\x97\xbb</title><link>http://news.example.com/</link>";
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        feed += "<item><title>Story " + n + " &amp; more</title><link>http://news.example.com/story/" + n +
                "</link><pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate><description><![CDATA[<p>Summary of story " +
                n + " with <b>bold</b>, <a href=\"http://news.example.com/more/" + n +
                "\" onclick=\"x()\">a link</a> and an <img src=\"http://img.example.com/" + n +
                ".png\" alt=\"picture\"><script>track()</script></p>]]></description></item>";
    }
    return feed + "</channel></rss>";
}

struct Figures {
    double render, bareLoad;
};

Figures Measure(int items) {
    std::string feed = FeedWithItems(items);
    Figures figures{};
    // The document is created and released inside the step, so each run pays for a new one and no
    // parsed state carries over.
    auto bareLoad = [&] {
        ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
        LoadXmlBytes(document.Get(), feed);
    };
    // The medians follow the order of this list, bare load first, which is the reverse of the
    // fields in Figures; hence the assignment by name.
    std::vector<double> medians = InterleavedMedians(Runs, {bareLoad, [&] { RenderFeedPage(feed); }});
    figures.bareLoad = medians[0];
    figures.render = medians[1];
    std::string prefix = "feed " + std::to_string(items) + " items: ";
    PrintFigure(prefix + "RenderFeedPage", figures.render, "ms");
    PrintFigure(prefix + "MSXML bare load", figures.bareLoad, "ms");
    PrintFigure(prefix + "render / bare load", figures.render / figures.bareLoad, "x");
    return figures;
}

// The same Chinese feed declared in two names of one code page: GBK, which the parser reads by
// name, and gb2312, which it refuses, so the renderer decodes it first.
std::string ChineseFeed(const std::string& encoding, int items) {
    std::string feed = "<?xml version=\"1.0\" encoding=\"" + encoding +
                       "\"?><rss version=\"2.0\"><channel><title>\xD0\xC2\xCE\xC5</title>";
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        // These descriptions are short text without CDATA or markup, so the times cannot be
        // compared with those of FeedWithItems at the same item count.
        feed += "<item><title>\xB1\xEA\xCC\xE2 " + n + "</title><link>http://news.example.cn/" + n +
                "</link><description>\xD5\xFD\xCE\xC4 " + n + " \xD0\xC2\xCE\xC5</description></item>";
    }
    return feed + "</channel></rss>";
}

} // namespace

BENCHMARK_CASE(FeedEncodingFallback) {
    const std::string gbk = ChineseFeed("GBK", 10000), gb2312 = ChineseFeed("gb2312", 10000);
    std::vector<double> medians =
        InterleavedMedians(Runs, {[&] { RenderFeedPage(gbk); }, [&] { RenderFeedPage(gb2312); }});
    PrintFigure("feed 10,000 items declared GBK: RenderFeedPage", medians[0], "ms");
    PrintFigure("feed 10,000 items declared gb2312 (decoded first): RenderFeedPage", medians[1], "ms");
    PrintFigure("feed gb2312 / GBK", medians[1] / medians[0], "x");
}

BENCHMARK_CASE(FeedRender) {
    Figures small = Measure(10000);
    Figures large = Measure(100000);
    // The input grows tenfold, so a ratio near 10 means time in step with size. The bare load's
    // ratio beside it tells how much of any excess is the parser's own.
    PrintFigure("feed growth 10,000 -> 100,000: RenderFeedPage", large.render / small.render, "x");
    PrintFigure("feed growth 10,000 -> 100,000: MSXML bare load", large.bareLoad / small.bareLoad, "x");
}
