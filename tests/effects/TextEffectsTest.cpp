// The panel, the two typewriters and the marquee: the cells and colours they leave, where the
// cursor ends, and how long each character takes on the tone timeline.
#include "effects/EffectsFixture.h"
#include "effects/TextEffects.h"

namespace vyn::test {
namespace {

// The timer is programmed with a divisor of its input clock, not with a frequency. The cast drops
// the fraction: with the PC's 1193182 Hz clock, 50 Hz gives 23863. Expected tones must be
// truncated the same way to compare equal.
constexpr std::uint32_t divisorOf(int hz) { return static_cast<std::uint32_t>(kPitHz / hz); }

// Fixture for the text effects. Finished cells are read straight from the screen, cells in
// mid-effect through captures scheduled beforehand, and timing from the speaker's timeline, which
// records changes of divisor rather than calls.
class TextEffectsTest : public EffectsTest {
protected:
    // The speaker's changes from `since` on, as (ticks after `since`, divisor).
    std::vector<std::pair<double, std::uint32_t>> tonesSince(Time since) const {
        std::vector<std::pair<double, std::uint32_t>> out;
        for (const auto& change : pc.machine.speaker().timeline())
            if (change.at >= since) out.push_back({toTicks(change.at - since), change.divisor});
        return out;
    }
    // A tone lasts its ticks until the next one starts, plus the few microseconds it takes to
    // program the timer for that one.
    static void expectLasts(const std::vector<std::pair<double, std::uint32_t>>& tones, std::size_t i, double ticks) {
        // A tone's length is known only from the change that follows it, so the last entry of the
        // list can't be measured. The tests therefore let the final rest run out before they read
        // the timeline.
        ASSERT_LT(i + 1, tones.size());
        const double length = tones[i + 1].first - tones[i].first;
        // The tiny allowance covers rounding in the conversion to ticks; a tone cut short by more
        // than that fails.
        EXPECT_GE(length, ticks - 1e-9) << "tone " << i;
        EXPECT_LT(length, ticks + 0.001) << "tone " << i;
    }
    void screenAt(Time at, std::vector<std::uint16_t>& into) {
        // The capture runs when emulated time reaches the given moment, so it must be scheduled
        // before the effect starts, and the vector must still exist then because it is held by
        // reference.
        pc.machine.schedule(at, [this, &into] { into = pc.screenCells(); });
    }
    std::pair<int, int> biosCursor() const {
        // The BIOS keeps row and column counted from 0 in the high and low byte, while the console
        // counts from 1. A word of 0x0206 becomes row 3, column 7.
        const std::uint16_t word = pc.machine.biosWord(bios::kCursorPositions);
        return {(word >> 8) + 1, (word & 0xFF) + 1};
    }
};

TEST_F(TextEffectsTest, ShadowBoxClearsFramesAndShadowsDownAndLeft) {
    ShadowBox(stage, 8, 11, 21, 72, 2, 31);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const std::uint16_t old = at(oldCells, r, c);
            std::uint16_t want = old;
            const bool panel = r >= 8 && r <= 21 && c >= 11 && c <= 72;
            if (panel) {
                std::uint8_t ch = ' ';
                // The strict comparisons leave the four corners out of the edges; they get their
                // own double-line characters below.
                if ((r == 8 || r == 21) && c > 11 && c < 72) ch = 205;
                if ((c == 11 || c == 72) && r > 8 && r < 21) ch = 186;
                if (r == 8 && c == 11) ch = 201;
                if (r == 8 && c == 72) ch = 187;
                if (r == 21 && c == 11) ch = 200;
                if (r == 21 && c == 72) ch = 188;
                want = static_cast<std::uint16_t>(31 << 8 | ch);
            }
            // The shadow is the panel's outline moved one row down and two columns left, rows 9 to
            // 22 and columns 9 to 70, less what the panel covers. That leaves two columns at its
            // left and one row beneath it.
            const bool shadow = (r >= 9 && r <= 22 && (c == 9 || c == 10)) || (r == 22 && c >= 11 && c <= 70);
            // A shadowed cell keeps its old character and changes only its attribute, to 8, dark
            // grey on black.
            if (shadow) want = static_cast<std::uint16_t>(0x0800 | (old & 0xFF));
            ASSERT_EQ(pc.cell(r, c), want) << "row " << r << ", column " << c;
        }
}

TEST_F(TextEffectsTest, TypeTextPlacesEachCharacterAfterItsColumnInTheCurrentColours) {
    pc.console.SetColor(12, 0);
    std::vector<std::uint16_t> beforeFirst, afterFirst;
    const Time start = pc.machine.now();
    // The two captures straddle the moment of writing: the three tones before the rest last 0.2 +
    // 0.2 + 0.1 = 0.5 ticks.
    screenAt(start + fromTicks(0.45), beforeFirst);
    screenAt(start + fromTicks(0.55), afterFirst);
    TypeText(stage, "AB", 18, 13);
    EXPECT_EQ(pc.cell(18, 14), 0x0C00 | 'A');
    EXPECT_EQ(pc.cell(18, 15), 0x0C00 | 'B');
    EXPECT_EQ(pc.cell(18, 13), at(oldCells, 18, 13));
    EXPECT_EQ(pc.cell(18, 16), at(oldCells, 18, 16));
    // The given column is the one before the text, so two characters from 13 fill 14 and 15 and
    // leave the cursor on 16.
    EXPECT_EQ(pc.console.CursorRow(), 18);
    EXPECT_EQ(pc.console.CursorColumn(), 16);
    // The character is written as the click's rest begins, 0.5 ticks into its click.
    EXPECT_EQ(at(beforeFirst, 18, 14), at(oldCells, 18, 14));
    EXPECT_EQ(at(afterFirst, 18, 14), 0x0C00 | 'A');
}

TEST_F(TextEffectsTest, EachTypedCharacterClicksFourTonesInPointEightTicks) {
    const Time start = pc.machine.now();
    TypeText(stage, "TEN CHARS.", 3, 5);
    pc.toolkit.WaitTicks(2);  // let the last rest end
    const auto tones = tonesSince(start);
    // Four changes per character, plus the one that silences the speaker.
    ASSERT_EQ(tones.size(), 10u * 4u + 1u);
    // The lengths add up to 0.8 ticks. The 20000 Hz tone is the rest, too high to hear.
    const std::pair<int, double> click[] = {{50, 0.2}, {120, 0.2}, {260, 0.1}, {20000, 0.3}};
    for (std::size_t i = 0; i < 10; ++i)
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_EQ(tones[i * 4 + t].second, divisorOf(click[t].first)) << "character " << i << ", tone " << t;
            expectLasts(tones, i * 4 + t, click[t].second);
        }
    EXPECT_LT(tones.front().first, 0.01) << "the first click starts at once";
    EXPECT_NEAR(tones.back().first, 10 * 0.8, 0.01);
    EXPECT_EQ(tones.back().second, 0u) << "silent after the last rest";
    EXPECT_EQ(pc.rowText(3, 6, 15), "TEN CHARS.");
}

TEST_F(TextEffectsTest, TypeTextOfNothingDoesNothing) {
    pc.console.MoveCursor(4, 4);
    const Time start = pc.machine.now();
    TypeText(stage, "", 10, 10);
    TypeTextWithCursor(stage, "", 10, 10);
    EXPECT_TRUE(tonesSince(start).empty());
    EXPECT_EQ(pc.screenCells(), oldCells);
    // The cursor must stay at 4, 4: an empty text does not even move it to the position given.
    EXPECT_EQ(pc.console.CursorRow(), 4);
    EXPECT_EQ(pc.console.CursorColumn(), 4);
}

TEST_F(TextEffectsTest, TypeTextWithCursorShowsTheNextCharacterAhead) {
    std::vector<std::uint16_t> afterFirst;
    const Time start = pc.machine.now();
    // At 1.0 ticks the first click, 0.8 ticks long, is over and the 0.9 tick rest is running. The
    // look-ahead letter is on the screen by then, and the second character has not begun.
    screenAt(start + fromTicks(1.0), afterFirst);
    TypeTextWithCursor(stage, "AB", 5, 10);
    EXPECT_EQ(at(afterFirst, 5, 11), 0x7000 | 'A');
    EXPECT_EQ(at(afterFirst, 5, 12), 0x0F00 | 'B');
    EXPECT_EQ(pc.cell(5, 11), 0x7000 | 'A');
    // B was written twice: first ahead in white on black, then over that in black on light grey
    // when its own turn came.
    EXPECT_EQ(pc.cell(5, 12), 0x7000 | 'B');
    EXPECT_EQ(pc.cell(5, 13), at(oldCells, 5, 13)) << "nothing ahead of the last character";
    EXPECT_EQ(pc.console.attribute(), 0x0F) << "the colours are left at 15 on 0";
    EXPECT_EQ(pc.console.CursorRow(), 5);
    EXPECT_EQ(pc.console.CursorColumn(), 13);
}

TEST_F(TextEffectsTest, EachCursorTypedCharacterTakesOnePointSevenTicks) {
    const Time start = pc.machine.now();
    TypeTextWithCursor(stage, "SIX CH", 7, 20);
    // The last rest lasts 0.9 ticks after the call's final click, so it needs time to end before
    // the closing silence appears in the timeline.
    pc.toolkit.WaitTicks(3);
    const auto tones = tonesSince(start);
    // The two rests (0.3 and 0.9 ticks) are the same inaudible tone: one change per click.
    ASSERT_EQ(tones.size(), 6u * 4u + 1u);
    // The last round reads entry 24, the closing silence, which the size check above guarantees.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(tones[i * 4].second, divisorOf(50));
        expectLasts(tones, i * 4, 0.2);
        expectLasts(tones, i * 4 + 1, 0.2);
        expectLasts(tones, i * 4 + 2, 0.1);
        EXPECT_EQ(tones[i * 4 + 3].second, divisorOf(20000));
        // The click's rest and the rest that follows the look-ahead character: 0.3 + 0.9 ticks.
        const double rests = tones[i * 4 + 4].first - tones[i * 4 + 3].first;
        EXPECT_GE(rests, 1.2 - 1e-9);
        EXPECT_LT(rests, 1.2 + 0.001);
    }
    // One character takes 0.2 + 0.2 + 0.1 + 1.2 = 1.7 ticks, so six take 10.2.
    EXPECT_NEAR(tones.back().first, 6 * 1.7, 0.01);
    EXPECT_EQ(tones.back().second, 0u);
    for (int c = 21; c <= 26; ++c) EXPECT_EQ(pc.attribute(7, c), 0x70);
    EXPECT_EQ(pc.rowText(7, 21, 26), "SIX CH");
}

class MarqueeTest : public TextEffectsTest {
protected:
    // The cursor is parked away from the rows the marquee writes, so a step that fails to put it
    // back shows up in expectCursorKept, in the console's position or in the BIOS's.
    void SetUp() override { pc.console.MoveCursor(3, 7); }
    void expectCursorKept() {
        EXPECT_EQ(pc.console.CursorRow(), 3);
        EXPECT_EQ(pc.console.CursorColumn(), 7);
        EXPECT_EQ(biosCursor(), std::make_pair(3, 7));
    }
};

TEST_F(MarqueeTest, RotatesOneMorePlaceEachCallAndWrapsAround) {
    // The first call shows the text unrotated, and the fifth shows it so again after one full turn
    // of four.
    const char* shown[] = {"ABCD", "BCDA", "CDAB", "DABC", "ABCD", "BCDA"};
    for (const char* want : shown) {
        MarqueeStep(stage, "ABCD", 24, 10);
        EXPECT_EQ(pc.rowText(24, 38, 41), want);
        for (int c = 38; c <= 41; ++c) EXPECT_EQ(pc.attribute(24, c), 10);
        EXPECT_EQ(pc.cell(24, 37), at(oldCells, 24, 37));
        EXPECT_EQ(pc.cell(24, 42), at(oldCells, 24, 42));
        expectCursorKept();
    }
}

TEST_F(MarqueeTest, WaitsTwoTicksAStep) {
    ToolkitWatch watch(pc);
    const std::int64_t ticks = pc.machine.ticksElapsed();
    MarqueeStep(stage, "ABCD", 24, 10);
    ASSERT_EQ(watch.callsOf("WaitTicks").size(), 1u);
    EXPECT_EQ(watch.callsOf("WaitTicks")[0].args[0], 2);
    EXPECT_EQ(pc.machine.ticksElapsed(), ticks + 2);
}

TEST_F(MarqueeTest, TheRotationIsSharedByEveryText) {
    for (int i = 0; i < 3; ++i) MarqueeStep(stage, "ABCD", 24, 10);
    // The offset, now 4, exceeds the two letters and starts again at 1.
    MarqueeStep(stage, "XY", 20, 14);
    // The step advances the offset before it draws, so stage.marqueeOffset holds the one last
    // shown. It was 3, became 4 and wrapped to 1 for this call; the next two calls use 2 and 3.
    EXPECT_EQ(pc.rowText(20, 39, 40), "XY");
    MarqueeStep(stage, "XY", 20, 14);
    EXPECT_EQ(pc.rowText(20, 39, 40), "YX");
    MarqueeStep(stage, "ABCD", 24, 10);
    EXPECT_EQ(pc.rowText(24, 38, 41), "CDAB");
    EXPECT_EQ(stage.marqueeOffset, 3);
}

TEST_F(MarqueeTest, AnEmptyTextWritesNothingButStillWaits) {
    MarqueeStep(stage, "ABCD", 24, 10);
    MarqueeStep(stage, "ABCD", 24, 10);
    const auto before = pc.screenCells();
    const std::int64_t ticks = pc.machine.ticksElapsed();
    MarqueeStep(stage, "", 24, 10);
    // The rotated text from the earlier calls stays where it is; an empty text does not erase it.
    EXPECT_EQ(pc.screenCells(), before);
    EXPECT_EQ(pc.machine.ticksElapsed(), ticks + 2);
    expectCursorKept();
    // Its length 0 set the shared rotation back to 1.
    MarqueeStep(stage, "ABCD", 24, 10);
    EXPECT_EQ(pc.rowText(24, 38, 41), "BCDA");
}

TEST_F(MarqueeTest, A79CharacterTextFillsTheRowButItsLastColumn) {
    std::string text;
    // Neighbouring letters differ, so a shift by one place changes every column but can't be
    // mistaken for the unrotated text.
    for (int i = 0; i < 79; ++i) text.push_back(static_cast<char>('A' + i % 26));
    MarqueeStep(stage, text, 24, 10);
    EXPECT_EQ(pc.rowText(24, 1, 79), text);
    EXPECT_EQ(pc.cell(24, 80), at(oldCells, 24, 80));
    MarqueeStep(stage, text, 24, 10);
    EXPECT_EQ(pc.rowText(24, 1, 79), text.substr(1) + text.substr(0, 1));
    expectCursorKept();
}

}  // namespace
}  // namespace vyn::test
