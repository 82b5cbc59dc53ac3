// screenpack: packs the screen art files into the C++ source that vyn_screens compiles.
//   screenpack --output FILE.cpp [--sizes FILE.txt] ART.screen...
// A fault in any art file is reported as FILE:LINE:COLUMN: message and fails the build.
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/OutputFile.h"
#include "screenpack/GeneratedSource.h"
#include "screenpack/PackScreen.h"
#include "screenpack/ScreenArt.h"

int main(int argc, char** argv) {
    using namespace vyn::screenpack;
    std::string output, sizes;
    std::vector<std::string> artFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--output" || a == "--sizes") && i + 1 < argc) (a == "--output" ? output : sizes) = argv[++i];
        else artFiles.push_back(a);
    }
    if (output.empty()) {
        std::cerr << "usage: screenpack --output FILE.cpp [--sizes FILE.txt] ART.screen...\n";
        return 2;
    }
    try {
        std::vector<PackedArt> images;
        std::set<std::string> names;
        for (const auto& file : artFiles) {
            const ScreenArt art = parseScreenArt(vyn::readWholeFile(file), file);
            if (!names.insert(art.name).second) throw ArtError(file, 1, 1, "image " + art.name + " is given twice");
            images.push_back({art.name, packScreen(art)});
        }
        vyn::writeOutputFile(output, generatedSource(images));
        if (!sizes.empty()) vyn::writeOutputFile(sizes, sizeReport(images));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
