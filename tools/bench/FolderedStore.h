// The store the favorites benchmarks open: `links` links in folders of about 20 (links / 20
// folders), the first folder ten times larger (links / 10 links), with Chinese captions.
#pragma once

#include <string>

inline std::string FolderedStore(int links) {
    const int folders = links / 20;
    const int largest = links / 10;
    std::string file = "<?xml version=\"1.0\"?>\n<favorites>";
    int link = 0;
    for (int folder = 0; folder < folders; ++folder) {
        const int inFolder = folder == 0 ? largest : (links - largest) / (folders - 1);
        file += "<folder caption=\"\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9 " + std::to_string(folder) + "\">";
        for (int i = 0; i < inFolder; ++i, ++link)
            file += "<link caption=\"\xe9\x93\xbe\xe6\x8e\xa5 " + std::to_string(link) +
                    "\" url=\"http://www.example.com/pages/" + std::to_string(link) + ".html\"/>";
        file += "</folder>";
    }
    return file + "</favorites>\n";
}
