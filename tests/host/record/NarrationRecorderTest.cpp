// The narration fed from a machine: what stood on the screen before the narration began counts
// as told (a run from an earlier scene told it), what had not settled yet is told; scenes are
// headed; a cue comes once its text has left the screen, or when the run ends.
#include <gtest/gtest.h>

#include "host/record/NarrationRecorder.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

constexpr std::uint16_t kGrey = 0x0700;

// The screen blank but for `rows`, each text at the start of its row (1-based).
void show(TestPc& pc, const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::uint16_t> cells(2000, kGrey | ' ');
    for (const auto& [row, text] : rows)
        for (std::size_t i = 0; i < text.size(); ++i) cells[static_cast<std::size_t>(row - 1) * 80 + i] = kGrey | static_cast<unsigned char>(text[i]);
    pc.fillScreen(cells);
}

struct Recorded {
    std::vector<NarratedLine> lines, cues;
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const NarratedLine& l : lines) all.insert(all.end(), l.lines.begin(), l.lines.end());
        return all;
    }
};

NarrationReaders readersOf(Recorded& r) {
    return {.line = [&r](const NarratedLine& l) { r.lines.push_back(l); }, .cue = [&r](const NarratedLine& c) { r.cues.push_back(c); }};
}

TEST(NarrationRecorder, WhatHadSettledWhenItBeganCountsAsToldAndWhatHadNotIsTold) {
    const struct {
        const char* what;
        double standsBeforeBegin;  // seconds the first text stood, watched, before begin()
        std::vector<std::string> told;
    } cases[] = {
        {"settled", 2.0, {"LATER TEXT"}},
        {"still settling", 0.1, {"FIRST TEXT", "LATER TEXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        pc.machine.advanceTo(fromSeconds(1));
        Recorded r;
        NarrationRecorder recorder(pc.machine, readersOf(r));
        show(pc, {{5, "FIRST TEXT"}});
        pc.machine.advanceTo(pc.machine.now() + fromSeconds(c.standsBeforeBegin));
        recorder.begin(pc.machine);
        EXPECT_EQ(recorder.origin(), pc.machine.now());
        pc.machine.advanceTo(pc.machine.now() + fromSeconds(2));
        show(pc, {{5, "FIRST TEXT"}, {10, "LATER TEXT"}});
        pc.machine.advanceTo(pc.machine.now() + fromSeconds(2));
        // Told as it settled, while the run goes on.
        EXPECT_EQ(r.texts(), c.told);
        recorder.finish(pc.machine);
        EXPECT_EQ(r.texts(), c.told);
    }
}

TEST(NarrationRecorder, HeadsEachSceneAndGivesACueOnceItsTextHasLeftTheScreenOrTheRunEnds) {
    TestPc pc;
    Recorded r;
    NarrationRecorder recorder(pc.machine, readersOf(r));
    recorder.begin(pc.machine);
    pc.machine.startScene("menu");
    show(pc, {{3, "GOES AWAY"}, {12, "STAYS"}});
    pc.machine.advanceTo(fromSeconds(2));
    show(pc, {{12, "STAYS"}});
    pc.machine.advanceTo(fromSeconds(4));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].kind, NarrationKind::heading);
    EXPECT_EQ(r.lines[0].lines, std::vector<std::string>{"Information menu"});
    EXPECT_EQ(r.lines[1].lines, std::vector<std::string>{"GOES AWAY"});
    EXPECT_EQ(r.lines[2].lines, std::vector<std::string>{"STAYS"});
    // The text that went is a cue while the run goes on, shown until the frame that saw it go.
    ASSERT_EQ(r.cues.size(), 1u);
    EXPECT_EQ(r.cues[0].lines, std::vector<std::string>{"GOES AWAY"});
    EXPECT_GE(r.cues[0].until, fromSeconds(2));
    EXPECT_LE(r.cues[0].until, fromSeconds(2) + kUnitsPerSecond / NarrationRecorder::kFramesPerSecond);
    recorder.finish(pc.machine);
    ASSERT_EQ(r.cues.size(), 2u);
    EXPECT_EQ(r.cues[1].lines, std::vector<std::string>{"STAYS"});
    EXPECT_EQ(r.cues[1].until, fromSeconds(4));
    // Nothing more once the run has ended.
    show(pc, {{20, "AFTER THE END"}});
    pc.machine.advanceTo(fromSeconds(8));
    EXPECT_EQ(r.lines.size(), 3u);
}

}  // namespace
}  // namespace vyn::test
