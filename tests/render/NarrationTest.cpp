// The narration fed by hand: when a text counts as settled and is told, what is told again
// and what not, the order of lines, scenes and sounds, when a line ends, and that the moment
// a feeder looks does not change what is told.
#include <gtest/gtest.h>

#include "TestScreen.h"
#include "console/DataTable.h"
#include "render/Narration.h"
#include "render/SceneHeadings.h"
#include "script/LogoData.h"
#include "script/Scenes.h"

namespace vyn::test {
namespace {

// The tests drive a Narration through Fed, which stamps screens, scene starts and speaker divisors
// with times in seconds and collects what the narration hands back after each feed. Told lines and
// finished cues are gathered apart, since a line may be told long before its end is known. Each
// test feeds in order of time and calls finish last, so that whatever is still open is told and
// closed. A fresh Fed stands for a fresh narration, with nothing told yet, which is why the tests
// with several cases make one for each case.
Time at(double seconds) { return fromSeconds(seconds); }

// A narration and what it told, taken after every feed.
struct Fed {
    // With the default, each feed first runs the decisions that have fallen due. With false they
    // are left to whatever the narration does on its next feed, and both ways must tell the same.
    explicit Fed(bool answer = true) : answerDecisions(answer) {}

    void frame(double s, const TestScreen& screen, Monitor monitor = Monitor::colour) {
        // Due decisions come before the new page, so that they are taken on what the screen showed
        // until then and not on what is about to replace it.
        upTo(at(s));
        narration.frame(at(s), screen.page, monitor);
        take();
    }
    void scene(double s, std::string_view name) {
        upTo(at(s));
        narration.sceneBegins(at(s), name);
        take();
    }
    void speaker(double s, std::uint32_t divisor) {
        upTo(at(s));
        // A divisor of 0 is how the tests silence the speaker: the tune begun at 1.0 and silenced
        // at 1.22 is told with its end at 1.22.
        narration.speakerChanged({at(s), divisor});
        take();
    }
    void finish(double s) {
        upTo(at(s));
        narration.finish(at(s));
        take();
    }
    // A feeder that answers the narration's decision times looks then; one that does not
    // leaves them for the next feed.
    void upTo(Time t) {
        // The next decision is asked for anew on each pass, as one decision may bring on another
        // that is also due by t. The loop ends only because each advance moves the next decision
        // on, and because kNever lies after the times used here.
        while (answerDecisions && narration.nextDecision() <= t) {
            narration.advance(narration.nextDecision());
            take();
        }
    }
    void take() {
        // The two streams are appended in the order they are handed out, so the tests can check
        // the order over a whole run. The strings are moved, as what was taken is not looked at
        // again.
        for (NarratedLine& l : narration.takeLines()) lines.push_back(std::move(l));
        for (NarratedLine& c : narration.takeCues()) cues.push_back(std::move(c));
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        // One NarratedLine may hold several lines of text, such as a panel or a list, so this can
        // return more texts than there are entries: the picture test gets five texts from four
        // entries.
        for (const NarratedLine& l : lines) all.insert(all.end(), l.lines.begin(), l.lines.end());
        return all;
    }

    bool answerDecisions;
    Narration narration;
    std::vector<NarratedLine> lines, cues;
};

// Types `text` at (row, column) a character every `interval` seconds from `start`, a frame
// for each; returns the time of the last character.
double type(Fed& fed, TestScreen& screen, double start, double interval, int row, int column, std::string_view text) {
    // Rows and columns count from 1, as for TestScreen. The loop steps t once past the last
    // character, so one interval is taken off again: 20 characters from 0.5 s at 0.044 s end at
    // 0.5 + 19 * 0.044 = 1.336 s. The text must not be empty, or the result lies before start.
    double t = start;
    for (std::size_t i = 0; i < text.size(); ++i, t += interval) {
        screen.put(row, column + static_cast<int>(i), text.substr(i, 1));
        fed.frame(t, screen);
    }
    return t - interval;
}

TEST(Narration, TypedTextIsToldOnceWhenTheTypingHasEnded) {
    // TypeText, TypeTextWithCursor, and a typist far slower (a blank typed over a blank is
    // two intervals with nothing new on the screen).
    for (const double interval : {0.044, 0.093, 0.2}) {
        // At 0.2 s a character, 48 characters take until 10.4 s, and the blanks between words
        // leave 0.4 s in which no new letter shows. If such a gap counted as the end of the
        // typing, the line would be told in parts.
        Fed fed;
        TestScreen s;
        const double last = type(fed, s, 1, interval, 3, 17, "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS");
        fed.finish(last + 3);
        // An assertion that stops the test, because the checks after it index the first entry.
        ASSERT_EQ(fed.lines.size(), 1u) << interval;
        EXPECT_EQ(fed.lines[0].lines, std::vector<std::string>{"A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS"});
        EXPECT_EQ(fed.lines[0].kind, NarrationKind::text);
        EXPECT_EQ(fed.lines[0].at, at(last)) << "the time the typing ended";
    }
}

TEST(Narration, APictureIsToldWholeInReadingOrderHoweverItCameIn) {
    TestScreen picture;
    picture.put(3, 10, "first, at the top").put(12, 30, "then the middle").put(22, 5, "last, at the bottom");
    picture.frame(14, 40, 19, 75).put(15, 42, "A panel's first line").put(16, 42, "and its second.");
    // Uncovered from the bottom up, a row every 40 ms (a scroll from the bottom would do so).
    Fed fed;
    TestScreen shown;
    for (int r = 25; r >= 1; --r) {
        // A row is 160 bytes, 80 cells of a character and an attribute. Row 25 arrives at 1.0 s,
        // the line on row 22 at 1.12 s and the one on row 3 at 1.88 s, so the order of arrival is
        // the reverse of the order expected.
        std::copy_n(picture.page.begin() + (r - 1) * 160, 160, shown.page.begin() + (r - 1) * 160);
        fed.frame(1 + 0.04 * (25 - r), shown);
    }
    fed.finish(5);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"first, at the top", "then the middle", "A panel's first line", "and its second.",
                                                    "last, at the bottom"}));
    ASSERT_EQ(fed.lines.size(), 4u) << "the panel is one block";
    // Equal times are allowed, falling ones are not. The bottom line arrived first but is told
    // last, so its told time may not be earlier than that of the lines read before it.
    for (std::size_t i = 1; i < fed.lines.size(); ++i) EXPECT_LE(fed.lines[i - 1].at, fed.lines[i].at);
}

TEST(Narration, ColoursBlinkingAndDrawingAloneAreNotNews) {
    TestScreen menu;
    menu.put(9, 23, "* VYN INFORMATION MENU *").put(11, 23, "1.  VYN Duduv Eroz").put(12, 23, "2.  Tally Perceptual Test");
    Fed fed;
    fed.frame(1, menu);
    // Each frame alters a copy, so the words of the menu stay the same in all of them. Here only
    // the attributes differ, with the blink bit 0x80 set.
    fed.frame(3, TestScreen(menu).paint(11, 23, 11, 40, 0x9F));  // the first item blinks
    fed.frame(4, TestScreen(menu).paint(1, 1, 25, 80, 0x1E));    // every colour changes
    // Shading and a box change many cells but bring no letter or digit, so there is nothing to
    // tell.
    fed.frame(5, TestScreen(menu).fill(1, 1, 1, 80, 0xDC).fill(2, 1, 2, 80, 0xB1).frame(20, 2, 24, 79));
    fed.finish(8);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test"}));
    // The title is one entry and the two numbered items together are the other, which makes three
    // texts in two entries.
    ASSERT_EQ(fed.lines.size(), 2u);
    EXPECT_EQ(fed.lines[1].kind, NarrationKind::list);
}

TEST(Narration, WhatAPanelLeavesOfLinesToldIsNotToldAgainOnlyWhatItGivesBack) {
    TestScreen page;
    page.put(10, 5, "VISION OF LOVE                     MARIA DELACROIX").put(11, 5, "HOLD ON                            THE WESTBROOK SISTERS");
    TestScreen covered = page;
    // The panel covers columns 20 to 70. The titles, which begin at column 5 and end before column
    // 20, stay in sight while the names to their right disappear.
    covered.fill(9, 20, 14, 70, ' ').frame(9, 20, 14, 70).put(11, 22, "The Ratings Key is a description");
    Fed fed;
    fed.frame(1, page);
    fed.frame(4, covered);
    // Taking the panel away gives back only the right-hand names. The titles never left, so
    // telling the whole rows again would repeat them.
    fed.frame(7, page);
    fed.finish(10);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"VISION OF LOVE                     MARIA DELACROIX",
                                                    "HOLD ON                            THE WESTBROOK SISTERS", "The Ratings Key is a description",
                                                    "MARIA DELACROIX", "THE WESTBROOK SISTERS"}));
}

TEST(Narration, ALetterCoveredByABlankLeavesLessOfWhatWasToldNotSomethingNew) {
    TestScreen s;
    s.put(6, 24, "AIR TALENT             PROMOTIONS", 0x1F);
    Fed fed;
    fed.frame(1, s);
    // The run starts at column 24 and its second word 23 cells on, at column 47. What is left
    // reads as a different string, ROMOTIONS, which must be known as a remainder of what was told.
    s.put(6, 47, " ", 0x1F);  // a blank over the P, in the run's colours
    // Thirty frames from 3.0 to 5.9 s, each with one star in another column. A star is neither
    // letter nor digit, so it keeps the screen changing without adding a text of its own.
    for (int i = 0; i < 30; ++i) fed.frame(3 + 0.1 * i, TestScreen(s).put(20, 1 + i, "*"));  // and the screen goes on moving
    fed.finish(8);
    EXPECT_EQ(fed.texts(), std::vector<std::string>{"AIR TALENT             PROMOTIONS"});
}

TEST(Narration, WhatIsGoneForAGlimpseOrPassesWithinAGlanceIsNoNews) {
    TestScreen s;
    s.frame(4, 35, 13, 75).put(7, 37, "1. Find out what your listeners want.");
    Fed fed;
    fed.frame(1, s);
    // A bar of blanks over the line, and the line printed again on it, a frame later.
    fed.frame(3, TestScreen(s).fill(7, 36, 7, 74, ' ', 0x4E));
    // The words are back after a sixtieth of a second in new colours. That is too short a gap to
    // end the line's cue or to have it told a second time.
    fed.frame(3 + 1.0 / 60, TestScreen(s).paint(7, 36, 7, 74, 0x4E));
    // A transition that stops for a moment half way, then goes on in quick steps: each of
    // those passes before it could be read, but the screen is moving all the while.
    TestScreen next;
    // This text stands on row 3, which the steps below show only now and then before it stays for
    // good at 6 s.
    next.put(3, 10, "the next picture, whole");
    fed.frame(5, TestScreen(s).put(20, 10, "half drawn"));
    for (int step = 0; step < 80; ++step) {
        // Each step takes every third row from the next picture, so its row 3 shows only when step
        // is a multiple of 3, and for 10 ms at a time. The old line on row 7 is hidden in one step
        // of three.
        TestScreen between = s;
        for (int r = 1; r <= 25; ++r)
            if ((r + step) % 3 == 0) std::copy_n(next.page.begin() + (r - 1) * 160, 160, between.page.begin() + (r - 1) * 160);
        // The text moves through seven columns, a new one each 10 ms. The one time it stands still
        // is the 100 ms from 5.0 to 5.1 s, which must not be enough to have it told.
        between.put(20, 10 + step % 7, "half drawn");
        fed.frame(5.1 + 0.01 * step, between);
    }
    fed.frame(6, next);
    fed.finish(9);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"1. Find out what your listeners want.", "the next picture, whole"}));
    ASSERT_EQ(fed.cues.size(), 2u);
    EXPECT_GE(fed.cues[0].until, at(5)) << "the line did not leave when it was printed again";
    // The start is when the text came to stay, not one of its flashes during the transition.
    EXPECT_EQ(fed.cues[1].at, at(6));
}

TEST(Narration, ALineThatMovedIsToldAgainButAMarqueeThatShiftsOnIsNot) {
    Fed fed;
    TestScreen s;
    const std::string header = "*** SAMPLE-SEPTEMBER-1990:  46 titles and 55 respondents tested. ***";
    fed.frame(1, s.put(1, 7, header));
    // A single jump by one column after two seconds at rest counts as a new picture, so the same
    // words are news. The rotating line of the next test also shifts by single columns, but keeps
    // on doing so.
    fed.frame(3, TestScreen().put(1, 8, header));  // the next picture has it a column over
    fed.finish(5);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{header, header}));
}

TEST(Narration, ARotatingLineIsToldOnceWholeWhereverItsRotationStands) {
    const std::string marquee = std::string(18, ' ') + "Press any key to see the demo again or press Esc to quit.....";
    for (const std::size_t offset : {0u, 30u, 70u}) {
        Fed fed;
        TestScreen s;
        s.put(21, 31, "8 0 0 - 5 5 5 - 0 1 9 9");
        // The text with its 18 leading blanks is 79 characters long and 45 steps do not bring it
        // round once. From offset 70 the row first shows the final word, then the blanks, then the
        // beginning, so the line has to be put together across the wrap.
        for (int step = 0; step < 45; ++step) {
            const std::size_t k = (offset + static_cast<std::size_t>(step)) % marquee.size();
            s.put(24, 1, marquee.substr(k) + marquee.substr(0, k), 0x0A);
            fed.frame(1 + 0.11 * step, s);
        }
        fed.frame(6, TestScreen(s).fill(24, 1, 24, 80, ' '));
        fed.finish(7);
        // The rotating line is told from its own beginning with the blanks dropped, whatever the
        // first frame showed. The spaced telephone number on the row above is closed up.
        EXPECT_EQ(fed.texts(), (std::vector<std::string>{"800-555-0199", "Press any key to see the demo again or press Esc to quit....."}))
            << "from offset " << offset;
        ASSERT_EQ(fed.cues.size(), 2u);
        EXPECT_EQ(fed.cues[1].until, at(6)) << "it ends when it is erased";
    }
}

TEST(Narration, WhatSettledBeforeASceneBeganComesBeforeItsHeadingAndWhatWasStillComingAfter) {
    const struct {
        const char* what;
        double shownAt, sceneAt;
        std::vector<std::string> told;
    } cases[] = {
        {"the menu read, then a key begins a tour", 1.0, 3.0, {"* VYN INFORMATION MENU *", "VYN Duduv Eroz tour"}},
        {"the menu brought back as the scene begins", 1.0, 1.001, {"Information menu", "* VYN INFORMATION MENU *"}},
    };
    for (const auto& c : cases) {
        Fed fed;
        fed.frame(c.shownAt, TestScreen().put(9, 23, "* VYN INFORMATION MENU *"));
        // The scene's name is picked by its time: 3.0 gives music, 1.001 gives menu.
        fed.scene(c.sceneAt, c.sceneAt > 2 ? "music" : "menu");
        fed.finish(6);
        EXPECT_EQ(fed.texts(), c.told) << c.what;
        // In the second case the menu appeared 1 ms before the scene but is told after the
        // heading, so its told time must not stay earlier than the heading's.
        for (std::size_t i = 1; i < fed.lines.size(); ++i) EXPECT_LE(fed.lines[i - 1].at, fed.lines[i].at) << c.what;
    }
}

TEST(Narration, ASoundThatBeganFirstIsToldFirstThoughItIsDecidedLater) {
    Fed fed;
    fed.speaker(1.0, 1806);  // a tune's four notes of a tick each
    fed.speaker(1.055, 2275);
    fed.speaker(1.11, 1806);
    fed.frame(1.12, TestScreen().put(18, 14, "To order the VYN Research Systems for your station dial..."));
    fed.speaker(1.165, 2275);
    fed.speaker(1.22, 0);
    // The speaker has been silent for 0.43 s here, which is not yet long enough to decide that no
    // further note belongs to the tune.
    fed.upTo(at(1.65));  // the line has settled, the tune is not yet told
    EXPECT_TRUE(fed.lines.empty()) << "the line waits for the sound that began before it";
    fed.finish(3);
    ASSERT_EQ(fed.lines.size(), 2u);
    // Several notes in a row are told as one tune. The single note in playScene is told as a tone.
    EXPECT_EQ(fed.lines[0].lines, std::vector<std::string>{"[tune]"});
    EXPECT_EQ(fed.lines[0].kind, NarrationKind::sound);
    EXPECT_EQ(fed.lines[0].at, at(1.0));
    EXPECT_EQ(fed.lines[0].until, at(1.22));
    EXPECT_EQ(fed.lines[1].at, at(1.12));
}

// A short scene: a heading, a typed line, a panel, a tune, the screen cleared.
void playScene(Fed& fed) {
    // With the typing over at 1.336 s, the panel comes 0.2 s later, its list line at 4.336 s, the
    // sound from 4.836 to 4.936 s and the cleared screen at 7.336 s. These gaps let some texts
    // settle alone and others close behind one another.
    TestScreen s;
    fed.scene(0, "introduction");
    const double typed = type(fed, s, 0.5, 0.044, 3, 17, "A THREE STEP FORMULA");
    s.frame(4, 35, 13, 75).put(5, 50, "* FORMULA *");
    fed.frame(typed + 0.2, s);
    s.put(7, 37, "1. Find out what your listeners want.");
    fed.frame(typed + 3, s);
    fed.speaker(typed + 3.5, 1806);
    fed.speaker(typed + 3.6, 0);
    fed.frame(typed + 6, TestScreen());
    fed.finish(typed + 8);
}

TEST(Narration, WhenTheFeederLooksChangesNothingOfWhatIsTold) {
    // The late feeder takes no decision between feeds, so the narration must catch up by itself
    // and still give every line the time it would have had. Whole entries are compared, not just
    // their texts.
    Fed answering(true), late(false);
    playScene(answering);
    playScene(late);
    EXPECT_EQ(answering.lines, late.lines);
    EXPECT_EQ(answering.cues, late.cues);
    EXPECT_EQ(answering.texts(), (std::vector<std::string>{"Introduction", "A THREE STEP FORMULA", "* FORMULA *",
                                                          "1. Find out what your listeners want.", "[tone]"}));
}

TEST(Narration, ALineEndsWhenItsTextGoesAndCuesComeInTheOrderOfTheirStarts) {
    Fed fed;
    playScene(fed);
    // The heading is not on the screen: it is no caption.
    ASSERT_EQ(fed.cues.size(), fed.lines.size() - 1);
    for (std::size_t i = 0; i < fed.cues.size(); ++i) {
        // The heading is the first line and has no cue, so cue i belongs to line i + 1.
        EXPECT_EQ(fed.cues[i].lines, fed.lines[i + 1].lines);
        EXPECT_GT(fed.cues[i].until, fed.cues[i].at);
        if (i > 0) {
            EXPECT_LE(fed.cues[i - 1].at, fed.cues[i].at);
        }
    }
    const Time cleared = fed.cues[0].until;
    // The first two cues are the typed line and the panel's heading, which began at different
    // times but were wiped by the same frame.
    EXPECT_EQ(fed.cues[1].until, cleared) << "everything on the screen went with it";

    Fed held;  // a line not yet ended holds back the cues after it, not the lines
    TestScreen s;
    s.put(2, 2, "stays");
    held.frame(1, s);
    held.frame(3, TestScreen(s).put(10, 10, "comes and goes"));
    held.frame(5, s);
    held.upTo(at(8));
    EXPECT_EQ(held.texts(), (std::vector<std::string>{"stays", "comes and goes"}));
    // The second text ended at 5 s, but the first began earlier and is still on the screen.
    // Handing out the second would break the order of starts.
    EXPECT_TRUE(held.cues.empty());
    held.finish(9);
    ASSERT_EQ(held.cues.size(), 2u);
    EXPECT_EQ(held.cues[0].until, at(9));
    EXPECT_EQ(held.cues[1].until, at(5));
}

TEST(Narration, ALineToldAgainKeepsItsLabelAndLeavesOutAnotherTextOnTheRow) {
    Fed fed;
    TestScreen s;
    // The label ends at column 49 and the field starts at column 55 with three blanks in other
    // colours. The five blanks between them are kept in the longer line told later.
    s.put(7, 21, "How many numbers to generate:").put(7, 55, "   ", 0x70);
    s.put(23, 62, "after book. . .");
    fed.frame(1, s);
    for (int i = 0; i < 3; ++i) {
        s.put(7, 55 + i, std::string_view("500").substr(static_cast<std::size_t>(i), 1), 0x70);
        fed.frame(3 + 0.044 * i, s);
    }
    // The typed text ends at column 57, four blanks before the text at column 62. It shares a row
    // with words already told, and only the new part may be told.
    type(fed, s, 5, 0.044, 23, 15, ". . . a station's programming may be wrong.");
    fed.finish(9);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"How many numbers to generate:", "after book. . .", "How many numbers to generate:     500",
                                                    ". . . a station's programming may be wrong."}));
    ASSERT_EQ(fed.cues.size(), 4u);
    // The longer line takes the place of the label's cue, so one ends exactly where the other
    // starts and the label is not captioned twice at once.
    EXPECT_EQ(fed.cues[0].until, fed.cues[2].at) << "told again in a longer line, the first one ends";
    EXPECT_EQ(fed.cues[1].until, at(9)) << "the other text on the row stays";
}

TEST(Narration, TheLogoIsNamedOnceWhileItStays) {
    TestScreen title;
    DataTable logo(logoDataLines());
    logo.RestoreData(338);
    // After RestoreData the twelve texts come in turn from ReadText, one for each row from 3 to
    // 14, so the loop must run in order.
    for (int i = 0; i < 12; ++i) title.put(3 + i, 1, logo.ReadText(), 0x04);
    Fed fed;
    fed.frame(1, title);
    // The colours run from 9 to 14 over and over for two seconds while the characters stay put, so
    // the logo is not named again.
    for (int pass = 1; pass <= 20; ++pass) fed.frame(1 + 0.1 * pass, TestScreen(title).paint(3, 1, 14, 80, static_cast<std::uint8_t>(9 + pass % 6)));
    fed.frame(4, TestScreen().fill(1, 1, 25, 80, 0xB1, 0x71));  // the shade over it
    fed.frame(6, title);
    fed.finish(8);
    // The second naming comes from the return at 6 s, after the shade had really removed the logo
    // at 4 s.
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"VYN logo", "VYN logo"}));
    ASSERT_EQ(fed.cues.size(), 2u);
    EXPECT_EQ(fed.cues[0].until, at(4));
}

TEST(Narration, ARunThatBeginsPartWayTellsOnlyWhatHadNotSettled) {
    const struct {
        const char* what;
        double shownSince;
        std::vector<std::string> told;
    } cases[] = {
        {"the menu has been read", 1.0, {"Information menu"}},
        {"the logo has just come back", 4.9, {"Closing", "VYN logo"}},
    };
    TestScreen shown;
    DataTable logo(logoDataLines());
    logo.RestoreData(338);
    for (int i = 0; i < 12; ++i) shown.put(3 + i, 1, logo.ReadText(), 0x04);
    for (const auto& c : cases) {
        Fed fed;
        // The last argument says since when the page has been standing. The menu has stood for 4 s
        // and counts as told already, while the logo has stood for 0.1 s and is still to be told,
        // after the heading.
        fed.narration.startWith(at(5), c.shownSince < 2 ? TestScreen().put(9, 23, "* VYN INFORMATION MENU *").page : shown.page,
                                Monitor::colour, at(c.shownSince));
        fed.scene(5, c.shownSince < 2 ? "menu" : "closing");
        fed.finish(8);
        EXPECT_EQ(fed.texts(), c.told) << c.what;
    }
}

TEST(Narration, AtTheEndWhatIsStillSettlingIsToldAndEveryLineEnds) {
    Fed fed;
    TestScreen s;
    fed.frame(1, TestScreen(s).put(2, 2, "stood a while"));
    // The first text is put on s as well, so it stays on the screen during the typing and its cue
    // does not end early.
    const double last = type(fed, s.put(2, 2, "stood a while"), 3, 0.044, 18, 14, "To order");
    // The finish comes 0.1 s after the last character, before the typed text could settle by
    // itself. It must be told all the same, and both cues end at this time.
    fed.finish(last + 0.1);
    EXPECT_EQ(fed.texts(), (std::vector<std::string>{"stood a while", "To order"}));
    ASSERT_EQ(fed.cues.size(), 2u);
    for (const NarratedLine& c : fed.cues) EXPECT_EQ(c.until, at(last + 0.1));
    // Nothing may be left to wait for after the end, or a feeder that follows the decision times
    // would go on.
    EXPECT_EQ(fed.narration.nextDecision(), kNever);
}

TEST(Narration, EverySceneHasAHeadingInWords) {
    for (const SceneInfo& info : sceneTable()) {
        const std::string heading = sceneHeading(info.name);
        // This catches a scene for which sceneHeading merely hands its name back. An empty heading
        // fails the next check, as its first character reads as the terminating zero.
        EXPECT_NE(heading, info.name);
        EXPECT_TRUE(heading[0] >= 'A' && heading[0] <= 'Z') << heading;
    }
    EXPECT_EQ(sceneHeading("menu"), "Information menu");
    EXPECT_EQ(sceneHeading("encore"), "Encore");
}

}  // namespace
}  // namespace vyn::test
