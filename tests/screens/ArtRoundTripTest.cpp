// The art files against the compiled images: packing each file again gives the bytes the build
// compiled in, and those bytes expand to exactly the cells the file shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/Files.h"
#include "screenpack/PackScreen.h"
#include "screenpack/ScreenArt.h"
#include "screens/Screens.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;

fs::path artFolder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "src/screens/art"; }

std::vector<fs::path> artFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(artFolder()))
        if (entry.path().extension() == ".screen") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ArtFiles, EachNamesACatalogueImage) {
    ASSERT_TRUE(fs::is_directory(artFolder())) << artFolder();
    for (const auto& file : artFiles())
        EXPECT_NE(findScreen(file.stem().string()), nullptr) << file << " is not one of the 24 images";
}

TEST(ArtFiles, PackToTheCompiledBytesAndExpandToTheirCells) {
    const auto files = artFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto art = screenpack::parseScreenArt(readWholeFile(file.string()), file.string());
        const auto packed = screenpack::packScreen(art);
        const ScreenImage* image = findScreen(art.name);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(std::equal(packed.begin(), packed.end(), image->packed.begin(), image->packed.end()))
            << "the build has not packed the current art file";
        std::vector<std::uint16_t> area(2000, 0);
        UnpackScreen(image->packed, area, 80);
        std::size_t i = 0;
        for (int r = art.top; r <= art.bottom; ++r)
            for (int c = art.left; c <= art.right; ++c, ++i)
                ASSERT_EQ(area[static_cast<std::size_t>((r - 1) * 80 + c - 1)], art.cells[i]) << "row " << r << " column " << c;
    }
}

}  // namespace
}  // namespace vyn
