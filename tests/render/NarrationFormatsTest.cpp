// The narration written out: transcript times and lines, WebVTT times, escaping and cues, and
// a document a strict reader takes back as it was.
#include <gtest/gtest.h>

#include "WebVttReader.h"
#include "render/NarrationFormats.h"

namespace vyn::test {
namespace {

TEST(NarrationFormats, TranscriptTimesAreMinutesSecondsAndTenthsNeverAhead) {
    const struct {
        double seconds, origin;
        const char* shown;
    } cases[] = {
        {0, 0, "[0:00.0]"},        {0.09, 0, "[0:00.0]"},       {9.99, 0, "[0:09.9]"},     {59.96, 0, "[0:59.9]"},
        {61.25, 0, "[1:01.2]"},    {3605.5, 0, "[60:05.5]"},    {10, 4, "[0:06.0]"},       {3, 4, "[0:00.0]"},
    };
    for (const auto& c : cases) EXPECT_EQ(transcriptTime(fromSeconds(c.seconds), fromSeconds(c.origin)), c.shown) << c.seconds;
}

TEST(NarrationFormats, EveryLineOfAnEntryHasItsTimeAndAHeadingSaysItIsAScene) {
    const NarratedLine heading{fromSeconds(78.1), fromSeconds(78.1), NarrationKind::heading, {"Information menu"}};
    const NarratedLine list{fromSeconds(79.4), kNever, NarrationKind::list, {"1.  VYN Duduv Eroz", "2.  Tally Perceptual Test"}};
    const NarratedLine sound{fromSeconds(443.1), fromSeconds(445.1), NarrationKind::sound, {"[touch tones: 8 0 0 5 5 5 0 1 9 9]"}};
    EXPECT_EQ(formatTranscript(heading), "[1:18.1] Scene: Information menu\n");
    EXPECT_EQ(formatTranscript(list), "[1:19.4] 1.  VYN Duduv Eroz\n[1:19.4] 2.  Tally Perceptual Test\n");
    EXPECT_EQ(formatTranscript(sound, fromSeconds(440)), "[0:03.1] [touch tones: 8 0 0 5 5 5 0 1 9 9]\n");
    EXPECT_EQ(formatTranscript(NarratedLine{fromSeconds(1), kNever, NarrationKind::text, {"■ Test Up To 900 Songs"}}),
              "[0:01.0] ■ Test Up To 900 Songs\n") << "UTF-8 as it comes";
}

TEST(NarrationFormats, WebVttTimesAndEscaping) {
    EXPECT_EQ(webVttTime(0), "00:00:00.000");
    EXPECT_EQ(webVttTime(fromSeconds(3661.5)), "01:01:01.500");
    EXPECT_EQ(webVttTime(fromSeconds(10.25), fromSeconds(4)), "00:00:06.250");
    EXPECT_EQ(webVttEscape("Rock & Roll <live> --> now"), "Rock &amp; Roll &lt;live&gt; --&gt; now");
    EXPECT_EQ(webVttHeader(), "WEBVTT\n\n");
}

TEST(NarrationFormats, ACueShowsItsLinesForAsLongAsTheyStoodAndAtLeastAMillisecond) {
    EXPECT_EQ(webVttCue({fromSeconds(1), fromSeconds(2.5), NarrationKind::text, {"A panel's first line", "and its second."}}),
              "00:00:01.000 --> 00:00:02.500\nA panel's first line\nand its second.\n\n");
    EXPECT_EQ(webVttCue({fromSeconds(1), fromSeconds(1), NarrationKind::text, {"gone at once"}}),
              "00:00:01.000 --> 00:00:01.001\ngone at once\n\n");
    EXPECT_EQ(webVttCue({fromSeconds(1), fromSeconds(2), NarrationKind::text, {"one", "   ", "two"}}),
              "00:00:01.000 --> 00:00:02.000\none\ntwo\n\n")
        << "a blank line would end the cue";
    EXPECT_EQ(webVttCue({fromSeconds(1), fromSeconds(2), NarrationKind::text, {" "}}), "") << "nothing to show";
}

TEST(NarrationFormats, ADocumentReadsBackAsItWasWritten) {
    const std::vector<NarratedLine> cues{
        {fromSeconds(0.7), fromSeconds(4.2), NarrationKind::text, {"VYN logo"}},
        {fromSeconds(1.2), fromSeconds(4.9), NarrationKind::text, {"Pressing the  Q  key will quickly end the", "demo & more <soon>"}},
        {fromSeconds(443.1), fromSeconds(445.1), NarrationKind::sound, {"[touch tones: 8 0 0 5 5 5 0 1 9 9]"}},
    };
    const auto read = readWebVtt(webVttDocument(cues));
    ASSERT_EQ(read.size(), cues.size());
    for (std::size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(read[i].start, cues[i].at * 1000 / kUnitsPerSecond);
        EXPECT_EQ(read[i].end, (cues[i].until * 1000 + kUnitsPerSecond - 1) / kUnitsPerSecond);
        ASSERT_EQ(read[i].lines.size(), cues[i].lines.size());
        for (std::size_t j = 0; j < cues[i].lines.size(); ++j) EXPECT_EQ(unescapeWebVtt(read[i].lines[j]), cues[i].lines[j]);
    }
    EXPECT_THROW(readWebVtt("WEBVTT\n\n00:01.000 --> 00:00.500\nbackwards\n"), std::runtime_error) << "the reader is strict";
    EXPECT_THROW(readWebVtt("WEBVTT\n\n00:00.000 --> 00:00.500\nfish & chips\n"), std::runtime_error);
}

}  // namespace
}  // namespace vyn::test
