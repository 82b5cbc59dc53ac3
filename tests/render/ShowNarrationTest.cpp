// The whole show narrated, in colour and in monochrome: in order, the texts every scene
// writes, each once and whole; no line of drawing; the same narration on every run, however
// often it is looked at and whether or not the feeder answers the narration's times; the touch
// tones; captions that read back as the lines; and from a scene on, the lines of a whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "NarratedShow.h"
#include "WebVttReader.h"
#include "render/NarrationFormats.h"

namespace vyn::test {
namespace {

// Every line told, a scene's heading as the transcript writes it.
std::vector<std::string> flat(const std::vector<NarratedLine>& lines) {
    std::vector<std::string> all;
    for (const NarratedLine& l : lines)
        for (const std::string& text : l.lines) all.push_back(l.kind == NarrationKind::heading ? "Scene: " + text : text);
    return all;
}

// What each scene writes, in the order the run meets it (every item in turn, a report in
// PanelSight, a key that names nothing, the closing).
const std::vector<std::string> kInOrder{
    "Scene: Title", "VYN logo", "RESEARCH SOFTWARE FOR RADIO",
    "This is a demonstration of the VYN Duduv Eroz and Tally Perceptual Research",
    "Software Systems.  To pause and unpause the demo, you may press the space",
    "bar during most of the screens.  Pressing the  Q  key will quickly end the",
    "demo.  Pressing any other key will usually advance you to the next screen.",
    "Scene: Introduction", "VYN logo", "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS", "Book. . .", "after book. . .",
    "after book. . .", "after book. . .", "* FORMULA *", "1. Find out what your listeners want.", "2. Give it to them.",
    "3. Tell them you gave it to them.", "The key to the formula is Step #1", ". . . because if the premise is wrong",
    ". . . a station's programming may be wrong.", "And if the programming is wrong . . .", ". . . the ratings begin to disintegrate!",
    "Programming for ratings success is like working with a puzzle...", "VYN Research is in the business of helping",
    "radio station's achieve Great Ratings!", "VYN can assist you in putting together the", "pieces of your programming puzzle.",
    "Scene: Information menu", "* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test", "3.  VYN PanelSight",
    "4.  Who's VYN Research?", "5.  How much does it cost?",
    "Scene: VYN Duduv Eroz tour", "*   Features Include  *", "■ Test Up To 900 Songs", "■ Over 100 Reports Per Test",
    "■ Sort by Demo's and Station", "■ Weekly Tracking of Currents", "■ Exclusive VYN PanelSight", "■ Print Reports in Color",
    "■ Easy Pop-Up Menu System", "■ Master Music Data Base", "→  Date of Test:   October 15, 1990",
    "1   UNCHAINED MELODY                   THE CORAL BAY FIVE", "The Ratings Key is a description of",
    "the six like/dislike categories.", "You may change this description at", "any time for any test.",
    "3 = If I hear this song one more time I'll puke!",
    "Scene: Random phone number generator tour", "VYN provides you with a Random Phone Number",
    "generator that creates lists of thousands of", "phone numbers for recruiting respondents.", "Enter 3 digit telephone prefix: 555",
    "How many numbers to generate:     500", "The Random Phone Generator will", "print your phone files or create",
    "an auto-dial file on your disk", "if you have a modem.",
    "Scene: Information menu", "1.  VYN Duduv Eroz",
    "Scene: Tally tour", "■ 999 Respondents Per Study", "■ Several File Utilities", "Tally features an easy to use drop-down",
    "and quick-key menu system.", "From this main menu you select options", "and design the parameters, questions",
    "and responses for each study.", "The Tally quick key data entry system lets", "you auto-dial, conduct each interview and",
    "enter respondent data into your computer", "from a single data entry screen.",
    "Tally allows the entry of verbatim responses to any question!", "Don't play so many obnoxious commercials",
    "And like our Duduv Eroz Reports, Tally", "results may be sent to your printer or", "viewed on your computer screen.",
    "And. . . Tally comes with the VYN Random", "Phone Generator program.  This program", "will generate random phone numbers to",
    "an auto-dial file or printed list.",
    "Scene: Information menu", "Scene: VYN PanelSight tour", "VYN PanelSight is an exclusive feature of the VYN Music",
    "Test. PanelSight allows you to quickly view the results", "of your music test without shuffling through hundreds of",
    "pages of paper.  Every report you send to your printer", "may also be saved and viewed with VYN Panel Sight.",
    "This is a working model of VYN PanelSight.  Included is", "a sample music test data base for you to view.  Press",
    "any key to begin using it.  When you want to return to", "the demo, press the Esc key from the VYN PanelSight Menu.",
    "VYN PanelSight displays color coded music test results.", "Green indicates the over all score for the song was in",
    "the Safe Zone.  White indicates a borderline song and", "red signifies the song scored poorly.",
    "This VYN PanelSight model is fully functional except you", "cannot delete the database files.  You may view, search,",
    "print and scroll through any of the reports.  Remember,", "to return to the VYN Research Demo, press the Esc key",
    "from the VYN PanelSight Menu.", "L - View Weekly Analysis Report",
    "VYN PanelSight   B - VYN Sort: All Demo's                     Lines 1-18 of 46",
    "1   Lucky Streetcar     Ray Dalton      POWER GOLD   98   59    2   17   87 (Safe)",
    "Lines 19-36 of 46", "28S  Café Au Lait        Renée Dubois    RECURRENT    89   14   20   10   61 (borderline)",
    "Scene: Information menu", "Scene: Company page", "ABOUT VYN RESEARCH INC.",
    "VYN Research was founded in 1983 by a radio programmer who wrote the",
    "Some of our research clients over the years include:", "Thank you from all of us at VYN Music Research!",
    "[ Press any key... ]",
    "Scene: Information menu", "Scene: Price page", "WHAT DOES THIS ALL COST?", "Pricing is based on market size:",
    "Prices subject to change without notice.", "[ Press any key... ]",
    "Scene: Information menu", "[tune]",
    "Scene: Closing", "VYN logo", "To order the VYN Research Systems for your station dial...", "[touch tones: 8 0 0 5 5 5 0 1 9 9]",
    "800-555-0199", "Press any key to see the demo again or press Esc to quit.....",
};

// Typed texts, told once their typing has ended: never a beginning of one alone.
const std::vector<std::string> kTyped{
    "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS", "The key to the formula is Step #1", ". . . because if the premise is wrong",
    ". . . a station's programming may be wrong.", "And if the programming is wrong . . .", ". . . the ratings begin to disintegrate!",
    "To order the VYN Research Systems for your station dial...", "3 = If I hear this song one more time I'll puke!",
    "Don't play so many obnoxious commercials",
};

NarratedShow narrated(const std::string& tail, std::vector<FeedSettings> feeds = {FeedSettings{}}) {
    NarratedShowSetup setup;
    setup.tail = tail;
    setup.feeds = std::move(feeds);
    NarratedShow show = narrateShow(setup);
    EXPECT_EQ(show.exitCode, 0);
    return show;
}

TEST(ShowNarration, TellsInOrderWhatEverySceneWritesAndNoLineOfDrawing) {
    // In colour and in monochrome, looked at 60 times a second as the recordings do, and a
    // thousand times (every state that lasts a millisecond).
    const struct {
        const char* tail;
        int framesPerSecond;
    } runs[] = {{"", 60}, {"/M", 60}, {"", 1000}};
    for (const auto& [tail, framesPerSecond] : runs) {
        FeedSettings feed;
        feed.framesPerSecond = framesPerSecond;
        const NarratedShow show = narrated(tail, {feed});
        const std::vector<std::string> told = flat(show.lines.front());
        auto at = told.begin();
        for (const std::string& want : kInOrder) {
            const auto found = std::find(at, told.end(), want);
            ASSERT_NE(found, told.end()) << (*tail ? tail : "colour") << ": not told (after the line before it): " << want;
            at = found + 1;
        }
        for (const std::string& line : told) {
            EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) << line;
            // Box drawing, blocks and shades are U+2500 to U+259F: E2 94 80 to E2 96 9F in UTF-8.
            for (std::size_t i = 0; i + 2 < line.size(); ++i) {
                const auto b = [&](std::size_t k) { return static_cast<unsigned char>(line[i + k]); };
                EXPECT_FALSE(b(0) == 0xE2 && (b(1) == 0x94 || b(1) == 0x95 || (b(1) == 0x96 && b(2) <= 0x9F))) << line;
            }
        }
        for (const std::string& typed : kTyped) {
            EXPECT_EQ(std::count(told.begin(), told.end(), typed), 1) << typed;
            for (const std::string& line : told)
                EXPECT_FALSE(line.size() < typed.size() && !line.empty() && typed.compare(0, line.size(), line) == 0)
                    << "a typed text told before its typing ended: " << line;
        }
        for (std::size_t i = 1; i < show.lines.front().size(); ++i) EXPECT_LE(show.lines.front()[i - 1].at, show.lines.front()[i].at);
    }
}

TEST(ShowNarration, EveryRunTellsTheSameAndSoDoesAFeederThatNeverAnswersItsTimes) {
    FeedSettings unanswered;
    unanswered.answerDecisions = false;
    const NarratedShow first = narrated("", {FeedSettings{}, unanswered});
    const NarratedShow second = narrated("");
    EXPECT_EQ(first.lines.front(), second.lines.front());
    EXPECT_EQ(first.cues.front(), second.cues.front());
    // Told later, but the same lines at the same times.
    EXPECT_EQ(first.lines[1], first.lines[0]);
    EXPECT_EQ(first.cues[1], first.cues[0]);
}

TEST(ShowNarration, LookingMoreOftenTellsTheSameButWhereTheScreenMovesFasterThanTheLooks) {
    FeedSettings everyMillisecond;
    everyMillisecond.framesPerSecond = 1000;
    const NarratedShow show = narrated("", {FeedSettings{}, everyMillisecond});
    EXPECT_GT(show.frames[1], 5 * show.frames[0]);
    // The puzzle puts its pieces down faster than 60 looks a second see them: what is left of
    // a piece half covered depends on when it was looked at. Everything else is the same,
    // each line within two frames' time (a change is seen at the next look, and waits for its
    // frame while the last one is less than a frame old).
    const auto outsideThePuzzle = [](const std::vector<NarratedLine>& lines) {
        std::vector<NarratedLine> kept;
        bool inPuzzle = false;
        for (const NarratedLine& l : lines) {
            if (l.lines.front() == "Programming for ratings success is like working with a puzzle...") inPuzzle = true;
            if (l.kind == NarrationKind::heading || l.lines.front() == "VYN can assist you in putting together the") inPuzzle = false;
            if (!inPuzzle) kept.push_back(l);
        }
        return kept;
    };
    const std::vector<NarratedLine> often = outsideThePuzzle(show.lines[1]), usual = outsideThePuzzle(show.lines[0]);
    // The same lines: each is told as often in both.
    std::vector<std::string> a = flat(often), b = flat(usual);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // At the same times, each within two frames (a change is seen at the next look, and waits
    // for its frame while the last one is less than a frame old), but where a block's patience
    // ran out within a frame of the moment the screen came to rest: the block is then told
    // with its neighbours, or before them.
    std::vector<bool> used(usual.size(), false);
    std::vector<std::string> moved;
    for (const NarratedLine& line : often) {
        std::size_t best = usual.size();
        for (std::size_t j = 0; j < usual.size(); ++j)
            if (!used[j] && usual[j].kind == line.kind && usual[j].lines == line.lines &&
                (best == usual.size() || std::abs(usual[j].at - line.at) < std::abs(usual[best].at - line.at)))
                best = j;
        ASSERT_LT(best, usual.size()) << line.lines.front();
        used[best] = true;
        if (std::abs(usual[best].at - line.at) > 2 * kUnitsPerSecond / 60) moved.insert(moved.end(), line.lines.begin(), line.lines.end());
    }
    EXPECT_LE(moved.size(), 4u) << "only a block told at another moment; moved: " << ::testing::PrintToString(moved);
}

TEST(ShowNarration, TheClosingsTouchTonesAreToldOnceBetweenTheOrderLineAndTheNumber) {
    const NarratedShow show = narrated("");
    const auto& lines = show.lines.front();
    std::vector<std::size_t> tones;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == NarrationKind::sound && lines[i].lines.front().rfind("[touch tones", 0) == 0) tones.push_back(i);
    ASSERT_EQ(tones.size(), 1u);
    const NarratedLine& dial = lines[tones[0]];
    EXPECT_EQ(dial.lines, std::vector<std::string>{"[touch tones: 8 0 0 5 5 5 0 1 9 9]"});
    EXPECT_GE(toTicks(dial.until - dial.at), 36.0) << "twelve symbols of three ticks and more";
    ASSERT_GT(tones[0], 0u);
    EXPECT_EQ(lines[tones[0] - 1].lines, std::vector<std::string>{"To order the VYN Research Systems for your station dial..."});
    ASSERT_LT(tones[0] + 1, lines.size());
    EXPECT_EQ(lines[tones[0] + 1].lines, std::vector<std::string>{"800-555-0199"});
    EXPECT_GE(lines[tones[0] + 1].at, dial.at);
}

TEST(ShowNarration, QInATimedWaitEndsWithTheOrderLineAndTheNumberAndNoTones) {
    NarratedShowSetup setup;
    setup.quitFrom = 30;  // in the introduction's formula
    const NarratedShow show = narrateShow(setup);
    ASSERT_EQ(show.exitCode, 0);
    const std::vector<std::string> told = flat(show.lines.front());
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(told.end() - 3, told.end()),
              (std::vector<std::string>{"VYN logo", "To order the VYN Research Systems for your station dial...", "800-555-0199"}));
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const std::string& l) { return l.rfind("[touch tones", 0) == 0; }), 0);
    EXPECT_EQ(std::count(told.begin(), told.end(), "Scene: Closing"), 0) << "the quit is no scene of its own";
}

TEST(ShowNarration, TheCaptionsReadBackAsTheLinesToldInTheirOrderAndWithinTheRun) {
    for (const char* tail : {"", "/M"}) {
        const NarratedShow show = narrated(tail);
        const std::vector<WebVttCue> cues = readWebVtt(webVttDocument(show.cues.front()));
        std::vector<std::vector<std::string>> shown;
        for (const NarratedLine& l : show.lines.front())
            if (l.kind != NarrationKind::heading) shown.push_back(l.lines);
        ASSERT_EQ(cues.size(), shown.size()) << "every line but the headings is a cue";
        const std::int64_t runEnds = (show.end * 1000 + kUnitsPerSecond - 1) / kUnitsPerSecond;
        for (std::size_t i = 0; i < cues.size(); ++i) {
            if (i > 0) {
                EXPECT_LE(cues[i - 1].start, cues[i].start) << "cue " << i;
            }
            EXPECT_LE(cues[i].end, runEnds) << "cue " << i;
            std::vector<std::string> text;
            for (const std::string& line : cues[i].lines) text.push_back(unescapeWebVtt(line));
            EXPECT_EQ(text, shown[i]) << "cue " << i;
        }
    }
}

TEST(ShowNarration, FromASceneOnTheLinesAreThoseOfAWholeRun) {
    std::vector<FeedSettings> feeds{FeedSettings{}};
    const std::vector<std::pair<std::string, std::string>> scenes{
        {"menu", "Information menu"}, {"viewer", "VYN PanelSight tour"}, {"price", "Price page"}, {"closing", "Closing"}};
    for (const auto& [scene, heading] : scenes) {
        FeedSettings from;
        from.fromScene = scene;
        feeds.push_back(from);
    }
    const NarratedShow show = narrated("", feeds);
    const auto& whole = show.lines.front();
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const auto begins = std::find_if(whole.begin(), whole.end(), [&](const NarratedLine& l) {
            return l.kind == NarrationKind::heading && l.lines.front() == scenes[s].second;
        });
        ASSERT_NE(begins, whole.end()) << scenes[s].first;
        const std::vector<NarratedLine> fromThere(begins, whole.end());
        EXPECT_GE(fromThere.size(), 6u);
        EXPECT_EQ(show.lines[s + 1], fromThere) << "from " << scenes[s].first;
        EXPECT_EQ(show.origins[s + 1], begins->at);
    }
}

}  // namespace
}  // namespace vyn::test
