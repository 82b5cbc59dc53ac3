// The whole show narrated, headless, in this process: its transcript and its captions, to see
// the narration work end to end. The run takes every menu item (PanelSight with a report),
// a key that names nothing, the closing and Esc.
//
//   narrate_show [--mono] [--fps N] TRANSCRIPT CAPTIONS.vtt
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

#include "NarratedShow.h"
#include "render/NarrationFormats.h"

int main(int argc, char** argv) {
    using namespace vyn;
    test::NarratedShowSetup setup;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--mono") setup.tail = "/M";
        else if (a == "--fps" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) setup.feeds.front().framesPerSecond = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-') files.emplace_back(a);
        else {
            std::cerr << "narrate_show: unknown option " << a << "\n";
            return 2;
        }
    }
    if (files.size() != 2) {
        std::cerr << "usage: narrate_show [--mono] [--fps N] TRANSCRIPT CAPTIONS.vtt\n";
        return 2;
    }
    const test::NarratedShow show = test::narrateShow(setup);
    std::ofstream transcript(files[0], std::ios::binary);
    transcript << test::transcriptOf(show.lines.front());
    std::ofstream captions(files[1], std::ios::binary);
    captions << webVttDocument(show.cues.front());
    if (!transcript || !captions) {
        std::cerr << "narrate_show: could not write " << files[0] << " or " << files[1] << "\n";
        return 2;
    }
    std::cerr << show.lines.front().size() << " lines and " << show.cues.front().size() << " cues from " << show.frames.front()
              << " frames over " << toSeconds(show.end) << " emulated seconds; the show ended with " << show.exitCode << "\n";
    return show.exitCode;
}
