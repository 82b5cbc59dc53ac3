// A video's captions read back through FFmpeg's decoders: the .webm carries the cues of the
// run's WebVTT file as they are, the .mp4's timed text shows at every moment the lines of the
// cues shown then, a GIF has none; and a caption's text comes back as written, whatever
// characters the formats give a meaning of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DecodedVideo.h"
#include "host/record/VideoFile.h"
#include "render/WebVttReader.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The title, the introduction's formula (a panel over a picture that stays) and on.
constexpr const char* kScript = "wait 3 key Enter at 60";

struct CaptionedRun {
    std::vector<WebVttCue> cues;  // the run's --captions
    DecodedVideo decoded;
    double firstPicture = 0;  // the container's time of the video's frame 0
};

CaptionedRun captionedRun(const std::string& name) {
    TempFolder folder;
    const RunResult r =
        runVyndemo({"--headless", "--quiet", "--keys", kScript, "--video", folder.file(name), "--captions", folder.file("run.vtt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    CaptionedRun run;
    try {
        run.cues = readWebVtt(readFile(folder.file("run.vtt")));
    } catch (const std::runtime_error& e) {
        ADD_FAILURE() << e.what();
    }
    for (WebVttCue& c : run.cues)
        for (std::string& line : c.lines) line = unescapeWebVtt(line);
    run.decoded = decodeVideo(folder.file(name), {});
    if (!run.decoded.pictureTimes.empty()) run.firstPicture = *std::min_element(run.decoded.pictureTimes.begin(), run.decoded.pictureTimes.end());
    return run;
}

// Milliseconds of the video, from its first picture.
std::int64_t videoMilliseconds(const CaptionedRun& run, double seconds) { return std::llround((seconds - run.firstPicture) * 1000); }

TEST(VideoCaptions, TheWebmCarriesTheCuesOfTheRunsWebVtt) {
    const CaptionedRun run = captionedRun("show.webm");
    EXPECT_EQ(run.decoded.captionCodec, "webvtt");
    ASSERT_GE(run.cues.size(), 10u);
    ASSERT_EQ(run.decoded.captions.size(), run.cues.size());
    for (std::size_t i = 0; i < run.cues.size(); ++i) {
        const DecodedCaption& c = run.decoded.captions[i];
        EXPECT_EQ(c.lines, run.cues[i].lines) << i;
        EXPECT_EQ(videoMilliseconds(run, c.start), run.cues[i].start) << i;
        EXPECT_EQ(videoMilliseconds(run, c.end), run.cues[i].end) << i;
    }
}

TEST(VideoCaptions, TheMp4ShowsAtEveryMomentTheLinesOfTheCuesShownThen) {
    const CaptionedRun run = captionedRun("show.mp4");
    EXPECT_EQ(run.decoded.captionCodec, "mov_text");
    ASSERT_GE(run.cues.size(), 10u);
    // The cues overlap (a panel over a picture whose texts stay): one text at a time there.
    bool overlapped = false;
    for (std::size_t i = 1; i < run.cues.size(); ++i) overlapped = overlapped || run.cues[i].start < run.cues[i - 1].end;
    EXPECT_TRUE(overlapped);
    std::set<std::int64_t> moments;
    for (const WebVttCue& c : run.cues) moments.insert({c.start, c.end});
    for (auto a = moments.begin(), b = std::next(a); b != moments.end(); ++a, ++b) {
        const double middle = (static_cast<double>(*a) + static_cast<double>(*b)) / 2;
        std::vector<std::string> expected;
        for (const WebVttCue& c : run.cues)
            if (c.start <= middle && middle < c.end) expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        std::vector<std::string> shown;
        for (const DecodedCaption& c : run.decoded.captions)
            if (videoMilliseconds(run, c.start) <= middle && middle < videoMilliseconds(run, c.end)) shown.insert(shown.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(shown, expected) << "at " << middle << " ms";
    }
}

TEST(VideoCaptions, AGifHasNone) {
    const CaptionedRun run = captionedRun("show.gif");
    EXPECT_EQ(run.decoded.videoCodec, "gif");
    EXPECT_EQ(run.decoded.captionCodec, "");
    EXPECT_FALSE(run.cues.empty());
}

TEST(VideoCaptions, ATextComesBackAsWrittenWhateverCharactersTheFormatsGiveAMeaning) {
    const std::vector<std::string> lines{"Tom & Jerry <b>bold</b> 3 > 2", "C:\\new\\Notes {\\i1}italic{\\i0} \\h", "Caf\u00e9 \u25A0 \u2192"};
    for (const char* name : {"t.mp4", "t.webm"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        {
            video::VideoFile file(folder.file(name), {720, 400, 30});
            const std::vector<std::uint8_t> black(720 * 400 * 3, 0);
            file.picture(black);
            for (int i = 0; i < 29; ++i) file.samePicture();
            file.caption(100, 700, lines);
            file.finish();
        }
        const DecodedVideo d = decodeVideo(folder.file(name), {});
        ASSERT_FALSE(d.captions.empty());
        // Word joiners keep ASS's markup text: they are the only difference, and show nothing.
        std::vector<std::string> shown = d.captions.front().lines;
        for (std::string& line : shown)
            for (std::size_t at; (at = line.find("\u2060")) != std::string::npos;) line.erase(at, 3);
        EXPECT_EQ(shown, lines);
    }
}

}  // namespace
}  // namespace vyn::test
