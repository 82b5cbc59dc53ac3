#include "viewer/SampleTest.h"

#include <algorithm>
#include <vector>

#include "viewer/TestReader.h"
#include "viewer/ViewerFiles.h"

namespace vyn::viewer {

MusicTest sampleTest() {
    std::vector<TestFile> files;
    const auto named = [](std::string_view name) {
        const auto built = viewerFiles();
        const auto it = std::find_if(built.begin(), built.end(), [name](const ViewerFile& f) { return f.name == name; });
        return TestFile{std::string(name), it == built.end() ? std::string() : std::string(it->bytes)};
    };
    files.push_back(named(kSampleSongs));
    for (std::string_view wave : kSampleWaves) files.push_back(named(wave));
    return readPlainTest(files);
}

}  // namespace vyn::viewer
