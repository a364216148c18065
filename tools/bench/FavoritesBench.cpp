// The favorites store's load and save for 10,000 and 100,000 links, each beside MSXML's bare load
// or save of the same file: the floor for a store kept as one MSXML document.
#include "BareXml.h"
#include "Bench.h"
#include "MedianTime.h"

#include "favorites/FavoritesStore.h"
#include "base/XmlDocument.h"

#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a store of a given size as text, writes it to a scratch folder and times loading and
// saving it, both through the store's own functions and through MSXML directly. Measure handles
// one size: loads first, then saves, with the store opened once more in between because a save
// needs a loaded document. The medians travel in Figures to Print, and the two sizes are then
// divided to show the growth.
constexpr int Runs = 9;

// A new folder starts at each multiple of 100 and closes the one before it, except at 0, so 250
// links give folders 0 to 2 with 100, 100 and 50 links. The last folder is closed after the loop;
// with 0 links none is opened or closed. No encoding is declared, so the caption bytes are read as
// UTF-8, the XML default.
std::string StoreWithLinks(int links) {
    std::string file = "<?xml version=\"1.0\"?>\n<favorites>";
    for (int i = 0; i < links; ++i) {
        if (i % 100 == 0) file += i ? "</folder><folder caption=\"Folder " : "<folder caption=\"Folder ";
        if (i % 100 == 0) file += std::to_string(i / 100) + "\">";
        file += "<link caption=\"\xe9\x93\xbe\xe6\x8e\xa5 " + std::to_string(i) +
                "\" url=\"http://www.example.com/pages/" + std::to_string(i) + ".html\"/>";
    }
    return file + (links ? "</folder>" : "") + "</favorites>\n";
}

struct Figures {
    double load, bareLoadPath, bareLoadBytes, save, bareSave;
};

Figures Measure(int links) {
    std::string folder = ScratchFolder("favorites");
    std::string path = folder + "bookmark.xml";
    std::wstring widePath(path.begin(), path.end());
    std::string bytes = StoreWithLinks(links);
    WriteWholeFile(path, bytes);
    Figures figures{};

    // The release is part of the timed step, so that each run starts with no store loaded.
    auto storeLoad = [&] {
        LoadFavorites(folder);
        ReleaseFavorites();
    };
    std::vector<double> loads = InterleavedMedians(Runs, {BarePathLoad(widePath), BareBytesLoad(bytes), storeLoad});
    figures.bareLoadPath = loads[0];
    figures.bareLoadBytes = loads[1];
    figures.load = loads[2];

    // The last storeLoad released the store, so it is loaded again, untimed, and both saves write
    // the same document.
    LoadFavorites(folder);
    std::wstring barePath = widePath + L".bare";
    // Saves to a sibling file, so bookmark.xml is left to SaveFavorites.
    auto bareSave = [&] {
        VARIANT target = PathVariant(barePath);
        FavoritesDocument()->save(target);
        VariantClear(&target);
    };
    std::vector<double> saves = InterleavedMedians(Runs, {[] { SaveFavorites(); }, bareSave});
    figures.save = saves[0];
    figures.bareSave = saves[1];
    ReleaseFavorites();

    // RemoveDirectoryA removes only an empty folder, so both files have to go first.
    DeleteFileW(barePath.c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    return figures;
}

void Print(int links, const Figures& f) {
    std::string prefix = "favorites " + std::to_string(links) + " links: ";
    PrintFigure(prefix + "LoadFavorites", f.load, "ms");
    PrintFigure(prefix + "MSXML bare load (file path)", f.bareLoadPath, "ms");
    PrintFigure(prefix + "MSXML bare load (bytes in memory)", f.bareLoadBytes, "ms");
    PrintFigure(prefix + "load / bare path load", f.load / f.bareLoadPath, "x");
    PrintFigure(prefix + "load / bare bytes load", f.load / f.bareLoadBytes, "x");
    PrintFigure(prefix + "SaveFavorites", f.save, "ms");
    PrintFigure(prefix + "MSXML bare save", f.bareSave, "ms");
    PrintFigure(prefix + "save / bare save", f.save / f.bareSave, "x");
}

} // namespace

BENCHMARK_CASE(FavoritesLoadAndSave) {
    Figures small = Measure(10000);
    Print(10000, small);
    Figures large = Measure(100000);
    Print(100000, large);
    PrintFigure("favorites growth 10,000 -> 100,000: LoadFavorites", large.load / small.load, "x");
    PrintFigure("favorites growth 10,000 -> 100,000: MSXML bare bytes load", large.bareLoadBytes / small.bareLoadBytes,
                "x");
    PrintFigure("favorites growth 10,000 -> 100,000: SaveFavorites", large.save / small.save, "x");
}
