// The bookmark export for 10,000 and 100,000 links and the OPML import for 10,000 and 100,000
// outlines, each beside MSXML's bare load of the same file: the floor for anything that reads that
// much XML through the platform's parser.
#include "BareXml.h"
#include "Bench.h"
#include "MedianTime.h"

#include "favorites/ExportBookmarkHtml.h"
#include "favorites/FavoritesStore.h"
#include "favorites/ImportOpml.h"
#include "base/XmlDocument.h"
#include "base/TextConvert.h"

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Times the HTML export and the OPML import over generated files in a scratch folder. Each Measure
// function writes its input, loads the store, runs the operation interleaved with two bare MSXML
// loads of the same input, then releases the store and deletes the files. Both return the same
// Figures, so one Print serves both cases. The store is shared by the whole program, so a
// measurement must release it before the next one loads its own.
constexpr int Runs = 5;

// Captions and addresses contain &amp;, so the parser has entities to resolve in each link and the
// export receives text with a bare ampersand in it.
std::string StoreWithLinks(int links) {
    std::string file = "<?xml version=\"1.0\"?>\n<favorites>";
    for (int i = 0; i < links; ++i) {
        // Every hundredth link closes the open folder and starts the next; at 0 there is none to
        // close. The std::string is needed because two character pointers cannot be added with +.
        if (i % 100 == 0)
            file += std::string(i ? "</folder>" : "") + "<folder caption=\"Folder " + std::to_string(i / 100) + "\">";
        file += "<link caption=\"\xe9\x93\xbe\xe6\x8e\xa5 " + std::to_string(i) +
                " &amp; more\" url=\"http://www.example.com/pages/" + std::to_string(i) + ".html?a=1&amp;b=2\"/>";
    }
    return file + (links ? "</folder>" : "") + "</favorites>\n";
}

// The count covers the feed outlines only. Groups of 100 are added around them, so 10,000 outlines
// make 100 groups and 10,100 outline elements in the file. With 0 the body stays empty and no
// group is closed.
std::string OpmlWithOutlines(int outlines) {
    std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"1.0\"><head><title>feeds</title></head><body>";
    for (int i = 0; i < outlines; ++i) {
        if (i % 100 == 0)
            file += std::string(i ? "</outline>" : "") + "<outline text=\"Group " + std::to_string(i / 100) + "\">";
        file += "<outline type=\"rss\" text=\"\xe9\xa2\x91\xe9\x81\x93 " + std::to_string(i) +
                "\" xmlUrl=\"http://feeds.example.com/" + std::to_string(i) + "/rss.xml\"/>";
    }
    return file + (outlines ? "</outline>" : "") + "</body></opml>\n";
}

// The field order matters: both Measure functions fill this by position from the medians, so the
// operation must come first in their lists, then the load from bytes, then the load by path.
struct Figures {
    double operation;     // the program's operation
    double bareLoadBytes; // MSXML parsing the same file from memory
    double bareLoadPath;  // MSXML loading the same file by its path
};

Figures MeasureExport(int links) {
    const std::string folder = ScratchFolder("import");
    const std::string store = folder + "bookmark.xml";
    const std::string bytes = StoreWithLinks(links);
    WriteWholeFile(store, bytes);
    LoadFavorites(folder);
    const std::wstring exported = AnsiToWide(folder + "Bookmarks.html");
    // The path for the bare load is converted once, while this list is built, and so stays out of
    // the timing. Each run exports to the same file name.
    std::vector<double> medians = InterleavedMedians(
        Runs, {[&] { ExportBookmarkHtml(exported); }, BareBytesLoad(bytes), BarePathLoad(AnsiToWide(store))});
    ReleaseFavorites();
    DeleteFileW(exported.c_str());
    DeleteFileA(store.c_str());
    RemoveDirectoryA(folder.c_str());
    return {medians[0], medians[1], medians[2]};
}

Figures MeasureOpmlImport(int outlines) {
    const std::string folder = ScratchFolder("import");
    const std::string opml = folder + "feeds.opml";
    const std::string bytes = OpmlWithOutlines(outlines);
    WriteWholeFile(opml, bytes);
    // The folder holds only feeds.opml at this point and no bookmark.xml, which is why the store
    // starts empty.
    LoadFavorites(folder); // a new, empty store
    // Each import is taken out of the store again (one removeChild, a small part of the time), so
    // every run imports into the empty store and writes a store of the same size.
    auto importOnce = [&] {
        ImportOpml(AnsiToWide(opml));
        ComPtr<IXMLDOMElement> root = FavoritesRoot();
        ComPtr<IXMLDOMNode> removed;
        // Takes out only the last child of the root, so the store returns to empty only as long as
        // an import adds a single top-level element. If it added more, the rest would pile up and
        // later runs would save a larger store.
        root->removeChild(LastChild(root.Get()).Get(), removed.Put());
    };
    std::vector<double> medians =
        InterleavedMedians(Runs, {importOnce, BareBytesLoad(bytes), BarePathLoad(AnsiToWide(opml))});
    ReleaseFavorites();
    // This file was not written by the benchmark itself but comes from the store being saved
    // during the import. It must go too, since RemoveDirectoryA fails on a folder that is not
    // empty.
    DeleteFileA((folder + "bookmark.xml").c_str());
    DeleteFileA(opml.c_str());
    RemoveDirectoryA(folder.c_str());
    return {medians[0], medians[1], medians[2]};
}

// The operation's name is used both as a label of its own and in the two ratios. A ratio of 3
// means the operation takes three times as long as MSXML needs just to parse the input.
void Print(const std::string& prefix, const char* operation, const Figures& f) {
    PrintFigure(prefix + operation, f.operation, "ms");
    PrintFigure(prefix + "MSXML bare load (bytes in memory)", f.bareLoadBytes, "ms");
    PrintFigure(prefix + "MSXML bare load (file path)", f.bareLoadPath, "ms");
    PrintFigure(prefix + operation + " / bare bytes load", f.operation / f.bareLoadBytes, "x");
    PrintFigure(prefix + operation + " / bare path load", f.operation / f.bareLoadPath, "x");
}

} // namespace

BENCHMARK_CASE(ExportBookmarkHtml) {
    Figures small = MeasureExport(10000);
    Print("export 10,000 links: ", "ExportBookmarkHtml", small);
    Figures large = MeasureExport(100000);
    Print("export 100,000 links: ", "ExportBookmarkHtml", large);
    PrintFigure("export growth 10,000 -> 100,000: ExportBookmarkHtml", large.operation / small.operation, "x");
    PrintFigure("export growth 10,000 -> 100,000: MSXML bare bytes load", large.bareLoadBytes / small.bareLoadBytes,
                "x");
}

BENCHMARK_CASE(ImportOpml) {
    Figures small = MeasureOpmlImport(10000);
    Print("OPML import 10,000 outlines: ", "ImportOpml", small);
    Figures large = MeasureOpmlImport(100000);
    Print("OPML import 100,000 outlines: ", "ImportOpml", large);
    // Ten times the outlines: a figure near 10 is linear growth, and one far above the parser's
    // ratio below means the import itself slows down with size.
    PrintFigure("OPML import growth 10,000 -> 100,000: ImportOpml", large.operation / small.operation, "x");
    PrintFigure("OPML import growth 10,000 -> 100,000: MSXML bare bytes load",
                large.bareLoadBytes / small.bareLoadBytes, "x");
}
