#pragma once
// The viewer's own files on the PC's disk: the sample music test's database, built into the
// program. They can be read and listed, never deleted or replaced.
#include <span>
#include <string_view>

namespace vyn::viewer {

struct ViewerFile {
    std::string_view name;
    std::string_view bytes;
};

std::span<const ViewerFile> viewerFiles();

// The sample test: its songs, then its two weekly waves.
inline constexpr std::string_view kSampleSongs = "SAMPLE.SNG";
inline constexpr std::string_view kSampleWaves[] = {"SAMPLE1.ANS", "SAMPLE2.ANS"};

}  // namespace vyn::viewer
